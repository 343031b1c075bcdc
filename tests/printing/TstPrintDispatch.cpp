/*
 * Sends cheques through the print path and checks what came out: the text positions in the PDFs,
 * the rows in tblChequeDet, the dialogs shown, whether the preview stays open and what was reset
 * on the entry screen. A test first sets the settings and print globals and queues its dialog
 * answers, because the dialogs come up inside the print call. It then prints through the preview
 * with fx->printAndEnter(), or calls printCheque(), which prints at once in batch and reprint mode
 * and otherwise opens the preview. The fixture fx, rebuilt before each run, holds the answers,
 * printer host, database and screen counters that the checks read.
 */
#include "ChequeSample.h"
#include "Patience.h"
#include "PdfWords.h"
#include "PrintFixture.h"
#include "PrintSystem.h"
#include "TestRegistry.h"
#include "core/SharedState.h"
#include "core/printing/Feeds.h"
#include "core/printing/HandOff.h"
#include "platform/settings/Settings.h"
#include "printing/PrintService.h"
#include "printing/PrinterHost.h"
#include "printing/frmPrev.h"
#include "printing/frmPrevew.h"
#include "platform/twips/Twips.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTest>

using namespace printing;

namespace {

// The trailing blanks are part of the text. It is compared whole, by countOf and in the expected
// message lists, so trimming it here would make the question count as not asked.
const QString recordQuestion = QStringLiteral("Do you want to Record this Details?      ");

// Counts exact matches in the log of shown dialogs, so a test can tell "asked once" from "not
// asked" without fixing which other messages appeared around it.
int countOf(const DialogAnswerer &a, const QString &text)
{
    int n = 0;
    for (const auto &m : a.messages)
        n += m.text == text;
    // Zero when the dialog did not come up, which is what the batch, reprint and failure cases
    // expect for the record question.
    return n;
}

// The sample cheque's payee, both words lines, the figure, the date and the
// reference each printed whole at its designed twips from `origin`, and no
// caption: the first difference, or nothing.
QString fieldsDiffer(const QString &pdfPath, QPointF origin, bool landscapePage, const testsupport::Patience &patience)
{
    // The patience is the caller's, so a test that reads several PDFs shares one time allowance
    // among them instead of starting a new one for each file.
    const PdfText pdf = readPdfWords(pdfPath, patience);
    if (!pdf.ok)
        return pdf.error;
    // One leaf must give one page. Copies show up as further files or as a job option, not as
    // further pages, so a second page is reported before any field is looked at.
    if (pdf.pages.size() != 1)
        return QStringLiteral("%1 pages").arg(pdf.pages.size());
    // A page counts as landscape when it is wider than it is high. Checking this first gives a
    // clear message when the feed turned the page wrongly, instead of a field reported out of
    // place.
    if ((pdf.pages[0].width() > pdf.pages[0].height()) != landscapePage)
        return QStringLiteral("a page of %1 x %2 pt").arg(pdf.pages[0].width()).arg(pdf.pages[0].height());
    // The expected texts and boxes come from a fresh sample cheque, not from the fixture's screen.
    // A test that changes the payee or amount on fx->screen therefore cannot use this helper for
    // its result.
    const ScreenCheque s = sampleScreenCheque();
    const std::pair<QString, QRectF> fields[] = {
        {s.payee.text, s.payee.rect},     {s.words1.text, s.words1.rect},
        {s.words2.text, s.words2.rect},   {s.amount.text, s.amount.rect},
        {s.dateValue.toString(s.dateFormat), s.date.rect}, {s.reference.text, s.reference.rect},
    };
    // The boxes are relative to the leaf and in twips; origin moves them to where the leaf stands
    // on the page. With an origin x of 7838, a box designed at 1000 is looked for at 8838. The
    // loop stops at the first field that differs.
    for (const auto &[text, box] : fields)
        if (const QString differs = pdf.fieldDifference(text, box.translated(origin)); !differs.isEmpty())
            return differs;
    // Captions belong to the screen form. They are looked for on the whole page, not in a box, so
    // one printed at any position fails the check.
    for (const char *caption : {"Pay", "Words", "Amount", "Date"})
        if (pdf.find(QString::fromLatin1(caption)))
            return QStringLiteral("the caption %1 printed").arg(QLatin1String(caption));
    // An empty string means no difference, so callers check isEmpty() and use the text itself as
    // the failure message.
    return QString();
}

} // namespace

