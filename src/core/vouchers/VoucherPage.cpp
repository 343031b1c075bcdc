/*
 * Turns a voucher's data into a list of placed items and a bill grid, then paints that value one
 * page at a time. buildVoucherPage takes the fixed positions and captions for the voucher kind,
 * adds the items through Builder, and afterwards hides, widens or refonts some of them.
 * drawVoucherPage paints the visible items in list order, so what was added first lies underneath,
 * and draws the grid last. Page breaks are not stored: rowsOn, gridBox and pageCount work them out
 * from the grid's heights on each call. Lengths are in twips, 1440 to the inch.
 */
#include "core/vouchers/VoucherPage.h"

#include "core/entry/AmountText.h"
#include "core/printing/ChequeDraw.h"
#include "core/vouchers/BillLines.h"
#include "core/words/Words.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace vouchers {

namespace {

// boldCaption and valueFont are built from this string during static initialisation, which runs
// from top to bottom within a source file, so it has to stay above them.
const QString arial = QStringLiteral("Arial");
const RenderFont boldCaption{arial, 9.75, true, false};
const RenderFont valueFont{arial, 9.75, false, false};
const QColor shadowGrey(0x80, 0x80, 0x80);
const QColor detailsGrey(0xC0, 0xC0, 0xC0);
// Same grey as detailsGrey, which frames the cheque details; this one colours the row and column
// lines in drawGrid.
const QColor gridLines(0xC0, 0xC0, 0xC0);

// Where a continuation page puts its grid: below the voucher number, down to
// this far above the page's foot.
constexpr double continuationTop = 2520;
constexpr double continuationFoot = 480;

// The third and fourth numbers are sizes, not the opposite corner: {840, 360, 6015, 375} ends at x
// 6855 and y 735.
struct Place {
    double left, top, width, height;
    QRectF rect() const { return {left, top, width, height}; }
};

// The places of one layout window; the names are its controls'.
struct Layout {
    // Also becomes the page size: the payment layout's 11610 by 10080 twips is about 8.06 by 7
    // inches.
    QSizeF size;
    RenderFont windowFont;
    // Differs between the kinds, so drawVoucherPage compares item names with this field to keep
    // the title on further pages.
    QString title; // the title's control name
    QMap<QString, Place> at;
    // End points as x1, y1, x2, y2, unlike the left, top, width and height in the map above.
    QMap<QString, QLineF> lines;
};

Layout paymentLayout()
{
    Layout l;
    l.size = {11610, 10080};
    l.windowFont = {arial, 8.25, false, false};
    l.title = QStringLiteral("Label1(0)");
    l.at = {
        {"lblComp", {840, 360, 6015, 375}},     {"lblAdd", {840, 720, 3735, 735}},
        {"Image1", {8640, 120, 2295, 1215}},    {"Label1(0)", {3480, 1920, 3975, 375}},
        {"lblVno", {7560, 1920, 3375, 375}},    {"Label2(0)", {720, 2400, 1455, 255}},
        {"VDate", {2160, 2400, 1815, 255}},     {"Label2(1)", {720, 2760, 1455, 255}},
        {"To", {2160, 2760, 8655, 240}},        {"Label2(2)", {720, 3120, 1455, 255}},
        {"ref", {2160, 3120, 8655, 255}},       {"Label2(3)", {720, 3480, 1455, 255}},
        {"txtWords", {2160, 3480, 8655, 375}},  {"lblAmt", {8640, 2520, 2175, 315}},
        {"Label5", {8760, 2580, 2175, 315}},    {"Shape1", {720, 4200, 10095, 1455}},
        {"Label4", {960, 4080, 1455, 255}},     {"Label2(4)", {1200, 4440, 1215, 255}},
        {"cno", {2640, 4440, 1815, 255}},       {"Label2(5)", {1200, 4800, 1455, 255}},
        {"cdate", {2640, 4800, 1815, 255}},     {"Label2(6)", {1200, 5160, 1455, 255}},
        {"cbank", {2640, 5160, 4095, 255}},     {"Label3", {960, 5760, 615, 255}},
        {"Picture2", {720, 6120, 10095, 1815}}, {"Picture1", {840, 6240, 9975, 1575}},
        {"txtDet", {720, 6120, 15, 210}},       {"Label1(8)", {7560, 8040, 1215, 255}},
        {"lblTotal", {8640, 8040, 1935, 255}},  {"Label2(7)", {1080, 9240, 2535, 255}},
        {"Label2(9)", {3720, 9240, 2535, 255}}, {"Label2(10)", {7080, 9240, 1215, 255}},
        {"Label2(11)", {9600, 9240, 1455, 255}},
    };
    l.lines = {
        {"Line2", {4320, 2280, 6600, 2280}},   {"Line1(1)", {720, 9120, 2880, 9120}},
        {"Line1(2)", {3480, 9120, 5640, 9120}}, {"Line1(3)", {6240, 9120, 8400, 9120}},
        {"Line1(0)", {9000, 9120, 11160, 9120}},
    };
    return l;
}

Layout receiptLayout()
{
    Layout l;
    l.size = {11310, 9585};
    l.windowFont = {QStringLiteral("MS Sans Serif"), 8.25, false, false};
    l.title = QStringLiteral("Label1");
    l.at = {
        {"lblComp", {600, 480, 6015, 375}},     {"lblAdd", {600, 960, 3735, 735}},
        {"Image1", {8040, 360, 2295, 1215}},    {"Label1", {3240, 1920, 3975, 375}},
        {"lblVno", {6960, 2040, 3375, 375}},    {"Label2(0)", {480, 2520, 1695, 255}},
        {"VDate", {2160, 2520, 1815, 255}},     {"Label2(1)", {480, 2880, 1575, 255}},
        {"To", {2160, 2880, 8655, 240}},        {"Label2(2)", {480, 3240, 1575, 255}},
        {"ref", {2160, 3240, 8655, 255}},       {"Label2(3)", {480, 3720, 1695, 255}},
        {"txtWords", {2160, 3720, 8655, 495}},  {"lblAmt", {8040, 2640, 2175, 315}},
        {"Label5", {8160, 2700, 2175, 315}},    {"Shape1", {480, 4200, 9855, 1455}},
        {"Label4", {720, 4080, 1455, 255}},     {"Label2(4)", {960, 4440, 5775, 255}},
        {"cno", {2400, 4440, 1815, 255}},       {"Label2(5)", {960, 4800, 1455, 255}},
        {"cdate", {2400, 4800, 1815, 255}},     {"Label2(6)", {960, 5160, 1455, 255}},
        {"cbank", {2400, 5160, 4095, 255}},     {"Label3", {480, 5600, 975, 255}},
        // The bill box's caption stands above its top edge, and the grid
        // inside its edges, as on the payment layout.
        {"Picture2", {480, 5880, 9875, 1815}},  {"Picture1", {600, 6000, 9635, 1575}},
        {"txtDet", {480, 6960, 735, 225}},      {"Label2(7)", {840, 8760, 2535, 255}},
        {"Label2(9)", {3480, 8760, 2535, 255}}, {"Label2(10)", {6840, 8760, 1215, 255}},
        {"Label2(11)", {9360, 8760, 1455, 255}},
    };
    l.lines = {
        {"Line2", {4200, 2280, 6240, 2280}},   {"Line1(1)", {480, 8640, 2640, 8640}},
        {"Line1(2)", {3240, 8640, 5400, 8640}}, {"Line1(3)", {6000, 8640, 8160, 8640}},
        {"Line1(0)", {8760, 8640, 10920, 8640}},
    };
    return l;
}

// Both layouts are built on the first call and live until the program ends. Builder keeps a
// reference to the result, so it must not become a temporary.
const Layout &layout(Kind kind)
{
    static const Layout payment = paymentLayout();
    static const Layout receipt = receiptLayout();
    return kind == Kind::Payment ? payment : receipt;
}

// The signature captions and the lines above them.
const std::pair<const char *, const char *> signatures[] = {
    {"Line1(1)", "Label2(7)"}, {"Line1(2)", "Label2(9)"}, {"Line1(3)", "Label2(10)"}, {"Line1(0)", "Label2(11)"}};

// The keys have to match the control names in the layout tables, since buildVoucherPage uses one
// name for both lookups. The title's key follows Layout::title, and only a payment has a caption
// for the total.
QMap<QString, QString> captionsOf(Kind kind)
{
    const bool pay = kind == Kind::Payment;
    QMap<QString, QString> c{
        {"lblVno", "Voucher No."},
        {"Label2(0)", pay ? "Voucher Date:" : "Voucher Date    :"},
        {"Label2(1)", pay ? "Paid To         :" : "Received From :       :"},
        {"Label2(2)", pay ? "Being for       :" : "Being for          :"},
        {"Label2(3)", pay ? "Sum of          :" : "Sum of             :"},
        {"Label4", " Cheque Details"},
        {"Label2(4)", "Cheque No."},
        {"Label2(5)", "Cheque Date."},
        {"Label2(6)", "Bank Name."},
        {"Label3", pay ? " Details" : "Details"},
        {"Label2(7)", "Prepared By"},
        {"Label2(9)", "Finance Manager"},
        {"Label2(10)", "G.M."},
        {"Label2(11)", "Received By"},
        {"Command1", "Print"},
    };
    if (pay) {
        c.insert(QStringLiteral("Label1(0)"), QStringLiteral("Payment Voucher"));
        c.insert(QStringLiteral("Label1(8)"), QStringLiteral("Total"));
    } else {
        c.insert(QStringLiteral("Label1"), QStringLiteral("Receipt Voucher"));
    }
    return c;
}

// Appends items to the page, with rectangles looked up by control name. The returned references
// point into page.items and hold only until the next append, because the vector may move its
// elements when it grows; change the item at once or look it up later with VoucherPage::find. A
// name the layout lacks raises no error and yields a zero rectangle at the page's corner.
class Builder {
public:
    Builder(VoucherPage &page, const Layout &l) : m_page(page), m_layout(l) {}

