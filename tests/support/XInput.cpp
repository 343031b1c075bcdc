/*
 * Drives a real X desktop from inside the test program. Input is sent by xdotool and the stacking
 * order is read by xprop, both run as child processes, while the server's focus is read over a
 * separate xcb connection; a tool that fails is reported through inputcheck and ends in false or
 * an empty result. What xdotool sends comes back as window system events once the event loop
 * turns, and KeyLanding notes which widget the key presses among them are headed for. Clerk holds
 * a queue of steps that a timer takes in order.
 */
#include "XInput.h"

#include "InputCheck.h"
#include "Patience.h"
#include "platform/desktop/WindowHints.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <xcb/xcb.h>

namespace xinput {

namespace {

// Runs a tool of the X desktop on the test's display, within the row's patience.
std::optional<QString> run(const QString &tool, const QStringList &args)
{
    const testsupport::Patience patience;
    QProcess p;
    p.start(tool, args);
    // Blocks without turning the application's event loop, so the input a tool causes is handled
    // only after this returns. A tool that cannot be started also ends here, since
    // waitForFinished() is then false.
    if (!p.waitForFinished(patience.leftMs()) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        inputcheck::complain(__FILE__, __LINE__,
                             QStringLiteral("%1 %2 failed: %3").arg(tool, args.join(' '),
                                                                    QString::fromLocal8Bit(p.readAllStandardError())));
        return std::nullopt;
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool xdotool(const QStringList &args) { return run(QStringLiteral("xdotool"), args).has_value(); }

QString idOf(const QWidget *w) { return QString::number(w->window()->winId()); }

// An open pop-up takes the keys while focusWidget() still names the widget behind it, so the
// pop-up is asked first.
QWidget *keysHolder()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::focusWidget();
}

} // namespace

bool keys(const QWidget *at, const QStringList &keys)
{
    QWidget *holder = keysHolder();
    // `at` may be a container: a dialog passes when a line edit inside it has the focus.
    // isAncestorOf() is false for the widget itself, hence the separate comparison.
    if (!at || !holder || (holder != at && !at->isAncestorOf(holder))) {
        inputcheck::complain(__FILE__, __LINE__,
                             QStringLiteral("%1 should take the keys %2; %3 holds them (active window: %4)")
                                 .arg(inputcheck::describe(at), keys.join(' '), inputcheck::describe(holder),
                                      inputcheck::describe(QApplication::activeWindow())));
        return false;
    }
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + keys);
}

bool click(const QWidget *w, std::optional<QPoint> local)
{
    const std::optional<QPoint> at = onScreen(w, local.value_or(w->rect().center()));
    if (!at) {
        inputcheck::complain(__FILE__, __LINE__, inputcheck::describe(w) + QStringLiteral(" is not on the screen"));
        return false;
    }
    // Move and click go in one xdotool call, and --sync holds the click back until the pointer has
    // moved; otherwise it could land at the old place.
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at->x()),
                    QString::number(at->y()), QStringLiteral("click"), QStringLiteral("1")});
}

bool activate(const QWidget *window) { return xdotool({QStringLiteral("windowactivate"), idOf(window)}); }

