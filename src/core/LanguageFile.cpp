/*
 * Finds the language files of an application folder and reads form captions from them through
 * IniFile. The scan locates the folder, then loads each matching file just to get its display
 * name, which decides whether it is listed or reported as bad. Nothing is cached: asking for a
 * form's texts loads the chosen file again. Splitting an indexed control name is a separate text
 * helper that touches no file.
 */
#include "core/LanguageFile.h"

#include "core/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace lang {

QString languageFolder(const QString &appDir)
{
    QDir dir(appDir);
    // An empty path must be stopped here, because QDir would take it as the current directory.
    if (appDir.isEmpty() || !dir.exists())
        return QString();
    if (dir.exists(QStringLiteral("LNG")) && QFileInfo(dir.filePath(QStringLiteral("LNG"))).isDir())
        return dir.filePath(QStringLiteral("LNG"));
    // Needed where file names are case-sensitive. Sorting by name makes the choice repeatable
    // when, say, "Lng" and "lng" both exist.
    const QStringList subdirs = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : subdirs) {
        if (name.compare(QLatin1String("LNG"), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return QString();
}

LanguageScan scanLanguageFolder(const QString &appDir)
{
    LanguageScan scan;
    const QString folder = languageFolder(appDir);
    if (folder.isEmpty())
        return scan;
    scan.folderFound = true;
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*_lng.ini")});
    // Without QDir::CaseSensitive the name filter ignores case.
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    const QStringList names = dir.entryList();
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        const QString display = IniFile::load(path).value(QStringLiteral("IDENTIFICATION"),
                                                          QStringLiteral("language"));
        // A file that could not be loaded also ends up here, since it yields an IniFile without
        // sections.
        if (display.isEmpty())
            scan.badFiles << name;
        else
            scan.files.append(LanguageFile{display, name, path});
    }
    return scan;
}

QList<FormText> formTexts(const QString &filePath, const QString &formName)
{
    QList<FormText> texts;
    // The reader accepts "[]" as a section with an empty name, which an empty form name would
    // otherwise match.
    if (formName.isEmpty())
        return texts;
    const IniFile ini = IniFile::load(filePath);
    for (const IniFile::Entry &e : ini.entries(formName))
        texts.append(FormText{e.key, e.value});
    return texts;
}

} // namespace lang

// Text after the closing parenthesis is ignored: "Tab(2)x" gives name "Tab" and index 2. Pass a
// name object other than keyText, as it is assigned while keyText is still being read.
bool SplitIndexedName(const QString &keyText, QString &name, int &index)
{
    index = 0;
    const qsizetype open = keyText.indexOf(u'(');
    if (open < 0) {
        name = keyText;
        return false;
    }
    name = keyText.left(open);
    const qsizetype close = keyText.indexOf(u')', open + 1);
    if (close < 0)
        return false;
    const QString number = keyText.mid(open + 1, close - open - 1).trimmed();
    // A whole number only: digits with an optional sign.
    qsizetype digits = (number.startsWith(u'+') || number.startsWith(u'-')) ? 1 : 0;
    // Catches "()" as well as a sign with no digit after it.
    if (digits >= number.size())
        return false;
    for (qsizetype i = digits; i < number.size(); ++i) {
        if (number[i] < u'0' || number[i] > u'9')
            return false;
    }
    bool ok = false;
    const int value = number.toInt(&ok);
    // ok is false when the digits overflow int; "x(40000)" passes that test but fails the range,
    // leaving index 0.
    if (!ok || value < -32768 || value > 32767)
        return false;
    index = value;
    return true;
}