    PageItem &text(const QString &name, const QString &text, RenderFont font, TextAlign align = TextAlign::Left)
    {
        PageItem item;
        item.name = name;
        item.kind = PageItem::Text;
        item.text = text;
        item.rect = m_layout.at.value(name).rect();
        item.font = font;
        item.align = align;
        m_page.items.push_back(item);
        return m_page.items.back();
    }
    PageItem &box(const QString &name, QColor border, QColor fill = QColor(), double radius = 0)
    {
        PageItem item;
        item.name = name;
        item.kind = PageItem::Box;
        item.rect = m_layout.at.value(name).rect();
        item.border = border;
        item.background = fill;
        item.radius = radius;
        m_page.items.push_back(item);
        return m_page.items.back();
    }
    PageItem &line(const QString &name)
    {
        PageItem item;
        item.name = name;
        item.kind = PageItem::Line;
        const QLineF l = m_layout.lines.value(name);
        // Keeps the two end points as opposite corners. A level line gives a rectangle of zero
        // height, which drawItem turns back into the same two points.
        item.rect = QRectF(l.p1(), l.p2());
        m_page.items.push_back(item);
        return m_page.items.back();
    }
    PageItem &picture(const QString &name, const QImage &image)
    {
        PageItem item;
        item.name = name;
        item.kind = PageItem::Picture;
        item.rect = m_layout.at.value(name).rect();
        item.picture = image;
        m_page.items.push_back(item);
        return m_page.items.back();
    }

private:
    VoucherPage &m_page;
    const Layout &m_layout;
};

int decimalsOf(const QString &fractionBase) { return Money::decimalsForBase(fractionBase); }

// Counts the whole rows below the header: Picture1's 1575 twips give (1575 - 350) / 240 = 5.1, so
// 5 rows. The tiny addend keeps an exact fit from losing a row when the division lands just below
// a whole number, and a box shorter than the header gives 0 instead of a negative count.
int rowsFitting(double height, const PageGrid &g)
{
    return std::max(0, int(std::floor((height - g.headerHeight) / g.rowHeight + 1e-9)));
}

void drawText(QPainter &painter, const PageItem &item)
{
    const QFont font = printing::twipsFont(item.font, painter.device());
    painter.setFont(font);
    painter.setPen(item.color);
    int flags = Qt::AlignTop | Qt::TextWordWrap;
    flags |= item.align == TextAlign::Right ? Qt::AlignRight
           : item.align == TextAlign::Center ? Qt::AlignHCenter
                                             : Qt::AlignLeft;
    // Padding narrows the wrapping width as well as the clip.
    QRectF r = item.rect.adjusted(item.padding, 0, -item.padding, 0);
    // The clip must end with this text or it would cut the items drawn after it. A text with clip
    // off gets a rectangle eight times as high instead, because QPainter cuts at the rectangle it
    // is given: the payment's txtWords may run to 3000 twips rather than 375.
    painter.save();
    if (item.clip)
        painter.setClipRect(r, Qt::IntersectClip);
    else
        r.setHeight(r.height() * 8);
    painter.drawText(r, flags, item.text);
    painter.restore();
}

// An invalid colour means that part is not painted. The fill comes before the border, which would
// otherwise lose its inner half, and a text comes after both. The pen width of 15 twips is 1/96
// inch.
void drawItem(QPainter &painter, const PageItem &item)
{
    switch (item.kind) {
    case PageItem::Line:
        painter.setPen(QPen(item.color, 15));
        painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
        return;
    case PageItem::Box: {
        QPainterPath path;
        path.addRoundedRect(item.rect, item.radius, item.radius);
        if (item.background.isValid())
            painter.fillPath(path, item.background);
        if (item.border.isValid())
            painter.strokePath(path, QPen(item.border, 15));
        return;
    }
    case PageItem::Picture:
        // A voucher without a logo still carries its Image1 item, so a null picture is passed over
        // here.
        if (!item.picture.isNull() && !item.rect.isEmpty())
            painter.drawImage(item.rect, item.picture);
        return;
    case PageItem::Text:
        if (item.background.isValid())
            painter.fillRect(item.rect, item.background);
        if (item.border.isValid()) {
            painter.setPen(QPen(item.border, 15));
            painter.drawRect(item.rect);
        }
        if (!item.text.isEmpty())
            drawText(painter, item);
        return;
    }
}

// Paints the header and the rows [first, last). The outer clip cuts columns whose widths run past
// the box. Widths of 500, 1800, 1200, 3500 and 2000 put the column lines at 0, 500, 2300, 3500,
// 7000 and 9000 from its left edge.
void drawGrid(QPainter &painter, const PageGrid &g, const QRectF &box, int first, int last)
{
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    const QFont plain = printing::twipsFont(g.font, painter.device());
    RenderFont boldFont = g.font;
    boldFont.bold = true;
    const QFont bold = printing::twipsFont(boldFont, painter.device());
    double width = 0;
    for (double w : g.widths)
        width += w;
    // Foot of the last row, where the column lines stop, so no empty columns are ruled below a
    // short list. Five rows give 350 + 5 * 240 = 1550 below the box's top.
    const double bottom = box.top() + g.headerHeight + (last - first) * g.rowHeight;
    painter.setPen(QPen(gridLines, 15));
    // Row lines, then column lines.
    for (int i = 0; i <= last - first + 1; ++i) {
        // n rows need n + 2 lines: the top edge, the header's foot and one under each row. The
        // header has its own height, so i = 1 falls at 350 and i = 2 at 590.
        const double y = i == 0 ? box.top() : box.top() + g.headerHeight + (i - 1) * g.rowHeight;
        painter.drawLine(QPointF(box.left(), y), QPointF(box.left() + width, y));
    }
    double x = box.left();
    for (int c = 0; c <= g.widths.size(); ++c) {
        painter.drawLine(QPointF(x, box.top()), QPointF(x, bottom));
        if (c < g.widths.size())
            x += g.widths[c];
    }
    // Each cell has its own clip, so a long text stops before the next column. The clip starts
    // textTop above the text, which for a bill row is the row's upper line, leaving room for marks
    // that rise above the text's top.
    const auto cell = [&](const QString &text, int col, double top, double height, const QFont &font) {
        const QRectF r = g.cellRect(box, col, top, height);
        painter.save();
        painter.setClipRect(r.adjusted(0, -g.textTop, 0, 0), Qt::IntersectClip);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const int align = col == AmountColumn || col == SerialColumn ? Qt::AlignRight : Qt::AlignLeft;
        painter.drawText(r, align | Qt::AlignTop | Qt::TextSingleLine, text);
        painter.restore();
    };
    // Headers, widths and row lists may differ in length, so both bounds are tested and the
    // surplus of the longer one is left out.
    for (int c = 0; c < g.widths.size() && c < g.headers.size(); ++c)
        cell(g.headers[c], c, box.top() + g.headerTextTop, g.headerHeight - g.headerTextTop, bold);
    for (int r = first; r < last; ++r) {
        // Counted from first, so a further page starts right under its header: if it begins with
        // row 5, that row stands at offset 0.
        const double top = box.top() + g.headerHeight + (r - first) * g.rowHeight;
        const QStringList &row = g.rows[r];
        for (int c = 0; c < g.widths.size() && c < row.size(); ++c)
            cell(row[c], c, top + g.textTop, g.rowHeight - g.textTop, plain);
    }
    painter.restore();
}

} // namespace