// Each test follows one pattern: set globals and settings, queue answers, print, then compare
// files, rows, messages and screen counters. The counters show whether the screen was cleared for
// the next cheque, which should follow a successful print and not a failed or cancelled one.
class TstPrintDispatch : public QObject {
    Q_OBJECT
    std::unique_ptr<PrintFixture> fx;

private Q_SLOTS:
    // Qt Test calls this before every test function and again for every data row, so file counts,
    // rows and counters start afresh. Most tests change print globals without putting them back
    // and rely on the new fixture for the values they do not set themselves.
    void init() { fx = std::make_unique<PrintFixture>(); }
    void cleanup() { fx.reset(); }

    // The plain case the others vary: one copy, portrait, recorded. It fixes the order of the
    // dialogs, first the notice and then the record question, which the queued answers elsewhere
    // follow.
    void portraitFeed()
    {
        fx->answers.answer(dialogs::Answer::Ok);  // the notice
        fx->answers.answer(dialogs::Answer::Yes); // record it
        fx->printAndEnter();
        const QStringList files = fx->host->files();
        QCOMPARE(files.size(), 1);
        const QString differs = fieldsDiffer(files[0], QPointF(0, 0), false, testsupport::Patience());
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        QCOMPARE(fx->answers.texts(),
                 (QStringList{"Check the cheque in the preview.", recordQuestion}));
        QCOMPARE(fx->printedRows(), 1);
        QVERIFY(!frmPrevew::isLoaded());
        // One pass clears the screen, resets the date, moves the focus and changes the alignment
        // once each. A higher count would mean that the clean-up after printing ran twice.
        QCOMPARE(fx->screen.clears, 1);
        QCOMPARE(fx->screen.datesReset, 1);
        QCOMPARE(fx->screen.focusMoves, 1);
        QCOMPARE(fx->screen.changeAligns, 1);
    }

    // Each orientation setting is one row. The expected offset comes from the program's own
    // feedFor, methodFor and landscapeOffset, so the test checks that the fields land at that
    // offset, not that the offset's arithmetic is right.
    void landscapeFeeds_data()
    {
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<QPointF>("offset");
        // Both sizes are in twips: A4 lying across, and the sample cheque's leaf. The leaf must
        // stay equal to the size of the sample cheque, or the expected offsets no longer fit what
        // is printed.
        const QSizeF a4(16838, 11906), leaf(9000, 3600);
        for (const char *o : {"Landscape Center", "Landscape", "Ex-Landscape Center", "Vista Landscape", "landscape"})
            QTest::newRow(o) << QString::fromLatin1(o)
                             << landscapeOffset(methodFor(feedFor(QString::fromLatin1(o))), a4, leaf);
    }
    void landscapeFeeds()
    {
        QFETCH(QString, orientation);
        QFETCH(QPointF, offset);
        // The key is spelled "Orintation" in every place that saves it here; with another spelling
        // the program would not see the value and the run would not test the landscape feed.
        settings::save(QStringLiteral("Settings"), QStringLiteral("Orintation"), orientation);
        fx->answers.answer(dialogs::Answer::Ok);
        fx->answers.answer(dialogs::Answer::Yes);
        fx->printAndEnter();
        const QStringList files = fx->host->files();
        QCOMPARE(files.size(), 1);
        const QString differs = fieldsDiffer(files[0], offset, true, testsupport::Patience());
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        QCOMPARE(fx->printedRows(), 1);
        // The landscape feeds leave 2 here, while the bitmap methods tested further down leave 1,
        // so this shows which group of methods did the printing.
        QCOMPARE(gPrintFamily, 2);
        QVERIFY(!frmPrev::isLoaded()); // the entry method unloads the surface
    }

    // With three copies the Enter print makes three files but asks to record once, after which the
    // preview closes. With no copies nothing is printed, so nothing is asked or recorded and the
    // preview stays open.
    void copyLoop_data()
    {
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("chequePV");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("previewOpen");
        QTest::newRow("three copies") << 3 << false << 1 << false;
        QTest::newRow("no copies") << 0 << false << 0 << true;
    }
    // Files, screen clears and gPrintCount all follow the number of copies, while questions and
    // rows follow the cheque. For three copies that means 3 files, 3 clears and a count of 3, but
    // 1 question and 1 row.
    void copyLoop()
    {
        const testsupport::Patience patience;
        QFETCH(int, copies);
        QFETCH(bool, chequePV);
        QFETCH(int, questions);
        QFETCH(bool, previewOpen);
        gPrintCopies = copies;
        gChequePV = chequePV;
        fx->answers.answer(dialogs::Answer::Ok);
        fx->answers.answer(dialogs::Answer::Yes);
        fx->printAndEnter();
        QCOMPARE(fx->host->files().size(), copies);
        for (const QString &f : fx->host->files()) { // every copy is the whole cheque
            const QString differs = fieldsDiffer(f, QPointF(0, 0), false, patience);
            QVERIFY2(differs.isEmpty(), qPrintable(differs));
        }
        QCOMPARE(countOf(fx->answers, recordQuestion), questions);
        // Rows equal questions only because the queued answer is Yes; with No the question would
        // be asked and no row written.
        QCOMPARE(fx->printedRows(), questions);
        QCOMPARE(frmPrevew::isLoaded(), previewOpen);
        QCOMPARE(fx->screen.clears, copies);
        QCOMPARE(gPrintCount, copies);
    }

