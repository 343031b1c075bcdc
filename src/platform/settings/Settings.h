#pragma once
// The per-user settings store: text values addressed by application, section
// and key. Names compare without regard to case. Every key has its one
// default in the table in Settings.cpp; readers do not bring their own.
#include <QString>
#include <QVariant>
#include <optional>

namespace settings {

// The program's own application name.
QString appName();

// Reads a value. A known key without a stored value gives its default from
// the table; an unknown key gives `fallback` (used for the grid widths, whose
// default is the column's current width), else empty text.
QString read(const QString &app, const QString &section, const QString &key,
             const std::optional<QString> &fallback = std::nullopt);
inline QString read(const QString &section, const QString &key)
{
    return read(appName(), section, key);
}
// The value as a whole number; a value that is not one gives `ok` false and 0.
int readInt(const QString &app, const QString &section, const QString &key, bool *ok = nullptr);
inline int readInt(const QString &section, const QString &key, bool *ok = nullptr)
{
    return readInt(appName(), section, key, ok);
}

void save(const QString &app, const QString &section, const QString &key, const QString &value);
inline void save(const QString &section, const QString &key, const QString &value)
{
    save(appName(), section, key, value);
}

// Takes a stored value out of the store: reading it gives its default again.
void remove(const QString &app, const QString &section, const QString &key);
inline void remove(const QString &section, const QString &key)
{
    remove(appName(), section, key);
}

// Takes a whole section out of the store: every key of it reads its default.
void removeSection(const QString &app, const QString &section);

// The default the table gives for a key (empty text when the key is unknown).
QString defaultFor(const QString &app, const QString &section, const QString &key);
bool isKnown(const QString &app, const QString &section, const QString &key);

// The script-host group: a namespace of its own, under "Software/My Company/".
// An invalid default takes the group's own default for the key.
QString ReadRegistryValue(const QString &app, const QString &section, const QString &key,
                          const QVariant &defaultValue, bool localMachine = false);
void SaveRegValue(const QString &app, const QString &section, const QString &key,
                  const QVariant &value, bool localMachine = false);

// Folder that holds the store's files (the user's config folder by default).
QString storeFolder();
void setStoreFolder(const QString &folder); // tests and portable use
// The file that holds one application's values.
QString storeFile(const QString &app);

} // namespace settings