// With a box starting at 840 and widths 500 and 1800, column 1 has its text from 840 + 500 + 45 =
// 1385, over 1800 - 90 = 1710 twips. A column narrower than two paddings, or one past the last
// width, gets zero width instead of a negative one.
QRectF PageGrid::cellRect(const QRectF &box, int column, double top, double height) const
{
    double left = box.left();
    for (int c = 0; c < column && c < widths.size(); ++c)
        left += widths[c];
    const double width = column < widths.size() ? widths[column] : 0;
    return QRectF(left + cellPadding, top, std::max(0.0, width - 2 * cellPadding), height);
}

// Gives the first item of that name, or null when there is none. The pointer no longer holds once
// items grows.
PageItem *VoucherPage::find(QStringView name)
{
    for (PageItem &i : items)
        if (i.name == name)
            return &i;
    return nullptr;
}

// The non-const overload only searches, so borrowing it through the cast changes nothing.
const PageItem *VoucherPage::find(QStringView name) const { return const_cast<VoucherPage *>(this)->find(name); }

// Further pages keep the left edge and width, so columns line up from page to page, and use the
// height that the first page gives to its other items. A payment gets 10080 - 480 - 2520 = 7080
// twips, room for 28 rows; a receipt gets 6585, room for 25.
QRectF VoucherPage::gridBox(int page) const
{
    if (page == 0)
        return grid.box;
    return QRectF(grid.box.left(), continuationTop, grid.box.width(),
                  size.height() - continuationFoot - continuationTop);
}