    // The cheque-plus-voucher entry sets gChequePV when it saves a cheque and
    // clears it on its way out; the print path only reads it. Under the flag
    // an Enter print prints every copy before the preview closes, and a
    // direct print closes the preview although the copy counter has not
    // reached the number of copies.
    void chequeAndVoucherFlag()
    {
        const testsupport::Patience patience;
        gPrintCopies = 3;
        fx->answers.answer(dialogs::Answer::Ok);  // the notice
        fx->answers.answer(dialogs::Answer::Yes); // record, after the last copy
        {
            // PrintFlag holds the global true for the length of this block and puts it back at the
            // end, which the check after the block confirms. The inner checks must therefore stay
            // inside the braces.
            const PrintFlag chequePV(gChequePV);
            fx->printAndEnter();
            QCOMPARE(fx->host->files().size(), 3);
            for (const QString &f : fx->host->files()) {
                const QString differs = fieldsDiffer(f, QPointF(0, 0), false, patience);
                QVERIFY2(differs.isEmpty(), qPrintable(differs));
            }
            QVERIFY(!frmPrevew::isLoaded());
            QCOMPARE(fx->printedRows(), 1);
            QVERIFY(gChequePV); // still its setter's
        }
        QVERIFY(!gChequePV);

        // The Enter run above left a count of its own. Set to 0 against 3 copies, the counter
        // cannot be what closes the preview in the direct print below, so the flag has to do it.
        gPrintCount = 0; // no Enter loop in this run: the counter stays below the copies
        {
            const PrintFlag chequePV(gChequePV);
            const PrintFlag batch(gBatchMode);
            printing::printCheque(fx->screen);
            // Three files from the Enter print plus one from the direct print: outside the Enter
            // loop the copy count of 3 does not repeat the printing.
            QCOMPARE(fx->host->files().size(), 4);
            QVERIFY(!frmPrevew::isLoaded());
            QVERIFY(gChequePV && gBatchMode);
        }
        QVERIFY(!gChequePV && !gBatchMode);
        QCOMPARE(fx->printedRows(), 1); // batch without "Add to Report" records nothing
    }

