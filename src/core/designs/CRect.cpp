/*
 * Carries a rectangle between a control's place, twips and screen pixels. SetRectToCtrl reads a
 * control, the two conversions change the unit in place, and SetCtrlToRect writes the edges back.
 * The current unit is not recorded, so the caller must keep the conversions paired. The line flags
 * set on reading decide which edge each end point gets on writing.
 */
#include "core/designs/CRect.h"

#include <cmath>
#include <utility>

namespace designs {

// floor makes this hold below zero too: -2.5 has lower -3 and diff 0.5, and as -3 is odd the
// result is -2. The result must fit an int.
int roundHalfEven(double value)
{
    const double lower = std::floor(value);
    const double diff = value - lower;
    double r;
    if (diff < 0.5)
        r = lower;
    else if (diff > 0.5)
        r = lower + 1;
    else
        r = std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
    return int(r);
}

void CRect::SetRectToCtrl(const ControlPlace &ctl)
{
    m_lineFlags = 0;
    if (ctl.isLine) {
        if (ctl.x1)
            m_left = roundHalfEven(*ctl.x1);
        if (ctl.y1)
            m_top = roundHalfEven(*ctl.y1);
        if (ctl.x2)
            m_right = roundHalfEven(*ctl.x2);
        if (ctl.y2)
            m_bottom = roundHalfEven(*ctl.y2);
        // x1 = 300 and x2 = 100 set LineReversedX and the edges become 100 and 300; SetCtrlToRect
        // then writes 300 and 100 back.
        if (m_right < m_left)
            m_lineFlags |= LineReversedX;
        if (m_bottom < m_top)
            m_lineFlags |= LineReversedY;
        if (m_lineFlags)
            NormalizeRect();
        return;
    }
    if (ctl.left)
        m_left = roundHalfEven(*ctl.left);
    if (ctl.top)
        m_top = roundHalfEven(*ctl.top);
    // The sum is rounded, not its parts: left 10.5 and width 10.5 give edges 10 and 21, where
    // rounded parts would give 20.
    if (ctl.left && ctl.width)
        m_right = roundHalfEven(*ctl.left + *ctl.width);
    if (ctl.top && ctl.height)
        m_bottom = roundHalfEven(*ctl.top + *ctl.height);
}

void CRect::SetCtrlToRect(ControlPlace &ctl)
{
    if (!ctl.isLine) {
        // Ordered first, so that the width and height written below are not negative.
        NormalizeRect();
        ctl.left = m_left;
        ctl.top = m_top;
        ctl.width = Width();
        ctl.height = Height();
        return;
    }
    if (m_lineFlags & LineReversedX) {
        ctl.x1 = m_right;
        ctl.x2 = m_left;
    } else {
        ctl.x1 = m_left;
        ctl.x2 = m_right;
    }
    if (m_lineFlags & LineReversedY) {
        ctl.y1 = m_bottom;
        ctl.y2 = m_top;
    } else {
        ctl.y1 = m_top;
        ctl.y2 = m_bottom;
    }
    NormalizeRect();
}

void CRect::ScreenToTwips(const ScreenMapping &m)
{
    auto convert = [&m](qint32 &x, qint32 &y) {
        x = roundHalfEven(double(x - m.clientOrigin.x()) * m.twipsPerPixelX);
        y = roundHalfEven(double(y - m.clientOrigin.y()) * m.twipsPerPixelY);
    };
    convert(m_left, m_top);
    convert(m_right, m_bottom);
}

void CRect::TwipsToScreen(const ScreenMapping &m)
{
    // The origin is in pixels, so it is added after the division: 150 twips at 15 per pixel with
    // the origin at 100 give 110. Neither factor may be zero.
    auto convert = [&m](qint32 &x, qint32 &y) {
        x = roundHalfEven(double(x) / m.twipsPerPixelX) + m.clientOrigin.x();
        y = roundHalfEven(double(y) / m.twipsPerPixelY) + m.clientOrigin.y();
    };
    convert(m_left, m_top);
    convert(m_right, m_bottom);
}

void CRect::NormalizeRect()
{
    if (m_right < m_left)
        std::swap(m_left, m_right);
    if (m_bottom < m_top)
        std::swap(m_top, m_bottom);
}

bool CRect::PtInRect(float x, float y) const
{
    const double px = x;
    const double py = y;
    // A reversed or empty rectangle holds no point, since no value is both at or past one edge and
    // short of the other.
    return double(m_left) <= px && px < double(m_right) && double(m_top) <= py && py < double(m_bottom);
}

} // namespace designs
