/*
 * Builds the list of named items that make up a cheque, in two steps. buildPreview lays out the
 * entry screen's fields as preview items and collects the values for recording; fillPrev then
 * reads those items back by name and makes the print surface from them, copying the values
 * unchanged. The names are the link between the steps, so an item renamed in one must be renamed
 * in the other and in surfaceOrder. Both add their items in the order that surfaceOrder lists.
 */
#include "core/printing/ChequeRender.h"

#include "core/DateFormat.h"
#include "core/entry/AmountText.h"
#include "core/entry/PrintMeasurer.h"

#include <QFont>
#include <QFontMetricsF>
#include <cmath>

RenderItem *ChequeRender::find(QStringView name)
{
    // The first item of that name wins. The pointer refers into the vector, so adding items
    // afterwards can leave it dangling.
    for (RenderItem &item : items)
        if (item.name == name)
            return &item;
    return nullptr;
}

const RenderItem *ChequeRender::find(QStringView name) const
{
    // Casting const away is harmless here, as the other overload only reads.
    return const_cast<ChequeRender *>(this)->find(name);
}

namespace printing {

namespace {

QFont qfont(const RenderFont &f)
{
    // An ordinary font at its real point size, used for measuring; fonts for a painter scaled to
    // twips come from twipsFont instead.
    QFont font(f.name);
    font.setPointSizeF(f.size > 0 ? f.size : 8.25);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

// The size a label that sizes itself to its text takes, in twips: its width
// as the label is drawn, so that the text stands within it.
QSizeF autoSize(const QString &text, const RenderFont &font)
{
    const QFont f = qfont(font);
    const PrintTextMeasurer measure(f);
    // The height comes in pixels of the font's resolution, so it is converted: 13 pixels at 96 dpi
    // are 13 * 15 = 195 twips. It is the height of one line, whatever the text.
    const double lineTwips = QFontMetricsF(f).height() * 1440.0 / QFontMetricsF(f).fontDpi();
    return {measure.widthTwips(text), lineTwips};
}

RenderItem textItem(const QString &name, const QRectF &rect, const RenderFont &font,
                    const QString &text, TextAlign align = TextAlign::Left)
{
    RenderItem item;
    item.name = name;
    item.kind = RenderItem::Text;
    item.rect = rect;
    item.font = font;
    item.text = text;
    item.align = align;
    return item;
}

RenderItem pictureItem(const QString &name, const QRectF &rect, const QImage &picture)
{
    RenderItem item;
    item.name = name;
    item.kind = RenderItem::Picture;
    item.rect = rect;
    item.picture = picture;
    return item;
}

// A caption label: sizes itself to its text, unless a height is given.
RenderItem captionItem(const QString &name, double left, double top, const QString &text,
                       std::optional<double> height, bool visible, const QColor &color)
{
    // The width follows the text even when a height is given.
    const QSizeF size = autoSize(text, captionFont);
    RenderItem item = textItem(name, QRectF(QPointF(left, top), QSizeF(size.width(), height.value_or(size.height()))),
                               captionFont, text);
    item.visible = visible;
    item.color = color;
    return item;
}

} // namespace

QSizeF pictureSizeTwips(const QImage &picture)
{
    // The size returned for a null picture is an invalid one, so a rectangle made from it is
    // empty.
    if (picture.isNull())
        return {};
    // Resolutions are whole dots per inch; dots per metre only approximate them.
    const double dpiX = picture.dotsPerMeterX() > 0 ? std::max(1L, std::lround(picture.dotsPerMeterX() * 0.0254)) : 96.0;
    const double dpiY = picture.dotsPerMeterY() > 0 ? std::max(1L, std::lround(picture.dotsPerMeterY() * 0.0254)) : 96.0;
    // 96 dpi is stored as 3780 dots per metre, which reads back as 96.012 and is rounded to 96, so
    // 200 pixels give exactly 3000 twips. The lower bound of 1 above avoids dividing by zero when
    // a very low resolution rounds to 0.
    return {picture.width() * 1440.0 / dpiX, picture.height() * 1440.0 / dpiY};
}

const QStringList &surfaceOrder()
{
    // landscapeItems looks up these names and nothing else, so a new item must be listed here to
    // appear on a landscape feed.
    static const QStringList order = {
        QStringLiteral("txtPay2"), QStringLiteral("Image1"), QStringLiteral("Label5"),
        QStringLiteral("Label3"),  QStringLiteral("Label2"), QStringLiteral("Label4"),
        QStringLiteral("Logo"),    QStringLiteral("Label1"), QStringLiteral("Label17"),
        QStringLiteral("Label10"), QStringLiteral("Label12"), QStringLiteral("Label9"),
        QStringLiteral("Label8"),
    };
    return order;
}

ChequeRender buildPreview(const ScreenCheque &s)
{
    ChequeRender r;
    r.size = s.size;
    auto &items = r.items;

    // The second payee line takes just its place from the screen; its size is measured from its
    // text.
    const QSizeF pay2 = autoSize(s.payee2.text, s.payee2.font);
    items.push_back(textItem(QStringLiteral("txtPay2"), QRectF(s.payee2.rect.topLeft(), pay2),
                             s.payee2.font, s.payee2.text));
    items.push_back(pictureItem(QStringLiteral("Image1"),
                                QRectF(s.stampPos, pictureSizeTwips(s.stamp)), s.stamp));
    // A caption stands where the screen shows it; where the preview's own
    // caption font is wider than the screen's, it moves left so that it
    // still ends where the screen's caption ends, short of its field.
    const auto captionLeft = [](const ScreenField &caption) {
        // A screen caption from 5000 to 5600 whose preview text is 750 wide moves to 5600 - 750 =
        // 4850. At a width of 500 it could start at 5100, but the smaller value keeps it at 5000.
        // It does not go left of the cheque's edge at 0.
        const double width = autoSize(caption.text, captionFont).width();
        return std::max(0.0, std::min(caption.rect.left(), caption.rect.right() - width));
    };
    items.push_back(captionItem(QStringLiteral("Label5"), captionLeft(s.dateCaption),
                                s.dateCaption.rect.top() - 50, s.dateCaption.text, std::nullopt,
                                true, captionGrey));
    items.push_back(captionItem(QStringLiteral("Label3"), captionLeft(s.wordsCaption),
                                s.wordsCaption.rect.top() - 50, s.wordsCaption.text,
                                s.wordsCaption.rect.height(), true, captionGrey));
    items.push_back(captionItem(QStringLiteral("Label2"), captionLeft(s.payeeCaption),
                                s.payeeCaption.rect.top() - 52, s.payeeCaption.text,
                                s.payeeCaption.rect.height(), true, captionGrey));
    items.push_back(captionItem(QStringLiteral("Label4"), captionLeft(s.amountCaption),
                                s.amountCaption.rect.top() - 50, s.amountCaption.text,
                                s.amountCaption.rect.height(), true, captionGrey));
    items.push_back(pictureItem(QStringLiteral("Logo"), s.logoRect, s.logo));
    items.push_back(textItem(QStringLiteral("Label1"), s.reference.rect, s.reference.font,
                             s.reference.text));

    // The date itself decides whether the label stays empty; the security flag is just passed on
    // to the recorded values.
    const bool blankDate = s.dateValue == securityDate();
    items.push_back(textItem(QStringLiteral("Label17"),
                             QRectF(s.date.rect.topLeft(), QSizeF(dateLabelWidth, dateLabelHeight)),
                             s.date.font,
                             blankDate ? QString() : dateformat::chequeText(s.dateValue, s.dateFormat)));
    // The figure keeps the amount box's width, which Words checks it against.
    const double amountWidth = s.amount.rect.width() > 0 ? s.amount.rect.width() : amountLabelWidth;
    // The label's width falls back to amountLabelWidth when the box has none, and its height is
    // fixed. The alignment comes from the field, so a right-aligned figure is placed against this
    // width.
    items.push_back(textItem(QStringLiteral("Label10"),
                             QRectF(s.amount.rect.topLeft(), QSizeF(amountWidth, amountLabelHeight)),
                             s.amount.font, s.amount.text, s.amount.align));
    items.push_back(textItem(QStringLiteral("Label12"), s.words2.rect, s.words2.font, s.words2.text));
    items.push_back(textItem(QStringLiteral("Label9"), s.words1.rect, s.words1.font, s.words1.text));
    RenderItem payee = textItem(QStringLiteral("Label8"),
                                QRectF(s.payee.rect.topLeft(), QSizeF(s.payee.rect.width(), payeeLabelHeight)),
                                s.payee.font, s.payee.text);
    // drawPageImage fills backgrounds before it draws any item, so this white box covers no text
    // or picture. fillPrev builds its payee label anew without a background, so the print surface
    // has no such box.
    payee.background = Qt::white;
    items.push_back(payee);

    ChequeValues &v = r.values;
    v.accAutokey = s.accAutokey;
    v.accBank = s.accBank;
    // The payee field's text may carry layout padding, so the payee as typed is preferred for
    // recording.
    v.payee = s.recordedPayee.isEmpty() ? s.payee.text : s.recordedPayee;
    v.date = s.dateValue;
    v.security = s.security;
    v.amountText = s.amount.text;
    // An amount that cannot be read does not stop the preview: the value stays empty and the
    // message is kept beside it, for whoever records the cheque to examine.
    const MoneyParse amount = entry::recordedAmount(s.amount.text, s.symbol, s.decimals);
    v.amount = amount.value;
    v.amountError = amount.message;
    v.decimals = s.decimals;
    v.reference = s.reference.text;
    v.chequeNo = s.chequeNo;
    v.wordedAmount = s.wordedAmount;
    return r;
}

ChequeRender fillPrev(const ChequeRender &preview)
{
    ChequeRender surface;
    surface.size = preview.size;
    surface.values = preview.values;
    // Stands in for a name the preview lacks, so the surface still gets that item, empty and at
    // the top-left corner. It must outlive the lambdas below, as from() returns a reference to it.
    const RenderItem none;
    auto from = [&](const char *name) -> const RenderItem & {
        const RenderItem *item = preview.find(QString::fromLatin1(name));
        return item ? *item : none;
    };
    auto text = [&](const char *name, const QRectF &rect, TextAlign align) {
        const RenderItem &p = from(name);
        surface.items.push_back(textItem(QLatin1String(name), rect, p.font, p.text, align));
    };
    // Captions reach the surface hidden, so neither drawPageImage nor landscapeItems shows them.
    // They keep their text and are sized anew from it, dropping the height the preview gave them.
    auto caption = [&](const char *name, double topShift) {
        const RenderItem &p = from(name);
        surface.items.push_back(captionItem(QLatin1String(name), p.rect.left(), p.rect.top() + topShift,
                                            p.text, std::nullopt, false, Qt::black));
    };
    auto at = [](const RenderItem &p, double w, double h) { return QRectF(p.rect.topLeft(), QSizeF(w, h)); };

    {
        const RenderItem &p = from("txtPay2");
        // The width is the one buildPreview measured from the text; drawing cuts the line there.
        text("txtPay2", at(p, p.rect.width(), secondPayeeHeight), TextAlign::Left);
    }
    {
        const RenderItem &p = from("Image1");
        // The stamp's size is worked out again from the picture, while the logo further down keeps
        // the rectangle it was given.
        surface.items.push_back(pictureItem(QStringLiteral("Image1"),
                                            QRectF(p.rect.topLeft(), pictureSizeTwips(p.picture)), p.picture));
    }
    caption("Label5", 0);
    caption("Label3", 122);
    caption("Label2", 122);
    caption("Label4", 0);
    {
        const RenderItem &p = from("Logo");
        surface.items.push_back(pictureItem(QStringLiteral("Logo"), p.rect, p.picture));
    }
    text("Label1", from("Label1").rect, TextAlign::Left);
    text("Label17", at(from("Label17"), dateLabelWidth, dateLabelHeight), TextAlign::Left);
    {
        const RenderItem &p = from("Label10");
        RenderItem amount = textItem(QStringLiteral("Label10"), at(p, p.rect.width(), amountLabelHeight),
                                     p.font, p.text, p.align);
        // The label has its own copy of the text, so "1,234 . 50" prints as "1,234   50" while
        // values.amountText keeps the point. Three characters replace three, so the text keeps its
        // length.
        amount.text.replace(QStringLiteral(" . "), QStringLiteral("   "));
        surface.items.push_back(amount);
    }
    // The two lines of words and the payee keep the preview's alignment, unlike the reference and
    // the date, which are set to the left.
    text("Label12", from("Label12").rect, from("Label12").align);
    text("Label9", from("Label9").rect, from("Label9").align);
    {
        const RenderItem &p = from("Label8");
        text("Label8", at(p, p.rect.width(), payeeLabelHeight), p.align);
    }
    return surface;
}

} // namespace printing
