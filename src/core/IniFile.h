#pragma once
// Ordered reader for INI-format text files (the language files and other
// small files in that format). Sections and keys keep their file order;
// section and key names compare without regard to case, the way the old
// profile reader compared them.
//
// The rules of the reader:
// - a line holding "[name]" starts section "name" (blanks around the name are dropped);
// - a line "key=value" adds a key; blanks around key and value are dropped, and
//   one pair of matching double or single quotes around the whole value is
//   removed, so " Login Here." can be written as Caption=" Login Here.";
// - blank lines, lines starting with ';', lines without '=' or with an empty
//   key name, keys before the first section, and bad lines whose key,
//   value or section name is longer than maxTextLength characters (with the
//   keys of such a section) are ignored;
// - a key repeated in a section keeps its first value; a section that appears
//   twice adds its new keys after the keys already read;
// - the text is UTF-8 (a byte-order mark is skipped; UTF-16 with its mark is
//   read too); a file that is not valid UTF-8 is read as Windows-1252.
// No value and no key list is cut: every key of a section is read in full.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class IniFile {
public:
    struct Entry {
        QString key;
        QString value;
    };

    IniFile() = default;

    // Reads the file; a missing, unreadable or oversized file gives an empty IniFile.
    static IniFile load(const QString &fileName);
    // Parses the bytes of a file.
    static IniFile parse(const QByteArray &data);

    // Files larger than this are not read (guards memory against a stray file).
    static constexpr qint64 maxFileSize = 8 * 1024 * 1024;
    // A key or value longer than this makes its line a bad one: no caption
    // or message is that long, and a huge one would only slow the windows.
    static constexpr qsizetype maxTextLength = 4096;

    bool hasSection(const QString &section) const;
    QStringList sections() const;
    // Key names of the section in file order (each once); empty for a missing section.
    QStringList keys(const QString &section) const;
    // Key names with their values, in file order.
    QList<Entry> entries(const QString &section) const;
    bool contains(const QString &section, const QString &key) const;
    // The value of the key, or def when the section or the key is missing.
    QString value(const QString &section, const QString &key, const QString &def = QString()) const;

private:
    struct Section {
        QString name;
        QList<Entry> entries;
        QHash<QString, qsizetype> index; // folded key name -> position in entries
    };
    const Section *find(const QString &section) const;

    QList<Section> m_sections;
    QHash<QString, qsizetype> m_sectionIndex; // folded section name -> position
};

// The value of key in section of the file fileName, or def when the file, the
// section or the key is missing. When key is a null QString (not an empty
// one) the result is the section's key names in file order, each followed by
// one character of code 0 (def when the section is missing).
QString ReadIniValue(const QString &fileName, const QString &section, const QString &key,
                     const QString &def);
