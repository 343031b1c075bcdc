/*
 * Drives the issued-cheque and received-cheque dialogs through typed keys and clicks, then
 * compares the boxes, the messages and the rows of tblChequeDet. Each test starts from the report
 * window, opens a dialog from a button or a grid row, and reads the result back through the
 * fixture. A new issued cheque opens modally and so runs inside whileModal; the other dialogs are
 * not modal and are driven directly. Dialogs delete themselves late, so the tests flush deferred
 * deletions before they check that one is gone.
 */
#include "RegisterGui.h"
#include "TestRegistry.h"
#include "UserActions.h"
#include "core/SharedState.h"
#include "core/register/RegisterModel.h"
#include "register/frmAdj.h"
#include "register/frmRecieve.h"
#include "register/frmRep.h"
#include "shell/ComboBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// Runs `inside` while `open` shows a modal window, and closes whatever modal
// window is left when it ends.
void whileModal(const std::function<void()> &open, const std::function<void()> &inside)
{
    // Set only after `inside` has returned, so it stays false when no modal window came up. A
    // failed check within `inside` returns from that function alone and is recorded by Qt Test
    // itself.
    bool ran = false;
    // open() blocks in the dialog's own event loop, so the work has to be queued before it. The
    // zero timer fires once that loop runs, and the captured locals are still alive because open()
    // has not returned.
    QTimer::singleShot(0, [&] {
        // Declared before the first check because a failing check returns early. Without the guard
        // the dialog would stay open then, and open() would hang the test run.
        const auto close = qScopeGuard([] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        QTRY_VERIFY(QApplication::activeModalWidget());
        inside();
        ran = true;
    });
    open();
    QVERIFY(ran);
}

} // namespace

