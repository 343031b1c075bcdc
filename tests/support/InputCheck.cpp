#include "InputCheck.h"

#include "Patience.h"

#include "shell/WindowReturn.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

namespace inputcheck {

namespace {

int waitMs(int ms) { return ms == rowPatience ? testsupport::Patience().leftMs() : ms; }

} // namespace

QWidget *focused(int ms)
{
    ms = waitMs(ms);
    if (!QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, ms)) {
        complain(__FILE__, __LINE__,
                 QStringLiteral("no widget holds the keyboard focus (active window: %1)")
                     .arg(describe(QApplication::activeWindow())));
        return nullptr;
    }
    return QApplication::focusWidget();
}

bool waitForFocus(QWidget *w, int ms)
{
    ms = waitMs(ms);
    if (!w) {
        complain(__FILE__, __LINE__, QStringLiteral("no widget to give the focus to"));
        return false;
    }
    const auto holds = [w] {
        QWidget *f = QApplication::focusWidget();
        if (!f)
            return false;
        // The widget, one inside it, or the one it passes its focus to (the
        // edit field of a combo box passes it to the box).
        for (QWidget *at = w; at; at = at->focusProxy())
            if (f == at || at->isAncestorOf(f))
                return true;
        return false;
    };
    if (QTest::qWaitFor(holds, ms))
        return true;
    complain(__FILE__, __LINE__,
             QStringLiteral("%1 never took the focus; %2 holds it (active window: %3)")
                 .arg(describe(w), describe(QApplication::focusWidget()),
                      describe(QApplication::activeWindow())));
    return false;
}

bool waitForActive(QWidget *window, int ms)
{
    ms = waitMs(ms);
    if (!window) {
        complain(__FILE__, __LINE__, QStringLiteral("no window to activate"));
        return false;
    }
    QWidget *top = window->window();
    if (!top->isVisible()) {
        complain(__FILE__, __LINE__, QStringLiteral("%1 is not shown").arg(describe(top)));
        return false;
    }
    // A frame with nothing to type into (the tool-bar window) passes the
    // activation on to the window it holds.
    QWidget *const want = shell::heldWindow(top) ? shell::heldWindow(top) : top;
    QElapsedTimer clock;
    clock.start();
    while (QApplication::activeWindow() != want) {
        if (clock.elapsed() > ms) {
            complain(__FILE__, __LINE__,
                     QStringLiteral("%1 never became active; %2 is")
                         .arg(describe(want), describe(QApplication::activeWindow())));
            return false;
        }
        // Another window (a message box that closed, a window shown after
        // this one) may take the activation back: ask again.
        top->activateWindow();
        QTest::qWait(20);
    }
    return true;
}

bool activateForClick(QWidget *w, int ms)
{
    if (!w)
        return waitForActive(w, ms);
    QWidget *top = w->window();
    if (top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip
        || top->testAttribute(Qt::WA_ShowWithoutActivating) || QApplication::activeWindow() == top
        || (shell::heldWindow(top) && QApplication::activeWindow() == shell::heldWindow(top)))
        return true;
    if (QApplication::activePopupWidget()) // a click outside a pop-up closes it first
        return true;
    return waitForActive(top, ms);
}

QString describe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("no widget");
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), w->objectName());
}

void complain(const char *file, int line, const QString &what)
{
    qWarning("%s:%d: %s", file, line, qPrintable(what));
}

} // namespace inputcheck
