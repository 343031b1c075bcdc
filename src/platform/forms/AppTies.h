#pragma once
// A window's ties to the application as a whole: its connections to the
// signals of application-wide objects (the application's focusChanged and
// the like) and the window as an event filter of the whole application.
//
// The application outlives every window, so Qt cuts such a tie only in
// ~QObject, when the window's own part and its controls are already gone;
// and taking the controls down still moves the focus and sends events. Held
// as a member of the window (declared last, so it goes first), the ties are
// cut as soon as the window's own destructor has run, before anything else
// of the window is taken down: no callback reaches a window that is being
// destroyed.
//
//   AppTies m_appTies{this};
//   m_appTies.connect(qApp, &QApplication::focusChanged, [this](...) { ... });
//   m_appTies.filterApplication();
#include <QCoreApplication>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <utility>

class AppTies {
public:
    explicit AppTies(QObject *window) : m_window(window) {}
    ~AppTies() { cut(); }
    AppTies(const AppTies &) = delete;
    AppTies &operator=(const AppTies &) = delete;

    // Connects an application-wide signal to a functor run in the window's
    // thread, the window being its context.
    template <class Sender, class Signal, class Functor>
    void connect(const Sender *sender, Signal signal, Functor &&functor)
    {
        m_connections.append(QObject::connect(sender, signal, m_window, std::forward<Functor>(functor)));
    }

    // The window sees every event of the application first.
    void filterApplication()
    {
        if (QCoreApplication *app = QCoreApplication::instance()) {
            app->installEventFilter(m_window);
            m_filtered = app;
        }
    }

    // Every tie goes (the destructor does this).
    void cut()
    {
        for (const QMetaObject::Connection &c : std::as_const(m_connections))
            QObject::disconnect(c);
        m_connections.clear();
        if (m_filtered)
            m_filtered->removeEventFilter(m_window);
        m_filtered = nullptr;
    }

private:
    QObject *m_window;
    QList<QMetaObject::Connection> m_connections;
    QPointer<QCoreApplication> m_filtered;
};
