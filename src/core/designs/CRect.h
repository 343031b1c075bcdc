#pragma once
// The cheque designer's rectangle: four signed edges in whatever unit the
// last operation left in them (twips of a control's place, twips of the
// screen's client area, or screen pixels), with its own right/bottom
// arithmetic: Width is Right - Left, and a point on the right or bottom edge
// lies outside.
//
// Controls are described by ControlPlace, so the class needs no widgets: the
// designer's window side reads a widget into a ControlPlace and writes the
// result back.
#include <QPoint>
#include <optional>

namespace designs {

// Nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
int roundHalfEven(double value);

// A control's place in twips as the designer sees it: a box (left, top,
// width, height) or a line (its two end points). A value the control cannot
// give is left empty.
struct ControlPlace {
    bool isLine = false;
    std::optional<double> left, top, width, height;
    std::optional<double> x1, y1, x2, y2;

    static ControlPlace box(double l, double t, double w, double h)
    {
        ControlPlace p;
        p.left = l;
        p.top = t;
        p.width = w;
        p.height = h;
        return p;
    }
    static ControlPlace line(double ax, double ay, double bx, double by)
    {
        ControlPlace p;
        p.isLine = true;
        p.x1 = ax;
        p.y1 = ay;
        p.x2 = bx;
        p.y2 = by;
        return p;
    }
};

// How the screen maps a form's client area: twips per pixel on each axis and
// where the client origin lies on the screen, in pixels.
struct ScreenMapping {
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
    QPoint clientOrigin;
};

class CRect {
public:
    // lineFlags values: the line last read runs right to left / bottom to top.
    static constexpr int LineReversedX = 1;
    static constexpr int LineReversedY = 2;

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Right() const { return m_right; }
    int Bottom() const { return m_bottom; }
    void setLeft(int v) { m_left = v; }
    void setTop(int v) { m_top = v; }
    void setRight(int v) { m_right = v; }
    void setBottom(int v) { m_bottom = v; }

    // Right - Left; writing moves Right, never Left.
    int Width() const { return m_right - m_left; }
    void setWidth(int v) { m_right = m_left + v; }
    // Bottom - Top; writing moves Bottom, never Top.
    int Height() const { return m_bottom - m_top; }
    void setHeight(int v) { m_bottom = m_top + v; }

    int lineFlags() const { return m_lineFlags; }

    // Reads the control's place: a box's edges (rounded), or the rectangle
    // spanned by a line's end points with its direction kept in lineFlags.
    // A value the control cannot give leaves its edge as it was.
    void SetRectToCtrl(const ControlPlace &ctl);
    // Puts the rectangle onto the control: a box gets the ordered edges; a
    // line keeps the direction recorded by the last SetRectToCtrl. The
    // rectangle is in order afterwards.
    void SetCtrlToRect(ControlPlace &ctl);
    // Screen pixels to twips of the client area, per axis.
    void ScreenToTwips(const ScreenMapping &m);
    // Twips of the client area to screen pixels, per axis.
    void TwipsToScreen(const ScreenMapping &m);
    // Swaps Left/Right and Top/Bottom where they are reversed.
    void NormalizeRect();
    // Left <= x < Right and Top <= y < Bottom.
    bool PtInRect(float x, float y) const;

    bool operator==(const CRect &o) const
    {
        return m_left == o.m_left && m_top == o.m_top && m_right == o.m_right && m_bottom == o.m_bottom;
    }

    static CRect fromEdges(int l, int t, int r, int b)
    {
        CRect c;
        c.m_left = l;
        c.m_top = t;
        c.m_right = r;
        c.m_bottom = b;
        return c;
    }

private:
    qint32 m_left = 0;
    qint32 m_top = 0;
    qint32 m_right = 0;
    qint32 m_bottom = 0;
    qint16 m_lineFlags = 0;
};

} // namespace designs
