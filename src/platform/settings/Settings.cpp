/*
 * Keeps text values in INI files, one per application, and falls back on a built-in table of
 * defaults. Store paths are built from encoded lower-case names and table lookups from lower-case
 * names, so both ignore case. Saving creates the file private, lets QSettings write it, then
 * checks its permissions again. The script-host functions follow the same path with two files and
 * a table of their own. Files are opened anew on each call; the folder override is the one setting
 * held here between calls.
 */
#include "platform/settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace settings {

namespace {

// One row per key: application, section, key, default. "*" stands for a
// section or key that varies (an account key, a company key, a title).
struct KeyDefault {
    // The app, section and key of a row must be in lower case: find() lowers the caller's names
    // but takes the row's text as it stands, so a capital here would keep the row from matching.
    // The app has no wildcard.
    const char *app;
    const char *section;
    const char *key;
    // Read as UTF-8, so text outside ASCII is written as its UTF-8 bytes.
    const char *value;
};

// clang-format off
const std::vector<KeyDefault> &keyTable()
{
    static const std::vector<KeyDefault> table = {
        {"vellumo", "lng", "index", "1"},
        {"vellumo", "lng", "langname", "English"},
        {"vellumo", "login", "user", "admin"},
        {"vellumo", "login", "rem", "1"},
        {"vellumo", "settings", "loginbank", "Default Company"},
        {"vellumo", "settings", "theme", "Olive"},
        {"vellumo", "settings", "dformat", "dd-MM-yyyy"},
        {"vellumo", "settings", "days", "1"},
        {"vellumo", "settings", "nodays", "3"},
        {"vellumo", "settings", "printer", ""},
        {"vellumo", "settings", "printer1", ""},
        {"vellumo", "settings", "orintation", "Portrait"},
        {"vellumo", "settings", "blocksymbol", "#"},
        {"vellumo", "settings", "bar", "Vertical"},
        {"vellumo", "settings", "caps", "0"},
        {"vellumo", "settings", "balance", "0"},
        {"vellumo", "settings", "ref", "0"},
        {"vellumo", "settings", "google", "1"},
        {"vellumo", "settings", "apy", "A"},
        {"vellumo", "settings", "bankname", ""},
        {"vellumo", "settings", "logo", "None"},
        {"vellumo", "*", "logo", "None"},          // per company key
        {"vellumo", "secshow", "key", "1"},
        {"vellumo", "line2", "*", "0"},            // per account key
        {"vellumo", "height", "*", "15"},          // per account key
        {"vellumo", "print", "*", "1"},            // per account title
        {"vellumo", "lang", "russ", "\xd1\x80\xd1\x83\xd0\xb1"}, // "руб"
        {"vellumo", "sec", "ask", "0"},
        {"vellumo", "mdi", "hide", "0"},
        {"vellumo", "tab", "no", "0"},
        // title strip, kept under the program file's own name
        {"vellumo", "sec", "arab", "0"},
        {"vellumo", "sec", "arab1", "0"},
        {"vellumo", "sec", "civil", ""},
        {"vellumo", "lang", "amtlang", "English"},
        // key of the main database file; never logged or shown
        {"vellumo", "database", "password", "brisk804"},
        // access code of the data upgrade's hidden way into the design library
        {"vellumo", "upgrade", "code", "plovreti"},
    };
    return table;
}

// The script-host group.
const std::vector<KeyDefault> &hostTable()
{
    // Only ReadRegistryValue() looks here; defaultFor(), isKnown() and read() do not know these
    // keys.
    static const std::vector<KeyDefault> table = {
        {"vellumo", "show", "img", "0"},
        {"vellumo", "excel", "name", ""},
        {"vellumo", "excel", "sheet", ""},
    };
    return table;
}
// clang-format on

QString &folderOverride()
{
    // Empty means that no override is set and storeFolder() uses the user's config folder.
    static QString folder;
    return folder;
}

QString norm(const QString &name) { return name.toLower(); }

// Names are lower-cased, then every character that QSettings treats
// specially (group separators, '=', blanks at the ends) is escaped.
QString encode(const QString &name)
{
    // A slash in a name would otherwise open a new group: "Bank (A/B)" becomes "bank%20(a%2Fb)".
    // Changing the kept characters or the lower-casing would put values already stored out of
    // reach.
    return QString::fromLatin1(QUrl::toPercentEncoding(norm(name), "()-_.~"));
}

// An exact row wins wherever it stands in the table; failing that, the first row with one wildcard
// is taken. Section "height" with key "1001" finds the "height" row and gives "15", but with key
// "logo" the earlier row for any section's logo gives "None". A row with wildcards in both places
// would not match as a wildcard. Null means the key is unknown.
const KeyDefault *find(const std::vector<KeyDefault> &table, const QString &app,
                       const QString &section, const QString &key)
{
    const QString a = norm(app), s = norm(section), k = norm(key);
    const KeyDefault *wild = nullptr;
    for (const auto &row : table) {
        if (a != QLatin1String(row.app))
            continue;
        const bool secExact = s == QString::fromUtf8(row.section);
        const bool keyExact = k == QString::fromUtf8(row.key);
        if (secExact && keyExact)
            return &row;
        const bool secWild = qstrcmp(row.section, "*") == 0;
        const bool keyWild = qstrcmp(row.key, "*") == 0;
        if (!wild && ((secExact && keyWild) || (secWild && keyExact)))
            wild = &row;
    }
    return wild;
}

QString hostFile(bool localMachine)
{
    // Both files lie in the store folder; the machine one is not a system-wide place.
    return localMachine ? QStringLiteral("scripthost-machine.ini")
                        : QStringLiteral("scripthost-user.ini");
}

QString hostPath(const QString &app, const QString &section, const QString &key)
{
    // The prefix is already in the form encode() gives, and the only real slash stands before the
    // key. "Vellumo", "excel", "name" gives "software%2Fmy%20company%2Fvellumo%2Fexcel/name", so
    // everything before the key is a single group.
    return QStringLiteral("software%2Fmy%20company%2F") + encode(app) + QLatin1Char('%')
        + QStringLiteral("2F") + encode(section) + QLatin1Char('/') + encode(key);
}

// A store file is readable by its owner only. It is made so before the
// first value goes in, and kept so on every write (the store replaces the
// file with a new one when it writes).
constexpr QFile::Permissions privateMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

void makePrivateFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // O_EXCL makes this fail when the file exists, which leaves its contents alone; a negative
    // descriptor is the usual case after the first write. Mode 0600 applies from the moment of
    // creation, so there is no time when others could open the file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}

void keepPrivate(const QString &path)
{
    // On Unix permissions() reports the current user's rights beside the owner's, which is why
    // privateMode names both. With the owner's bits alone the comparison would differ every time.
    if (QFile::exists(path) && QFile::permissions(path) != privateMode)
        QFile::setPermissions(path, privateMode);
}

// Writes one value into the store file at `path`.
void write(const QString &path, const QString &name, const QString &value)
{
    makePrivateFile(path);
    {
        // The inner block destroys the store before keepPrivate() runs, so a write from its
        // destructor cannot replace the file after the mode was checked.
        QSettings store(path, QSettings::IniFormat);
        store.setValue(name, value);
        store.sync();
    }
    keepPrivate(path);
}

} // namespace