    // The rows separate three things: whether a row is written, whether the user is asked, and
    // whether the focus moves on. Batch mode decides by gAddToReport without asking, and a reprint
    // neither records nor moves the focus. answerYes has an effect only in the interactive rows.
    void recordModes_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::addColumn<bool>("addToReport");
        QTest::addColumn<bool>("reprint");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("focusMoves");
        QTest::newRow("interactive, Yes") << false << false << false << true << 1 << 1 << 1;
        QTest::newRow("interactive, No") << false << false << false << false << 0 << 1 << 1;
        QTest::newRow("batch with Add to Report") << true << true << false << true << 1 << 0 << 1;
        QTest::newRow("batch without Add to Report") << true << false << false << true << 0 << 0 << 1;
        QTest::newRow("reprint") << false << false << true << true << 0 << 0 << 0;
    }
    void recordModes()
    {
        QFETCH(bool, batch);
        QFETCH(bool, addToReport);
        QFETCH(bool, reprint);
        QFETCH(bool, answerYes);
        QFETCH(int, rows);
        QFETCH(int, questions);
        QFETCH(int, focusMoves);
        gBatchMode = batch;
        gAddToReport = addToReport;
        gReprint = reprint;
        // A reprint is accepted only when this matches the label of the account on the screen;
        // handOffRefusals shows the refusal when they differ.
        gReprintBank = fx->screen.label;
        if (batch || reprint) {
            printCheque(fx->screen); // prints one pass at once
        } else {
            fx->answers.answer(dialogs::Answer::Ok);
            fx->answers.answer(answerYes ? dialogs::Answer::Yes : dialogs::Answer::No);
            fx->printAndEnter();
        }
        QCOMPARE(fx->host->files().size(), 1);
        QCOMPARE(fx->printedRows(), rows);
        QCOMPARE(countOf(fx->answers, recordQuestion), questions);
        QCOMPARE(fx->screen.clears, 1);
        QCOMPARE(fx->screen.focusMoves, focusMoves);
        // The stored values are read back only where a row is expected. They are the sample
        // cheque's, with the date written as year-month-day and the amount as the number 1234.5,
        // not as the formatted text on the screen.
        if (rows) {
            db::Statement st = fx->db->con().query(QStringLiteral("SELECT * FROM tblChequeDet"));
            QVERIFY(st.next());
            QCOMPARE(st.value("AccAutokey").toLongLong(), fx->account);
            QCOMPARE(st.text("party"), QStringLiteral("ACME TRADING"));
            QCOMPARE(st.text("cdate"), QStringLiteral("2024-03-15"));
            QCOMPARE(st.value("amt").toDouble(), 1234.5);
            QCOMPARE(st.value("cno").toLongLong(), 123);
            QCOMPARE(st.text("bank"), QStringLiteral("HSBC-001122"));
        }
    }

    // The direct print of batch and reprint mode prints its cheque once,
    // records it where the mode records, and leaves no preview whose Enter
    // could print or record it again, whatever copy count the last Enter
    // print left: none yet in the run (0), or two copies where the account
    // now prints one. A cheque that printed but could not be recorded, and
    // one that did not print (reported; its caller keeps it), leave none
    // either.
    void directPrintLeavesNoPreview_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("enterCopies"); // copies of an Enter print before it; 0: none
        // "record": the row is refused; "print": the printer cannot start
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("printed");
        QTest::addColumn<int>("recorded");
        QTest::newRow("batch, first print of the run") << "batch" << 0 << "" << 1 << 1;
        QTest::newRow("batch, after 2 copies by Enter") << "batch" << 2 << "" << 1 << 1;
        QTest::newRow("batch without Add to Report") << "batch only" << 0 << "" << 1 << 0;
        QTest::newRow("reprint, first print of the run") << "reprint" << 0 << "" << 1 << 0;
        QTest::newRow("reprint, after 2 copies by Enter") << "reprint" << 2 << "" << 1 << 0;
        QTest::newRow("batch, printed but not recorded") << "batch" << 0 << "record" << 1 << 0;
        QTest::newRow("batch, printer fails") << "batch" << 2 << "print" << 0 << 0;
        QTest::newRow("reprint, printer fails") << "reprint" << 0 << "print" << 0 << 0;
    }
    void directPrintLeavesNoPreview()
    {
        const testsupport::Patience patience;
        QFETCH(QString, mode);
        QFETCH(int, enterCopies);
        QFETCH(QString, fault);
        QFETCH(int, printed);
        QFETCH(int, recorded);
        if (enterCopies) {
            gPrintCopies = enterCopies;
            fx->answers.answer(dialogs::Answer::Ok);  // the notice
            fx->answers.answer(dialogs::Answer::Yes); // record it
            fx->printAndEnter();
            QCOMPARE(fx->host->files().size(), enterCopies);
            QCOMPARE(fx->printedRows(), 1);
            QVERIFY(!frmPrevew::isLoaded());
            QCOMPARE(gPrintCount, enterCopies);
            // The earlier Enter print leaves gPrintCount at its own number of copies. Lowering
            // gPrintCopies to 1 now gives a counter of 2 against a limit of 1, the leftover state
            // that the direct print must cope with.
            gPrintCopies = 1;
        }
        // The optional Enter print has already produced files, rows and messages, so the direct
        // print is measured as the difference from these starting values.
        const int filesBefore = fx->host->files().size(), rowsBefore = fx->printedRows();
        const int messagesBefore = fx->answers.messages.size();
        // The trigger makes SQLite abort any insert into the cheque table, so the failure comes
        // after the paper is printed. The "print" fault below fails earlier, before any file
        // exists.
        if (fault == QLatin1String("record"))
            fx->db->con().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblChequeDet "
                                                 "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
        if (fault == QLatin1String("print"))
            settings::save(QStringLiteral("Settings"), QStringLiteral("Printer"), QStringLiteral("Broken"));
        // The mode "batch only" passes the prefix test but not the exact comparison on the next
        // line, which gives batch mode with gAddToReport off.
        gBatchMode = mode.startsWith(QLatin1String("batch"));
        gAddToReport = mode == QLatin1String("batch");
        gReprint = mode == QLatin1String("reprint");
        gReprintBank = fx->screen.label;

        const PrintOutcome outcome = printCheque(fx->screen);

        QCOMPARE(outcome, fault.isEmpty() ? PrintOutcome::Printed : PrintOutcome::Failed);
        // Both faults return Failed. lastFailure() tells them apart: Printed means that the cheque
        // is on paper but has no row, so the caller must not treat it as unprinted.
        QCOMPARE(printing::lastFailure() == printing::FailedPrint::Printed, fault == QLatin1String("record"));
        QCOMPARE(fx->host->files().size() - filesBefore, printed);
        // Skips the files of the Enter print, which were there before, and checks only those of
        // the direct print. When the printer fails the list is empty and the loop does nothing.
        for (const QString &f : fx->host->files().mid(filesBefore)) {
            const QString differs = fieldsDiffer(f, QPointF(0, 0), false, patience);
            QVERIFY2(differs.isEmpty(), qPrintable(differs));
        }
        QCOMPARE(fx->printedRows() - rowsBefore, recorded);
        QVERIFY(!frmPrevew::isLoaded());
        QCOMPARE(countOf(fx->answers, recordQuestion), enterCopies ? 1 : 0); // only the Enter print's
        // A successful direct print shows no dialog at all; either fault shows exactly one, the
        // report of the failure.
        QCOMPARE(fx->answers.messages.size() - messagesBefore, fault.isEmpty() ? 0 : 1);
        // The Enter print clears the screen once per copy and the direct print once if it
        // succeeded. Two copies followed by a good print give 3, and two copies followed by a
        // failed one give 2. A cheque printed but not recorded also leaves the screen uncleared.
        QCOMPARE(fx->screen.clears, (enterCopies ? enterCopies : 0) + (fault.isEmpty() ? 1 : 0));
    }

    // A print that fails is reported, asks nothing, records nothing, keeps
    // the preview and leaves the screen as it was: here a printer that
    // cannot start (what the print system answers: TstEntryPrint). The next
    // pass tries again.
    void failingPrintRecordsNothing()
    {
        settings::save(QStringLiteral("Settings"), QStringLiteral("Printer"), QStringLiteral("Broken"));
        const QString message = QStringLiteral("could not start printing");
        fx->answers.answer(dialogs::Answer::Ok);
        fx->printAndEnter();
        QVERIFY(fx->host->files().isEmpty());
        // The notice and the failure report. A third message would mean that the record question
        // was asked for a cheque that did not print.
        QCOMPARE(fx->answers.messages.size(), 2);
        const QString shown = fx->answers.lastText();
        QVERIFY2(shown.contains(message), qPrintable(shown));
        QCOMPARE(fx->answers.messages.last().icon, dialogs::Icon::Critical);
        QCOMPARE(countOf(fx->answers, recordQuestion), 0);
        QCOMPARE(fx->printedRows(), 0);
        QVERIFY(frmPrevew::isLoaded());
        QCOMPARE(fx->screen.clears, 0);

        // The same in a landscape feed, whose methods report their own failures.
        settings::save(QStringLiteral("Settings"), QStringLiteral("Orintation"), QStringLiteral("Landscape"));
        // The preview is still open after the first failure, so Enter goes straight to it. The
        // hand-off is not run again and the notice does not return, which is why only one more
        // message is expected.
        QTest::keyClick(frmPrevew::instance(), Qt::Key_Return);
        QCOMPARE(fx->answers.messages.size(), 3);
        QVERIFY2(fx->answers.lastText().contains(message), qPrintable(fx->answers.lastText()));
        QVERIFY(fx->host->files().isEmpty());
        QCOMPARE(countOf(fx->answers, recordQuestion), 0);
        QCOMPARE(fx->printedRows(), 0);
        QVERIFY(frmPrevew::isLoaded());
        QCOMPARE(fx->screen.clears, 0);
    }

    // A printer of the print system gets the leaf as a file printer gets it
    // (each field in its place, the page turned for a landscape feed), as
    // one job that carries the printer's paper and copies as the printer
    // dialog left them.
    void printSystemGetsTheLeafAsDrawn_data()
    {
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<QStringList>("options");
        const QSizeF a4(16838, 11906), leaf(9000, 3600);
        // The expected options are listed in the order in which the test later asks for them by
        // name; a new entry has to keep that order or the comparison fails.
        QTest::newRow("portrait") << "Portrait" << 1 << QPointF(0, 0) << QStringList{"media=A4", "sides=one-sided"};
        QTest::newRow("landscape, two copies")
            << "Landscape" << 2 << landscapeOffset(methodFor(feedFor(QStringLiteral("Landscape"))), a4, leaf)
            << QStringList{"Collate=true", "copies=2", "media=A4", "sides=one-sided"};
    }
    void printSystemGetsTheLeafAsDrawn()
    {
        QFETCH(QString, orientation);
        QFETCH(int, copies);
        QFETCH(QPointF, offset);
        QFETCH(QStringList, options);
        const testsupport::Patience patience;
        ChequesQueue queue;
        QVERIFY2(queue.start(patience), qPrintable(queue.system.error()));
        // Sets the paper and copies when the printer is selected, as a user's choice would. The
        // lambda refers to the local copies, so it must not be called after this function returns.
        queue.host.onSelect = [&](int) {
            currentPrinter().setPageSize(QPageSize(QPageSize::A4));
            currentPrinter().setCopyCount(copies);
        };
        settings::save(QStringLiteral("Settings"), QStringLiteral("Orintation"), orientation);
        fx->answers.answer(dialogs::Answer::Ok);
        fx->answers.answer(dialogs::Answer::Yes);
        fx->printAndEnter();
        QCOMPARE(fx->answers.texts(), (QStringList{"Check the cheque in the preview.", recordQuestion}));
        QCOMPARE(fx->printedRows(), 1);
        const QStringList documents = queue.system.documents(QStringLiteral("Cheques"));
        // Two copies are still one document: the number travels as the job's copies option. A
        // document per copy would print four sheets instead of two.
        QCOMPARE(documents.size(), 1);
        const QString differs = fieldsDiffer(documents[0], offset, orientation != u"Portrait", patience);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        QStringList told;
        const QMap<QString, QString> job = queue.system.jobOptions(QStringLiteral("Cheques"), 0);
        // The name "landscape" is asked for although no row expects it. If the job carried that
        // option it would appear in the result and fail the test, since the page is already turned
        // in the document itself.
        for (const char *name : {"Collate", "copies", "landscape", "media", "sides"})
            if (job.contains(QString::fromLatin1(name)))
                told << QStringLiteral("%1=%2").arg(QLatin1String(name), job.value(QString::fromLatin1(name)));
        QCOMPARE(told, options);
    }

    // Without any printer the print is refused with its reason: the print
    // system is one of the test's own that has no queue, whatever printers
    // the machine has.
    void noPrinterAtAll()
    {
        const testsupport::Patience patience;
        PrintSystem none;
        QVERIFY2(none.start({}, patience), qPrintable(none.error()));
        // Confirms the starting condition before printing: if a queue were still visible, the test
        // would prove nothing about a machine without printers.
        QCOMPARE(QPrinterInfo::availablePrinterNames(), QStringList());
        printing::setPrinterHost(nullptr); // the desktop's own printers: none
        settings::save(QStringLiteral("Settings"), QStringLiteral("Printer"), QString());
        fx->answers.answer(dialogs::Answer::Ok);
        fx->printAndEnter();
        QCOMPARE(fx->answers.texts(),
                 (QStringList{"Check the cheque in the preview.", "Select settings and set printer and try again.",
                              "There is no printer to print the cheque on."}));
        QCOMPARE(fx->printedRows(), 0);
        QVERIFY(frmPrevew::isLoaded());
    }

    // The stored printer does not exist, and the user is asked whether to choose another. No ends
    // the print with the preview still open; Yes leads to the printer dialog and then to a normal
    // print with its record question.
    void printerNotInstalled_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::addColumn<int>("files");
        QTest::newRow("refused") << false << 0;
        QTest::newRow("another printer chosen") << true << 1;
    }
    void printerNotInstalled()
    {
        QFETCH(bool, choose);
        QFETCH(int, files);
        settings::save(QStringLiteral("Settings"), QStringLiteral("Printer"), QStringLiteral("Ghost Printer"));
        fx->host->dialogAccepts = true;
        fx->answers.answer(dialogs::Answer::Ok);
        fx->answers.answer(choose ? dialogs::Answer::Yes : dialogs::Answer::No);
        // Meant for the record question, which comes up only when another printer was chosen; in
        // the refused row nothing is printed and nothing asks for it.
        fx->answers.answer(dialogs::Answer::Yes);
        fx->printAndEnter();
        // Message 0 is the notice that comes with the preview, so the question about the missing
        // printer is the second one.
        const dialogs::Message &refusal = fx->answers.messages.at(1);
        QVERIFY(refusal.text.contains("\"Ghost Printer\""));
        QCOMPARE(refusal.buttons, dialogs::Buttons::YesNo);
        QCOMPARE(fx->host->dialogsShown, choose ? 1 : 0);
        QCOMPARE(fx->host->files().size(), files);
        if (choose)
            QVERIFY(fx->host->files()[0].contains("Dialog PDF"));
        // Both counts are the same because one file is printed and its record question is answered
        // Yes: 1 and 1 when a printer is chosen, 0 and 0 when refused.
        QCOMPARE(fx->printedRows(), files);
        QCOMPARE(frmPrevew::isLoaded(), !choose);
    }

    void askForThePrinter()
    {
        // With this setting on, the printer dialog belongs to the pass and not to the cheque, so
        // two copies show it twice.
        settings::save(QStringLiteral("vellumo"), QStringLiteral("sec"), QStringLiteral("ask"), QStringLiteral("1"));
        gPrintCopies = 2;
        fx->host->dialogAccepts = true;
        fx->answers.answer(dialogs::Answer::Ok);
        fx->answers.answer(dialogs::Answer::No);
        fx->printAndEnter();
        QCOMPARE(fx->host->dialogsShown, 2); // at every pass
        QCOMPARE(fx->host->files().size(), 2);
        QVERIFY(fx->host->files()[0].contains("Dialog PDF"));

        // A value that is no number ends the pass before anything prints.
        settings::save(QStringLiteral("vellumo"), QStringLiteral("sec"), QStringLiteral("ask"), QStringLiteral("x"));
        gPrintCopies = 1;
        fx->answers.answer(dialogs::Answer::Ok);
        fx->printAndEnter();
        QCOMPARE(fx->answers.messages.last().icon, dialogs::Icon::Critical);
        // Still the two files of the first half: the failed pass added none, and the preview stays
        // open.
        QCOMPARE(fx->host->files().size(), 2);
        QVERIFY(frmPrevew::isLoaded());
    }

    // Empty printer and orientation settings: two messages, then a portrait
    // page on the current printer.
    void emptySettings()
    {
        // With an empty printer setting the print goes to whatever printer is current, so the file
        // printer is selected first to give the test a PDF to read.
        fx->host->select(currentPrinter(), QStringLiteral("Cheque PDF"));
        settings::save(QStringLiteral("Settings"), QStringLiteral("Printer"), QString());
        settings::save(QStringLiteral("Settings"), QStringLiteral("Orintation"), QString());
        // Four dialogs are answered in the order they appear: the notice, the missing printer, the
        // missing orientation and the record question. The last is No, as this test looks only at
        // the page.
        fx->answers.answer(dialogs::Answer::Ok);
        fx->answers.answer(dialogs::Answer::Ok);
        fx->answers.answer(dialogs::Answer::Ok);
        fx->answers.answer(dialogs::Answer::No);
        fx->printAndEnter();
        QCOMPARE(fx->answers.texts().mid(1),
                 (QStringList{"Select settings and set printer and try again.",
                              "Select settings and set printer orientation and try again.", recordQuestion}));
        QCOMPARE(fx->host->files().size(), 1);
        const QString differs = fieldsDiffer(fx->host->files()[0], QPointF(0, 0), false, testsupport::Patience());
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }

    void escapeCancels()
    {
        fx->answers.answer(dialogs::Answer::Ok);
        // Neither batch nor reprint is on, so this call only opens the preview; printing would
        // need Enter, and Escape comes instead.
        printCheque(fx->screen);
        QTest::keyClick(frmPrevew::instance(), Qt::Key_Escape);
        QVERIFY(!frmPrevew::isLoaded());
        // Cancelling clears only the second lines and leaves the rest of the screen, so the user
        // can correct the cheque and try again.
        QCOMPARE(fx->screen.secondLinesCleared, 1);
        QCOMPARE(fx->screen.clears, 0);
        QVERIFY(fx->host->files().isEmpty());
        QCOMPARE(fx->printedRows(), 0);
    }

    // Each row breaks one condition of the hand-off and keeps the others valid, so the message can
    // be traced to that condition. The reprint row shares its text with the missing account but
    // has no icon.
    void handOffRefusals_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("reprint");
        QTest::addColumn<QString>("message");
        QTest::addColumn<dialogs::Icon>("icon");
        QTest::newRow("no account") << "" << "ACME" << "$5.00" << false << "Please select a bank account."
                                    << dialogs::Icon::Critical;
        QTest::newRow("no payee") << "HSBC-001122" << "" << "$5.00" << false << "Please enter the payee."
                                  << dialogs::Icon::Critical;
        QTest::newRow("zero amount") << "HSBC-001122" << "ACME" << "$0.00" << false
                                     << "The amount must be more than zero." << dialogs::Icon::Critical;
        QTest::newRow("reprint of another account") << "CITI-9" << "ACME" << "$5.00" << true
                                                    << "Please select a bank account." << dialogs::Icon::None;
    }
    void handOffRefusals()
    {
        QFETCH(QString, label);
        QFETCH(QString, payee);
        QFETCH(QString, amount);
        QFETCH(bool, reprint);
        QFETCH(QString, message);
        QFETCH(dialogs::Icon, icon);
        fx->screen.label = label;
        fx->screen.screen.payee.text = payee;
        fx->screen.screen.amount.text = amount;
        gReprint = reprint;
        // The reprint row's label is CITI-9, which differs from this account and causes the
        // refusal. The rows that are no reprint leave gReprint false.
        gReprintBank = QStringLiteral("HSBC-001122");
        printCheque(fx->screen);
        QCOMPARE(fx->answers.texts(), QStringList{message});
        QCOMPARE(fx->answers.messages[0].icon, icon);
        QVERIFY(!frmPrevew::isLoaded());
        QVERIFY(fx->host->files().isEmpty());
    }

    // Words that were not written for the figure stop every kind of print
    // before anything is printed or recorded: the interactive Print, the
    // preview's Enter, a batch row and a reprint.
    void wordsOfAnotherAmountNeverPrint_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("interactive") << "interactive";
        QTest::newRow("preview's Enter") << "preview";
        QTest::newRow("batch with Add to Report") << "batch";
        QTest::newRow("reprint") << "reprint";
    }
    void wordsOfAnotherAmountNeverPrint()
    {
        QFETCH(QString, mode);
        const QString mismatch = printing::wordsMismatchMessage;
        // The preview case goes round printCheque(), which makes its own check in the other modes.
        // It shows that startPrint() also compares words and figure, so a cheque already in the
        // preview cannot get past.
        if (mode == QLatin1String("preview")) {
            // The preview holds a cheque whose words belong to another amount.
            ScreenCheque s = fx->screen.screen;
            // The words are now marked as written for 7.25 (7250 thousandths), while the figure is
            // still the sample's 1,234.50.
            s.wordedAmount = Money::fromThousandths(7250);
            frmPrevew::instance()->setCheque(buildPreview(s));
            QVERIFY(!frmPrevew::instance()->startPrint());
        } else {
            fx->screen.screen.amount.text = QStringLiteral("$500.00"); // the words are those of 1,234.50
            gBatchMode = mode == QLatin1String("batch");
            gAddToReport = gBatchMode;
            gReprint = mode == QLatin1String("reprint");
            gReprintBank = fx->screen.label;
            fx->answers.answer(dialogs::Answer::Yes);
            printCheque(fx->screen);
            QVERIFY(!frmPrevew::isLoaded());
        }
        QCOMPARE(fx->answers.texts(), QStringList{mismatch});
        QVERIFY(fx->host->files().isEmpty());
        QCOMPARE(fx->printedRows(), 0);
        // The screen keeps its contents after the refusal, so the wrong amount or words can be
        // corrected without typing the cheque again.
        QCOMPARE(fx->screen.clears, 0);
    }

    // Three special inputs go in together: the payee "cash", the security mark and a date of 1
    // January 2000. The checks cover their joint result, so a failure here does not by itself tell
    // which input caused it.
    void handOffFillsThePreview()
    {
        fx->screen.screen.payee.text = QStringLiteral("cash");
        fx->screen.security = true;
        fx->screen.screen.dateValue = QDate(2000, 1, 1);
        printCheque(fx->screen);
        QCOMPARE(fx->answers.messages.size(), 1);
        QCOMPARE(fx->answers.messages[0].icon, dialogs::Icon::Information);
        QVERIFY(frmPrevew::isLoaded());
        frmPrevew *p = frmPrevew::instance();
        QVERIFY(p->isVisible());
        QCOMPARE(fx->screen.stampsCleared, 1);
        QVERIFY(p->cheque().find(u"Image1")->picture.isNull());
        QCOMPARE(p->cheque().find(u"Label17")->text, QString()); // a security cheque has no date
        QVERIFY(p->cheque().values.security);
        // The preview takes the leaf's width of 9000 twips converted to pixels, which is 600 at 15
        // twips a pixel.
        QCOMPARE(p->width(), twips::toPixelsX(9000));
        QCOMPARE(gSecCheque, true);
    }

    // The bitmap methods that no feed reaches print the rendered surface.
    void bitmapMethods()
    {
        const testsupport::Patience patience;
        fx->host->select(currentPrinter(), QStringLiteral("Cheque PDF"));
        currentPrinter().setPageOrientation(QPageLayout::Landscape);
        // The methods are called through member pointers because no orientation setting leads to
        // them, so a run through printAndEnter() would not reach them.
        for (auto method : {&frmPrev::Aredy, &frmPrev::Aredy2, &frmPrev::Aredy3}) {
            fx->host->select(currentPrinter(), QStringLiteral("Cheque PDF"));
            // Each method unloads frmPrev when it is done, so the next pass gets a new instance
            // and has to set the surface again.
            frmPrev::instance()->setSurface(fillPrev(buildPreview(sampleScreenCheque())));
            QVERIFY((frmPrev::instance()->*method)());
            QCOMPARE(gPrintFamily, 1);
            QVERIFY(!frmPrev::isLoaded());
        }
        QCOMPARE(fx->host->files().size(), 3);
        for (const QString &f : fx->host->files()) {
            QProcess p;
            // pdfimages, from poppler-utils, lists the pictures embedded in a PDF. A leaf drawn as
            // text and lines would list none, so the listing shows that the surface went out as
            // one bitmap.
            p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), f});
            QVERIFY(p.waitForFinished(patience.leftMs()));
            const QStringList lines = QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), 3); // two header lines and the one picture
        }
    }
};

// Registers the class with the shared test program; without this line its tests would compile but
// not be run.
VELLUMO_TEST(TstPrintDispatch)
#include "TstPrintDispatch.moc"
