#pragma once
// What a backup, a restore or one of their file steps reports when it fails.
#include <QString>
#include <stdexcept>

namespace maintenance {

class BackupError : public std::runtime_error {
public:
    explicit BackupError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace maintenance