// Each range starts where the one before it ended. A payment with 40 rows splits into [0, 5), [5,
// 33) and [33, 40). A page past the end gets an empty range at the total.
std::pair<int, int> VoucherPage::rowsOn(int page) const
{
    const int total = int(grid.rows.size());
    // At least one row goes on a page even when none fits. Without that floor, here and for
    // further pages, pageCount could loop forever.
    const int onFirst = std::min(total, std::max(1, rowsFitting(grid.box.height(), grid)));
    if (page == 0)
        return {0, onFirst};
    const int perPage = std::max(1, rowsFitting(gridBox(1).height(), grid));
    const int first = std::min(total, onFirst + (page - 1) * perPage);
    return {first, std::min(total, first + perPage)};
}

// Adds pages until a range reaches the final row. A voucher without bills still has one page,
// since rowsOn(0) is then {0, 0}.
int VoucherPage::pageCount() const
{
    int pages = 1;
    while (rowsOn(pages - 1).second < grid.rows.size())
        ++pages;
    return pages;
}

// Built once and shared by reference; buildVoucherPage copies the map before it lays the caller's
// captions over it.
const QMap<QString, QString> &layoutCaptions(Kind kind)
{
    static const QMap<QString, QString> payment = captionsOf(Kind::Payment);
    static const QMap<QString, QString> receipt = captionsOf(Kind::Receipt);
    return kind == Kind::Payment ? payment : receipt;
}

