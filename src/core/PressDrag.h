#pragma once
// A press of the mouse button that may turn into a drag. A hand that clicks
// moves the pointer a little between the press and the release; a click must
// not move or resize anything. So the drag begins only once the pointer, with
// the button held, has gone the platform's drag distance from the press, and
// from then on it follows from the press point: whatever is dragged is where
// it would have been had it followed the pointer from the press on, and the
// first move past the distance makes no jump of its own. Screen pixels.
#include <QPoint>
#include <optional>

class PressDrag {
public:
    // A press at `at`; the drag begins once the pointer is `distance` or more
    // from it, measured as the platform measures its drag distance (across
    // plus down). A distance under one pixel begins at the first pixel.
    void press(QPoint at, int distance);
    // The pointer, button held, is at `to`: how far from the press the drag
    // has taken it, or none while it has not yet gone the distance. Once
    // begun, the drag goes on until end(), back within the distance too.
    // None without a press.
    std::optional<QPoint> moved(QPoint to);
    // The press is over (released, or lost).
    void end();

    bool isPressed() const { return m_pressed; }
    bool isDragging() const { return m_dragging; }
    QPoint pressedAt() const { return m_at; }

private:
    QPoint m_at;
    int m_distance = 1;
    bool m_pressed = false;
    bool m_dragging = false;
};
