#include "shell/TypingLimit.h"

#include <QLineEdit>
#include <QValidator>

namespace shell {

namespace {

// True when `part` is `whole` with characters taken out (or `whole` itself).
bool isLeftOf(const QString &part, const QString &whole)
{
    qsizetype k = 0;
    for (const QChar c : whole) {
        if (k < part.size() && part.at(k) == c)
            ++k;
    }
    return k == part.size();
}

// The box's validator: it runs on every edit, the user's and the program's
// alike; the program names its texts beforehand.
class TypingLimit : public QValidator {
public:
    TypingLimit(int typed, QObject *parent) : QValidator(parent), m_typed(typed) {}

    void setProgramText(const QString &text) { m_programText = text; }

    State validate(QString &input, int &) const override
    {
        if (input.size() <= m_typed)
            return Acceptable;
        // Longer than typing allows: the program's text, or what is left of
        // it after the user deleted some of it.
        return input.size() <= m_programText.size() && isLeftOf(input, m_programText) ? Acceptable : Invalid;
    }

private:
    int m_typed;
    QString m_programText;
};

} // namespace

void limitTyping(QLineEdit *box, int typed)
{
    box->setValidator(new TypingLimit(typed, box));
}

void setProgramText(QLineEdit *box, const QString &text)
{
    if (auto *limit = const_cast<TypingLimit *>(dynamic_cast<const TypingLimit *>(box->validator())))
        limit->setProgramText(text);
    box->setText(text);
}

} // namespace shell
