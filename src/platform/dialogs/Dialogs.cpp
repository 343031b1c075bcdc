#include "platform/dialogs/Dialogs.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace dialogs {

namespace {
MessageHandler &messageHandler()
{
    static MessageHandler h;
    return h;
}
InputHandler &inputHandler()
{
    static InputHandler h;
    return h;
}
EndHandler &endHandler()
{
    static EndHandler h;
    return h;
}
} // namespace

QString defaultTitle() { return QStringLiteral("Vellumo"); }

namespace {

Answer show(const Message &m)
{
    if (messageHandler())
        return messageHandler()(m);
    // No window side installed (a tool without windows): say it on stderr and
    // take the first button.
    std::fprintf(stderr, "%s\n", qPrintable(m.text));
    if (!m.detail.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(m.detail));
    switch (m.buttons) {
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::Yes;
    case Buttons::RetryCancel: return Answer::Retry;
    default: return Answer::Ok;
    }
}

} // namespace

Answer msgBox(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    return show(Message{text, title.isEmpty() ? defaultTitle() : title, buttons, icon, {}});
}

Answer errorBox(const QString &text, const QString &detail, Icon icon, Buttons buttons, const QString &title)
{
    return show(Message{text, title.isEmpty() ? defaultTitle() : title, buttons, icon, detail});
}

std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                const QString &defaultText)
{
    Input in{prompt, title.isEmpty() ? defaultTitle() : title, defaultText};
    if (inputHandler())
        return inputHandler()(in);
    return std::nullopt;
}

std::optional<QString> passwordBox(const QString &prompt, const QString &title)
{
    Input in{prompt, title.isEmpty() ? defaultTitle() : title, QString(), true};
    if (inputHandler())
        return inputHandler()(in);
    return std::nullopt;
}

void endProgram(int exitCode)
{
    if (endHandler()) {
        endHandler()(exitCode);
        return;
    }
    std::fflush(nullptr);
    std::exit(exitCode);
}

MessageHandler setMessageHandler(MessageHandler handler)
{
    return std::exchange(messageHandler(), std::move(handler));
}

InputHandler setInputHandler(InputHandler handler)
{
    return std::exchange(inputHandler(), std::move(handler));
}

EndHandler setEndHandler(EndHandler handler)
{
    return std::exchange(endHandler(), std::move(handler));
}

} // namespace dialogs
