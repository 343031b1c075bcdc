#include "shell/WindowReturn.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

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

// How long after asking for an activation the window manager's own choice
// of another window is taken for its answer to the window that went.
constexpr qint64 answerMs = 1500;
// How long after a window's activation the click that brought it may come.
constexpr int clickMs = 60;

bool mayTakeKeys(const QWidget *w) { return w && w->isVisible() && !w->isMinimized() && takesKeys(w); }

class WindowReturn : public QObject {
public:
    using QObject::QObject;

    // Asks for the activation of `target`, and for a moment asks again when
    // the window manager activates another window of the program instead.
    void ask(QWidget *target)
    {
        m_asked = target;
        m_askedAt = m_serial;
        m_clock.start();
        target->activateWindow();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        const QEvent::Type type = e->type();
        // A click chooses the window: the request is the clerk's no longer.
        if (type == QEvent::MouseButtonPress && e->spontaneous())
            m_asked = nullptr;
        if ((type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate
             && type != QEvent::WindowDeactivate)
            || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (!w->isWindow())
            return false;
        if (type == QEvent::WindowActivate) {
            activated(w);
            return false;
        }
        if (type == QEvent::WindowDeactivate) {
            // Qt takes the activation from a window as it hides it, just
            // before the window goes from the screen.
            m_leaving = w->testAttribute(Qt::WA_WState_Hidden) ? w : nullptr;
            return false;
        }
        if (e->spontaneous() || !takesKeys(w))
            return false;
        if (type == QEvent::Show) {
            // A window shown while the activation of another is on its way
            // was opened from that one.
            QWidget *active = QApplication::activeWindow();
            if (!active && asking())
                active = m_asked;
            m_shown.insert(w, Shown{active != w ? active : nullptr, ++m_serial});
        } else {
            if (holdsKeys(w))
                handBack(w);
            m_leaving = nullptr;
            m_shown.remove(w);
        }
        return false;
    }

private:
    struct Shown {
        QPointer<QWidget> opener; // the window active when it was shown
        quint64 serial = 0;       // the order of showing
    };

    QWidget *openerOf(const QWidget *w) const
    {
        const auto it = m_shown.constFind(w);
        return it != m_shown.cend() ? it->opener.data() : nullptr;
    }
    static QWidget *ownerOf(const QWidget *w) { return w->parentWidget() ? w->parentWidget()->window() : nullptr; }

    // The window that was active as it hid, or the one last asked for whose
    // activation has not come yet (the window system delivers it later).
    bool holdsKeys(QWidget *w) const
    {
        QWidget *active = QApplication::activeWindow();
        if (active == w || w == m_leaving)
            return true;
        return w == m_asked && asking() && (!active || !active->isVisible());
    }

    // Where the keys go from `closed`: the last window it opened that is
    // still open, else its owner, its opener, then theirs.
    QWidget *returnTarget(QWidget *closed) const
    {
        QWidget *opened = nullptr;
        quint64 openedAt = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != closed && mayTakeKeys(w) && (ownerOf(w) == closed || openerOf(w) == closed)
                && m_shown.value(w).serial > openedAt) {
                opened = w;
                openedAt = m_shown.value(w).serial;
            }
        if (opened)
            return opened;
        QList<QWidget *> chain{closed};
        for (qsizetype i = 0; i < chain.size() && chain.size() < 16; ++i) {
            for (QWidget *next : {ownerOf(chain.at(i)), openerOf(chain.at(i))}) {
                if (!next || chain.contains(next))
                    continue;
                if (mayTakeKeys(next))
                    return next;
                chain.append(next);
            }
        }
        return nullptr;
    }

    void handBack(QWidget *closed)
    {
        m_asked = nullptr;
        QWidget *target = returnTarget(closed);
        if (!target)
            return;
        // A modal window that is still open keeps the keys.
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != target && modal != closed)
            return;
        ask(target);
    }

    bool asking() const { return m_asked && m_clock.elapsed() <= answerMs; }

    void activated(QWidget *w)
    {
        if (!w->isVisible()) {
            // The window system delivered the activation of a window that
            // has gone since: the keys stay with the window that had them.
            QWidget *back = asking() ? m_asked.data() : m_lastActive.data();
            if (mayTakeKeys(back))
                back->activateWindow();
            return;
        }
        if (takesKeys(w))
            m_lastActive = w;
        if (!m_asked || w == m_asked)
            return;
        // A window opened since has the keys, and long after the request
        // the window manager's choice is the clerk's.
        if (!asking() || m_shown.value(w).serial > m_askedAt) {
            m_asked = nullptr;
            return;
        }
        // The window manager chose another window of its own accord, before
        // or after the one asked for; unless the clerk's click follows (the
        // window manager activates the window clicked on before the click
        // arrives), the request stands.
        QTimer::singleShot(clickMs, this, [this, asked = m_asked] {
            if (asked && asked == m_asked && asking() && mayTakeKeys(asked)
                && QApplication::activeWindow() != asked)
                asked->activateWindow();
        });
    }

    QHash<const QWidget *, Shown> m_shown;
    quint64 m_serial = 0;
    QPointer<QWidget> m_asked;
    QPointer<QWidget> m_lastActive; // the last window shown that was active
    QPointer<QWidget> m_leaving;    // the window Qt took the activation from as it hid
    quint64 m_askedAt = 0;
    QElapsedTimer m_clock;
};

WindowReturn *s_installed = nullptr;

} // namespace

void installWindowReturn()
{
    if (s_installed || !qApp)
        return;
    s_installed = new WindowReturn(qApp);
    qApp->installEventFilter(s_installed);
}

void activate(QWidget *window)
{
    if (!window)
        return;
    if (s_installed)
        s_installed->ask(window);
    else
        window->activateWindow();
}

} // namespace shell
