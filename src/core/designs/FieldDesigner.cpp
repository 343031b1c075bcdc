/*
 * Geometry for designing a cheque on screen: moving and resizing a box, its grab handles, finding
 * the box under the pointer, keeping boxes reachable and placing the rulers. The functions keep no
 * state between calls; they work on the rectangles and points passed in. A handle number means the
 * same edge or corner in handleEdges, handleCursor and handlePlaces, so their tables must keep one
 * order. resizeBand may leave a band with its edges reversed, and settleBand then orders them and
 * applies the smallest size.
 */
#include "core/designs/FieldDesigner.h"

#include <QRegion>

#include <algorithm>
#include <cmath>

namespace designs {

namespace {

// Indexed by FontColumn's value, so the order must follow that enum; both look-ups between column
// and name rely on it.
const char *const fontNames[fontColumnCount] = {"fontDate", "fontPay", "fontFigurs", "fontAmount", "fontRef"};

// Settles one axis: lo/hi are the low and high edges as dragged (maybe reversed).
void settleAxis(int &lo, int &hi, bool loMoves, bool hiMoves, int minSize)
{
    // The edge that was not dragged stays put as the anchor, even when the drag crosses it. With
    // hi at 100 and a smallest size of 10, lo dragged to 95 settles as 90-100, and lo dragged to
    // 130 flips to 100-130.
    if (loMoves) {
        const int moving = lo, anchor = hi;
        if (moving <= anchor) {
            lo = std::min(moving, anchor - minSize);
            hi = anchor;
        } else {
            lo = anchor;
            hi = std::max(moving, anchor + minSize);
        }
    } else if (hiMoves) {
        const int moving = hi, anchor = lo;
        if (moving >= anchor) {
            lo = anchor;
            hi = std::max(moving, anchor + minSize);
        } else {
            lo = std::min(moving, anchor - minSize);
            hi = anchor;
        }
    } else {
        // With neither edge moving there is no anchor to respect: reversed edges are swapped and a
        // short span grows at its high end.
        if (hi < lo)
            std::swap(lo, hi);
        if (hi - lo < minSize)
            hi = lo + minSize;
    }
}

} // namespace

QString fontColumnName(FontColumn column)
{
    return QString::fromLatin1(fontNames[int(column)]);
}

std::optional<FontColumn> fontColumnFromName(const QString &name)
{
    for (int i = 0; i < fontColumnCount; ++i) {
        if (name.compare(QLatin1String(fontNames[i]), Qt::CaseInsensitive) == 0)
            return FontColumn(i);
    }
    return std::nullopt;
}

const std::array<DesignBoxInfo, designBoxCount> &designBoxes()
{
    static const std::array<DesignBoxInfo, designBoxCount> boxes = {{
        {DesignBox::Logo, "txtLogo", "", std::nullopt},
        {DesignBox::Stamp, "aptxt", "", std::nullopt},
        {DesignBox::Words2, "Text6", "Line2", std::nullopt},
        {DesignBox::Payee, "Text5", "Pay Against", FontColumn::Pay},
        {DesignBox::Date, "Text4", "Date", FontColumn::Date},
        {DesignBox::Words1, "Text2", "Line1", FontColumn::Figurs},
        {DesignBox::Ref, "Text3", "Ref", FontColumn::Ref},
        {DesignBox::Amount, "Text1", "Amount in Digit", FontColumn::Amount},
    }};
    return boxes;
}

// Searches by the box member rather than indexing, so the table's order need not match the enum. A
// value not in the table gets the first entry, the logo's.
const DesignBoxInfo &designBox(DesignBox box)
{
    for (const DesignBoxInfo &info : designBoxes()) {
        if (info.box == box)
            return info;
    }
    return designBoxes().front();
}

// Handles run clockwise from the top left corner: 0 is top left, 1 top, 2 top right, 3 right, and
// so on to 7, left. A number outside 0-7 gives no edges, so resizeBand then changes nothing.
unsigned handleEdges(int handle)
{
    static const unsigned edges[handleCount] = {
        EdgeLeft | EdgeTop, EdgeTop, EdgeRight | EdgeTop, EdgeRight,
        EdgeRight | EdgeBottom, EdgeBottom, EdgeLeft | EdgeBottom, EdgeLeft,
    };
    return handle >= 0 && handle < handleCount ? edges[handle] : 0u;
}

Qt::CursorShape handleCursor(int handle)
{
    static const Qt::CursorShape shapes[handleCount] = {
        Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
        Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
    };
    return handle >= 0 && handle < handleCount ? shapes[handle] : Qt::ArrowCursor;
}

// Returns each handle's top left corner, in the order of handleEdges. Corner handles are centred
// on a point half a pixel inside the box. With 15 twips per pixel that half is 7.5, rounded to 8;
// a handle 105 wide has half 52, so a box from 1000 to 3000 gets its left handles at 956, middle
// ones at 1948 and right ones at 2940.
std::array<QPointF, handleCount> handlePlaces(const CRect &rect, double handleWidth, double handleHeight,
                                              double tppX, double tppY)
{
    const double L = rect.Left(), T = rect.Top(), W = rect.Width(), H = rect.Height();
    const double halfX = roundHalfEven(handleWidth) / 2; // halved, remainder dropped
    const double halfY = roundHalfEven(handleHeight) / 2;
    const double px = roundHalfEven(tppX * 0.5);
    const double py = roundHalfEven(tppY * 0.5);
    const double left = L + px - halfX, middleX = L + W / 2 - halfX, right = L + W - halfX - px;
    const double top = T + py - halfY, middleY = T + H / 2 - halfY, bottom = T + H - halfY - py;
    return {{
        {left, top}, {middleX, top}, {right, top}, {right, middleY},
        {right, bottom}, {middleX, bottom}, {left, bottom}, {left, middleY},
    }};
}

// The grip is the pointer's offset inside the band, so a pointer at x 500 with grip 20 puts the
// left edge at 480. The size is read first, because Width() and Height() would no longer give the
// old size once an edge has moved.
void moveBand(CRect &band, QPoint pointer, QPoint grip)
{
    const int w = band.Width();
    const int h = band.Height();
    band.setLeft(pointer.x() - grip.x());
    band.setTop(pointer.y() - grip.y());
    band.setRight(band.Left() + w);
    band.setBottom(band.Top() + h);
}

void resizeBand(CRect &band, int handle, QPoint pointer)
{
    const unsigned edges = handleEdges(handle);
    if (edges & EdgeLeft)
        band.setLeft(pointer.x());
    if (edges & EdgeRight)
        band.setRight(pointer.x());
    if (edges & EdgeTop)
        band.setTop(pointer.y());
    if (edges & EdgeBottom)
        band.setBottom(pointer.y());
}

// QRect's right() and bottom() are the last points inside it, so the result always lies within the
// bounds. Invalid bounds are passed over because std::clamp needs its low limit not above its high
// one.
QPoint clampPointer(QPoint pointer, const QRect &bounds)
{
    if (!bounds.isValid())
        return pointer;
    return {std::clamp(pointer.x(), bounds.left(), bounds.right()),
            std::clamp(pointer.y(), bounds.top(), bounds.bottom())};
}

CRect settleBand(CRect band, unsigned movingEdges, int minWidth, int minHeight)
{
    int l = band.Left(), r = band.Right(), t = band.Top(), b = band.Bottom();
    settleAxis(l, r, movingEdges & EdgeLeft, movingEdges & EdgeRight, minWidth);
    settleAxis(t, b, movingEdges & EdgeTop, movingEdges & EdgeBottom, minHeight);
    return CRect::fromEdges(l, t, r, b);
}

int minimumPixels(double twipsPerPixel)
{
    if (twipsPerPixel <= 0)
        return minFieldTwips;
    // Rounds up so the pixel size never falls short of the smallest field. The tiny subtraction
    // keeps floating-point noise from adding a pixel: a quotient of 8.0000000001 stays 8, while
    // 8.2 becomes 9.
    return int(std::ceil(minFieldTwips / twipsPerPixel - 1e-9));
}

// A box with enough showing in both directions keeps its place, even partly off the screen; a box
// smaller than the smallest field must show whole. Otherwise it is shifted fully on, size
// unchanged: left 9000 and width 1000 on a screen 8000 wide becomes 7000. A box larger than the
// screen goes to 0.
QRectF reachablePlace(const QRectF &box, const QSizeF &screen)
{
    const QRectF onScreen = box.intersected(QRectF(QPointF(0, 0), screen));
    auto enough = [](double shown, double whole) {
        return shown > 0 && shown >= std::min(whole, double(minFieldTwips));
    };
    if (!onScreen.isEmpty() && enough(onScreen.width(), box.width()) && enough(onScreen.height(), box.height()))
        return box;
    auto onto = [](double at, double size, double room) { return std::clamp(at, 0.0, std::max(0.0, room - size)); };
    return QRectF(onto(box.left(), box.width(), screen.width()), onto(box.top(), box.height(), screen.height()),
                  box.width(), box.height());
}

namespace {

// Enough of the box on the screen and free of the covers to be grabbed: a
// part of it at least as large as reachablePlace asks.
bool clearEnough(const QRectF &box, const QSizeF &screen, const std::vector<QRectF> &covers)
{
    QRegion free(box.intersected(QRectF(QPointF(0, 0), screen)).toAlignedRect());
    for (const QRectF &c : covers)
        free -= c.toAlignedRect();
    const double needW = std::min(box.width(), double(minFieldTwips));
    const double needH = std::min(box.height(), double(minFieldTwips));
    // A region is held as separate rectangles, and one of them alone must be large enough. Free
    // space that is only sufficient when several pieces are joined does not count.
    for (const QRect &r : free) {
        if (r.width() >= needW && r.height() >= needH)
            return true;
    }
    return false;
}

} // namespace

QRectF designingPlace(const QRectF &box, const QSizeF &screen, const QSizeF &least,
                      const std::vector<QRectF> &covers)
{
    // The box is enlarged before it is placed, so that the reach test judges the size that will be
    // shown.
    const QRectF shown = reachablePlace(QRectF(box.topLeft(), box.size().expandedTo(least)), screen);
    if (clearEnough(shown, screen, covers))
        return shown;
    // Beside each cover in the way: left of it, right of it, above, below.
    std::optional<QRectF> best;
    const auto distance = [&shown](const QRectF &r) {
        return std::abs(r.left() - shown.left()) + std::abs(r.top() - shown.top());
    };
    for (const QRectF &c : covers) {
        if (!c.intersects(shown))
            continue;
        // Each spot is tested against the screen and all covers, so stepping off one cover onto
        // another is refused. The nearest spot by horizontal plus vertical distance wins, and on a
        // tie the earlier one stays.
        for (const QPointF &to : {QPointF(c.left() - shown.width(), shown.top()), QPointF(c.right(), shown.top()),
                                  QPointF(shown.left(), c.top() - shown.height()), QPointF(shown.left(), c.bottom())}) {
            const QRectF moved(to, shown.size());
            if (!clearEnough(moved, screen, covers))
                continue;
            if (!best || distance(moved) < distance(*best))
                best = moved;
        }
    }
    // When no spot beside a cover is clear, the box stays where it was, still covered.
    return best.value_or(shown);
}

// Keys other than the arrows give nothing, which a caller can tell apart from a move. Up is
// negative because y grows downwards.
std::optional<QPoint> nudgeFor(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left: return QPoint(-nudgeTwips, 0);
    case Qt::Key_Up: return QPoint(0, -nudgeTwips);
    case Qt::Key_Right: return QPoint(nudgeTwips, 0);
    case Qt::Key_Down: return QPoint(0, nudgeTwips);
    default: return std::nullopt;
    }
}

