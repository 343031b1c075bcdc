/*
 * Turns pointer positions into offsets from the press point, between press and end.
 */
#include "core/PressDrag.h"

#include <algorithm>

void PressDrag::press(QPoint at, int distance)
{
    m_at = at;
    m_distance = std::max(1, distance);
    m_pressed = true;
    m_dragging = false;
}

std::optional<QPoint> PressDrag::moved(QPoint to)
{
    if (!m_pressed)
        return std::nullopt;
    const QPoint by = to - m_at;
    // With distance 4, an offset of (2, 1) gives none; (3, 1) begins the drag.
    if (!m_dragging && by.manhattanLength() < m_distance)
        return std::nullopt;
    m_dragging = true;
    return by;
}

void PressDrag::end()
{
    m_pressed = false;
    m_dragging = false;
}
