#include "shell/WindowPlaces.h"

#include "platform/desktop/WindowHints.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace shell {

namespace {

PlaceSource &placeSource()
{
    static PlaceSource source;
    return source;
}

std::optional<QPoint> placeOf(const QWindow *window)
{
    if (const PlaceSource &source = placeSource())
        return source(window);
    return desktop::serverPosition(window);
}

class WindowPlaces : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // At the window, before the widget under the pointer acts (it
            // may open a list or a calendar where it thinks it stands).
            if (e->spontaneous() && watched->isWindowType())
                checkPlace(widgetOf(static_cast<QWindow *>(watched)));
            return false;
        case QEvent::Show:
            // Shown by the program: the window manager is still framing it
            // as it makes it active, and the inside stands for a moment
            // where the frame's edge will be. Its place is read from the
            // window manager's own move, or from the clerk's press in it.
            if (!e->spontaneous() && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
                m_framing.insert(watched);
            return false;
        case QEvent::Hide:
            m_framing.remove(watched);
            return false;
        case QEvent::Move:
        case QEvent::Resize:
            // The window manager's moves; the program's own Qt knows of.
            if (!e->spontaneous())
                return false;
            m_framing.remove(watched);
            [[fallthrough]];
        case QEvent::WindowActivate:
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()
                && !(e->type() == QEvent::WindowActivate && m_framing.remove(watched)))
                checkPlace(static_cast<QWidget *>(watched));
            return false;
        default:
            return false;
        }
    }

private:
    QSet<const QObject *> m_framing; // shown, not yet activated nor moved by the window manager

    static QWidget *widgetOf(const QWindow *window)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowHandle() == window)
                return w;
        return nullptr;
    }
};

bool s_installed = false;

} // namespace

void installWindowPlaces()
{
    if (s_installed || !qApp)
        return;
    s_installed = true;
    qApp->installEventFilter(new WindowPlaces(qApp));
}

void checkPlace(QWidget *window)
{
    if (!window || !window->isWindow() || !window->isVisible())
        return;
    // A pop-up stands where Qt put it: no window manager moves it.
    if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
        return;
    // Before the window manager has put it on the screen, the window
    // system has it where Qt made it, not where the program placed it.
    const QWindow *handle = window->windowHandle();
    if (!handle || !handle->isExposed())
        return;
    const std::optional<QPoint> place = placeOf(handle);
    if (!place || *place == window->geometry().topLeft())
        return;
    QRect g = window->geometry();
    g.moveTopLeft(*place);
    window->setGeometry(g);
}

void centreOver(QWidget *window, QWidget *owner)
{
    if (!window || !owner)
        return;
    owner = owner->window();
    checkPlace(owner);
    QRect g = window->geometry();
    g.moveCenter(owner->geometry().center());
    if (const QScreen *screen = owner->screen()) {
        const QRect room = screen->availableGeometry();
        g.moveRight(qMin(g.right(), room.right()));
        g.moveLeft(qMax(g.left(), room.left()));
        g.moveBottom(qMin(g.bottom(), room.bottom()));
        g.moveTop(qMax(g.top(), room.top()));
    }
    window->setGeometry(g);
}

PlaceSource setPlaceSource(PlaceSource source) { return std::exchange(placeSource(), std::move(source)); }

} // namespace shell
