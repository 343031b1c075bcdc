#include "shell/WindowReturn.h"

#include "platform/desktop/WindowHints.h"
#include "shell/WindowPlaces.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace shell {

bool takesKeys(const QWidget *w)
{
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        break;
    }
    return !w->testAttribute(Qt::WA_ShowWithoutActivating) && !(w->windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

namespace {

bool typable(const QWidget *w)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return !edit->isReadOnly();
    if (const auto *edit = qobject_cast<const QTextEdit *>(w))
        return !edit->isReadOnly();
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(w))
        return !edit->isReadOnly();
    if (const auto *box = qobject_cast<const QComboBox *>(w))
        return box->isEditable();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
        return !spin->isReadOnly();
    return false;
}

// The widgets of `parent` that are part of its window: the windows it owns
// are not looked into (one may be on its way out, its children half gone).
bool holdsTypingPlace(const QWidget *parent, const QWidget *window)
{
    for (const QObject *child : parent->children()) {
        if (!child->isWidgetType())
            continue;
        const auto *w = static_cast<const QWidget *>(child);
        if (w->isWindow())
            continue;
        if (typable(w) && w->isVisibleTo(window) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
            return true;
        if (holdsTypingPlace(w, window))
            return true;
    }
    return false;
}

} // namespace

bool hasTypingPlace(const QWidget *window) { return holdsTypingPlace(window, window); }

namespace {

// Asks the window system to make `w` active. (QWidget::activateWindow asks
// nothing while a window of its own, such as a dialog that is closing, has
// the keys: Qt counts that one as `w` being active already.) False when the
// window is not on the screen yet: Qt asks for it as it maps it, in a way
// some window managers turn down (xfwm4 weighs the window's user time), so
// it is to be asked again once it shows.
bool requestKeys(QWidget *w)
{
    QWindow *handle = w->window()->windowHandle();
    if (!handle) {
        w->activateWindow();
        return true;
    }
    if (desktop::activateNow(handle)) {
        // Qt may count no window active while the window system's focus is
        // on this one already: it never left it for a window Qt counted
        // active meanwhile (a message raised as a pop-up menu closed, on a
        // busy machine) that has closed. The window manager has nothing to
        // change then, and no focus change comes to say so: Qt is told.
        if (!QApplication::activeWindow() && desktop::hasServerFocus(handle))
            QApplication::setActiveWindow(w->window());
        return true;
    }
    handle->requestActivate();
    return handle->isExposed();
}

bool mayTakeKeys(const QWidget *w) { return w && w->isVisible() && !w->isMinimized() && takesKeys(w); }

class WindowReturn : public QObject {
public:
    using QObject::QObject;

    void hold(QWidget *frame, QWidget *held)
    {
        m_frames.removeIf([frame](const Frame &f) { return !f.frame || f.frame == frame; });
        if (frame && held)
            m_frames.append(Frame{frame, held});
    }

    QWidget *keysWindow(QWidget *window) const
    {
        for (int step = 0; window && step < 16; ++step) {
            QWidget *next = newestOpenedSinceActive(window);
            if (!next)
                next = heldBy(window);
            if (!next || next == window)
                break;
            window = next;
        }
        return window;
    }

    // Asks for the keys for `window`, again once it shows if it is not on
    // the screen yet.
    void ask(QWidget *window)
    {
        m_asked = window;
        m_askOnExpose = requestKeys(window) ? nullptr : window;
    }

