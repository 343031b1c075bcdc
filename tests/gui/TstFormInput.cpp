#include "AllForms.h"
#include "DialogAnswerer.h"
#include "EntryFixture.h"
#include "FixtureDb.h"
#include "FormsFixture.h"
#include "RealInput.h"
#include "TestRegistry.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "entry/MenuPopup.h"
#include "platform/settings/Settings.h"
#include "shell/DateBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// What holds for the boxes of every form alike.
class TstFormInput : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> m_forms;

private Q_SLOTS:
    void init()
    {
        m_forms = std::make_unique<FormsFixture>();
        gAmtLang = QStringLiteral("English");
    }
    void cleanup()
    {
        allforms::unloadAll();
        m_forms.reset();
    }

    // Every form's date box takes typed digits the same way.
    void everyDateBoxIsOne()
    {
        QStringList others;
        int seen = 0;
        for (const allforms::Form &f : allforms::forms()) {
            for (QDateEdit *d : f.load()->findChildren<QDateEdit *>()) {
                ++seen;
                if (!dynamic_cast<DateBox *>(d))
                    others << f.name + "/" + d->objectName();
            }
        }
        QVERIFY(seen >= 10);
        QCOMPARE(others, QStringList());
    }

    // Every completing box keeps the letters that come without a key code
    // of their own, typed into the widget that holds the focus.
    void completingBoxesKeepEveryLetter()
    {
        QStringList lost;
        int seen = 0;
        for (const allforms::Form &f : allforms::forms()) {
            QWidget *form = f.load();
            for (QComboBox *box : form->findChildren<QComboBox *>()) {
                if (!box->findChild<QObject *>("vellumo_autocomplete", Qt::FindDirectChildrenOnly))
                    continue;
                ++seen;
                QWidget *window = box->window();
                window->show();
                window->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(window));
                // A box on a tab page that is not shown: its page comes forward.
                for (QWidget *w = box; w && w != window; w = w->parentWidget()) {
                    if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget()))
                        stack->setCurrentWidget(w);
                    w->setEnabled(true);
                    w->setVisible(true);
                }
                box->setFocus();
                QTRY_COMPARE(QApplication::focusWidget(), box);
                box->setEditText(QString());
                QVERIFY(realinput::typeText(QStringLiteral("Zë")));
                QVERIFY(realinput::typeText(QStringLiteral("Éع")));
                if (box->currentText() != QStringLiteral("ZëÉع"))
                    lost << f.name + "/" + box->objectName() + ": " + box->currentText();
                box->hidePopup();
                // Left with letters that name nothing, a box such as the
                // account box would rightly take the focus back.
                box->setEditText(QString());
            }
        }
        QVERIFY(seen >= 13);
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(u'\n')));
    }
};

VELLUMO_TEST(TstFormInput)
#include "TstFormInput.moc"
