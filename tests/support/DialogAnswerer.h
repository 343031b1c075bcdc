#pragma once
// Answers message and input boxes for a test: records every box shown and
// returns the scripted answers in order (Ok / Yes / no input when the script
// runs out). Also records program ends instead of ending the test.
#include "platform/dialogs/Dialogs.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <optional>

class DialogAnswerer {
public:
    DialogAnswerer();
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer &) = delete;
    DialogAnswerer &operator=(const DialogAnswerer &) = delete;

    void answer(dialogs::Answer a) { m_answers.push_back(a); }
    void input(std::optional<QString> text) { m_inputs.push_back(std::move(text)); }

    QList<dialogs::Message> messages;
    QList<dialogs::Input> inputs;
    QList<int> ends; // exit codes of program ends asked for

    QStringList texts() const;
    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }
    bool ended() const { return !ends.isEmpty(); }

private:
    std::deque<dialogs::Answer> m_answers;
    std::deque<std::optional<QString>> m_inputs;
    dialogs::MessageHandler m_oldMessage;
    dialogs::InputHandler m_oldInput;
    dialogs::EndHandler m_oldEnd;
};
