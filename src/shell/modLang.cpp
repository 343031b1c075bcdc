/*
 * Keeps one list of language files for the whole program and puts their texts on forms.
 * LoadLanguageList refills the list and the box together, so a box position can be passed to
 * ApplyLanguage as a list index. ApplyLanguage finds the file at that index, and applyLanguageFile
 * matches its keys to the form's controls. Until the list has been loaded, ApplyLanguage changes
 * no texts.
 */
#include "shell/modLang.h"

#include "platform/dialogs/Dialogs.h"
#include "shell/FormControls.h"
#include "shell/FormUtil.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalBlocker>
#include <QWidget>

namespace lang {

namespace {

QList<LanguageFile> &fileList()
{
    // Created on first use and shared by the loader and languageFiles(), whose callers hold a
    // reference to this same list and see it change on a reload.
    static QList<LanguageFile> files;
    return files;
}

void report(QWidget *, const QString &text, const QString &title)
{
    dialogs::msgBox(text, dialogs::Buttons::Ok, dialogs::Icon::Information, title);
}

} // namespace

const QList<LanguageFile> &languageFiles()
{
    return fileList();
}

void applyLanguageFile(const QString &filePath, QWidget *form)
{
    if (!form)
        return;
    const QList<FormText> texts = formTexts(filePath, form->objectName());
    // Also guards first() below, which needs a non-empty list.
    if (texts.isEmpty())
        return;
    form->setWindowTitle(texts.first().value);
    for (const FormText &t : texts) {
        QString name;
        int index = 0;
        // "Name(i)" is element i of the array Name; a malformed index names
        // the control called by the text before the parenthesis.
        QString controlName;
        // A key that splits into Label1 and 3 is looked up as "Label1(3)".
        if (SplitIndexedName(t.key, name, index))
            controlName = name + u'(' + QString::number(index) + u')';
        else
            controlName = name;
        if (QObject *control = formcontrols::findControl(form, controlName))
            formcontrols::setCaption(control, t.value);
    }
}

} // namespace lang

bool LoadLanguageList(QWidget *form, QComboBox *languageBox)
{
    return LoadLanguageList(form, languageBox, QCoreApplication::applicationDirPath());
}

bool LoadLanguageList(QWidget *form, QComboBox *languageBox, const QString &appDir)
{
    QList<lang::LanguageFile> &files = lang::fileList();
    files.clear();
    // Filling the box is no choice of the user: its handlers stay quiet, and
    // no position is selected until the caller selects one.
    const QSignalBlocker quiet(languageBox);
    // QSignalBlocker accepts null, so without a box the list is still filled, though the result is
    // false.
    if (languageBox)
        languageBox->clear();
    const lang::LanguageScan scan = lang::scanLanguageFolder(appDir);
    for (const QString &bad : scan.badFiles) {
        lang::report(form, QStringLiteral("The language file ") + bad + QStringLiteral(" is bad. Skipping."),
                     QStringLiteral("Error reading language file"));
    }
    for (const lang::LanguageFile &f : scan.files) {
        files.append(f);
        if (languageBox)
            languageBox->addItem(f.displayName);
    }
    if (!languageBox)
        return false;
    // Adding the first item to an empty combo box makes Qt select it; this undoes that.
    languageBox->setCurrentIndex(-1);
    return languageBox->count() > 0;
}

void ApplyLanguage(int index, QWidget *form)
{
    const QList<lang::LanguageFile> &files = lang::languageFiles();
    // An index of -1, a box with nothing selected, applies no file.
    if (index >= 0 && index < files.size())
        lang::applyLanguageFile(files.at(index).path, form);
    if (form)
        formutil::fitCaptions(form);
}
