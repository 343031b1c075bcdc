#include "shell/SizeBorder.h"

#include <QEvent>
#include <QMouseEvent>
#include <QRegion>
#include <QTimer>
#include <QWindow>

SizeBorder::SizeBorder(QWidget *window, windowedges::Band band)
    : QWidget(window), m_window(window), m_band(band)
{
    setObjectName(QStringLiteral("sizeBorder"));
    setMouseTracking(true);
    window->installEventFilter(this);
    cover();
}

void SizeBorder::cover()
{
    const QRect all = m_window->rect();
    setGeometry(all);
    const int b = m_band.width;
    setMask(QRegion(all).subtracted(QRegion(all.adjusted(b, b, -b, -b))));
    raise();
}

bool SizeBorder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
            cover();
            break;
        case QEvent::ChildAdded:
            // Whatever the window gets later stands behind the border.
            QTimer::singleShot(0, this, [this] { raise(); });
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

Qt::Edges SizeBorder::edgesUnder(QPoint local) const
{
    return windowedges::edgesAt(m_window->size(), mapTo(m_window, local), m_band);
}

void SizeBorder::mousePressEvent(QMouseEvent *event)
{
    const Qt::Edges edges = edgesUnder(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !edges) {
        event->ignore(); // a right press still opens the window's menu
        return;
    }
    m_edges = edges;
    m_start = m_window->geometry();
    m_pressGlobal = event->globalPosition().toPoint();
    // The window manager resizes the window where it can.
    QWindow *w = m_window->windowHandle();
    m_following = !(w && w->startSystemResize(edges));
    event->accept();
}

void SizeBorder::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_edges) {
        setCursor(windowedges::cursorFor(edgesUnder(event->position().toPoint())));
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        m_edges = {}; // the release went to the window manager
        return;
    }
    // Once the window manager has changed the window, the resize is its own
    // (a last move may still come here as it lets go). While it leaves the
    // window as it was, it did not take the resize: follow the pointer.
    if (!m_following) {
        if (m_window->geometry() != m_start)
            return;
        m_following = true;
    }
    const QPoint delta = event->globalPosition().toPoint() - m_pressGlobal;
    m_window->setGeometry(windowedges::resized(m_start, m_edges, delta, m_minimum));
}

void SizeBorder::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_edges) {
        event->ignore();
        return;
    }
    m_edges = {};
}