QSizeF layoutSize(Kind kind) { return layout(kind).size; }

// Spells only the whole part and appends the fraction as digits. With two decimals, 1250.50 gives
// the words for 1250 followed by "- 50/100 ***", and 1250.00 the same words followed by "***".
QString voucherWords(const QString &amountText, const QString &symbol, const QString &fractionBase,
                     const QString &amtLang, const words::ArabicNames &arabic)
{
    const int decimals = decimalsOf(fractionBase);
    const MoneyParse amount = entry::readAmount(amountText, symbol, decimals);
    // Arabic returns early: its function receives the amount with its fraction, so no end mark is
    // added here. An amount that could not be read is passed on as typed.
    if (amtLang == QLatin1String("Arabic")) {
        const words::WordsResult r =
            words::ArabicAmountWords(amount.ok() ? amount.value->format(decimals) : amountText, fractionBase, arabic);
        return r.ok() ? r.text : QString();
    }
    const QString whole = amount.ok() ? amount.value->wholeText(decimals) : QString();
    const QString fraction = amount.ok() ? amount.value->fractionText(decimals) : QString();
    words::WordsResult w;
    if (amtLang == QLatin1String("English"))
        w = words::GetFigures(whole);
    else if (amtLang == QLatin1String("French"))
        w = words::FrenchAmountWords(whole);
    else if (amtLang == QLatin1String("German"))
        w = words::GermanAmountWords(whole);
    else if (amtLang == QLatin1String("Russian"))
        w = words::RussianAmountWords(whole, QString(), decimals);
    else if (amtLang == QLatin1String("Portuguese"))
        w = words::PortugueseAmountWords(whole, QString(), QString());
    else if (amtLang == QLatin1String("Spanish"))
        w = words::SpanishAmountWords(whole, QString());
    const QString text = w.ok() ? w.text : QString();
    // A fraction made only of zeros counts as none. Otherwise the divisor is 1000 for three
    // decimals and 100 for any other count.
    if (fraction.isEmpty() || fraction.count(u'0') == fraction.size())
        return text + QStringLiteral("***");
    return text + QStringLiteral("- ") + fraction + (decimals == 3 ? QStringLiteral("/1000 ***") : QStringLiteral("/100 ***"));
}

