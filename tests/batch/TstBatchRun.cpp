#include "BatchFixture.h"
#include "InputCheck.h"
#include "Patience.h"
#include "PrintSystem.h"
#include "RealInput.h"
#include "TestRegistry.h"
#include "batch/frmBPrint.h"
#include "core/SharedState.h"
#include "entry/frmFoil.h"
#include "entry/frmMain.h"
#include "platform/settings/Settings.h"
#include "printing/frmPrevew.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Rows pasted as a clerk copies them from a spreadsheet: payee, cheque
// date, number, reference, amount.
QString pastedRows(int count, int firstNo = 101)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("PAYEE %1\t%2-03-2015\t%3\tref %1\t%4\r\n")
                    .arg(i)
                    .arg(i, 2, 10, QLatin1Char('0'))
                    .arg(firstNo + i - 1)
                    .arg(i * 100);
    return text;
}

frmBPrint *formWithRows(const QString &paste)
{
    frmBPrint::showForm(nullptr);
    frmBPrint *f = frmBPrint::instance();
    QApplication::clipboard()->setText(paste);
    INPUT_CHECK(userpath::click(f->Command9));
    return f;
}

RegisterRow printed(qint64 acc, int i, qint64 cno)
{
    return {acc, QStringLiteral("PAYEE %1").arg(i), QStringLiteral("2015-03-%1").arg(i, 2, 10, QLatin1Char('0')),
            double(i * 100), cno, QStringLiteral("Printed"), QStringLiteral("0")};
}

} // namespace

// Unattended printing through the entry screen: each row filled, worded,
// printed and recorded before the next; a failure stops the run where it is.
class TstBatchRun : public QObject {
    Q_OBJECT

    std::unique_ptr<BatchFixture> m_fx;

    [[nodiscard]] bool start(frmBPrint *f)
    {
        m_fx->answers.answer(dialogs::Answer::Yes); // "Do you want to Print these cheques"
        return userpath::click(f->Command1);
    }

    void waitForRun(frmBPrint *f, const testsupport::Patience &patience)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!f->printing(), patience.tryMs());
    }

