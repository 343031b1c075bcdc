// The voucher print-out on paper: printed to PDF and read back with
// pdftotext -bbox, and the choice of the voucher printer.
#include "Patience.h"
#include "PdfWords.h"
#include "TestRegistry.h"
#include "VoucherFixture.h"
#include "core/printing/ChequeDraw.h"
#include "platform/settings/Settings.h"
#include "vouchers/VoucherPrinting.h"
#include "vouchers/frmRP.h"

#include <QFontMetricsF>
#include <QPdfWriter>
#include <QPushButton>
#include <QTest>

using namespace vouchers;

namespace {

// Headers, widths and the cells of each row match by position, five of each. The amount and the
// total stay 1234.50 whatever the row count and are not the sum of the 10.00 rows. Counting starts
// at 1, so the seventh row reads 7, B07, 12-03-2024, Item7, 10.00.
VoucherPrintInput sample(int rows)
{
    VoucherPrintInput in;
    in.companyName = QStringLiteral("Acme Holdings");
    in.companyAddress = QStringLiteral("12 Harbour Road");
    in.number = QStringLiteral("00012");
    in.voucherDate = QDate(2024, 3, 16);
    in.payee = QStringLiteral("Northwind");
    in.being = QStringLiteral("March rent");
    in.cno = QStringLiteral("000123");
    in.cdate = QStringLiteral("15-03-2024");
    in.bank = QStringLiteral("HSBC Bank");
    in.amountText = QStringLiteral("1234.50");
    in.fractionBase = QStringLiteral("100");
    in.amtLang = QStringLiteral("English");
    in.total = QStringLiteral("1234.50");
    in.headers = {"SN", "Bill No", "Date", "Description", "Amount"};
    in.widths = {500, 1500, 1200, 3800, 1500};
    for (int i = 1; i <= rows; ++i)
        in.rows.push_back({QString::number(i), QStringLiteral("B%1").arg(i, 2, 10, QChar(u'0')), "12-03-2024",
                           QStringLiteral("Item%1").arg(i), "10.00"});
    return in;
}

// The width of a blank in a label's font, in twips.
double blankTwips(const RenderFont &font)
{
    // Font metrics need a paint device, and a PDF writer gives the measures of the print-out
    // instead of the screen's. It writes to the null device because nothing is drawn.
    QPdfWriter device(QStringLiteral("/dev/null"));
    const QFont f = printing::twipsFont(font, &device);
    return QFontMetricsF(f, &device).horizontalAdvance(u' ');
}

} // namespace

class TstVoucherPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<VoucherFixture> fx;

    // Success is judged by the folder: an error is only logged, and unless exactly one more file
    // exists an empty PdfText goes back, which the tests catch through its ok. The printer is
    // chosen first because that choice decides what currentPrinter() prints to.
    PdfText printed(const VoucherPrintInput &in, const testsupport::Patience &patience)
    {
        const int before = int(fx->host->files().size());
        const std::optional<QString> error = chooseVoucherPrinter(nullptr)
            ? printPages(printing::currentPrinter(), buildVoucherPage(in))
            : std::optional<QString>(QStringLiteral("declined"));
        if (error)
            qWarning().noquote() << *error;
        if (fx->host->files().size() != before + 1)
            return {};
        return readPdfWords(fx->host->files().last(), patience);
    }

