#include "InputCheck.h"
#include "RealInput.h"
#include "TestRegistry.h"
#include "UserInput.h"
#include "shell/ComboBoxes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <memory>

class TstComboBoxes : public QObject {
    Q_OBJECT
    std::unique_ptr<QComboBox> m_box;
    QList<int> m_results;

    QLineEdit *edit() const { return m_box->lineEdit(); }

private Q_SLOTS:
    void init()
    {
        m_box = std::make_unique<QComboBox>();
        m_box->setEditable(true);
        m_box->addItems({"ALPHA", "BETA", "BETTER"});
        m_box->setEditText(QString());
        m_results.clear();
        installAutoComplete(m_box.get(), [this](int r) { m_results << r; });
        m_box->show();
        m_box->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_box.get()));
        m_box->setFocus();
        // The box itself holds the keyboard focus, not its edit field.
        QTRY_COMPARE(QApplication::focusWidget(), m_box.get());
    }
    void cleanup() { m_box.reset(); }

    // Typing completes in the edit field and drops the list; keys typed while
    // the list is down complete the same way. Qt's own inline completion
    // plays no part: the completed text takes the list's letter case.
    void typingCompletes()
    {
        QVERIFY(realinput::type("b"));
        QCOMPARE(edit()->text(), QString("BETA"));
        QCOMPARE(edit()->selectedText(), QString("ETA"));
        QVERIFY(m_box->view()->isVisible());
        QCOMPARE(m_box->view()->currentIndex().row(), 1);
        QVERIFY(!m_box->completer());

        QVERIFY(realinput::type("ett"));
        QCOMPARE(edit()->text(), QString("BETTER"));
        QCOMPARE(edit()->selectedText(), QString("ER"));
        QCOMPARE(m_box->view()->currentIndex().row(), 2);

        QVERIFY(realinput::type("x"));
        QCOMPARE(edit()->text(), QString("BETTx"));
        QCOMPARE(edit()->cursorPosition(), 5);
        QVERIFY(!edit()->hasSelectedText());

        QVERIFY(realinput::press(Qt::Key_Backspace));
        QCOMPARE(edit()->text(), QString("BETT"));
        QCOMPARE(m_results, (QList<int>{0, 0, 0, 0, 0, 0}));
        QCOMPARE(m_box->count(), 3); // nothing was added to the list
    }

    void controlKeys()
    {
        QVERIFY(realinput::type("a"));
        QCOMPARE(edit()->selectedText(), QString("LPHA"));
        QVERIFY(realinput::press(Qt::Key_Backspace));
        QCOMPARE(edit()->text(), QString("A"));
        QVERIFY(realinput::press(Qt::Key_Escape)); // closes the list
        QVERIFY(!m_box->view()->isVisible());
        edit()->setText("ALP");
        QVERIFY(realinput::press(Qt::Key_V, Qt::ControlModifier)); // swallowed
        QCOMPARE(edit()->text(), QString("ALP"));
        QVERIFY(realinput::press(Qt::Key_A, Qt::ControlModifier)); // the box selects all
        QCOMPARE(edit()->selectedText(), QString("ALP"));
        QVERIFY(realinput::press(Qt::Key_Escape));
        QCOMPARE(edit()->text(), QString("ALP"));
        edit()->setCursorPosition(1);
        QVERIFY(realinput::press(Qt::Key_Return));
        QCOMPARE(edit()->text(), QString("ALP"));
        QCOMPARE(edit()->cursorPosition(), 3);
        QVERIFY(!m_box->view()->isVisible());
        QCOMPARE(m_box->count(), 3);
        QCOMPARE(m_results, (QList<int>{0, 0, 0, 0, 0, 13}));

        // Keys that are no key press of their own reach the box.
        edit()->setCursorPosition(3);
        QVERIFY(realinput::press(Qt::Key_Left));
        QCOMPARE(edit()->cursorPosition(), 2);
        QVERIFY(realinput::press(Qt::Key_Delete));
        QCOMPARE(edit()->text(), QString("AL"));
    }

    // Letters that come as text without a key code of their own (dead keys,
    // compose, input methods) complete like any other, also while the list
    // is down; a key press whose text is more than one code unit keeps all.
    void lettersWithoutAKeyCode_data()
    {
        QTest::addColumn<QString>("keys");     // typed with key codes
        QTest::addColumn<QString>("unkeyed"); // then without
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::newRow("ë after Zo") << "Zo" << QString("ë") << "Zoë Traders" << " Traders";
        QTest::newRow("É first") << "" << QString("É") << "Éclair Rent" << "clair Rent";
        QTest::newRow("Arabic") << "" << QString("ع") << "عمر" << "مر";
        QTest::newRow("not listed") << "M" << QString("ü") << "Mü" << "";
    }
    void lettersWithoutAKeyCode()
    {
        QFETCH(QString, keys);
        QFETCH(QString, unkeyed);
        m_box->addItems({"Zoë Traders", "Éclair Rent", "عمر"});
        QVERIFY(realinput::type(keys));
        QVERIFY(realinput::typeText(unkeyed));
        QTEST(edit()->text(), "text");
        QTEST(edit()->selectedText(), "selected");
        QVERIFY(m_box->view()->isVisible());
    }
    void textOfMoreThanOneUnit()
    {
        m_box->addItems({"Zoë Traders"});
        QVERIFY(realinput::type("Zo"));
        QWidget *focus = inputcheck::focused();
        QVERIFY(focus);
        QTest::sendKeyEvent(QTest::Press, focus, Qt::Key_unknown, QString("e\u0308"), Qt::NoModifier);
        QCOMPARE(edit()->text(), QString("Zoe\u0308"));
        // An input method's word, while the list is down.
        QVERIFY(m_box->view()->isVisible());
        QInputMethodEvent word;
        word.setCommitString(QString(" Tr"));
        focus = inputcheck::focused();
        QVERIFY(focus);
        QCoreApplication::sendEvent(focus, &word);
        QCOMPARE(edit()->text(), QString("Zoe\u0308 Tr"));
    }

    // With the list down, Tab and a click elsewhere leave the box as from
    // any box, and the completed name stays.
    void leavingWithTheListDown()
    {
        m_box.reset();
        QWidget window;
        QComboBox *box = new QComboBox(&window);
        box->setEditable(true);
        box->addItems({"ACME Traders", "Beta Stores"});
        box->setEditText(QString());
        installAutoComplete(box);
        QLineEdit *amount = new QLineEdit(&window);
        box->setGeometry(10, 10, 200, 26);
        amount->setGeometry(10, 120, 200, 26);
        window.resize(260, 200);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        box->setFocus();
        QVERIFY(realinput::type("ac"));
        QVERIFY(box->view()->isVisible());
        QVERIFY(realinput::press(Qt::Key_Tab));
        QVERIFY(!box->view()->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), amount);
        QCOMPARE(box->currentText(), QString("ACME Traders"));

        box->setFocus();
        box->setEditText(QString());
        QVERIFY(realinput::type("be"));
        QVERIFY(box->view()->isVisible());
        userinput::click(QApplication::activePopupWidget(), userinput::centreOf(amount));
        QVERIFY(!box->view()->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), amount);
        QVERIFY(realinput::type("1500.50"));
        QCOMPARE(amount->text(), QString("1500.50"));
        QCOMPARE(box->currentText(), QString("Beta Stores"));
    }

    // A list filled in one step: the names in order with the first current,
    // the list given shared and not copied, replaced whole by the next fill;
    // typing completes from it, and items added one by one join it.
    void namesFilledInOneStep()
    {
        setSortedNames(m_box.get(), {"delta", "Alpha", "charlie", "BRAVO", "alpha"});
        QCOMPARE(listNames(m_box.get()), (QStringList{"Alpha", "alpha", "BRAVO", "charlie", "delta"}));
        QCOMPARE(m_box->count(), 5);
        QCOMPARE(m_box->itemText(2), QString("BRAVO"));
        QCOMPARE(m_box->currentIndex(), 0);
        QCOMPARE(m_box->currentText(), QString("Alpha"));

        const QStringList given{"Zed", "Able", "Acme"};
        setListNames(m_box.get(), given);
        QVERIFY(listNames(m_box.get()).isSharedWith(given));
        QCOMPARE(m_box->count(), 3);
        QCOMPARE(m_box->itemText(0), QString("Zed"));
        QCOMPARE(m_box->findText("Acme"), 2);

        m_box->setCurrentIndex(-1);
        m_box->setEditText(QString());
        QVERIFY(realinput::type("ac"));
        QCOMPARE(edit()->text(), QString("Acme"));
        QCOMPARE(edit()->selectedText(), QString("me"));
        QCOMPARE(m_box->view()->currentIndex().row(), 2);
        QVERIFY(realinput::press(Qt::Key_Escape));

        m_box->addItem("Cyan");
        QCOMPARE(listNames(m_box.get()), (QStringList{"Zed", "Able", "Acme", "Cyan"}));
        QCOMPARE(given.size(), 3); // the list given stays as it was

        setListNames(m_box.get(), {});
        QCOMPARE(m_box->count(), 0);
        QCOMPARE(m_box->currentIndex(), -1);
    }

    void comboHeight()
    {
        SetComboHeight(m_box.get(), 5, false, 0);
        QCOMPARE(m_box->maxVisibleItems(), 5);
        SetComboHeight(m_box.get(), 7, true, 2880);
        QCOMPARE(m_box->maxVisibleItems(), 7);
        QVERIFY(m_box->view()->minimumWidth() >= 2 * 96 - 1);
    }
};

VELLUMO_TEST(TstComboBoxes)
#include "TstComboBoxes.moc"