private Q_SLOTS:
    void init() { m_fx = std::make_unique<BatchFixture>(); }
    void cleanup() { m_fx.reset(); }

    // Three rows with and without "Add to Report".
    void threeRows_data()
    {
        QTest::addColumn<bool>("record");
        QTest::newRow("Add to Report") << true;
        QTest::newRow("not recorded") << false;
    }
    void threeRows()
    {
        const testsupport::Patience patience;
        QFETCH(bool, record);
        frmBPrint *f = formWithRows(pastedRows(3));
        QCOMPARE(f->FG->rowCount(), 3);
        QCOMPARE(f->txtCno->text(), QStringLiteral("000001"));
        if (!record)
            QVERIFY(userpath::click(f->Check1));
        QCOMPARE(f->Check1->isChecked(), record);
        bool flagsDuringRun = true;
        // The row counter walks the grid; the printed rows leave it when the run ends.
        QStringList counterAtJob;
        m_fx->host->onJob = [&](int) {
            flagsDuringRun = flagsDuringRun && gBatchMode && gAddToReport == record;
            counterAtJob << QStringLiteral("%1/%2").arg(f->run().row()).arg(f->FG->rowCount());
        };
        QVERIFY(!gBatchMode && !gAddToReport);

        QVERIFY(start(f));
        QVERIFY(f->printing());
        QVERIFY(!f->Command1->isEnabled());
        waitForRun(f, patience);

        QCOMPARE(m_fx->answers.texts(), QStringList{"Do you want to Print these cheques"});
        QCOMPARE(m_fx->host->files().size(), 3);
        const QStringList pages = m_fx->printedPayees(patience);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(pages[i].contains(QStringLiteral("PAYEE %1").arg(i + 1)), qPrintable(pages[i]));
        QVERIFY(flagsDuringRun);
        QCOMPARE(counterAtJob, (QStringList{"1/3", "2/3", "3/3"}));
        QVERIFY(!gBatchMode && !gAddToReport);
        QCOMPARE(f->FG->rowCount(), 0);
        QVERIFY(f->Command1->isEnabled());
        if (record) {
            QCOMPARE(m_fx->registerRows(),
                     (QList<RegisterRow>{printed(m_fx->account, 1, 101), printed(m_fx->account, 2, 102),
                                         printed(m_fx->account, 3, 103)}));
            QCOMPARE(f->txtCno->text(), QStringLiteral("000104"));
        } else {
            QVERIFY(m_fx->registerRows().isEmpty());
            QCOMPARE(f->txtCno->text(), QStringLiteral("000001"));
        }
        // After the run the entry screen asks again before it prints.
        QVERIFY(!gBatchMode);
    }

    // The first batch print of the program (no Enter print yet: the copy
    // counter is 0), and one after an interactive print of two copies when
    // the account is back at one: the row prints once, is recorded once, and
    // no preview is left whose Enter would print and record it again.
    void runLeavesNoPreview_data()
    {
        QTest::addColumn<int>("enterCopies"); // copies of an interactive print first; 0: none
        QTest::newRow("first print of the program") << 0;
        QTest::newRow("after 2 copies by Enter") << 2;
    }
    void runLeavesNoPreview()
    {
        const testsupport::Patience patience;
        QFETCH(int, enterCopies);
        gPrintCount = 0; // as the program starts
        frmMain *screen = frmMain::instance();
        frmFoil *foil = frmFoil::instance();
        QList<RegisterRow> expected;
        if (enterCopies) {
            // The account's copies, as the screen reads them when it shows the account.
            settings::save(QStringLiteral("Print"), foil->Label1->text(), QString::number(enterCopies));
            m_fx->showAccount(m_fx->account);
            QCOMPARE(gPrintCopies, enterCopies);
            screen->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(screen));
            screen->Combo1->setFocus();
            QVERIFY(inputcheck::waitForFocus(screen->Combo1));
            QVERIFY(realinput::type("Northwind"));
            QVERIFY(realinput::press(Qt::Key_Return)); // on to the date
            QTRY_COMPARE(QApplication::focusWidget(), screen->dt);
            QVERIFY(realinput::press(Qt::Key_Return)); // on to the amount
            QTRY_COMPARE(QApplication::focusWidget(), screen->Text1);
            QVERIFY(realinput::type("250"));
            QVERIFY(realinput::press(Qt::Key_Return)); // Words, then the focus goes to Print
            QTRY_COMPARE(QApplication::focusWidget(), screen->Command2);
            m_fx->answers.answer(dialogs::Answer::Ok); // the notice
            QVERIFY(realinput::press(Qt::Key_Return));
            QVERIFY(frmPrevew::isLoaded());
            QVERIFY(QTest::qWaitForWindowActive(frmPrevew::instance()));
            QTRY_COMPARE(QApplication::focusWidget(), frmPrevew::instance());
            m_fx->answers.answer(dialogs::Answer::Yes); // record it
            QVERIFY(realinput::press(Qt::Key_Return));
            QCOMPARE(m_fx->host->files().size(), enterCopies);
            QVERIFY(!frmPrevew::isLoaded());
            expected << RegisterRow{m_fx->account, QStringLiteral("Northwind"), QDate::currentDate().toString(Qt::ISODate),
                                    250, 1, QStringLiteral("Printed"), QStringLiteral("0")};
            QCOMPARE(m_fx->registerRows(), expected);
            settings::save(QStringLiteral("Print"), foil->Label1->text(), QStringLiteral("1"));
            m_fx->showAccount(m_fx->account);
            QCOMPARE(gPrintCopies, 1);
        }
        frmBPrint *f = formWithRows(pastedRows(1));
        QVERIFY(start(f));
        waitForRun(f, patience);
        QCOMPARE(m_fx->host->files().size(), enterCopies + 1);
        const QString lastPrinted = m_fx->printedPayees(patience).last();
        QVERIFY2(lastPrinted.contains(QStringLiteral("PAYEE 1")), qPrintable(lastPrinted));
        expected << printed(m_fx->account, 1, 101);
        QCOMPARE(m_fx->registerRows(), expected);
        QVERIFY(!frmPrevew::isLoaded());
    }

    // After a register that ends at 999999 the starting number and the
    // entry screen that prints each row agree: 1000000 and 1000001 are
    // printed and recorded with all their digits.
    void numbersPast999999()
    {
        const testsupport::Patience patience;
        ChequeRow last;
        last.acc = m_fx->account;
        last.cno = 999999;
        m_fx->db->addCheque(last);
        frmBPrint *f = formWithRows(pastedRows(2, 1000000));
        QCOMPARE(f->txtCno->text(), QStringLiteral("1000000"));
        QStringList screenNumbers;
        m_fx->host->onJob = [&](int) { screenNumbers << frmMain::instance()->txtCno->text(); };
        QVERIFY(start(f));
        waitForRun(f, patience);
        QCOMPARE(screenNumbers, (QStringList{"1000000", "1000001"}));
        QList<RegisterRow> rows = m_fx->registerRows();
        QCOMPARE(rows.size(), 3);
        rows.removeFirst();
        QCOMPARE(rows, (QList<RegisterRow>{printed(m_fx->account, 1, 1000000), printed(m_fx->account, 2, 1000001)}));
        QCOMPARE(f->txtCno->text(), QStringLiteral("1000002"));
    }

    // A print that fails at row 5 of 8 (the printer cannot start): rows 1-4
    // are recorded once, rows 5-8 stay, and the message says so; Start again
    // prints only them, and the register holds 8 rows.
    void printFailsAtRow5Of8()
    {
        const testsupport::Patience patience;
        frmBPrint *f = formWithRows(pastedRows(8));
        m_fx->host->failAt = 5;
        QVERIFY(start(f));
        waitForRun(f, patience);
        QList<RegisterRow> expected;
        for (int i = 1; i <= 4; ++i)
            expected << printed(m_fx->account, i, 100 + i);
        QCOMPARE(m_fx->registerRows(), expected);
        QCOMPARE(m_fx->host->files().size(), 4);
        QCOMPARE(gridSummary(f->FG).size(), 4);
        QCOMPARE(gridSummary(f->FG).first(), QStringLiteral("5|PAYEE 5|05-03-2015|105|ref 5|500.00"));
        const QString stop = m_fx->answers.lastText();
        QVERIFY2(stop.startsWith(QStringLiteral("Printing stopped at row 5 (PAYEE 5): ")), qPrintable(stop));
        QVERIFY2(stop.contains(QStringLiteral("could not start printing")), qPrintable(stop));
        QVERIFY2(stop.contains(QStringLiteral("Its cheque was not printed and stays on the grid.")), qPrintable(stop));
        QVERIFY2(stop.contains(QStringLiteral("Rows 1-4 printed and were recorded")), qPrintable(stop));
        QVERIFY(!gBatchMode && !gAddToReport);

        QVERIFY(start(f));
        waitForRun(f, patience);
        for (int i = 5; i <= 8; ++i)
            expected << printed(m_fx->account, i, 100 + i);
        QCOMPARE(m_fx->registerRows(), expected);
        QCOMPARE(f->FG->rowCount(), 0);
        QCOMPARE(m_fx->host->files().size(), 8); // job 5 never printed
    }

    // Three rows on a queue of the print system, which its administrator
    // changes as the program chooses it for row 2 (or which goes silent or
    // away during that row's hand-over): the print system's answer to each job decides.
    // A queue that takes the job (printing it, or holding it while paused)
    // has every cheque, each recorded; one that refuses the job, or a
    // printer gone, stops the run at row 2 with the cause,
    // and rows 2 and 3 stay on the grid, unrecorded: once the queue takes
    // jobs again, Start prints and records only them. A print system that
    // went silent or away after it made the job stops the run too, and the
    // message says that the cheque may still print.
    void printSystemAnswersEachRow_data() { addQueueStateRows(); }
    void printSystemAnswersEachRow()
    {
        QFETCH(QString, state);
        QFETCH(QString, message);
        QFETCH(bool, mayPrint);
        const testsupport::Patience patience;
        ChequesQueue queue;
        QVERIFY2(queue.start(patience), qPrintable(queue.system.error()));
        queue.changeAt(2, state);
        frmBPrint *f = formWithRows(pastedRows(3));
        QVERIFY(start(f));
        waitForRun(f, patience);
        QVERIFY2(queue.changed.isEmpty(), qPrintable(queue.changed));
        if (state.startsWith(u"silent"))
            QVERIFY2(queue.system.set("Cheques", "resumed"), qPrintable(queue.system.error()));

        const bool taken = message.isEmpty();
        QList<RegisterRow> expected{printed(m_fx->account, 1, 101)};
        if (taken)
            expected << printed(m_fx->account, 2, 102) << printed(m_fx->account, 3, 103);
        QCOMPARE(m_fx->registerRows(), expected);
        if (!mayPrint)
            QCOMPARE(queue.system.jobs(QStringLiteral("Cheques")), taken ? 3 : 1);
        QCOMPARE(f->FG->rowCount(), taken ? 0 : 2);
        QVERIFY(!frmPrevew::isLoaded());
        QVERIFY(!gBatchMode && !gAddToReport);
        if (taken) {
            QCOMPARE(m_fx->answers.texts(), QStringList{"Do you want to Print these cheques"});
            return;
        }
        QCOMPARE(gridSummary(f->FG).first(), QStringLiteral("2|PAYEE 2|02-03-2015|102|ref 2|200.00"));
        const QString stop = m_fx->answers.lastText();
        QVERIFY2(stop.startsWith(QStringLiteral("Printing stopped at row 2 (PAYEE 2): ") + message), qPrintable(stop));
        QVERIFY2(stop.contains(mayPrint ? QStringLiteral("Its cheque may still print: it stays on the grid, "
                                                         "unrecorded. Look at the printer's queue before you print "
                                                         "it again.")
                                        : QStringLiteral("Its cheque was not printed and stays on the grid.")),
                 qPrintable(stop));
        if (state != u"refusing")
            return;
        QVERIFY2(queue.system.set(QStringLiteral("Cheques"), QStringLiteral("accepting")),
                 qPrintable(queue.system.error()));
        QVERIFY(start(f));
        waitForRun(f, patience);
        expected << printed(m_fx->account, 2, 102) << printed(m_fx->account, 3, 103);
        QCOMPARE(m_fx->registerRows(), expected);
        QCOMPARE(queue.system.jobs(QStringLiteral("Cheques")), 3);
        QCOMPARE(f->FG->rowCount(), 0);
    }

    // The run keeps the account it started with.
    void accountChangedMidRun()
    {
        const testsupport::Patience patience;
        frmBPrint *f = formWithRows(pastedRows(3));
        m_fx->host->onJob = [&](int job) {
            if (job == 1)
                m_fx->showAccount(m_fx->account2);
        };
        QVERIFY(start(f));
        waitForRun(f, patience);
        QCOMPARE(m_fx->registerRows(), QList<RegisterRow>{printed(m_fx->account, 1, 101)});
        QCOMPARE(f->FG->rowCount(), 2);
        QVERIFY2(m_fx->answers.lastText().contains(QStringLiteral("another account (ABC-9)")),
                 qPrintable(m_fx->answers.lastText()));
        QVERIFY(!gBatchMode && !gAddToReport);
    }

    // Close while a row prints: the row finishes, the form goes, nothing
    // more prints, the flags are off.
    void closeMidRun()
    {
        frmBPrint *f = formWithRows(pastedRows(4));
        m_fx->host->onJob = [&](int job) {
            if (job == 2)
                QVERIFY(userpath::click(f->Command5));
        };
        QVERIFY(start(f));
        QTRY_VERIFY_WITH_TIMEOUT(!frmBPrint::isLoaded(), testsupport::Patience().tryMs());
        QCoreApplication::processEvents();
        QCOMPARE(m_fx->registerRows().size(), 2);
        QCOMPARE(m_fx->host->files().size(), 2);
        QVERIFY(!gBatchMode && !gAddToReport);
    }

    // While a run prints, the grid and its commands are locked.
    void lockedDuringRun()
    {
        const testsupport::Patience patience;
        frmBPrint *f = formWithRows(pastedRows(2));
        QStringList enabled;
        int rowsWhilePrinting = -1;
        m_fx->host->onJob = [&](int job) {
            if (job != 1)
                return;
            for (QWidget *w : QList<QWidget *>{f->Command1, f->Command2, f->Command3, f->Command6, f->Command7,
                                               f->Command8, f->Command9, f->Check1})
                if (w->isEnabled())
                    enabled << w->objectName();
            f->FG->setCurrentCell(1, 2);
            f->FG->setFocus();
            QWidget *focus = QApplication::focusWidget();
            QCOMPARE(focus, f->FG);
            QTest::keyClick(focus, Qt::Key_Delete);
            QTest::keyClick(focus, Qt::Key_Return);
            rowsWhilePrinting = f->FG->rowCount();
        };
        QVERIFY(start(f));
        waitForRun(f, patience);
        QCOMPARE(enabled, QStringList());
        QCOMPARE(rowsWhilePrinting, 2); // Del removed nothing, Enter opened no editor
        QCOMPARE(m_fx->registerRows().size(), 2);
    }

    // A ticked "Security Cheque" is unticked when the run starts, so the
    // first row keeps its date.
    void securityUntickedAtStart()
    {
        const testsupport::Patience patience;
        frmBPrint *f = formWithRows(pastedRows(1));
        frmMain::instance()->chSec->setChecked(true);
        QVERIFY(start(f));
        waitForRun(f, patience);
        QCOMPARE(m_fx->registerRows(), QList<RegisterRow>{printed(m_fx->account, 1, 101)});
    }

    // A row that fails the check stops Start before anything prints; so
    // does an empty grid.
    void checkBeforeStart()
    {
        frmBPrint *f = formWithRows(pastedRows(2));
        f->FG->item(1, batch::ColAmount)->setText(QStringLiteral("abc"));
        QVERIFY(userpath::click(f->Command1));
        QCOMPARE(m_fx->answers.lastText(),
                 f->lbl[0]->text() + QStringLiteral("\n\nRow 2: The amount \"abc\" is not a number."));
        f->FG->item(1, batch::ColAmount)->setText(QStringLiteral("5"));
        f->FG->item(0, batch::ColChequeNo)->setText(QStringLiteral("x1"));
        QVERIFY(userpath::click(f->Command1));
        QCOMPARE(m_fx->answers.lastText(),
                 f->lbl[0]->text() + QStringLiteral("\n\nRow 1: The cheque number \"x1\" is not a number."));
        QVERIFY(userpath::click(f->Command2)); // Clear Data
        QVERIFY(userpath::click(f->Command1));
        QCOMPARE(m_fx->answers.lastText(), f->lbl[1]->text());
        QCOMPARE(m_fx->host->jobs, 0);
        QVERIFY(!gBatchMode);
    }

    // "Just Add To PDC": every row in one go, keyed by the account.
    void justAddToPdc()
    {
        frmBPrint *f = formWithRows(pastedRows(2));
        const QString start = f->txtCno->text();
        m_fx->answers.answer(dialogs::Answer::Yes);
        QVERIFY(userpath::click(f->Command6));
        QCOMPARE(m_fx->answers.texts(), (QStringList{f->lbl[4]->text(), f->lbl[5]->text()}));
        RegisterRow r1 = printed(m_fx->account, 1, 101), r2 = printed(m_fx->account, 2, 102);
        r1.sec = r2.sec = QStringLiteral("<null>");
        QCOMPARE(m_fx->registerRows(), (QList<RegisterRow>{r1, r2}));
        QCOMPARE(m_fx->db->con().scalar(QStringLiteral("SELECT count(*) FROM tblChequeDet WHERE amtRec = 0 "
                                                       "AND bank = 'HSBC-001122' AND odate = ?"),
                                        QDate::currentDate().toString(Qt::ISODate))
                     .toInt(),
                 2);
        QCOMPARE(f->FG->rowCount(), 0);
        QCOMPARE(f->txtCno->text(), start);
        QCOMPARE(m_fx->host->jobs, 0);
    }

    // A register write that fails at row 3 records nothing; the grid stays.
    void pdcFailingAtRow3RecordsNothing()
    {
        m_fx->db->con().execute(QStringLiteral(
            "CREATE TRIGGER refuse_third BEFORE INSERT ON tblChequeDet WHEN NEW.party = 'PAYEE 3' "
            "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
        frmBPrint *f = formWithRows(pastedRows(4));
        m_fx->answers.answer(dialogs::Answer::Yes);
        QVERIFY(userpath::click(f->Command6));
        QVERIFY(m_fx->registerRows().isEmpty());
        QCOMPARE(f->FG->rowCount(), 4);
        QVERIFY2(m_fx->answers.lastText().startsWith(f->lblAddFailed->text()), qPrintable(m_fx->answers.lastText()));
        QVERIFY(m_fx->answers.lastText().contains(QStringLiteral("the disk is full")));
    }

    // A cheque that printed but could not be recorded leaves the grid, so
    // that it is not printed twice, and the message says so.
    void printedButNotRecorded()
    {
        const testsupport::Patience patience;
        m_fx->db->con().execute(QStringLiteral(
            "CREATE TRIGGER refuse_second BEFORE INSERT ON tblChequeDet WHEN NEW.party = 'PAYEE 2' "
            "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
        frmBPrint *f = formWithRows(pastedRows(3));
        QVERIFY(start(f));
        waitForRun(f, patience);
        QCOMPARE(m_fx->registerRows(), QList<RegisterRow>{printed(m_fx->account, 1, 101)});
        QCOMPARE(gridSummary(f->FG), QStringList{"3|PAYEE 3|03-03-2015|103|ref 3|300.00"});
        const QString stop = m_fx->answers.lastText();
        QVERIFY2(stop.contains(QStringLiteral("Its cheque printed but could not be recorded")), qPrintable(stop));
        QVERIFY2(m_fx->answers.messages.last().detail.contains(QStringLiteral("the disk is full")), qPrintable(stop));
    }
};

// With no account on the entry screen, Start and "Just Add To PDC" refuse
// once, with the screen's own message.
class TstBatchNoAccount : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusesOnce()
    {
        BatchFixture fx(false);
        frmBPrint *f = formWithRows(pastedRows(3));
        QCOMPARE(f->txtCno->text(), QStringLiteral("000001"));
        QVERIFY(userpath::click(f->Command1));
        QVERIFY(userpath::click(f->Command6));
        const QString noAccount = frmMain::instance()->lbl2->text();
        QVERIFY(!noAccount.isEmpty());
        QCOMPARE(fx.answers.texts(), (QStringList{noAccount, noAccount}));
        QCOMPARE(fx.host->jobs, 0);
        QVERIFY(fx.registerRows().isEmpty());
        QCOMPARE(f->FG->rowCount(), 3);
    }
};

VELLUMO_TEST(TstBatchRun)
VELLUMO_TEST(TstBatchNoAccount)
#include "TstBatchRun.moc"
