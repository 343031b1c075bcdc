#include "shell/SizeBorder.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QRegion>
#include <QTimer>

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
    setGeometry(m_window->rect());
    shape();
    raise();
}

// The band, less what stands in front of it.
void SizeBorder::shape()
{
    const QRect all = m_window->rect();
    const int b = m_band.width;
    QRegion band = QRegion(all).subtracted(QRegion(all.adjusted(b, b, -b, -b)));
    for (const QPointer<QWidget> &w : m_inFront) {
        if (w && w->isVisibleTo(m_window))
            band -= QRect(w->mapTo(m_window, QPoint(0, 0)), w->size());
    }
    // An empty mask would be no mask at all: the border would cover the window.
    if (band.isEmpty()) {
        hide();
        return;
    }
    setMask(band);
    show();
}

void SizeBorder::setInFront(const QList<QWidget *> &widgets)
{
    for (const QPointer<QWidget> &w : m_inFront) {
        if (w)
            w->removeEventFilter(this);
    }
    m_inFront.clear();
    for (QWidget *w : widgets) {
        if (!w)
            continue;
        m_inFront.append(w);
        w->installEventFilter(this);
    }
    shape();
}

bool SizeBorder::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_window) {
        switch (type) {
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
    } else if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide) {
        // One of the widgets in front of the band moved, changed size, showed or hid.
        shape();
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
    // Nothing changes yet: a window manager asked to resize at a press can
    // miss a release that comes at once, and then resize until the next
    // click. The border follows the pointer itself, once it is a drag.
    m_edges = edges;
    m_start = m_window->geometry();
    m_drag.press(event->globalPosition().toPoint(), QApplication::startDragDistance());
    event->accept();
}

void SizeBorder::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_edges) {
        setCursor(windowedges::cursorFor(edgesUnder(event->position().toPoint())));
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        endResize(); // the release went elsewhere
        return;
    }
    if (const std::optional<QPoint> by = m_drag.moved(event->globalPosition().toPoint()))
        m_window->setGeometry(windowedges::resized(m_start, m_edges, *by, m_window->minimumSize()));
}

void SizeBorder::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_edges) {
        event->ignore();
        return;
    }
    endResize();
}

void SizeBorder::endResize()
{
    m_edges = {};
    m_drag.end();
}
