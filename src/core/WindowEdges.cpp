/*
 * Turns mouse positions on the window's border into a resize by plain arithmetic. edgesAt gives
 * the edges grabbed, cursorFor the pointer for them, and resized the new geometry from those edges
 * and the distance dragged. Nothing is kept between calls, so the caller holds the edges and the
 * starting rectangle for the whole drag.
 */
#include "core/WindowEdges.h"

#include <algorithm>

namespace windowedges {

Qt::Edges edgesAt(QSize window, QPoint p, Band band)
{
    const int w = window.width(), h = window.height();
    if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h)
        return {};
    const bool left = p.x() < band.width;
    // With a width of 400 and a band of 5, this holds for x from 395 to 399.
    const bool right = p.x() >= w - band.width;
    const bool top = p.y() < band.width;
    const bool bottom = p.y() >= h - band.width;
    if (!left && !right && !top && !bottom)
        return {};
    // Corners first: in the band and near both edges of a corner.
    const bool nearLeft = p.x() < band.corner;
    const bool nearRight = p.x() >= w - band.corner;
    const bool nearTop = p.y() < band.corner;
    const bool nearBottom = p.y() >= h - band.corner;
    // In a 400 by 300 window, (12, 2) lies in the top band and within 16 of the left side, so it
    // takes the top-left corner; (12, 12) has already been turned away above.
    if (nearTop && nearLeft)
        return Qt::TopEdge | Qt::LeftEdge;
    if (nearTop && nearRight)
        return Qt::TopEdge | Qt::RightEdge;
    if (nearBottom && nearRight)
        return Qt::BottomEdge | Qt::RightEdge;
    if (nearBottom && nearLeft)
        return Qt::BottomEdge | Qt::LeftEdge;
    if (left)
        return Qt::LeftEdge;
    if (right)
        return Qt::RightEdge;
    if (top)
        return Qt::TopEdge;
    return Qt::BottomEdge;
}

Qt::CursorShape cursorFor(Qt::Edges edges)
{
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        // The falling diagonal joins top-left and bottom-right; the other two corners take the
        // rising one.
        const bool fall = (edges & Qt::TopEdge) ? bool(edges & Qt::LeftEdge) : bool(edges & Qt::RightEdge);
        return fall ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    if (horizontal)
        return Qt::SizeHorCursor;
    if (vertical)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

QRect resized(const QRect &start, Qt::Edges edges, QPoint delta, QSize minimum)
{
    int left = start.left(), top = start.top();
    // One past the last pixel, unlike QRect::right() and bottom(), so that differences are true
    // widths and heights.
    int right = start.left() + start.width(), bottom = start.top() + start.height();
    const int minW = std::max(1, minimum.width()), minH = std::max(1, minimum.height());
    // With left 100, right 500 and a minimum of 300, a drag of +150 stops at 200 instead of 250.
    if (edges & Qt::LeftEdge)
        left = std::min(left + delta.x(), right - minW);
    else if (edges & Qt::RightEdge)
        right = std::max(right + delta.x(), left + minW);
    if (edges & Qt::TopEdge)
        top = std::min(top + delta.y(), bottom - minH);
    else if (edges & Qt::BottomEdge)
        bottom = std::max(bottom + delta.y(), top + minH);
    return QRect(left, top, right - left, bottom - top);
}

} // namespace windowedges