// The issued-cheque and received-cheque dialogs, typed into as a clerk does.
class TstChequeDialogWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<RegisterGui> m_gui;

    // Counts the whole table, so tests compare it with a count taken beforehand and not with a
    // fixed number.
    int rows() { return m_gui->fx->db.con().scalar("SELECT count(*) FROM tblChequeDet").toInt(); }
    QVariantList last(const char *columns) { return m_gui->fx->values(0, QLatin1String(columns)); }

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, so each starts with a
    // fresh database and fresh windows and no stored cheque carries over.
    void init() { m_gui = std::make_unique<RegisterGui>(); }
    // Runs after a failed test too, so the windows and globals are cleared before the next one.
    void cleanup() { m_gui.reset(); }

    // "Cheque Entry": several cheques one after the other; the boxes rewrite
    // what is typed when they are left; refusals store nothing.
    void issuedChequesByHand()
    {
        frmRep *f = m_gui->openReports();
        // The click returns only when the dialog has closed, so everything done with the dialog
        // sits in the second function.
        whileModal([&] { ui::click(f->Command5); }, [&] {
            frmAdj *d = frmAdj::instance();
            QVERIFY(d->isModal());
            QCOMPARE(d->windowTitle(), QString("Cheque Issued"));
            QCOMPARE(d->dts->date(), f->dt->date());
            QCOMPARE(d->Combo2->count(), 3); // the register's accounts, without "All"
            // The register's payees without "All" (the payee "all" stays).
            QCOMPARE(listNames(d->Combo1), (QStringList{"Acme", "all", "O'Brien"}));
            // The start of an account name is enough: the box completes XYZ to XYZ-2. A payee that
            // is not listed, such as Mc'Donald below, is kept as typed.
            QVERIFY(ui::typeInto(d->Combo2, QStringLiteral("XYZ")));
            QCOMPARE(d->Combo2->currentText(), QString("XYZ-2"));
            QVERIFY(ui::typeInto(d->Combo1, QStringLiteral("Mc'Donald")));
            QVERIFY(ui::typeInto(d->txtCno, QStringLiteral("42")));
            QVERIFY(ui::typeInto(d->Text1, QStringLiteral("12.5")));
            // Checked only after Text1 was typed into, because leaving the number box is what pads
            // 42 to six digits. The amount is likewise checked once txtRef has taken the focus.
            QCOMPARE(d->txtCno->text(), QString("000042"));
            QVERIFY(ui::typeInto(d->txtRef, QStringLiteral("By hand")));
            QCOMPARE(d->Text1->text(), QString("12.500")); // the account's three decimals

            // No status: refused, nothing stored.
            const int before = rows();
            ui::click(d->Command1);
            QCOMPARE(m_gui->answers.lastText(), d->lbl2->text());
            QCOMPARE(rows(), before);

            QVERIFY(realinput::chooseByMouse(d->cmbStatus, QStringLiteral("Issued")));
            ui::click(d->Command1);
            QCOMPARE(rows(), before + 1);
            // An issued cheque keeps its amount in amt and has 0 in amtRec; a received one is the
            // other way round. The number is stored as the integer 42, without the padding of the
            // box.
            QCOMPARE(last("AccAutokey, party, cno, amt, ref, status, sec, amtRec"),
                     (QVariantList{m_gui->fx->xyz, "Mc'Donald", qint64(42), 12.5, "By hand", "Issued", "0", 0.0}));
            // The label shows two decimals even for this account of three. Saving resets the
            // number and the amount but keeps the payee, ready for the next cheque.
            QCOMPARE(d->Label3->text(), QString("Last Added : 12.50"));
            QCOMPARE(d->txtCno->text(), QString("0"));
            QCOMPARE(d->Text1->text(), QString());
            QCOMPARE(d->Combo1->currentText(), QString("Mc'Donald"));

            // The emptied amount is no amount.
            ui::click(d->Command1);
            // The dialog's message ends in 31 blanks, and the comparison is exact, so they are
            // part of the expected text.
            QCOMPARE(m_gui->answers.lastText(), QStringLiteral("Enter valid Details") + QString(31, u' '));
            QCOMPARE(rows(), before + 1);

            // A number this account has: No stores nothing, Yes stores number 0.
            QVERIFY(ui::typeInto(d->txtCno, QStringLiteral("42")));
            QVERIFY(ui::typeInto(d->Text1, QStringLiteral("3")));
            // The answer is set before the click, since the question is asked while the click is
            // still being handled. Number 42 was stored for XYZ-2 above, which makes this one a
            // duplicate.
            m_gui->answers.answer(dialogs::Answer::No);
            ui::click(d->Command1);
            QCOMPARE(m_gui->answers.lastText(), d->lbl3->text());
            QCOMPARE(rows(), before + 1);
            m_gui->answers.answer(dialogs::Answer::Yes);
            ui::click(d->Command1);
            QCOMPARE(rows(), before + 2);
            // The second cheque keeps its amount of 3 but gets number 0 in place of 42, so the
            // account does not hold the same number twice.
            QCOMPARE(last("cno, amt"), (QVariantList{qint64(0), 3.0}));
            QCOMPARE(d->Text1->text(), QString("3.000")); // the boxes stay

            // A security cheque is dated 01-01-2000.
            ui::click(d->chkSec);
            QCOMPARE(d->dts->date(), QDate(2000, 1, 1));

            // An account the company does not have: told on leaving, and Save refuses.
            QVERIFY(ui::typeInto(d->Combo2, QStringLiteral("NOPE-0")));
            // Clicking the payee box takes the focus from the account box, which triggers its
            // check. The message may come a little later, hence the retrying comparison.
            ui::click(d->Combo1);
            QTRY_COMPARE(m_gui->answers.lastText(), d->lbl1->text());
            ui::click(d->Command1);
            QCOMPARE(m_gui->answers.lastText(), d->lbl1->text());
            // Save gives the same text as leaving the box did, so the row count is what shows that
            // nothing was stored.
            QCOMPARE(rows(), before + 2);
            ui::click(d->Command2);
        });
        // The closed dialog is deleted through a posted event; until that is delivered it can
        // still count as loaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmAdj::isLoaded());
    }

    // "Edit" of an issued row: loaded once, kept while the user works, stored
    // with today's entry date, then closed.
    void issuedRowEdited()
    {
        frmRep *f = m_gui->openReports();
        m_gui->showPeriod(f, RegisterFixture::from, RegisterFixture::to);
        // The click picks the row that Command8 then edits. Row 1 of this period is the fixture's
        // issuedFeb1, whose stored values are compared at the end.
        ui::clickCell(f->FG, 1, reg::ColPayee);
        ui::click(f->Command8);
        frmAdj *d = frmAdj::instance();
        QTRY_VERIFY(d->isVisible());
        QVERIFY(!d->isModal());
        QCOMPARE(d->parentWidget(), static_cast<QWidget *>(f));
        QCOMPARE(d->Combo2->currentText(), QString("ABC-1"));
        QCOMPARE(d->Combo1->currentText(), QString("Acme"));
        QCOMPARE(d->txtCno->text(), QString("000012"));
        // ABC-1 works with two decimals, where XYZ-2 shows three.
        QCOMPARE(d->Text1->text(), QString("25.50"));
        QCOMPARE(d->cmbStatus->currentText(), QString("Prepared"));
        QCOMPARE(d->dts->date(), RegisterFixture::from);
        QVERIFY(ui::typeInto(d->Combo1, QStringLiteral("Acme Two")));
        // Coming back to the dialog keeps what was typed.
        f->activateWindow();
        // The activation events must be delivered before the text is read. If the dialog loaded
        // its row again on activation, Acme would replace the typed Acme Two.
        QCoreApplication::processEvents();
        d->activateWindow();
        QCoreApplication::processEvents();
        QCOMPARE(d->Combo1->currentText(), QString("Acme Two"));
        ui::click(d->Command1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmAdj::isLoaded());
        QCOMPARE(m_gui->stored(m_gui->fx->issuedFeb1, "party").toString(), QString("Acme Two"));
        QCOMPARE(m_gui->stored(m_gui->fx->issuedFeb1, "odate").toString(),
                 QDate::currentDate().toString("yyyy-MM-dd"));
        // The box shows 000012, yet saving it unchanged must leave the number 12 in the row.
        QCOMPARE(m_gui->stored(m_gui->fx->issuedFeb1, "cno").toLongLong(), qint64(12));
    }

    // "Edit" with the largest amount stores it and shows it again to the
    // cent; one step of the account's decimals above it is refused by name
    // and the row keeps its amount.
    void editedToTheLargestAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused, 25.50 stays
        QTest::newRow("the largest") << "999,999,999,999.99" << "999999999999.99";
        // The limit plus 0.01 is exactly 1,000,000,000,000.00, the nearest amount above it that
        // two decimals can express.
        QTest::newRow("a cent above") << "1000000000000" << "";
        // At two decimals this becomes 1,000,000,000,000.00, the same refused amount as in the row
        // above.
        QTest::newRow("rounds up past it") << "999999999999.995" << "";
        QTest::newRow("15 digits") << "999999999999999" << "";
    }
    void editedToTheLargestAmount()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        frmRep *f = m_gui->openReports();
        m_gui->showPeriod(f, RegisterFixture::from, RegisterFixture::to);
        // Used twice, because a successful save destroys the dialog. The second round must
        // therefore ask for instance() again and not use the pointer from the first.
        const auto openEdit = [&] {
            ui::clickCell(f->FG, 1, reg::ColPayee);
            ui::click(f->Command8);
            QTRY_VERIFY(frmAdj::isLoaded() && frmAdj::instance()->isVisible());
        };
        openEdit();
        frmAdj *d = frmAdj::instance();
        QVERIFY(ui::typeInto(d->Text1, typed));
        ui::click(d->Command1);
        // Compares whole thousandths, so 25.50 reads as 25500 and no decimal comparison is needed.
        // Near this limit neighbouring doubles lie about 0.0001 apart, so rounding to thousandths
        // still tells one cent from the next.
        const auto thousandths = [&] {
            return m_gui->fx->db.con()
                .scalar("SELECT CAST(round(amt * 1000) AS INTEGER) FROM tblChequeDet WHERE CAutokey = ?",
                        m_gui->fx->issuedFeb1)
                .toLongLong();
        };
        if (stored.isEmpty()) {
            QCOMPARE(m_gui->answers.lastText(),
                     QStringLiteral("The amount is too large: the largest amount is 999,999,999,999.99."));
            // A refusal leaves the dialog open for correction, and the row keeps its 25.50.
            QVERIFY(frmAdj::isLoaded() && d->isVisible());
            QCOMPARE(thousandths(), qint64(25'500));
            return;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmAdj::isLoaded());
        QCOMPARE(thousandths(), qint64(999'999'999'999'990));
        m_gui->showPeriod(f, RegisterFixture::from, RegisterFixture::to.addDays(1)); // filled again
        // Grid and box both show the amount without the thousands separators it was typed with.
        QCOMPARE(f->FG->model()->index(1, reg::ColIssued).data().toString(), stored);
        openEdit();
        QCOMPARE(frmAdj::instance()->Text1->text(), stored);
    }

    // Both dialogs read a typed amount as the cheque screen does: "1 000" is
    // an amount, "1e12" and "NaN" are none and stay as typed when the box is
    // left, so that Save refuses them and stores nothing.
    void amountsReadAsOnTheChequeScreen_data()
    {
        QTest::addColumn<bool>("issued");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byTab"); // the box left by Tab, else by a click on the number box
        QTest::addColumn<QString>("shown"); // after leaving
        // No accepted amount here is negative, so -1 can mark the rows that Save must refuse.
        QTest::addColumn<double>("stored"); // -1: refused
        for (const bool issued : {true, false}) {
            const char *side = issued ? "issued" : "received";
            // The way of leaving the box alternates, so each dialog is left both ways. The issued
            // one uses Tab for the exponent and the blank and a click for NaN and the plain
            // amount; the received one does the reverse.
            QTest::addRow("%s, exponent", side) << issued << "1e12" << issued << "1e12" << -1.0;
            QTest::addRow("%s, NaN", side) << issued << "NaN" << !issued << "NaN" << -1.0;
            QTest::addRow("%s, blank between digits", side) << issued << "1 000" << issued << "1000.00" << 1000.0;
            QTest::addRow("%s, plain", side) << issued << "12.5" << !issued << "12.50" << 12.5;
        }
    }
    void amountsReadAsOnTheChequeScreen()
    {
        QFETCH(bool, issued);
        QFETCH(QString, typed);
        QFETCH(bool, byTab);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        frmRep *f = m_gui->openReports();
        const int before = rows();
        // Takes the type common to both dialogs, so one sequence of steps serves the two.
        const auto enter = [&](ChequeDialog *d) {
            QVERIFY(ui::typeInto(d->Combo2, QStringLiteral("ABC-1")));
            QVERIFY(ui::typeInto(d->Combo1, QStringLiteral("Acme")));
            QVERIFY(realinput::chooseByMouse(d->cmbStatus, issued ? QStringLiteral("Issued") : QStringLiteral("Received")));
            QVERIFY(ui::typeInto(d->Text1, typed));
            if (byTab)
                QVERIFY(realinput::press(Qt::Key_Tab));
            else
                QVERIFY(realinput::click(d->txtCno));
            // The box rewrites its text when it loses the focus, so reading it earlier could still
            // find the raw input.
            QTRY_VERIFY(QApplication::focusWidget() != d->Text1);
            QCOMPARE(d->Text1->text(), shown);
            // Counted after the box was left, so the difference is what Save alone reports: one
            // message for a refusal, none for a stored cheque.
            const int messages = int(m_gui->answers.messages.size());
            QVERIFY(realinput::click(d->Command1));
            if (stored < 0) {
                QCOMPARE(m_gui->answers.messages.size(), messages + 1);
                QCOMPARE(m_gui->answers.lastText(), QStringLiteral("Enter valid Details") + QString(31, u' '));
                QCOMPARE(d->Text1->text(), shown);
                QCOMPARE(rows(), before);
            } else {
                QCOMPARE(m_gui->answers.messages.size(), messages);
                QCOMPARE(rows(), before + 1);
                // With 12.5 the issued dialog gives amt 12.5 and amtRec 0, the received one amt 0
                // and amtRec 12.5.
                QCOMPARE(last("AccAutokey, amt, amtRec"),
                         (QVariantList{m_gui->fx->abc, issued ? stored : 0.0, issued ? 0.0 : stored}));
            }
        };
        // Only the issued dialog blocks its caller here. The received one returns from the click
        // at once, so the test waits until it is visible.
        if (issued) {
            whileModal([&] { ui::click(f->Command5); }, [&] { enter(frmAdj::instance()); });
        } else {
            ui::click(f->Command1);
            QTRY_VERIFY(frmRecieve::isLoaded() && frmRecieve::instance()->isVisible());
            enter(frmRecieve::instance());
        }
    }

    // "Dep./Rec Chq": a received cheque, its amount refused until it is a
    // number other than zero, with the account's decimals.
    void receivedChequesByHand()
    {
        frmRep *f = m_gui->openReports();
        ui::click(f->Command1);
        QVERIFY(frmRecieve::isLoaded());
        frmRecieve *d = frmRecieve::instance();
        QTRY_VERIFY(d->isVisible());
        QVERIFY(!d->isModal());
        QCOMPARE(d->windowTitle(), QString("Cheque Receive "));
        QCOMPARE(d->dts->date(), QDate::currentDate());
        QCOMPARE(listNames(d->Combo1), (QStringList{"Acme", "all", "O'Brien"}));
        QVERIFY(!d->Command4->isVisible());
        const int before = rows();

        QVERIFY(ui::typeInto(d->Combo2, QStringLiteral("NOPE")));
        ui::click(d->Combo1);
        // The unknown account is reported on leaving the box, before any attempt to save.
        QTRY_COMPARE(m_gui->answers.lastText(), QString("Enter a valid bank name"));
        QVERIFY(ui::typeInto(d->Combo2, QStringLiteral("XYZ-2")));
        QVERIFY(ui::typeInto(d->Combo1, QStringLiteral("O'Br")));
        QCOMPARE(d->Combo1->currentText(), QString("O'Brien"));
        QVERIFY(realinput::chooseByMouse(d->cmbStatus, QStringLiteral("Received")));

        QVERIFY(ui::typeInto(d->Text1, QStringLiteral("abc")));
        ui::click(d->Command1);
        QCOMPARE(d->Text1->text(), QString("abc")); // no silent 1.00
        QCOMPARE(m_gui->answers.lastText(), QStringLiteral("Enter valid Details") + QString(31, u' '));
        // Zero is refused twice with different texts: leaving the box names the zero, and Save
        // then gives the general message. The changing text shows that both checks ran.
        QVERIFY(ui::typeInto(d->Text1, QStringLiteral("0")));
        ui::click(d->txtCno);
        QCOMPARE(m_gui->answers.lastText(), QString("Cannot be Zero value"));
        ui::click(d->Command1);
        QCOMPARE(m_gui->answers.lastText(), QStringLiteral("Enter valid Details") + QString(31, u' '));
        QCOMPARE(rows(), before);

        QVERIFY(ui::typeInto(d->Text1, QStringLiteral("5")));
        QVERIFY(ui::typeInto(d->txtCno, QStringLiteral("77")));
        // This dialog writes 5 with a leading zero as 05.000, while the issued dialog shows 3 as
        // 3.000.
        QCOMPARE(d->Text1->text(), QString("05.000"));
        ui::click(d->Command1);
        QCOMPARE(rows(), before + 1);
        // The status column tells the kind of cheque, and sec stays null here, where an issued
        // cheque stores "0".
        QCOMPARE(last("AccAutokey, party, amt, amtRec, cno, status, sec, compAutokey"),
                 (QVariantList{m_gui->fx->xyz, "O'Brien", 0.0, 5.0, qint64(77), "Received", QVariant(),
                               m_gui->fx->company}));
        QCOMPARE(d->Label3->text(), QString("Last Added : 5.00"));
        QCOMPARE(d->txtCno->text(), QString("0"));

        // No status: the dialog's own text.
        QVERIFY(realinput::chooseByMouse(d->cmbStatus, QString()));
        QVERIFY(ui::typeInto(d->Text1, QStringLiteral("6")));
        ui::click(d->Command1);
        // The leading blank belongs to the dialog's text. The account and payee are still filled
        // from the last save, so the status is the only thing lacking.
        QCOMPARE(m_gui->answers.lastText(), QString(" Cannot save Please select a Status"));
        QCOMPARE(rows(), before + 1);
        QVERIFY(realinput::press(Qt::Key_Escape));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmRecieve::isLoaded());
    }

    void receivedRowEdited()
    {
        frmRep *f = m_gui->openReports();
        m_gui->showPeriod(f, RegisterFixture::from, RegisterFixture::to);
        // No edit button is needed: this click, with true as its last argument, opens the dialog
        // by itself. The row holds a received cheque, so frmRecieve appears and not frmAdj.
        ui::clickCell(f->FG, 4, reg::ColPayee, true); // the received cheque of the 5th
        frmRecieve *d = frmRecieve::instance();
        QTRY_VERIFY(d->isVisible());
        QCOMPARE(d->Combo2->currentText(), QString("XYZ-2"));
        QCOMPARE(d->Text1->text(), QString("30.000"));
        QCOMPARE(d->cmbStatus->currentText(), QString("Received"));
        QVERIFY(ui::typeInto(d->Text1, QStringLiteral("31.5")));
        QVERIFY(realinput::chooseByMouse(d->cmbStatus, QStringLiteral("Deposited")));
        ui::click(d->Command1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmRecieve::isLoaded());
        // The new amount goes to amtRec, the column for received cheques, and the row also takes
        // the id of the user who saved it.
        QCOMPARE(m_gui->stored(m_gui->fx->receivedFeb5, "amtRec").toDouble(), 31.5);
        QCOMPARE(m_gui->stored(m_gui->fx->receivedFeb5, "status").toString(), QString("Deposited"));
        QCOMPARE(m_gui->stored(m_gui->fx->receivedFeb5, "userAutokey").toLongLong(), m_gui->fx->db.firstUser());
    }

    // Every caption of both dialogs fits its control.
    void captionsFit()
    {
        frmRep *f = m_gui->openReports();
        ui::click(f->Command1);
        // Both dialogs are open together from here on. cutCaptions passes over invisible controls,
        // so a dialog that was not showing would have nothing to measure.
        frmAdj::openEdit(m_gui->fx->issuedFeb1, f);
        for (QWidget *form : {static_cast<QWidget *>(frmRecieve::instance()), static_cast<QWidget *>(frmAdj::instance())})
            QCOMPARE(RegisterGui::cutCaptions(form).join(u';'), QString());
    }
};

// The Q_OBJECT class is defined in a source file and not in a header, so its moc file has to be
// included after the class.
VELLUMO_TEST(TstChequeDialogWindows)
#include "TstChequeDialogWindows.moc"
