#include "Patience.h"
#include "PdfWords.h"
#include "PrintSystem.h"
#include "RegisterGui.h"
#include "TestRegistry.h"
#include "UserActions.h"
#include "core/SharedState.h"
#include "core/register/RegisterModel.h"
#include "platform/settings/Settings.h"
#include "printing/EntryDriver.h"
#include "printing/frmPrevew.h"
#include "register/frmAdj.h"
#include "register/frmRep.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// An entry screen in design mode: it refuses, and nothing of it is touched.
class DesigningScreen : public printing::EntryDriver {
public:
    int touched = 0;
    bool designing() const override { return true; }
    qint64 currentAccount() const override { return 0; }
    qint64 shownAccount() const override { return 0; }
    QString accountLabel() const override { return {}; }
    QString noAccountText() const override { return {}; }
    QStringList payeeNames() const override { return {}; }
    QList<printing::BankItem> bankItems() const override { return {}; }
    void loadLayout(qint64) override { ++touched; }
    void fill(const printing::ChequeEntry &) override { ++touched; }
    void setSecurity(bool) override { ++touched; }
    QString chequeNoText() const override { return {}; }
    bool words() override { return ++touched, true; }
    printing::PrintOutcome print() override { return ++touched, printing::PrintOutcome::Printed; }
};

// Installs a driver for the length of a test step.
struct DriverSwap {
    printing::EntryDriver *old;
    explicit DriverSwap(printing::EntryDriver *d) : old(printing::entryDriver()) { printing::setEntryDriver(d); }
    ~DriverSwap() { printing::setEntryDriver(old); }
};

} // namespace

// Reprints through the real entry screen, into PDF files: Print Selected in
// the register and Print Cheque in the issued-cheque dialog.
class TstRegisterReprint : public QObject {
    Q_OBJECT
    std::unique_ptr<RegisterGui> m_gui;

    frmRep *preparedWithBothMarked()
    {
        frmRep *f = m_gui->openReports();
        INPUT_CHECK(f && m_gui->showPrepared(f, RegisterFixture::entered));
        ui::clickCell(f->FG, 1, reg::ColPayee);
        ui::clickCell(f->FG, 2, reg::ColPayee);
        return f;
    }
    QString status(qint64 key) { return m_gui->stored(key, "status").toString(); }

private Q_SLOTS:
    void init() { m_gui = std::make_unique<RegisterGui>(); }
    void cleanup() { m_gui.reset(); }

    // Each marked row prints with its own account's layout and decimals and
    // is then "Printed"; the flag is clear afterwards.
    void printSelectedPrintsAndRecords()
    {
        const testsupport::Patience patience;
        gPrintCount = 0; // as the program starts: no Enter print yet
        frmRep *f = preparedWithBothMarked();
        QVERIFY(f);
        QCOMPARE(f->model()->markedRows(), (QList<int>{1, 2}));
        QCOMPARE(f->model()->cellText(2, reg::ColIssued), QString("12.13")); // shown with the register's decimals
        m_gui->answers.answer(dialogs::Answer::Yes);
        ui::click(f->Command10);
        QCOMPARE(m_gui->answers.messages[0].text, QString("Do you want to print the selected "));
        QCOMPARE(m_gui->answers.messages[0].buttons, dialogs::Buttons::YesNo);
        const QStringList files = m_gui->host->files();
        QCOMPARE(files.size(), 2);
        const PdfText first = readPdfWords(files[0], patience);
        const PdfText second = readPdfWords(files[1], patience);
        QVERIFY2(first.pageText().contains("25.50") && first.pageText().contains("Acme"), qPrintable(first.pageText()));
        // The base-1000 cheque with its own figure and words, not the grid's 12.13.
        QVERIFY2(second.pageText().contains("12.125") && !second.pageText().contains("12.13"),
                 qPrintable(second.pageText()));
        QCOMPARE(status(m_gui->fx->issuedFeb1), QString("Printed"));
        QCOMPARE(status(m_gui->fx->allPayee), QString("Printed"));
        QVERIFY(!gReprint);
        QVERIFY(gReprintBank.isEmpty());
        QVERIFY(!frmPrevew::isLoaded()); // nothing is left to print again with Enter
        QVERIFY(f->model()->markedRows().isEmpty());
        // Nothing was added to the register; the screen shows the last row's account.
        QCOMPARE(m_gui->fx->db.con().scalar("SELECT count(*) FROM tblChequeDet").toInt(), 9);
        QCOMPARE(printing::entryDriver()->accountLabel(), QString("XYZ-2"));
        QVERIFY(m_gui->answers.messages.size() == 1);
    }