// Polls the server every 5 ms and sleeps in between instead of running the event loop. The focus
// is compared before the deadline is checked, so even an expired deadline allows one query. A
// broken connection ends the loop and is reported like a timeout, with the last focus window read.
bool waitForServerFocus(const QWidget *window)
{
    const testsupport::Patience patience;
    const QDeadlineTimer until(patience.tryMs());
    // A connection of the test's own: Qt's would hand the program the
    // events it reads on the way.
    static xcb_connection_t *own = xcb_connect(nullptr, nullptr);
    const auto id = xcb_window_t(window->window()->winId());
    xcb_window_t focus = XCB_WINDOW_NONE;
    while (!xcb_connection_has_error(own)) {
        if (xcb_get_input_focus_reply_t *r = xcb_get_input_focus_reply(own, xcb_get_input_focus(own), nullptr)) {
            focus = r->focus;
            // xcb replies are allocated with malloc and belong to the caller.
            std::free(r);
        }
        if (focus == id)
            return true;
        if (until.hasExpired())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    inputcheck::complain(__FILE__, __LINE__,
                         QStringLiteral("the X server's focus did not come to %1 (it is on window %2)")
                             .arg(inputcheck::describe(window))
                             .arg(focus));
    return false;
}

void sendRequests()
{
    // The interface is null on platforms other than X11, such as offscreen, and nothing is sent
    // there. The flush only writes the requests out; it does not wait for the server to act on
    // them.
    if (const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
        xcb_flush(x11->connection());
}

bool move(const QWidget *window, QPoint to)
{
    return xdotool({QStringLiteral("windowmove"), idOf(window), QString::number(to.x()), QString::number(to.y())});
}

std::optional<QPoint> onScreen(const QWidget *w, QPoint local)
{
    if (!w)
        return std::nullopt;
    const QWidget *top = w->window();
    const std::optional<QPoint> inside = desktop::serverPosition(top->windowHandle());
    if (!inside)
        return std::nullopt;
    // The server gives only the top-level window's place; the offset inside it comes from Qt. A
    // window at (100, 50) with `local` mapped to (20, 10) gives (120, 60).
    return *inside + w->mapTo(top, local);
}

// An empty list also stands for a failed xprop run. Windows of other programs match no widget and
// are left out.
QList<QWidget *> stacking()
{
    QList<QWidget *> order;
    const std::optional<QString> out =
        run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-notype"),
                                      QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    if (!out)
        return order;
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto m = id.globalMatch(*out); m.hasNext();) {
        const WId window = m.next().captured().toULongLong(nullptr, 16);
        // internalWinId() is compared because winId() would create a native window for a widget
        // that has none.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->internalWinId() == window)
                order << w;
    }
    return order;
}

} // namespace xinput

KeyLanding::KeyLanding() : QObject(qApp) { qApp->installEventFilter(this); }

// A widget deleted since its key press stays in the list as a null pointer, so the count of
// presses remains right.
QList<QPointer<QWidget>> KeyLanding::landed(const QString &text) const
{
    QList<QPointer<QWidget>> at;
    for (const auto &[t, w] : m_presses)
        if (t == text)
            at << w;
    return at;
}

// Counting only spontaneous presses that reach a QWindow gives one entry per key, not another for
// each widget it is passed to. The receiver is noted before delivery, because the key itself may
// close the pop-up or move the focus. Returning false lets the key go on.
bool KeyLanding::eventFilter(QObject *watched, QEvent *e)
{
    // The window system hands each key to a window first, which passes it on.
    if (e->type() == QEvent::KeyPress && e->spontaneous() && watched->isWindowType()
        && !static_cast<QKeyEvent *>(e)->isAutoRepeat()) {
        QWidget *to = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                        : QApplication::focusWidget();
        m_presses.append({static_cast<QKeyEvent *>(e)->text(), to});
    }
    return false;
}

// The timer runs from the start; with no steps queued its turns do nothing, so steps can be added
// at any time.
Clerk::Clerk() : QObject(qApp)
{
    auto *timer = new QTimer(this);
    timer->setInterval(20);
    connect(timer, &QTimer::timeout, this, &Clerk::turn);
    timer->start();
}

void Clerk::then(const QString &what, std::function<bool()> ready, std::function<Did()> act)
{
    m_steps.append(Step{what, std::move(ready), std::move(act)});
}

void Clerk::then(const QString &what, std::function<bool()> ready, std::function<bool()> act)
{
    // The explicit std::function<Did()> picks the other overload; a bare lambda would not name the
    // result type it needs.
    then(what, std::move(ready), std::function<Did()>([act = std::move(act)] { return act() ? Did::Done : Did::Failed; }));
}

QString Clerk::failure() const
{
    // A failed step leaves m_at on itself, so without this check first it would be reported as
    // still waited for.
    if (!m_failure.isEmpty())
        return m_failure;
    if (m_at < m_steps.size())
        return QStringLiteral("still waiting to: ") + m_steps[m_at].what;
    return {};
}

void Clerk::turn()
{
    // A step may open a loop of its own (a menu, a message box), inside which
    // the timer comes again.
    if (m_busy || finished() || !m_steps[m_at].ready())
        return;
    m_busy = true;
    const Step &step = m_steps[m_at];
    switch (step.act()) {
    case Did::Done:
        ++m_at;
        break;
    case Did::Again:
        break;
    case Did::Failed:
        m_failure = QStringLiteral("could not: ") + step.what;
        break;
    }
    m_busy = false;
}
