/*
 * Computes places on the cheque screen in twips and turns the loosely typed columns of a design
 * row into checked values. designLayout fetches each column through the callback it is given;
 * twipsValue and fontSizeValue, both built on numberOf, give nothing for a value that is null, not
 * a number or out of range, so that it stays distinct from a real 0.
 */
#include "core/entry/ScreenLayout.h"

#include "core/ChequeSize.h"
#include "core/entry/FixedControls.h"

#include <cmath>

namespace entry {

BottomBarLayout bottomBarLayout(int w, int h)
{
    BottomBarLayout l{};
    l.image5Width = w;
    // Tops are counted up from the lower edge: with h 4530 the bar starts at 3630 and the buttons
    // at 3980.
    l.label17Top = h - fixed::barAboveBottom;
    l.label17Width = w;
    l.image4Top = h - fixed::image4AboveBottom;
    l.buttonsTop = h - fixed::buttonsAboveBottom;
    l.line1Right = w;
    l.txtCnoTop = h - fixed::buttonsAboveBottom;
    // Relative to the bar, not the screen, so it does not depend on h.
    l.lblCapTop = fixed::lblCapTopInBar;
    l.shape1Width = w - 100;
    l.shape1Height = h;
    return l;
}

QRect captionPlace(const QRect &field, int labelWidth, bool payeeCaption)
{
    // The label ends where the field begins: a field at left 1000 and a label 300 wide give left
    // 700.
    return QRect(field.left() - labelWidth, field.top() + 100, labelWidth,
                 field.height() - (payeeCaption ? 50 : 0));
}

QRect payeeLine2Place(const QRect &payeeBox)
{
    // The second line overlaps the box's last 100 twips: a box at top 500 and 300 high gives top
    // 700.
    return QRect(payeeBox.left() - 400, payeeBox.top() + payeeBox.height() - 100, payeeBox.width(),
                 payeeBox.height());
}

QRect foilGeometry(int screenLeft, int screenTop, int screenWidth)
{
    return QRect(screenLeft, screenTop - foilHeight, screenWidth - 20, foilHeight);
}

QString foilTitle(const QString &bankText) { return QStringLiteral("  ") + bankText; }

namespace {

std::optional<double> numberOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    default: {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    }
}

} // namespace

QString chequeNumberText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    const std::optional<double> n = numberOf(value);
    if (!n)
        return value.toString();
    // Values this large keep their own text; further up, doubles skip whole numbers and llround
    // would leave the range of qint64.
    if (std::fabs(*n) >= 1e15)
        return value.toString();
    const qint64 whole = std::llround(*n);
    // The sign is taken off first so that the width of six counts digits alone: 42.6 gives
    // "000043", -7 gives "-000007".
    const QString digits = QStringLiteral("%1").arg(whole < 0 ? -whole : whole, 6, 10, QLatin1Char('0'));
    return whole < 0 ? QStringLiteral("-") + digits : digits;
}

// Reads the number a text begins with: "12.5 pt" gives 12.5, and "1.2.3" gives 1.2 because a
// second point ends the scan.
double leadingNumber(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text.at(i).isSpace())
        ++i;
    const int start = i;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        // isDigit also accepts the digits of other scripts, hence the limit to ASCII.
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A sign or point without a digit, as in "-.", is no number.
    if (!digits)
        return 0;
    return text.mid(start, i - start).toDouble();
}

std::optional<int> twipsValue(const QVariant &v, bool isSize)
{
    const std::optional<double> d = numberOf(v);
    // The bound keeps the rounded value well inside int.
    if (!d || std::fabs(*d) > 10'000'000.0)
        return std::nullopt;
    // Only sizes must not be negative; a position may be, and a size of 0 passes.
    if (isSize && *d < 0)
        return std::nullopt;
    return int(std::lround(*d));
}

std::optional<double> fontSizeValue(const QVariant &v)
{
    const std::optional<double> d = numberOf(v);
    if (!d || *d <= 0 || *d > 2048)
        return std::nullopt;
    return d;
}

DesignLayout designLayout(const std::function<QVariant(const char *column)> &column)
{
    // A null column name leaves that part unset, as with the height of pay below.
    auto place = [&](const char *w, const char *h, const char *l, const char *t) {
        FieldPlace p;
        if (w)
            p.width = twipsValue(column(w), true);
        if (h)
            p.height = twipsValue(column(h), true);
        if (l)
            p.left = twipsValue(column(l), false);
        if (t)
            p.top = twipsValue(column(t), false);
        return p;
    };
    DesignLayout d;
    d.accAutokey = column("AccAutokey").toLongLong();
    // Assigns and tests in one step, so usableWidth is applied only to a width that was read and a
    // missing one stays unset.
    if ((d.chqWidth = twipsValue(column("chqWidth"), true)))
        d.chqWidth = chequesize::usableWidth(*d.chqWidth);
    if ((d.chqHeight = twipsValue(column("chqHeight"), true)))
        d.chqHeight = chequesize::usableHeight(*d.chqHeight);
    d.ref = place("refWidth", "refHeight", "refLeft", "refTop");
    d.date = place("dateWidth", "dateHeight", "dateLeft", "dateTop");
    d.pay = place("payWidth", nullptr, "payLeft", "payTop");
    d.words = place("wordsWidth", "wordsHeight", "wordsLeft", "wordsTop");
    d.amount = place("amtWidth", "amtHeight", "amtLeft", "amtTop");
    d.words2 = place("words2Width", "words2Height", "words2Left", "words2Top");
    d.fontRef = fontSizeValue(column("fontRef"));
    d.fontDate = fontSizeValue(column("fontDate"));
    d.fontPay = fontSizeValue(column("fontPay"));
    const QVariant figures = column("fontFigurs");
    d.fontFigurs = fontSizeValue(figures);
    if (figures.isValid() && !figures.isNull()) {
        // More lenient than fontFigurs: "10 pt" leaves that unset but gives a formFontSize of 10.
        // A lead of 0 or less, or above 2048, leaves formFontSize at its default.
        const double lead = numberOf(figures).value_or(leadingNumber(figures.toString()));
        if (lead > 0 && lead <= 2048)
            d.formFontSize = lead;
    }
    d.fontAmount = fontSizeValue(column("fontAmount"));
    const QVariant cno = column("cno");
    if (cno.isValid() && !cno.isNull())
        d.cno = chequeNumberText(cno);
    d.apl = twipsValue(column("apl"), false);
    d.apt = twipsValue(column("apt"), false);
    d.logo = place("lgw", "lgh", "lgl", "lgt");
    return d;
}

} // namespace entry