    // The window that has the keys, or the one asked for that is about to
    // have them; while a window that takes none is active, the last one
    // that had them.
    QWidget *holder() const
    {
        QWidget *active = QApplication::activeWindow();
        // The window manager's choice after a close: the keys are on their
        // way to the window the close handed them to.
        if (active && active == m_chosen && mayTakeKeys(m_chosenFor))
            return m_chosenFor;
        if (mayTakeKeys(active))
            return active;
        if (mayTakeKeys(m_asked))
            return m_asked;
        return mayTakeKeys(m_lastKeys) ? m_lastKeys.data() : active;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        const QEvent::Type type = e->type();
        if (type == QEvent::MouseButtonPress && e->spontaneous() && watched->isWindowType()) {
            ++m_presses;
            m_pressedIn = widgetOf(static_cast<QWindow *>(watched));
            m_handedTo = nullptr; // the clerk's click chooses
            m_chosen = nullptr;
        }
        // The clerk types into the window that has the keys: it is theirs.
        if (type == QEvent::KeyPress && e->spontaneous())
            m_chosen = nullptr;
        if (type == QEvent::Expose && m_askOnExpose && watched == m_askOnExpose->windowHandle())
            exposed(static_cast<QWindow *>(watched));
        // Another program has the keys: what a close asked for is over.
        if (type == QEvent::ApplicationStateChange && QGuiApplication::applicationState() != Qt::ApplicationActive) {
            m_handedTo = nullptr;
            m_chosen = nullptr;
        }
        if ((type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate
             && type != QEvent::WindowDeactivate)
            || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (!w->isWindow())
            return false;
        switch (type) {
        case QEvent::WindowActivate:
            activated(w);
            break;
        case QEvent::WindowDeactivate:
            // Qt takes the activation from a window as it hides it, just
            // before the window goes from the screen.
            m_leaving = w->testAttribute(Qt::WA_WState_Hidden) ? w : nullptr;
            break;
        case QEvent::Show:
            if (!e->spontaneous() && takesKeys(w))
                shown(w);
            break;
        case QEvent::Hide:
            if (!e->spontaneous() && takesKeys(w)) {
                if (holdsKeys(w) || goneUnseen(w))
                    handBack(w);
                m_leaving = nullptr;
                m_shownAt.remove(w);
                m_activeAt.remove(w);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct Frame {
        QPointer<QWidget> frame;
        QPointer<QWidget> held;
    };

    static QWidget *widgetOf(const QWindow *window)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowHandle() == window)
                return w;
        return nullptr;
    }

    // The window `w` was made for: its parent widget's window, or for a
    // window shown without one, the window that opened it.
    QWidget *ownerOf(const QWidget *w) const
    {
        if (w->parentWidget())
            return w->parentWidget()->window();
        return m_opener.value(w).data();
    }

public:
    // The window that a frame passes the keys to, while it has nothing of
    // its own to type into.
    QWidget *heldBy(const QWidget *window) const
    {
        for (const Frame &f : m_frames)
            if (f.frame == window && mayTakeKeys(f.held) && !hasTypingPlace(window))
                return f.held;
        return nullptr;
    }

private:
    // The newest window that `owner` opened and that is still open; with
    // `since`, only one opened after that moment.
    QWidget *newestOpened(const QWidget *owner, quint64 since = 0) const
    {
        QWidget *newest = nullptr;
        quint64 newestAt = since;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w == owner || !mayTakeKeys(w) || ownerOf(w) != owner)
                continue;
            if (const quint64 at = m_shownAt.value(w); at > newestAt) {
                newest = w;
                newestAt = at;
            }
        }
        return newest;
    }

    QWidget *newestOpenedSinceActive(const QWidget *window) const
    {
        return newestOpened(window, m_activeAt.value(window));
    }

    void watch(QWidget *w)
    {
        if (m_watched.contains(w))
            return;
        m_watched.insert(w);
        connect(w, &QObject::destroyed, this, [this, w] {
            m_watched.remove(w);
            m_opener.remove(w);
            m_shownAt.remove(w);
            m_activeAt.remove(w);
        });
    }

    // A window asked for before it was on the screen is asked for again as
    // it shows, unless it has the keys by then or another window was asked
    // for since.
    void exposed(QWindow *handle)
    {
        if (!handle->isExposed())
            return;
        QWidget *w = std::exchange(m_askOnExpose, nullptr);
        if (w == m_asked && QApplication::activeWindow() != w)
            desktop::activateNow(handle);
    }