QString voucherFigure(const QString &amountText, const QString &symbol, int decimals)
{
    const MoneyParse amount = entry::readAmount(amountText, symbol, decimals);
    return amount.ok() ? amount.value->figure(decimals) : amountText;
}

// The order of the steps matters: a later item paints over an earlier one, and the find calls
// further down use their result at once, so the items they name must already be in the list.
VoucherPage buildVoucherPage(const VoucherPrintInput &in)
{
    const Layout &l = layout(in.kind);
    const bool pay = in.kind == Kind::Payment;
    QMap<QString, QString> caption = layoutCaptions(in.kind);
    // The caller's captions win over the defaults, because insert replaces the value of a key that
    // is already there.
    for (auto it = in.captions.begin(); it != in.captions.end(); ++it)
        caption.insert(it.key(), it.value());

    VoucherPage page;
    page.kind = in.kind;
    page.size = l.size;
    Builder b(page, l);
    const RenderFont title{arial, 12.75, true, false};
    const RenderFont number{arial, 12, true, false};
    const RenderFont tahomaBold{QStringLiteral("Tahoma"), 8.25, true, false};

    b.text(QStringLiteral("lblComp"), in.companyName, {arial, 11.25, true, false});
    b.text(QStringLiteral("lblAdd"), in.companyAddress, l.windowFont);
    PageItem &logo = b.picture(QStringLiteral("Image1"), in.logo);
    // A picture 3000 twips wide on the 11610 wide payment page starts at 5805 - 1500 = 4305; its
    // top stays as laid out. This has to happen before the next item is added, while the reference
    // still holds.
    if (in.hideCompany && !in.logo.isNull()) {
        // Centred on the window's width, at the picture's own size.
        const QSizeF own = printing::pictureSizeTwips(in.logo);
        logo.rect = QRectF(l.size.width() / 2 - own.width() / 2, logo.rect.top(), own.width(), own.height());
    }
    b.text(l.title, caption.value(l.title), title, TextAlign::Center);
    b.line(QStringLiteral("Line2"));
    b.text(QStringLiteral("lblVno"), caption.value(QStringLiteral("lblVno")) + u' ' + in.number, number,
           TextAlign::Right);
    for (const char *c : {"Label2(0)", "Label2(1)", "Label2(2)", "Label2(3)"})
        b.text(QLatin1String(c), caption.value(QLatin1String(c)), boldCaption);
    b.text(QStringLiteral("VDate"), showDate(in.voucherDate), valueFont);
    b.text(QStringLiteral("To"), in.payee, valueFont).clip = false;
    b.text(QStringLiteral("ref"), in.being, valueFont);
    // A words line from the caller prints as it is, even when empty; only an unset one is worked
    // out from the amount.
    b.text(QStringLiteral("txtWords"),
           in.words ? *in.words : voucherWords(in.amountText, in.symbol, in.fractionBase, in.amtLang, in.arabic), l.windowFont)
        .clip = false;
    // The shadow goes in before the figure, whose white box then covers all of it but a strip 120
    // twips wide on the right and 60 high below.
    b.box(QStringLiteral("Label5"), QColor(), shadowGrey);
    PageItem &figure = b.text(QStringLiteral("lblAmt"),
                              voucherFigure(in.amountText, in.symbol, decimalsOf(in.fractionBase)) + (pay ? QStringLiteral(" ") : QString()),
                              number, TextAlign::Right);
    figure.background = Qt::white;
    figure.border = Qt::black;
    // The payment figure keeps a blank's width from the box's right edge;
    // the receipt figure, without that blank, keeps as much.
    if (!pay)
        figure.padding = 60;
    // Added before its caption: Label4 stands from 4080 to 4335, across the frame's top edge at
    // 4200, and its white background opens a gap in that line.
    b.box(QStringLiteral("Shape1"), detailsGrey, QColor(), 120);
    b.text(QStringLiteral("Label4"), caption.value(QStringLiteral("Label4")), l.windowFont).background = Qt::white;
    for (const char *c : {"Label2(4)", "Label2(5)", "Label2(6)"})
        b.text(QLatin1String(c), caption.value(QLatin1String(c)), boldCaption);
    b.text(QStringLiteral("cno"), in.cno, valueFont);
    b.text(QStringLiteral("cdate"), in.cdate, valueFont);
    b.text(QStringLiteral("cbank"), in.bank, valueFont);
    b.text(QStringLiteral("Label3"), caption.value(QStringLiteral("Label3")), l.windowFont).background = Qt::white;
    // Picture2 is the outlined bill box. Picture1 lies on top of it and lends its rectangle to the
    // grid.
    b.box(QStringLiteral("Picture2"), Qt::black, Qt::white);
    b.box(QStringLiteral("Picture1"), QColor(), Qt::white);
    PageItem &det = b.text(QStringLiteral("txtDet"), in.descr, {arial, pay ? 8.25 : 9.75, pay, false});
    det.visible = false; // the description box does not show on either layout
    if (pay) {
        b.text(QStringLiteral("Label1(8)"), caption.value(QStringLiteral("Label1(8)")), tahomaBold);
        b.text(QStringLiteral("lblTotal"), in.total, tahomaBold, TextAlign::Right);
    }
    // A signature whose caption is empty, as a replaced caption may be, loses the line above it
    // too.
    for (const auto &[line, label] : signatures) {
        const QString text = caption.value(QLatin1String(label));
        b.line(QLatin1String(line)).visible = !text.isEmpty();
        b.text(QLatin1String(label), text, boldCaption);
    }

    // A receipt shows no bank row. Hidden items stay in the list, so later steps can still find
    // them by name.
    if (!pay) {
        page.find(u"Label2(6)")->visible = false;
        page.find(u"cbank")->visible = false;
    }
    if (in.hideCompany) {
        page.find(u"lblComp")->visible = false;
        page.find(u"lblAdd")->visible = false;
    }
    // Label2(4) becomes the payment type line, whatever caption it had, and the rest of the cheque
    // block is hidden. The widening matters on a payment, where the label is only 1215 twips wide.
    if (in.cash) {
        PageItem *type = page.find(u"Label2(4)");
        type->text = QStringLiteral("Payment Type : Cash");
        type->rect.setWidth(5775); // the whole line, where the cheque details stood
        for (const char *c : {"Label2(5)", "Label2(6)", "Label4", "Shape1", "cno", "cdate", "cbank"})
            page.find(QString::fromLatin1(c))->visible = false;
    }

    // Fonts of the interface and words languages.
    const bool arabicFonts = in.langName == QLatin1String("Arabic") || (pay && in.amtLang == QLatin1String("Arabic"));
    const bool sansSerif = in.langName == QLatin1String("French") || in.langName == QLatin1String("Russian");
    // Only the font's name changes; size and weight stay. Arabic is tested first, so a payment
    // with Arabic words under a French interface gets the Arabic font, while a receipt follows the
    // interface language alone. The grid's font is not among the items and is left as it is.
    for (PageItem &i : page.items) {
        if (i.kind != PageItem::Text)
            continue;
        if (arabicFonts)
            i.font.name = QStringLiteral("Arabic Transparent");
        else if (sansSerif)
            i.font.name = QStringLiteral("MS Sans Serif");
    }

    page.grid.box = l.at.value(QStringLiteral("Picture1")).rect();
    page.grid.headers = in.headers;
    // Drops widths beyond the fifth and accepts fewer; drawGrid draws as many columns as there are
    // widths.
    page.grid.widths = in.widths.mid(0, 5);
    page.grid.rows = in.rows;
    return page;
}

// The outer save and restore hand the painter back with its own hints, font and pen. An index past
// the last page draws the title, the number and a grid header without rows.
void drawVoucherPage(QPainter &painter, const VoucherPage &page, int pageIndex)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const Layout &l = layout(page.kind);
    for (const PageItem &item : page.items) {
        if (!item.visible)
            continue;
        // Further pages carry the title and the number above the rest of the rows.
        if (pageIndex > 0 && item.name != l.title && item.name != QLatin1String("Line2")
            && item.name != QLatin1String("lblVno"))
            continue;
        drawItem(painter, item);
    }
    // Drawn after the items, because the white ground of Picture1 would otherwise cover the grid
    // on the first page.
    const auto [first, last] = page.rowsOn(pageIndex);
    drawGrid(painter, page.grid, page.gridBox(pageIndex), first, last);
    painter.restore();
}

} // namespace vouchers
