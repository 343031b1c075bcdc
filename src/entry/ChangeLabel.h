#pragma once
// A label that tells when its caption changes, as the totals line must be
// copied to the title strip on every change.
#include <QLabel>

class ChangeLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // Hides QLabel::setText: callers reach the label through this type.
    void setText(const QString &text)
    {
        if (text == QLabel::text())
            return;
        QLabel::setText(text);
        Q_EMIT changed(text);
    }

Q_SIGNALS:
    void changed(const QString &text);
};
