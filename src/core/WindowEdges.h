#pragma once
// The sizable border of a window without a title bar: a thin band along its
// sides and corners that resizes it with the mouse. Which edges a point in
// the band takes, the pointer shape there, and the window's place and size
// after a drag. Window coordinates and sizes in pixels.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

namespace windowedges {

struct Band {
    int width = 5;   // along every side, inside the window
    int corner = 16; // along each side from a corner: the corner's part of the band
};

// The edges a press at p takes: none outside the band; a corner (two edges)
// where p lies in the band within `corner` of that corner, tested first; else
// the one side whose band holds p.
Qt::Edges edgesAt(QSize window, QPoint p, Band band = {});

// The resize pointer for edges (the arrow for none).
Qt::CursorShape cursorFor(Qt::Edges edges);

// The window's geometry after the pointer moved by `delta` while dragging
// `edges` of `start`: dragged edges follow the pointer, the others stay, and
// the window keeps at least `minimum` (the dragged edge stops there).
QRect resized(const QRect &start, Qt::Edges edges, QPoint delta, QSize minimum);

} // namespace windowedges
