/*
 * Turns the bytes of an INI file into sections and entries kept in file order, then answers
 * look-ups on them. Data runs one way: the bytes are decoded to text, the text is cut into lines,
 * and each accepted name goes to the end of a list, with its position stored in a hash under the
 * case-folded name. Look-ups fold the asked name the same way and reach the list through the hash.
 * No look-up changes the lists, so the stored positions stay valid.
 */
#include "core/IniFile.h"

#include <QFile>
#include <QStringDecoder>

namespace {

QString fold(const QString &name)
{
    return name.toCaseFolded();
}

// A byte-order mark settles the encoding, so the marks are tested first; without one, strict UTF-8
// is tried before the single-byte code pages, which cannot tell a wrong guess.
QString decodeText(const QByteArray &data)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(data.constData() + 3, data.size() - 3);
    if (data.startsWith("\xFF\xFE")) {
        QStringDecoder dec(QStringConverter::Utf16LE);
        return dec(data.mid(2));
    }
    if (data.startsWith("\xFE\xFF")) {
        QStringDecoder dec(QStringConverter::Utf16BE);
        return dec(data.mid(2));
    }
    // Stateless makes a multi-byte sequence cut off at the end of the data count as an error.
    // Otherwise the decoder would hold it back for more input and the fallback below would not
    // run.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(data);
    if (!utf8.hasError())
        return text;
    // Files written by older tools are in the Western Windows code page.
    QStringDecoder cp1252("windows-1252");
    if (cp1252.isValid())
        return cp1252(data);
    // Reached when Qt has no converter of that name; Latin-1 differs from it only in bytes 0x80 to
    // 0x9F.
    return QString::fromLatin1(data);
}

QString unquote(const QString &value)
{
    // The length test keeps a lone quote from serving as both its own ends.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

IniFile IniFile::load(const QString &fileName)
{
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        return IniFile();
    if (file.size() > maxFileSize)
        return IniFile();
    // The read is capped too, in case the file has grown since its size was checked.
    return parse(file.read(maxFileSize));
}

IniFile IniFile::parse(const QByteArray &data)
{
    IniFile ini;
    const QString text = decodeText(data);
    qsizetype current = -1; // position of the section being read
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QString line = text.mid(pos, end - pos).trimmed();
        pos = end;
        // CR, LF and CR LF each end one line, so both characters of a pair are stepped over
        // together.
        if (pos < n && text[pos] == u'\r')
            ++pos;
        if (pos < n && text[pos] == u'\n')
            ++pos;

        if (line.isEmpty() || line.front() == u';')
            continue;
        if (line.front() == u'[') {
            qsizetype close = line.indexOf(u']', 1);
            // Without a closing bracket the rest of the line is the name: "[Main" has size 5, so
            // mid(1, 4) gives "Main".
            if (close < 0)
                close = line.size();
            const QString name = line.mid(1, close - 1).trimmed();
            if (name.size() > maxTextLength) {
                current = -1; // its keys belong to no section
                continue;
            }
            const QString key = fold(name);
            auto it = ini.m_sectionIndex.constFind(key);
            if (it == ini.m_sectionIndex.cend()) {
                current = ini.m_sections.size();
                ini.m_sectionIndex.insert(key, current);
                ini.m_sections.append(Section{name, {}, {}});
            } else {
                // Reading goes on in the first section of that name, whose spelling is kept.
                current = it.value();
            }
            continue;
        }
        if (current < 0)
            continue;
        // Only the first '=' splits the line: "a=b=c" gives key "a" and value "b=c".
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (key.isEmpty() || key.size() > maxTextLength)
            continue;
        // Trimming comes before unquoting, so blanks inside the quotes survive.
        const QString value = unquote(line.mid(eq + 1).trimmed());
        // A line dropped here is not indexed, so a later line with the same key can still supply
        // the value.
        if (value.size() > maxTextLength)
            continue;
        Section &section = ini.m_sections[current];
        const QString folded = fold(key);
        if (section.index.contains(folded))
            continue;
        // The size before the append is the position the new entry takes; after it, the number
        // would be one too high.
        section.index.insert(folded, section.entries.size());
        section.entries.append(Entry{key, value});
    }
    return ini;
}

// The pointer leads into m_sections, so it must not outlive this object or a change to that list.
const IniFile::Section *IniFile::find(const QString &section) const
{
    auto it = m_sectionIndex.constFind(fold(section));
    return it == m_sectionIndex.cend() ? nullptr : &m_sections[it.value()];
}

bool IniFile::hasSection(const QString &section) const
{
    return find(section) != nullptr;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Section &s : m_sections)
        names << s.name;
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    if (const Section *s = find(section)) {
        for (const Entry &e : s->entries)
            names << e.key;
    }
    return names;
}

QList<IniFile::Entry> IniFile::entries(const QString &section) const
{
    const Section *s = find(section);
    return s ? s->entries : QList<Entry>();
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    const Section *s = find(section);
    return s && s->index.contains(fold(key));
}

QString IniFile::value(const QString &section, const QString &key, const QString &def) const
{
    const Section *s = find(section);
    if (!s)
        return def;
    auto it = s->index.constFind(fold(key));
    // A key present with an empty value gives that empty text, not def.
    return it == s->index.cend() ? def : s->entries[it.value()].value;
}

QString ReadIniValue(const QString &fileName, const QString &section, const QString &key,
                     const QString &def)
{
    const IniFile ini = IniFile::load(fileName);
    if (!key.isNull())
        return ini.value(section, key, def);
    if (!ini.hasSection(section))
        return def;
    // Keys "Alpha" and "Beta" give 11 characters: 5 + 1 + 4 + 1. A section without keys gives
    // empty text rather than def.
    QString list;
    for (const QString &name : ini.keys(section)) {
        list += name;
        list += QChar(0);
    }
    return list;
}
