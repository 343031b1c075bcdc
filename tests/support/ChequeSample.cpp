/*
 * Fills in one fixed cheque whose texts, places and pictures are known in advance, so that a test
 * can look for them in what is printed. The sizes and places are in twips, and two small helpers
 * build the text fields and the one-colour pictures it is put together from. Nothing is read from
 * outside, so repeated calls give equal cheques.
 */
#include "ChequeSample.h"

namespace {

ScreenField field(double left, double top, double width, double height, const QString &text,
                  const QString &font = QStringLiteral("Arial"), double size = 10, bool bold = false)
{
    ScreenField f;
    f.rect = QRectF(left, top, width, height);
    f.font = RenderFont{font, size, bold, false};
    f.text = text;
    return f;
}

// The resolution matters as much as the pixels: at 96 dots per inch one pixel is 1440 / 96 = 15
// twips.
QImage solid(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    img.setDotsPerMeterX(3780); // 96 dots per inch
    img.setDotsPerMeterY(3780);
    return img;
}

} // namespace

ScreenCheque sampleScreenCheque()
{
    ScreenCheque s;
    s.size = QSizeF(9000, 3600);
    s.reference = field(3480, 240, 2895, 285, QStringLiteral("REF-77"), QStringLiteral("Tahoma"), 8.25);
    s.payee = field(1560, 960, 4215, 315, QStringLiteral("ACME TRADING"), QStringLiteral("Arial"), 10, true);
    s.payee2 = field(1160, 1180, 4575, 255, QString(), QStringLiteral("Arial"), 10, true);
    s.words1 = field(960, 1680, 6135, 315, QStringLiteral("Dollars One Thousand Two Hundred Thirty Four and "));
    s.words2 = field(960, 2040, 5175, 315, QStringLiteral("Fifty Cents Only *******"));
    s.amount = field(7200, 2280, 1935, 435, QStringLiteral("$1,234.50"), QStringLiteral("Arial"), 12, true);
    // The date's box holds no text; the day comes as a value with its format, which together read
    // 15-03-2024.
    s.date = field(7320, 360, 1815, 315, QString());
    s.dateValue = QDate(2024, 3, 15);
    s.dateFormat = QStringLiteral("dd-MM-yyyy");
    s.payeeCaption = field(600, 1000, 900, 195, QStringLiteral("Pay Against  "));
    s.wordsCaption = field(300, 1700, 600, 195, QStringLiteral("Words  "));
    s.amountCaption = field(6400, 2300, 700, 195, QStringLiteral("Amount  "));
    s.dateCaption = field(6700, 380, 500, 195, QStringLiteral("Date "));
    s.stamp = solid(120, 40, QColor(200, 0, 0)); // 1800 x 600 twips
    s.stampPos = QPointF(1440, 60);
    // By its pixels this would be 450 twips square, but unlike the stamp it has a rectangle, 600
    // twips square.
    s.logo = solid(30, 30, QColor(0, 0, 200));
    s.logoRect = QRectF(120, 2700, 600, 600);
    s.accAutokey = 7;
    s.accBank = QStringLiteral("HSBC-001122");
    s.chequeNo = QStringLiteral("000123");
    s.security = false;
    s.symbol = QStringLiteral("$");
    s.decimals = 2;
    // 1234500 thousandths are 1234.500, which with two decimals is the $1,234.50 of the amount
    // field.
    s.wordedAmount = Money::fromThousandths(1234500); // the words above are those of the figure
    return s;
}
