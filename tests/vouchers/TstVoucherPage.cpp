// The voucher print-out as a value: words and figure, what the options hide,
// the languages' fonts and captions, and the pages the bill rows take.
#include "TestRegistry.h"
#include "core/printing/ChequeDraw.h"
#include "core/vouchers/VoucherPage.h"

#include <QImage>
#include <QPainter>

#include <QTest>

using namespace vouchers;

Q_DECLARE_METATYPE(vouchers::Kind)

namespace {

VoucherPrintInput sample(Kind kind = Kind::Payment)
{
    VoucherPrintInput in;
    in.kind = kind;
    in.companyName = QStringLiteral("Acme Holdings");
    in.companyAddress = QStringLiteral("12 Harbour Road");
    in.number = QStringLiteral("00012");
    in.voucherDate = QDate(2024, 3, 16);
    in.payee = QStringLiteral("Northwind");
    in.amountText = QStringLiteral("1234.50");
    in.fractionBase = QStringLiteral("100");
    in.amtLang = QStringLiteral("English");
    in.cno = QStringLiteral("000123");
    in.headers = {"SN", "Bill No", "Date", "Description", "Amount"};
    in.widths = {500, 1500, 1200, 3800, 1500};
    return in;
}

QString text(const VoucherPage &p, const char *name) { return p.find(QString::fromLatin1(name))->text; }
bool shown(const VoucherPage &p, const char *name) { return p.find(QString::fromLatin1(name))->visible; }

// The first page drawn as on paper, at 144 dots per inch (10 twips a dot).
QImage drawn(const VoucherPage &page)
{
    QImage image(qRound(page.size.width() / 10), qRound(page.size.height() / 10), QImage::Format_RGB32);
    image.setDotsPerMeterX(5669); // 144 dots per inch
    image.setDotsPerMeterY(5669);
    image.fill(Qt::white);
    QPainter painter(&image);
    printing::scaleToTwips(painter);
    drawVoucherPage(painter, page, 0);
    return image;
}

bool dark(const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// The columns of a horizontal edge at twips y from left to right that no
// dark dot covers within a dot of it.
QList<int> gapsInEdge(const QImage &image, double left, double right, double y)
{
    QList<int> gaps;
    const int row = qRound(y / 10);
    for (int x = qRound(left / 10) + 1; x < qRound(right / 10) - 1; ++x)
        if (!dark(image, x, row - 1) && !dark(image, x, row) && !dark(image, x, row + 1))
            gaps << x;
    return gaps;
}

} // namespace

class TstVoucherPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wordsAndFigure_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("figure");
        QTest::newRow("1234.50") << "1234.50" << "100" << "English"
                                 << " One Thousand Two Hundred Thirty Four - 50/100 ***" << "1,234.50";
        QTest::newRow("1234.00") << "1234.00" << "100" << "English" << " One Thousand Two Hundred Thirty Four ***"
                                 << "1,234.00";
        QTest::newRow("base 1000") << "12.345" << "1000" << "English" << " Twelve - 345/1000 ***" << "12.345";
        QTest::newRow("base 1000, whole") << "12.000" << "1000" << "English" << " Twelve ***" << "12.000";
        QTest::newRow("999.99") << "999.99" << "100" << "English" << " Nine Hundred Ninety Nine - 99/100 ***"
                                << "999.99";
        QTest::newRow("1000.00") << "1000.00" << "100" << "English" << " One Thousand ***" << "1,000.00";
        QTest::newRow("French") << "21.50" << "100" << "French" << "Vingt Un  - 50/100 ***" << "21.50";
        QTest::newRow("Arabic") << "1000.50" << "100" << "Arabic"
                                << QString::fromUtf8("الف درهم وخمسون فلس فقط لا غير ") << "1,000.50";
        QTest::newRow("no such language") << "5.25" << "100" << "Klingon" << "- 25/100 ***" << "5.25";
        // The account's symbol "$", blanks of any kind between the thousands.
        QTest::newRow("symbol, no-break space") << QStringLiteral("$1\u00a0234.50") << "100" << "English"
                                                << " One Thousand Two Hundred Thirty Four - 50/100 ***" << "1,234.50";
        QTest::newRow("Arabic, tab") << "1\t000.50" << "100" << "Arabic"
                                     << QString::fromUtf8("الف درهم وخمسون فلس فقط لا غير ") << "1,000.50";
        QTest::newRow("no amount") << "12a" << "100" << "English" << "***" << "12a";
    }
    void wordsAndFigure()
    {
        QFETCH(QString, amount);
        QFETCH(QString, base);
        QFETCH(QString, language);
        QFETCH(QString, words);
        QFETCH(QString, figure);
        QCOMPARE(voucherWords(amount, "$", base, language), words);
        QCOMPARE(voucherFigure(amount, "$", Money::decimalsForBase(base)), figure);
        VoucherPrintInput in = sample();
        in.amountText = amount;
        in.symbol = QStringLiteral("$");
        in.fractionBase = base;
        in.amtLang = language;
        const VoucherPage page = buildVoucherPage(in);
        QCOMPARE(text(page, "txtWords"), words);
        QCOMPARE(text(page, "lblAmt"), figure + u' '); // one blank in from the border
        in.kind = Kind::Receipt;
        QCOMPARE(text(buildVoucherPage(in), "lblAmt"), figure);
    }

    // Arabic words take the names of the voucher's account.
    void arabicNamesOfTheAccount()
    {
        VoucherPrintInput in = sample();
        in.amtLang = QStringLiteral("Arabic");
        in.amountText = QStringLiteral("2.000");
        in.fractionBase = QStringLiteral("1000");
        in.arabic = {QStringLiteral("KD"), QString::fromUtf8(" دينار"), QString::fromUtf8(" فلس")};
        const VoucherPage page = buildVoucherPage(in);
        QVERIFY2(text(page, "txtWords").contains(QString::fromUtf8("دينار")), qPrintable(text(page, "txtWords")));
        QCOMPARE(page.find(u"txtWords")->font.name, QStringLiteral("Arabic Transparent"));
        in.kind = Kind::Receipt; // the receipt print-out switches fonts by the interface language only
        QCOMPARE(buildVoucherPage(in).find(u"txtWords")->font.name, QStringLiteral("MS Sans Serif"));
    }

    void numberLineAndFreshLayout()
    {
        const VoucherPage page = buildVoucherPage(sample());
        QCOMPARE(text(page, "lblVno"), QStringLiteral("Voucher No. 00012"));
        QCOMPARE(text(page, "VDate"), QStringLiteral("16-03-2024"));
        // A second print-out starts from the layout again.
        QCOMPARE(text(buildVoucherPage(sample()), "lblVno"), QStringLiteral("Voucher No. 00012"));
    }

    void cashAndHiddenCompany_data()
    {
        QTest::addColumn<vouchers::Kind>("kind");
        QTest::newRow("payment") << Kind::Payment;
        QTest::newRow("receipt") << Kind::Receipt;
    }
    void cashAndHiddenCompany()
    {
        QFETCH(vouchers::Kind, kind);
        VoucherPrintInput in = sample(kind);
        const VoucherPage plain = buildVoucherPage(in);
        QVERIFY(shown(plain, "cno") && shown(plain, "Shape1") && shown(plain, "lblComp"));
        QCOMPARE(shown(plain, "cbank"), kind == Kind::Payment);
        QCOMPARE(bool(plain.find(u"lblTotal")), kind == Kind::Payment);

        in.cash = true;
        in.hideCompany = true;
        in.logo = QImage(192, 96, QImage::Format_RGB32); // 2 x 1 inches at 96 dots per inch
        in.logo.setDotsPerMeterX(3780);
        in.logo.setDotsPerMeterY(3780);
        const VoucherPage page = buildVoucherPage(in);
        QCOMPARE(text(page, "Label2(4)"), QStringLiteral("Payment Type : Cash"));
        for (const char *gone : {"Label2(5)", "Label2(6)", "Label4", "Shape1", "cno", "cdate", "cbank", "lblComp", "lblAdd"})
            QVERIFY2(!shown(page, gone), gone);
        const PageItem *logo = page.find(u"Image1");
        QCOMPARE(qRound(logo->rect.width()), 2880);
        QCOMPARE(qRound(logo->rect.center().x()), qRound(layoutSize(kind).width() / 2));
    }

    // The boxes print whole: the bill box's four edges unbroken by the
    // caption above it, and the figure clear of its own box's edges.
    void boxesPrintWhole_data() { cashAndHiddenCompany_data(); }
    void boxesPrintWhole()
    {
        QFETCH(vouchers::Kind, kind);
        VoucherPrintInput in = sample(kind);
        in.amountText = QStringLiteral("88888888.88");
        in.rows.push_back({"1", "B1", "12-03-2024", "Rent", "88888888.88"});
        const VoucherPage page = buildVoucherPage(in);
        const QImage image = drawn(page);
        const QRectF bills = page.find(u"Picture2")->rect;
        QCOMPARE(gapsInEdge(image, bills.left(), bills.right(), bills.top()), QList<int>());
        QCOMPARE(gapsInEdge(image, bills.left(), bills.right(), bills.bottom()), QList<int>());
        // The caption stands above the box, clear of its edge.
        QVERIFY(page.find(u"Label3")->rect.bottom() < bills.top());

        // Between the figure's ink and its box's edges (lines 15 twips wide),
        // at least 45 twips (a third of a blank) of paper.
        const QRectF box = page.find(u"lblAmt")->rect;
        const int top = qRound(box.top() / 10) + 3, bottom = qRound(box.bottom() / 10) - 3;
        const int left = qRound(box.left() / 10) + 3, right = qRound(box.right() / 10) - 3;
        int inkLeft = right, inkRight = left;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (dark(image, x, y)) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
        QVERIFY2(inkRight > inkLeft, "no figure");
        QVERIFY2(box.right() / 10 - inkRight >= 4.5, qPrintable(QString::number(box.right() / 10 - inkRight)));
        QVERIFY2(inkLeft - box.left() / 10 >= 4.5, qPrintable(QString::number(inkLeft - box.left() / 10)));
    }

    // A language file's captions replace the layout's; an emptied signature
    // caption takes its line with it; French interface texts switch fonts.
    void captionsAndFonts()
    {
        VoucherPrintInput in = sample();
        in.captions = {{"Label2(10)", ""}, {"Label2(1)", "Bezahlt an :"}};
        in.langName = QStringLiteral("French");
        const VoucherPage page = buildVoucherPage(in);
        QCOMPARE(text(page, "Label2(1)"), QStringLiteral("Bezahlt an :"));
        QVERIFY(!shown(page, "Line1(3)"));
        QVERIFY(shown(page, "Line1(2)"));
        QCOMPARE(page.find(u"Label2(1)")->font.name, QStringLiteral("MS Sans Serif"));
    }

    // Every bill row prints: those beyond the first page's grid box go on
    // further pages, in order.
    void rowsContinueOnNextPages()
    {
        VoucherPrintInput in = sample();
        for (int i = 1; i <= 12; ++i)
            in.rows.push_back({QString::number(i), QStringLiteral("B%1").arg(i, 2, 10, QChar(u'0')), "", "", "1.00"});
        VoucherPage page = buildVoucherPage(in);
        QCOMPARE(page.pageCount(), 2);
        const auto first = page.rowsOn(0), second = page.rowsOn(1);
        QCOMPARE(first.first, 0);
        QCOMPARE(second.first, first.second);
        QCOMPARE(second.second, 12);
        QVERIFY(page.gridBox(1).height() > page.gridBox(0).height());

        for (int i = 13; i <= 80; ++i)
            in.rows.push_back({QString::number(i), "", "", "", "1.00"});
        page = buildVoucherPage(in);
        int rows = 0;
        for (int p = 0; p < page.pageCount(); ++p)
            rows += page.rowsOn(p).second - page.rowsOn(p).first;
        QCOMPARE(rows, 80);
        QCOMPARE(buildVoucherPage(sample()).pageCount(), 1);
    }
};

VELLUMO_TEST(TstVoucherPage)
#include "TstVoucherPage.moc"
