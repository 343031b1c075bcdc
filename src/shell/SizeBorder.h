#pragma once
// The sizable border of a window that has no title bar and so gets no border
// from the window manager: a thin band along the window's sides and corners,
// in front of everything in it but the widgets it is told to leave free, with
// the resize pointers. A press in the band only holds the edges; the resize
// begins once the pointer, with the button held, has gone the platform's drag
// distance from the press, follows the pointer from the press on, and ends at
// the release, so a click resizes nothing, however long it is held and
// however the hand jitters. The window never gets smaller than its minimum
// size, which the window manager is told too.
#include "core/PressDrag.h"
#include "core/WindowEdges.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

class SizeBorder : public QWidget {
    Q_OBJECT
public:
    explicit SizeBorder(QWidget *window, windowedges::Band band = {});

    // Widgets of the window that stand in front of the band where they lie,
    // while they are shown: a press on them goes to them, not to the border.
    // Replaces the earlier list; an empty one gives the band back whole.
    void setInFront(const QList<QWidget *> &widgets);
    // The edges of the resize under way (none outside one, and none while a
    // press in the band has not gone the drag distance yet).
    Qt::Edges resizing() const { return m_drag.isDragging() ? m_edges : Qt::Edges(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void cover();
    void shape();
    void endResize();
    Qt::Edges edgesUnder(QPoint local) const;

    QWidget *m_window;
    windowedges::Band m_band;
    QList<QPointer<QWidget>> m_inFront;
    Qt::Edges m_edges; // of the press held in the band
    PressDrag m_drag;
    QRect m_start;     // the window's geometry at the press
};
