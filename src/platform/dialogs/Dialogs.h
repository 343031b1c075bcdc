#pragma once
// Message boxes and input boxes. Every form goes through these functions; the
// window side installs the real boxes at start-up and tests install an
// answerer, so nothing in a test ever waits on a window.
#include <QString>
#include <functional>
#include <optional>

namespace dialogs {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Cancel, Yes, No, Retry };

struct Message {
    QString text;
    QString title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    QString detail; // shown only when the user asks for the details
};

struct Input {
    QString prompt;
    QString title;
    QString defaultText;
    bool password = false; // each typed character shows as a mask
};

using MessageHandler = std::function<Answer(const Message &)>;
// Returns no value when the box is cancelled.
using InputHandler = std::function<std::optional<QString>(const Input &)>;
using EndHandler = std::function<void(int exitCode)>;

// The title of a box without one of its own is the program's name.
QString defaultTitle();

Answer msgBox(const QString &text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              const QString &title = QString());
// A failure told in the program's words, with the words of whatever failed
// (the database engine, a file reader) kept for the box's details part.
Answer errorBox(const QString &text, const QString &detail, Icon icon = Icon::Exclamation,
                Buttons buttons = Buttons::Ok, const QString &title = QString());
// The text of errorBox for a database failure that has no words of its own.
inline const QString databaseErrorText = QStringLiteral("The database could not be read or written.");

std::optional<QString> inputBox(const QString &prompt, const QString &title = QString(),
                                const QString &defaultText = QString());
// An input box whose typed text is masked (an access code, a password).
std::optional<QString> passwordBox(const QString &prompt, const QString &title = QString());

// Ends the program at once (after the handler's clean-up).
void endProgram(int exitCode = 0);
// The exit status of a program that cannot go on (its database cannot be opened).
inline constexpr int fatalExitCode = 1;

// Installing returns the handler that was there before.
MessageHandler setMessageHandler(MessageHandler handler);
InputHandler setInputHandler(InputHandler handler);
EndHandler setEndHandler(EndHandler handler);

} // namespace dialogs
