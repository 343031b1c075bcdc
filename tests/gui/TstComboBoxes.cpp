#include "RealInput.h"
#include "TestRegistry.h"
#include "shell/ComboBoxes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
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
        QCOMPARE(QApplication::focusWidget(), m_box.get());
    }
    void cleanup() { m_box.reset(); }

    // Typing completes in the edit field and drops the list; keys typed while
    // the list is down complete the same way. Qt's own inline completion
    // plays no part: the completed text takes the list's letter case.
    void typingCompletes()
    {
        realinput::type("b");
        QCOMPARE(edit()->text(), QString("BETA"));
        QCOMPARE(edit()->selectedText(), QString("ETA"));
        QVERIFY(m_box->view()->isVisible());
        QCOMPARE(m_box->view()->currentIndex().row(), 1);
        QVERIFY(!m_box->completer());

        realinput::type("ett");
        QCOMPARE(edit()->text(), QString("BETTER"));
        QCOMPARE(edit()->selectedText(), QString("ER"));
        QCOMPARE(m_box->view()->currentIndex().row(), 2);

        realinput::type("x");
        QCOMPARE(edit()->text(), QString("BETTx"));
        QCOMPARE(edit()->cursorPosition(), 5);
        QVERIFY(!edit()->hasSelectedText());

        realinput::press(Qt::Key_Backspace);
        QCOMPARE(edit()->text(), QString("BETT"));
        QCOMPARE(m_results, (QList<int>{0, 0, 0, 0, 0, 0}));
        QCOMPARE(m_box->count(), 3); // nothing was added to the list
    }

    void controlKeys()
    {
        realinput::type("a");
        QCOMPARE(edit()->selectedText(), QString("LPHA"));
        realinput::press(Qt::Key_Backspace);
        QCOMPARE(edit()->text(), QString("A"));
        realinput::press(Qt::Key_Escape); // closes the list
        QVERIFY(!m_box->view()->isVisible());
        edit()->setText("ALP");
        realinput::press(Qt::Key_V, Qt::ControlModifier); // swallowed
        QCOMPARE(edit()->text(), QString("ALP"));
        realinput::press(Qt::Key_A, Qt::ControlModifier); // the box selects all
        QCOMPARE(edit()->selectedText(), QString("ALP"));
        realinput::press(Qt::Key_Escape);
        QCOMPARE(edit()->text(), QString("ALP"));
        edit()->setCursorPosition(1);
        realinput::press(Qt::Key_Return);
        QCOMPARE(edit()->text(), QString("ALP"));
        QCOMPARE(edit()->cursorPosition(), 3);
        QVERIFY(!m_box->view()->isVisible());
        QCOMPARE(m_box->count(), 3);
        QCOMPARE(m_results, (QList<int>{0, 0, 0, 0, 0, 13}));

        // Keys that are no key press of their own reach the box.
        edit()->setCursorPosition(3);
        realinput::press(Qt::Key_Left);
        QCOMPARE(edit()->cursorPosition(), 2);
        realinput::press(Qt::Key_Delete);
        QCOMPARE(edit()->text(), QString("AL"));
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
