/*
 * Asks the user for a file or a folder through two replaceable functions, which start out as Qt's
 * own dialogs. The setters return the previous function so that a caller can put it back.
 */
#include "maintenance/Pickers.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace maintenance::pick {

namespace {

// Returns a reference so that setFilePicker can replace the stored function in place.
Picker &filePicker()
{
    static Picker picker = [](QWidget *parent, const QString &filter) {
        return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
    };
    return picker;
}

Picker &folderPicker()
{
    static Picker picker = [](QWidget *parent, const QString &title) {
        // Starts at the desktop; a cancelled dialog gives an empty string.
        return QFileDialog::getExistingDirectory(
            parent, title, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    };
    return picker;
}

} // namespace

QString file(QWidget *parent, const QString &filter) { return filePicker()(parent, filter); }

QString folder(QWidget *parent, const QString &title) { return folderPicker()(parent, title); }

Picker setFilePicker(Picker picker) { return std::exchange(filePicker(), std::move(picker)); }

Picker setFolderPicker(Picker picker) { return std::exchange(folderPicker(), std::move(picker)); }

} // namespace maintenance::pick
