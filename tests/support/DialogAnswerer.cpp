/*
 * Puts its own handlers in place of the program's message, input and end handlers while it lives,
 * so that no box waits for a user. Each handler records the call first and then answers from the
 * front of its queue, or with a default once the queue is empty.
 */
#include "DialogAnswerer.h"

DialogAnswerer::DialogAnswerer()
{
    m_oldMessage = dialogs::setMessageHandler([this](const dialogs::Message &m) {
        messages << m;
        if (!m_answers.empty()) {
            const auto a = m_answers.front();
            m_answers.pop_front();
            return a;
        }
        switch (m.buttons) {
        case dialogs::Buttons::YesNo:
        case dialogs::Buttons::YesNoCancel: return dialogs::Answer::Yes;
        case dialogs::Buttons::RetryCancel: return dialogs::Answer::Retry;
        default: return dialogs::Answer::Ok;
        }
    });
    m_oldInput = dialogs::setInputHandler([this](const dialogs::Input &in) -> std::optional<QString> {
        inputs << in;
        if (!m_inputs.empty()) {
            std::optional<QString> a = std::move(m_inputs.front());
            m_inputs.pop_front();
            return a;
        }
        return std::nullopt;
    });
    m_oldEnd = dialogs::setEndHandler([this](int code) { ends << code; });
}

DialogAnswerer::~DialogAnswerer()
{
    // The installed handlers hold `this`, so they must go before the object does; nested answerers
    // have to end in reverse order for the right ones to return.
    dialogs::setMessageHandler(std::move(m_oldMessage));
    dialogs::setInputHandler(std::move(m_oldInput));
    dialogs::setEndHandler(std::move(m_oldEnd));
}

QStringList DialogAnswerer::texts() const
{
    QStringList out;
    for (const auto &m : messages)
        out << m.text;
    return out;
}