QString appName() { return QStringLiteral("Vellumo"); }

QString storeFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Vellumo"));
}

// Takes effect from the next call, since paths are built each time; files in the old folder are
// not moved. An empty folder brings the default back.
void setStoreFolder(const QString &folder) { folderOverride() = folder; }

QString storeFile(const QString &app)
{
    return QDir(storeFolder()).filePath(encode(app) + QStringLiteral(".ini"));
}

QString defaultFor(const QString &app, const QString &section, const QString &key)
{
    const KeyDefault *row = find(keyTable(), app, section, key);
    return row ? QString::fromUtf8(row->value) : QString();
}

bool isKnown(const QString &app, const QString &section, const QString &key)
{
    return find(keyTable(), app, section, key) != nullptr;
}

QString read(const QString &app, const QString &section, const QString &key,
             const std::optional<QString> &fallback)
{
    QSettings store(storeFile(app), QSettings::IniFormat);
    const QVariant v = store.value(encode(section) + QLatin1Char('/') + encode(key));
    // A stored value wins even when it is empty text. Next comes the table, and `fallback` counts
    // only for a key the table lacks.
    if (v.isValid())
        return v.toString();
    if (const KeyDefault *row = find(keyTable(), app, section, key))
        return QString::fromUtf8(row->value);
    return fallback.value_or(QString());
}

int readInt(const QString &app, const QString &section, const QString &key, bool *ok)
{
    bool good = false;
    // The table's default passes through here too: "nodays" with nothing stored gives 3. A stored
    // "0" and text that is no number both return 0, and only `ok` tells them apart.
    const int n = read(app, section, key).trimmed().toInt(&good);
    if (ok)
        *ok = good;
    return good ? n : 0;
}

void save(const QString &app, const QString &section, const QString &key, const QString &value)
{
    write(storeFile(app), encode(section) + QLatin1Char('/') + encode(key), value);
}

void remove(const QString &app, const QString &section, const QString &key)
{
    const QString path = storeFile(app);
    // Without a file there is nothing to take out, and going on could create one outside
    // makePrivateFile().
    if (!QFile::exists(path))
        return;
    {
        QSettings store(path, QSettings::IniFormat);
        store.remove(encode(section) + QLatin1Char('/') + encode(key));
        store.sync();
    }
    keepPrivate(path);
}

void removeSection(const QString &app, const QString &section)
{
    const QString path = storeFile(app);
    if (!QFile::exists(path))
        return;
    {
        QSettings store(path, QSettings::IniFormat);
        // Without a slash and key the name stands for the group, and QSettings removes everything
        // below it.
        store.remove(encode(section));
        store.sync();
    }
    keepPrivate(path);
}

QString ReadRegistryValue(const QString &app, const QString &section, const QString &key,
                          const QVariant &defaultValue, bool localMachine)
{
    QSettings store(QDir(storeFolder()).filePath(hostFile(localMachine)), QSettings::IniFormat);
    const QVariant v = store.value(hostPath(app, section, key));
    if (v.isValid())
        return v.toString();
    // Only an invalid QVariant asks the table. A valid default, even empty text, is returned as
    // given.
    if (!defaultValue.isValid())
        if (const KeyDefault *row = find(hostTable(), app, section, key))
            return QString::fromUtf8(row->value);
    return defaultValue.toString();
}

void SaveRegValue(const QString &app, const QString &section, const QString &key,
                  const QVariant &value, bool localMachine)
{
    // The value is stored as text, so its original type is not kept.
    write(QDir(storeFolder()).filePath(hostFile(localMachine)), hostPath(app, section, key), value.toString());
}

} // namespace settings