    void shown(QWidget *w)
    {
        watch(w);
        m_shownAt.insert(w, ++m_serial);
        if (w->parentWidget())
            return;
        // A window without an owner belongs to the window it was opened
        // from: the window that has the keys, or is about to have them.
        QWidget *active = holder();
        QWidget *opener = active && active != w ? keysWindow(active) : nullptr;
        if (opener == w)
            opener = nullptr;
        m_opener.insert(w, opener);
        // The window manager learns it too before the window maps. An
        // ordinary window (one of the program's main windows) stays free.
        if (w->windowType() != Qt::Window)
            if (QWindow *handle = w->windowHandle())
                handle->setTransientParent(opener ? opener->window()->windowHandle() : nullptr);
    }

    // The window that was active as it hid, or the one last asked for whose
    // activation has not come yet (the window system delivers it later).
    bool holdsKeys(QWidget *w) const
    {
        QWidget *active = QApplication::activeWindow();
        if (active == w || w == m_leaving)
            return true;
        return w == m_asked && (!active || !active->isVisible());
    }

    // A window the program showed over the one that has the keys, and hid
    // before it learnt of its activation (the print system's progress, on a
    // busy machine): the window manager may have made it active meanwhile,
    // and then chooses a window of its own once it finds it gone. It closes
    // as one that had the keys: where they are is where it hands them.
    bool goneUnseen(QWidget *w) const
    {
        if (!m_shownAt.contains(w) || m_activeAt.contains(w) || !QApplication::activeWindow())
            return false;
        QWidget *target = successor(w);
        return target && holder() == keysWindow(target);
    }

    // Where the keys go from `closed`: the newest window it opened that is
    // still open, else its owner, else its owner's owner, and so on.
    QWidget *successor(QWidget *closed) const
    {
        if (QWidget *opened = newestOpened(closed))
            return opened;
        QList<const QWidget *> seen{closed};
        for (QWidget *next = ownerOf(closed); next && !seen.contains(next) && seen.size() < 16;
             next = ownerOf(next)) {
            if (mayTakeKeys(next))
                return next;
            seen.append(next);
        }
        return nullptr;
    }

    void handBack(QWidget *closed)
    {
        m_asked = nullptr;
        QWidget *target = successor(closed);
        if (!target)
            return;
        // A modal window that is still open keeps the keys.
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != closed && modal != target)
            return;
        // The window manager may make another window active first (xfwm4
        // falls back to the window under the closed one before it takes the
        // request): the keys go where the close hands them all the same.
        m_handedTo = keysWindow(target);
        m_handedAt = m_serial;
        activate(target);
    }

    void activated(QWidget *w)
    {
        QPointer<QWidget> asked = m_asked;
        m_asked = nullptr;
        m_chosen = nullptr;
        if (takesKeys(w) && w->isVisible()) {
            // A window made active after a close, before the window the close
            // handed the keys to and unless it opened since, may be the window
            // manager's choice, not the clerk's.
            const bool afterClose = m_handedTo && m_handedTo != w && m_shownAt.value(w) <= m_handedAt;
            if (!afterClose)
                m_handedTo = nullptr;
            m_lastKeys = w;
            watch(w);
            m_activeAt.insert(w, ++m_serial);
            // A frame with nothing of its own to type into passes the keys
            // on, unless a modal window holds them.
            if (QApplication::activeModalWidget())
                return;
            if (afterClose) {
                // Until the keys are there, what is raised now belongs to
                // the close's window.
                m_chosen = w;
                m_chosenFor = m_handedTo;
                askAfterClose(w);
            }
            else if (QWidget *to = keysWindow(w); to != w)
                ask(to);
            return;
        }
        m_handedTo = nullptr;
        // A window that takes no keys (the title strip, a ruler, a preview
        // shown without activating) takes them from the clerk's click in it,
        // not from the window manager's choice of it after a close (some pick
        // the topmost window) nor from a platform that activates every window
        // it shows; and the window system may deliver the activation of a
        // window that has gone since. Once the events at hand are through
        // (the click that activated it comes with the activation), unless it
        // was clicked, the keys go where its owner has them, else where they
        // were.
        QMetaObject::invokeMethod(
            this,
            [this, window = QPointer<QWidget>(w), asked, presses = m_presses] {
                if (!window || QApplication::activeWindow() != window || QApplication::activeModalWidget()
                    || (m_presses != presses && m_pressedIn == window))
                    return;
                QWidget *to = nullptr;
                if (window->isVisible())
                    if (QWidget *owner = ownerOf(window))
                        to = keysWindow(owner);
                if (!mayTakeKeys(to))
                    to = mayTakeKeys(asked) ? asked.data() : m_lastKeys.data();
                if (mayTakeKeys(to) && to != window)
                    ask(to);
            },
            Qt::QueuedConnection);
    }

