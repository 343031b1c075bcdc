#pragma once
// The user-interface language files: one INI file per language in the folder
// LNG of the application folder, named "<anything>_lng.ini". Section
// "IDENTIFICATION", key "language" holds the name the language list shows;
// one section per form, named like the form, holds the captions of the form
// and its controls (see modLang for how they are applied).
#include <QList>
#include <QString>
#include <QStringList>

namespace lang {

struct LanguageFile {
    QString displayName; // value of IDENTIFICATION/language
    QString fileName;    // bare file name, as found in the folder
    QString path;        // full path of the file
};

struct LanguageScan {
    QList<LanguageFile> files; // valid files, in list order
    QStringList badFiles;      // bare names of files without a language name, in search order
    bool folderFound = false;  // the LNG folder exists
};

// The folder LNG of appDir (its name matched without regard to case);
// empty when there is none.
QString languageFolder(const QString &appDir);

// Finds every "*_lng.ini" (without regard to case) directly in the LNG folder
// of appDir, in file-name order, and reads each one's display name. A file
// whose "language" value is missing or empty goes to badFiles.
LanguageScan scanLanguageFolder(const QString &appDir);

struct FormText {
    QString key;
    QString value;
};

// The keys of the form's section with their values, in file order. The first
// entry's value is also the form's caption. Empty when the file or the
// section is missing or the section has no key.
QList<FormText> formTexts(const QString &filePath, const QString &formName);

} // namespace lang

// Splits a key of the form name(index). True when keyText has an opening
// parenthesis, a closing one after it and a whole number between them (blanks
// and a sign allowed, within -32768..32767): then name is the text before the
// opening parenthesis and index the number. Otherwise false with index 0 and
// name the whole text (no opening parenthesis) or the text before the opening
// parenthesis.
bool SplitIndexedName(const QString &keyText, QString &name, int &index);
