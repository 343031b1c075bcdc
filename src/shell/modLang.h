#pragma once
// User-interface languages: the language files in the folder LNG of the
// application folder, listed in the login form's language box and applied
// to each translated form when it loads.
#include "core/LanguageFile.h"

#include <QList>
#include <QString>
#include <functional>

class QComboBox;
class QWidget;

// Finds the language files of the application folder's LNG folder, keeps them
// as the language list and fills languageBox with their display names, in the
// same order (the box and the list are emptied first, so the box's positions
// are always the list's positions; the box's signals are blocked while it is
// filled and it is left with no position selected). A file without a display name is reported
// ("The language file <name> is bad. Skipping.") and left out. True when the
// box holds at least one language afterwards.
bool LoadLanguageList(QWidget *form, QComboBox *languageBox);
// The same for the LNG folder of appDir.
bool LoadLanguageList(QWidget *form, QComboBox *languageBox, const QString &appDir);

// Applies the language at position index of the language list to form: the
// section named like the form's objectName sets the form's caption (its first
// key's value) and the caption of each control that a key names ("Name" or
// "Name(i)" for an element of a control array). Keys that name no control or
// a control without a caption change nothing. An index outside the list, a
// missing file or section leaves the captions as they are. Either way a
// caption that its control cuts then gets room (formutil::fitCaptions).
// Never fails.
void ApplyLanguage(int index, QWidget *form);

namespace lang {

// The language list as LoadLanguageList last filled it.
const QList<LanguageFile> &languageFiles();

// Applies the form's section of one language file (what ApplyLanguage does
// for the file of the chosen position).
void applyLanguageFile(const QString &filePath, QWidget *form);

} // namespace lang