    // A print that fails (here the printer cannot start): its message, no
    // status, and every row keeps its mark, which the register says.
    void failedPrintLeavesTheStatus()
    {
        settings::save("Settings", "Printer", "Broken");
        frmRep *f = preparedWithBothMarked();
        QVERIFY(f);
        m_gui->answers.answer(dialogs::Answer::Yes);
        ui::click(f->Command10);
        QVERIFY(m_gui->host->files().isEmpty());
        // The question, the failure, then what the register keeps.
        QCOMPARE(m_gui->answers.messages.size(), 3);
        QVERIFY2(m_gui->answers.messages[1].text.contains("could not start printing"),
                 qPrintable(m_gui->answers.messages[1].text));
        QCOMPARE(m_gui->answers.lastText(), QString("The cheque to Acme was not printed: it keeps its mark, and so "
                                                    "do the marked cheques after it."));
        QCOMPARE(status(m_gui->fx->issuedFeb1), QString("Prepared"));
        QCOMPARE(status(m_gui->fx->allPayee), QString("Printed"));
        QCOMPARE(f->model()->markedRows(), (QList<int>{1, 2}));
        QVERIFY(!gReprint);
    }

    // Print Selected on a queue of the print system, which its
    // administrator changes as the program chooses it for the first cheque
    // (or which goes silent or away during its hand-over): the print system's answer
    // decides. A queue that takes the jobs (printing them, or holding them
    // while paused) has both cheques, which are "Printed" and lose their
    // marks; one that refuses the job, or a printer gone, is
    // reported with the cause, and the cheque keeps its status and both rows
    // their marks: once the queue takes jobs again, Print Selected prints
    // both. A print system that went silent or away after it made the job
    // is reported as one that may still print the cheque. No row is ever added.
    void printSystemAnswersAReprint_data() { addQueueStateRows(); }
    void printSystemAnswersAReprint()
    {
        QFETCH(QString, state);
        QFETCH(QString, message);
        QFETCH(bool, mayPrint);
        const testsupport::Patience patience;
        ChequesQueue queue;
        QVERIFY2(queue.start(patience), qPrintable(queue.system.error()));
        queue.changeAt(1, state);
        frmRep *f = preparedWithBothMarked();
        QVERIFY(f);
        m_gui->answers.answer(dialogs::Answer::Yes);
        ui::click(f->Command10);
        QVERIFY2(queue.changed.isEmpty(), qPrintable(queue.changed));
        if (state.startsWith(u"silent"))
            QVERIFY2(queue.system.set("Cheques", "resumed"), qPrintable(queue.system.error()));

        const bool taken = message.isEmpty();
        if (!mayPrint)
            QCOMPARE(queue.system.jobs("Cheques"), taken ? 2 : 0);
        QCOMPARE(status(m_gui->fx->issuedFeb1), QString(taken ? "Printed" : "Prepared"));
        QCOMPARE(f->model()->markedRows(), taken ? QList<int>() : (QList<int>{1, 2}));
        QCOMPARE(m_gui->fx->db.con().scalar("SELECT count(*) FROM tblChequeDet").toInt(), 9);
        QVERIFY(!frmPrevew::isLoaded());
        QVERIFY(!gReprint);
        if (taken) {
            QCOMPARE(m_gui->answers.messages.size(), 1); // the question
            return;
        }
        const QStringList texts = m_gui->answers.texts();
        QCOMPARE(texts.size(), 3);
        QVERIFY2(texts[1].startsWith(message), qPrintable(texts[1]));
        QCOMPARE(texts[2], mayPrint ? QString("The cheque to Acme may still print: it keeps its mark, and so do the "
                                              "marked cheques after it. Look at the printer's queue before you print "
                                              "it again.")
                                    : QString("The cheque to Acme was not printed: it keeps its mark, and so do the "
                                              "marked cheques after it."));
        if (state != u"refusing")
            return;
        QVERIFY2(queue.system.set("Cheques", "accepting"), qPrintable(queue.system.error()));
        m_gui->answers.answer(dialogs::Answer::Yes);
        ui::click(f->Command10);
        QCOMPARE(queue.system.jobs("Cheques"), 2);
        QCOMPARE(status(m_gui->fx->issuedFeb1), QString("Printed"));
        QCOMPARE(f->model()->markedRows(), QList<int>());
        QCOMPARE(m_gui->fx->db.con().scalar("SELECT count(*) FROM tblChequeDet").toInt(), 9);
    }