// The first visible match wins, so where boxes overlap the order of the candidates decides. Hidden
// ones are skipped but still counted: the result is an index into the list as passed, or -1.
int hitTest(const std::vector<HitCandidate> &candidates, float x, float y)
{
    CRect probe;
    for (int i = 0; i < int(candidates.size()); ++i) {
        if (!candidates[i].visible)
            continue;
        probe = CRect();
        probe.SetRectToCtrl(candidates[i].place);
        if (probe.PtInRect(x, y))
            return i;
    }
    return -1;
}

// Both windows start at the same corner, above and left of the screen by rulerOutsideTwips. The
// horizontal ruler begins at 420, the width of the vertical window, and the vertical one at 410,
// just past the horizontal window's height of 390, so neither ruler runs into the shared corner.
RulerPlaces rulerPlaces(const QRect &s)
{
    constexpr int out = rulerOutsideTwips;
    RulerPlaces p;
    p.hWindow = QRect(s.x() - out, s.y() - out, s.width() + out, 390);
    p.hRuler = QRect(420, 0, p.hWindow.width() - 420, p.hWindow.height());
    p.vWindow = QRect(s.x() - out, s.y() - out, 420, s.height() + out);
    p.vRuler = QRect(0, 410, p.vWindow.width(), p.vWindow.height() - 410);
    return p;
}

} // namespace designs