private Q_SLOTS:
    // Each test gets its own fixture, so printer settings, jobs and answers of one test do not
    // reach the next.
    void init() { fx = std::make_unique<VoucherFixture>(); }
    void cleanup() { fx.reset(); }

    // Company, number, words, figure and the bill rows stand where the layout
    // puts them, within half a point; twelve bill rows go over two pages.
    void positionsOnThePage()
    {
        const PdfText pdf = printed(sample(12), testsupport::Patience());
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        QCOMPARE(pdf.pages.size(), 2);
        // Positions are given in twips, 20 to a point, and divided by 20 to compare with the
        // points of the PDF. With right set, the word's right edge is measured. A failed check
        // returns from the lambda only, so the words after it are still tried.
        const auto at = [&](const char *word, double x, double y, bool right = false) {
            const PdfWord *w = pdf.find(QString::fromLatin1(word));
            QVERIFY2(w, qPrintable(QStringLiteral("%1 missing: %2").arg(word, pdf.pageText())));
            const double wx = right ? w->xMax : w->xMin;
            QVERIFY2(qAbs(wx - x / 20) <= 0.5 && qAbs(w->yMin - y / 20) <= 0.5,
                     qPrintable(QStringLiteral("%1 at %2,%3 pt, designed %4,%5")
                                    .arg(word).arg(wx).arg(w->yMin).arg(x / 20).arg(y / 20)));
        };
        at("Acme", 840, 360);
        at("00012", 7560 + 3375, 1920, true);
        // Words and figure stand one blank inside their boxes, so a blank's width is added at the
        // left edge here and taken off the right edge for the figure.
        at("One", 2160 + blankTwips({"Arial", 8.25, false, false}), 3480);
        at("1,234.50", 8640 + 2175 - blankTwips({"Arial", 12, true, false}), 2520, true);
        at("Northwind", 2160, 2760);
        at("000123", 2640, 4440);
        // Bill rows: the first page's grid box, then the next page under the header.
        at("B01", 840 + 500 + 45, 6240 + 350 + 30);
        // One row further down is 240 twips: 6240 + 350 + 240 + 30 = 6860, or 343 pt, against 331
        // pt for B01. Both start at 840 + 500 + 45 = 1385 twips, 69.25 pt, just past the SN
        // column.
        at("B02", 840 + 500 + 45, 6240 + 350 + 240 + 30);
        at("Item1", 840 + 500 + 1500 + 1200 + 45, 6240 + 350 + 30);
        // Pages count from 0: B01 to B05 belong to page 0, B06 to B12 to page 1.
        for (int i = 1; i <= 12; ++i) {
            const PdfWord *w = pdf.find(QStringLiteral("B%1").arg(i, 2, 10, QChar(u'0')));
            QVERIFY2(w, qPrintable(QString::number(i)));
            QCOMPARE(w->page, i <= 5 ? 0 : 1);
        }
        // The grid of the next page starts at 2520 instead of 6240, which puts its first row at
        // 2900 twips, 145 pt. The loop above has already shown that B06 is found, so the pointer
        // can be used.
        const PdfWord *sixth = pdf.find(QStringLiteral("B06"));
        QVERIFY(qAbs(sixth->yMin - (2520 + 350 + 30) / 20.0) <= 0.5);
        for (const char *words : {"Payment Voucher", "Voucher No. 00012", "SN Bill No"})
            QVERIFY2(pdf.pageText(1).contains(QLatin1String(words)), words);
        QVERIFY(!pdf.pageText(1).contains(QStringLiteral("Acme")));
    }

    void cashAndHiddenCompany()
    {
        // Cheque number, bank, company and address stay filled in, so their absence from the page
        // comes from the two flags and not from empty input.
        VoucherPrintInput in = sample(1);
        in.cash = true;
        in.hideCompany = true;
        const PdfText pdf = printed(in, testsupport::Patience());
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        const QString page = pdf.pageText();
        QVERIFY2(page.contains(QStringLiteral("Payment Type : Cash")), qPrintable(page));
        for (const char *gone : {"000123", "Cheque", "HSBC", "Acme", "Harbour"})
            QVERIFY2(!page.contains(QLatin1String(gone)), gone);
        // 4440 is the height where positionsOnThePage expects the cheque number; the payment type
        // takes that line for cash.
        const PdfWord *type = pdf.find(QStringLiteral("Type"));
        QVERIFY(type && qAbs(type->yMin - 4440 / 20.0) <= 0.5);
    }

    // The voucher printer of the settings; empty: the application's printer
    // (the last one a print chose); not installed: named, with the dialog.
    void printerChoice()
    {
        const testsupport::Patience patience;
        QVERIFY(printed(sample(1), patience).ok);
        QVERIFY(fx->host->files().last().endsWith(QStringLiteral("Voucher PDF.pdf")));

        settings::save(QStringLiteral("Settings"), QStringLiteral("Printer1"), QString());
        // With the setting empty nothing names a printer, so the current printer is pointed at
        // another one by hand and the print has to follow it.
        fx->host->select(printing::currentPrinter(), QStringLiteral("Other PDF"));
        QVERIFY(printed(sample(1), patience).ok);
        QVERIFY(fx->host->files().last().endsWith(QStringLiteral("Other PDF.pdf")));

        // Only the case differs from the installed "Voucher PDF", and that is enough to count as
        // not installed.
        settings::save(QStringLiteral("Settings"), QStringLiteral("Printer1"), QStringLiteral("voucher pdf"));
        fx->answers.answer(dialogs::Answer::No);
        // Taken before the refusal, so the last check covers both attempts: the one answered No
        // adds no file, the one answered Yes adds one.
        const int files = int(fx->host->files().size());
        QVERIFY(!chooseVoucherPrinter(nullptr));
        QCOMPARE(fx->answers.lastText(),
                 QStringLiteral("The voucher printer \"voucher pdf\" chosen in the settings is not installed.\n"
                                "Do you want to choose a printer for this voucher?"));
        QCOMPARE(fx->host->dialogsShown, 0);
        fx->answers.answer(dialogs::Answer::Yes);
        fx->host->dialogAccepts = true;
        QVERIFY(printed(sample(1), patience).ok);
        QCOMPARE(fx->host->dialogsShown, 1);
        QVERIFY(fx->host->files().last().endsWith(QStringLiteral("Dialog PDF.pdf")));
        QCOMPARE(int(fx->host->files().size()), files + 1);
    }

    // The print-out window prints and closes; a print that fails is
    // reported and the window stays open with its page.
    void printFailureKeepsTheWindow()
    {
        // "Broken" is in the installed list, so the choice of the printer succeeds and the failure
        // comes from the print itself.
        settings::save(QStringLiteral("Settings"), QStringLiteral("Printer1"), QStringLiteral("Broken"));
        showLayout(frmRP::instance(), sample(2));
        frmRP::instance()->Command1->click();
        QVERIFY2(fx->answers.lastText().startsWith(QStringLiteral("The voucher was not printed.\n")),
                 qPrintable(fx->answers.lastText()));
        QCOMPARE(fx->answers.messages.last().icon, dialogs::Icon::Critical);
        QVERIFY(frmRP::isLoaded());
        QVERIFY(fx->host->files().isEmpty());

        settings::save(QStringLiteral("Settings"), QStringLiteral("Printer1"), QStringLiteral("Voucher PDF"));
        frmRP::instance()->Command1->click();
        // No event loop runs here, so the deferred delete of the closed window has to be delivered
        // by hand before isLoaded() can turn false.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmRP::isLoaded());
        QCOMPARE(fx->host->files().size(), 1);
    }
};

VELLUMO_TEST(TstVoucherPrint)
#include "TstVoucherPrint.moc"
