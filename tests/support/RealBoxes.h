#pragma once
// Message boxes as the program shows them: a real modal box over the active
// window, which the clerk closes with a key once it is active (Enter takes
// its default button, Esc its escape button). For tests of where the keys
// go when a box closes; the texts shown are recorded. Installed for the
// object's life, with the handler before it back at its end.
#include "platform/dialogs/Dialogs.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <Qt>
#include <deque>

class RealBoxes {
public:
    RealBoxes();
    ~RealBoxes();
    RealBoxes(const RealBoxes &) = delete;
    RealBoxes &operator=(const RealBoxes &) = delete;

    // The keys that close the next boxes, in order (Enter when none is left).
    void closeWith(Qt::Key key) { m_keys.push_back(key); }

    QStringList texts;
    // The window each box was raised over (its parent).
    QList<QPointer<QWidget>> owners;
    // A box that never became active or never took its key.
    QStringList failures;

private:
    std::deque<Qt::Key> m_keys;
    dialogs::MessageHandler m_old;
};
