#pragma once
// The arithmetic of the cheque designer, without windows: which boxes take
// part, the eight sizing handles (where they sit, which edges they move,
// their pointer shapes), how the band follows the pointer while a box is
// moved or resized, how the result is settled, the arrow-key nudge, the hit
// test of a press on the screen's surface, and where the two ruler windows go.
#include "core/designs/CRect.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace designs {

constexpr int handleCount = 8;
constexpr int handlePixels = 5;      // a handle is 5 x 5 screen pixels
constexpr int nudgeTwips = 20;       // one arrow-key press
constexpr int minFieldTwips = 75;    // no field is made smaller than this either way
// The least size, in pixels either way, at which a box's eight handles lie
// apart from each other with room between them to press the box itself:
// three handles. Older designs hold fields of a hundred twips or so.
constexpr int handleRoomPixels = 3 * handlePixels;
constexpr int rulerOutsideTwips = 400;

// The five font-size columns of the design table.
enum class FontColumn { Date, Pay, Figurs, Amount, Ref };
constexpr int fontColumnCount = 5;
// "fontDate", "fontPay", "fontFigurs", "fontAmount", "fontRef".
QString fontColumnName(FontColumn column);
// The column whose name this is, compared without regard to case; none for
// any other text.
std::optional<FontColumn> fontColumnFromName(const QString &name);

// The eight boxes of a design, in the screen's control order (the order the
// hit test goes through).
enum class DesignBox { Logo, Stamp, Words2, Payee, Date, Words1, Ref, Amount };
constexpr int designBoxCount = 8;

struct DesignBoxInfo {
    DesignBox box;
    const char *control;      // the box's control name
    const char *placeholder;  // its text while designing (empty: the box keeps its own)
    std::optional<FontColumn> font; // the column a right click sets
};
// All eight, in hit-test order.
const std::array<DesignBoxInfo, designBoxCount> &designBoxes();
const DesignBoxInfo &designBox(DesignBox box);

// Edges that a handle moves.
enum Edge : unsigned { EdgeLeft = 1, EdgeTop = 2, EdgeRight = 4, EdgeBottom = 8 };
// Handles are numbered clockwise from the top-left corner.
unsigned handleEdges(int handle);
// Pointer shape of a handle: diagonal, vertical or horizontal resize.
Qt::CursorShape handleCursor(int handle);

// Top-left corners, in twips, of the eight handles around rect (twips).
// handleWidth/handleHeight: a handle's size in twips; tppX/tppY: twips per pixel.
std::array<QPointF, handleCount> handlePlaces(const CRect &rect, double handleWidth, double handleHeight,
                                              double tppX, double tppY);

// The band while moving: the grip point (pointer minus the band's corner at
// the start) stays under the pointer and the band keeps its size.
void moveBand(CRect &band, QPoint pointer, QPoint grip);
// The band while resizing: the handle's edges go to the pointer; an edge may
// pass the opposite one.
void resizeBand(CRect &band, int handle, QPoint pointer);
// The pointer kept inside bounds (both edges of bounds included).
QPoint clampPointer(QPoint pointer, const QRect &bounds);

// The band settled at the end of a move or resize: edges in order and each
// side at least minWidth / minHeight long. A side that was dragged grows
// away from the edge that stayed; otherwise the right or bottom edge moves.
// movingEdges: the handle's edges for a resize, 0 for a move.
CRect settleBand(CRect band, unsigned movingEdges, int minWidth, int minHeight);
// The least whole number of pixels that spans minFieldTwips.
int minimumPixels(double twipsPerPixel);

// A box's place (twips) on a screen whose inside is `screen` (from 0, 0),
// brought within reach when too little of it lies on the screen to be
// grabbed (less than minFieldTwips either way, or less than the box itself
// where it is smaller): moved the least distance that puts it wholly on the
// screen, against the left or top edge where it is larger than the screen.
// A box within reach stays where it is.
QRectF reachablePlace(const QRectF &box, const QSizeF &screen);
// Where a box is shown while designing, from its place in the design: grown
// to at least `least` either way (from its left and top), then brought
// within reach on the screen as reachablePlace does; then, where the
// screen's own controls that stand over it (`covers`, twips) leave too
// little of it free to be grabbed (no part of it on the screen as large as
// reachablePlace asks), moved beside the cover in the way (left, right,
// above or below it) to the nearest such place that leaves enough of it
// free of every cover on the screen; where there is none it stays where it
// came within reach. Only what is shown changes: the design keeps the box's
// place until the clerk moves or resizes it. A box large enough, on the
// screen and clear enough of the covers is shown as it is.
QRectF designingPlace(const QRectF &box, const QSizeF &screen, const QSizeF &least,
                      const std::vector<QRectF> &covers = {});

// The arrow-key nudge in twips (left, up, right, down); none for other keys.
// Modifiers play no part.
std::optional<QPoint> nudgeFor(int qtKey);

// A box as the hit test sees it: visible or not, and its place in twips.
struct HitCandidate {
    bool visible = false;
    ControlPlace place;
};
// The first visible candidate (in the given order) whose rectangle holds the
// point (twips), or -1.
int hitTest(const std::vector<HitCandidate> &candidates, float x, float y);

// Where the ruler windows and rulers go around the cheque screen (twips,
// outer rectangle of the screen).
struct RulerPlaces {
    QRect hWindow; // frmR1
    QRect hRuler;  // HRuler inside frmR1
    QRect vWindow; // frmR2
    QRect vRuler;  // Vruler inside frmR2
};
RulerPlaces rulerPlaces(const QRect &screenTwips);

} // namespace designs
