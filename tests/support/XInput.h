#pragma once
// Input as the clerk's keyboard and mouse give it on an X server: through
// the server (XTest, by xdotool), so that the window manager sees it first
// (its own keys, a click that activates a window) and the program gets it
// as it comes from a desk. The server delivers it later: a test waits for
// what it does (KeyLanding, QTRY_).
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;
class QWindow;

namespace xinput {

// Presses these keys one after the other, as xdotool names them ("Return",
// "z", "ctrl+m", "alt+F4"); `at` must hold the keys first (the focus
// widget, or the pop-up menu that is open), else nothing is sent and the
// helper says so. False when nothing was sent.
[[nodiscard]] bool keys(const QWidget *at, const QStringList &keys);
// Clicks the left button at `local` of `w` (its middle when none is given),
// at the place the X server shows it.
[[nodiscard]] bool click(const QWidget *w, std::optional<QPoint> local = std::nullopt);
// Asks the window manager to activate `window`, as a task bar or Alt+Tab
// does (not a click in it).
[[nodiscard]] bool activate(const QWidget *window);
// Waits, taking none of the program's events, until the X server has its
// input focus on `window` (the window manager has made it active), within
// the row's patience; false, saying so, when it did not come.
[[nodiscard]] bool waitForServerFocus(const QWidget *window);
// Sends the program's requests to the X server now, as Qt does once its
// event loop turns again (the program may be busy long before that).
void sendRequests();
// Asks the window manager to move `window`'s frame, as a drag of its title bar.
[[nodiscard]] bool move(const QWidget *window, QPoint to);
// Where `local` of `w` stands on the screen as the X server has it; nothing
// while its window is not shown.
std::optional<QPoint> onScreen(const QWidget *w, QPoint local);
// The program's windows from bottom to top as the window manager stacks them.
QList<QWidget *> stacking();

} // namespace xinput

// Where the keys the window system delivers land: the widget that takes each
// key press (the focus widget, or the pop-up menu open).
class KeyLanding : public QObject {
public:
    KeyLanding();
    // The widgets that took the presses of `text`, in order.
    QList<QPointer<QWidget>> landed(const QString &text) const;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QList<std::pair<QString, QPointer<QWidget>>> m_presses;
};

// What the clerk does, step by step, each once the screen shows what it
// needs: run from a timer, so that the steps go on inside the loops of the
// menus and message boxes the steps themselves open.
class Clerk : public QObject {
public:
    enum class Did { Done, Again, Failed };
    Clerk();
    // A step: `act` runs once `ready` holds (Again: it runs at the next turn).
    void then(const QString &what, std::function<bool()> ready, std::function<Did()> act);
    void then(const QString &what, std::function<bool()> ready, std::function<bool()> act);
    bool finished() const { return m_at >= m_steps.size() || !m_failure.isEmpty(); }
    // "" when every step was taken; else what failed or is still waited for.
    QString failure() const;

private:
    struct Step {
        QString what;
        std::function<bool()> ready;
        std::function<Did()> act;
    };
    void turn();
    QList<Step> m_steps;
    qsizetype m_at = 0;
    QString m_failure;
    bool m_busy = false;
};