    // Words refuses a zero amount: that cheque prints nothing (no words of
    // another cheque), and the next marked one prints.
    void refusedWordsPrintNothing()
    {
        const qint64 zero = m_gui->fx->db.addCheque({.acc = m_gui->fx->abc, .cno = 30, .amt = 0,
                                                     .party = QStringLiteral("Zero Ltd"),
                                                     .cdate = QDate(2024, 2, 2), .odate = RegisterFixture::entered,
                                                     .status = QStringLiteral("Prepared")});
        frmRep *f = m_gui->openReports();
        QVERIFY(m_gui->showPrepared(f, RegisterFixture::entered));
        QCOMPARE(f->model()->rowAt(2)->CAutokey, zero);
        ui::clickCell(f->FG, 2, reg::ColPayee);
        ui::clickCell(f->FG, 3, reg::ColPayee);
        m_gui->answers.answer(dialogs::Answer::Yes);
        ui::click(f->Command10);
        QCOMPARE(m_gui->host->files().size(), 1);
        QVERIFY(readPdfWords(m_gui->host->files()[0], testsupport::Patience()).pageText().contains("all"));
        QCOMPARE(status(zero), QString("Prepared"));
        QCOMPARE(f->model()->markedRows(), QList<int>{2});
        QVERIFY(!gReprint);
    }

    void designModeRefusesEachRow()
    {
        DesigningScreen designing;
        frmRep *f = preparedWithBothMarked();
        QVERIFY(f);
        const DriverSwap swap(&designing);
        m_gui->answers.answer(dialogs::Answer::Yes);
        ui::click(f->Command10);
        QCOMPARE(m_gui->answers.texts(),
                 (QStringList{"Do you want to print the selected ", "The Form is in Design Mode.Cannot Continue",
                              "The Form is in Design Mode.Cannot Continue"}));
        QCOMPARE(designing.touched, 0);
        QCOMPARE(status(m_gui->fx->issuedFeb1), QString("Prepared"));
        QVERIFY(!gReprint);
    }

    // Print Cheque of an edited row: the dialog goes, the cheque prints on
    // its account's layout, and the register gains no row.
    void printChequeFromTheDialog()
    {
        frmRep *f = m_gui->openReports();
        m_gui->showPeriod(f, RegisterFixture::from, RegisterFixture::to);
        ui::clickCell(f->FG, 2, reg::ColPayee, true); // double click: Edit
        QVERIFY(frmAdj::isLoaded());
        frmAdj *d = frmAdj::instance();
        QTRY_VERIFY(d->isVisible());
        QCOMPARE(d->Combo2->currentText(), QString("XYZ-2"));
        QCOMPARE(d->Text1->text(), QString("12.125"));
        ui::click(d->Command4);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmAdj::isLoaded());
        QCOMPARE(m_gui->host->files().size(), 1);
        QVERIFY(readPdfWords(m_gui->host->files()[0], testsupport::Patience()).pageText().contains("12.125"));
        QCOMPARE(m_gui->fx->db.con().scalar("SELECT count(*) FROM tblChequeDet").toInt(), 9);
        QVERIFY(!gReprint);

        // In design mode the dialog refuses and stays.
        DesigningScreen designing;
        const DriverSwap swap(&designing);
        ui::clickCell(f->FG, 1, reg::ColPayee, true);
        d = frmAdj::instance();
        ui::click(d->Command4);
        QCOMPARE(m_gui->answers.lastText(), QString("The Form is in Design Mode.Cannot Continue"));
        QVERIFY(frmAdj::isLoaded() && d->isVisible());
        QCOMPARE(designing.touched, 0);
    }

    // The hidden print buttons print the grid on the printer the user picks;
    // a cancelled choice prints nothing.
    void gridPrintsOnTheChosenPrinter()
    {
        frmRep *f = m_gui->openReports();
        m_gui->showPeriod(f, RegisterFixture::from, RegisterFixture::to);
        QVERIFY(!f->cmd6->isVisible() && !f->Cmd7->isVisible());
        f->cmd6->click();
        QCOMPARE(m_gui->host->dialogsShown, 1);
        QVERIFY(m_gui->host->files().isEmpty());
        m_gui->host->dialogAccepts = true;
        f->Cmd7->click();
        QCOMPARE(m_gui->host->files().size(), 1);
        const PdfText pdf = readPdfWords(m_gui->host->files()[0], testsupport::Patience());
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        QVERIFY(pdf.pages[0].width() > pdf.pages[0].height()); // landscape
        QVERIFY2(pdf.pageText().contains("Brought") && pdf.pageText().contains("O'Brien"), qPrintable(pdf.pageText()));
    }
};

VELLUMO_TEST(TstRegisterReprint)
#include "TstRegisterReprint.moc"