    // The window manager made `chosen` active after a close, before the
    // window the close handed the keys to. It may have chosen it before it
    // took the close's request, whose answer then comes with the events at
    // hand or is on its way (the window system's focus has left `chosen`
    // already); a switch the clerk made since comes after that answer. Once
    // the events at hand are through, if `chosen` still has the focus and
    // the close's window has not been active since, the close's request is
    // made once more; then what comes stands.
    void askAfterClose(QWidget *chosen)
    {
        QMetaObject::invokeMethod(
            this,
            [this, window = QPointer<QWidget>(chosen)] {
                if (!m_handedTo || !window || QApplication::activeWindow() != window
                    || QApplication::activeModalWidget() || desktop::focusMovedFrom(window->windowHandle()))
                    return;
                QWidget *to = keysWindow(std::exchange(m_handedTo, nullptr));
                if (mayTakeKeys(to) && to != window)
                    ask(to);
            },
            Qt::QueuedConnection);
    }

    QList<Frame> m_frames;
    QHash<const QWidget *, QPointer<QWidget>> m_opener; // windows shown without an owner
    QHash<const QWidget *, quint64> m_shownAt;          // the order of showing
    QHash<const QWidget *, quint64> m_activeAt;         // the order of activation
    QSet<const QWidget *> m_watched;
    quint64 m_serial = 0;
    QPointer<QWidget> m_asked;   // asked to be active, not yet told it is
    QPointer<QWidget> m_lastKeys; // the last window active that takes the keys
    quint64 m_presses = 0;                // mouse presses the window system sent
    QPointer<QWidget> m_pressedIn;        // the window of the last one
    QPointer<QWidget> m_leaving; // the window Qt took the activation from as it hid
    QPointer<QWidget> m_askOnExpose; // asked for before it was on the screen
    QPointer<QWidget> m_handedTo;    // where the last close handed the keys, until it or a newer window is active
    quint64 m_handedAt = 0;          // the order of that close
    QPointer<QWidget> m_chosen;      // made active after a close, before the close's window, while it stays so
    QPointer<QWidget> m_chosenFor;   // the window that close handed the keys to
};

WindowReturn *s_installed = nullptr;

} // namespace

void installWindowReturn()
{
    // Where the windows stand is the window system's too (WindowPlaces.h).
    installWindowPlaces();
    if (s_installed || !qApp)
        return;
    s_installed = new WindowReturn(qApp);
    qApp->installEventFilter(s_installed);
}

void holdWindow(QWidget *frame, QWidget *held)
{
    if (s_installed)
        s_installed->hold(frame, held);
}

QWidget *heldWindow(const QWidget *window)
{
    return s_installed && window ? s_installed->heldBy(window) : nullptr;
}

QWidget *keysWindow(QWidget *window)
{
    return s_installed && window ? s_installed->keysWindow(window) : window;
}

void activate(QWidget *window)
{
    QWidget *target = keysWindow(window);
    if (!target)
        return;
    target->raise();
    if (s_installed)
        s_installed->ask(target);
    else
        requestKeys(target);
}

QWidget *keysHolder() { return s_installed ? s_installed->holder() : QApplication::activeWindow(); }

} // namespace shell
