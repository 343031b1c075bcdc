#pragma once
// The sizable border of a window that has no title bar and so gets no border
// from the window manager: a thin band along the window's sides and corners,
// standing in front of everything in it, with the resize pointers. A press in
// the band hands the resize to the window manager; where the window manager
// does not take it, the border follows the pointer itself until the release.
#include "core/WindowEdges.h"

#include <QRect>
#include <QWidget>

class SizeBorder : public QWidget {
    Q_OBJECT
public:
    explicit SizeBorder(QWidget *window, windowedges::Band band = {});

    // The smallest size the border lets the window take, in pixels.
    void setMinimumWindowSize(QSize size) { m_minimum = size; }
    // The edges of the resize under way (none outside one).
    Qt::Edges resizing() const { return m_edges; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void cover();
    Qt::Edges edgesUnder(QPoint local) const;

    QWidget *m_window;
    windowedges::Band m_band;
    QSize m_minimum{1, 1};
    Qt::Edges m_edges;
    QRect m_start;       // the window's geometry at the press
    QPoint m_pressGlobal;
    bool m_following = false; // the border, not the window manager, resizes
};
