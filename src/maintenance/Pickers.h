#pragma once
// The file and folder choosers of the maintenance forms ("Upgrade." and
// "Backup & Restore"). Tests put their own in place of the system dialogs.
#include <QString>
#include <functional>

class QWidget;

namespace maintenance::pick {

// A chooser: `text` is the filter of the open-file dialog, or the title of
// the folder browser. Gives the choice, or empty text when cancelled.
using Picker = std::function<QString(QWidget *parent, const QString &text)>;

QString file(QWidget *parent, const QString &filter);
QString folder(QWidget *parent, const QString &title);

// Each returns the chooser it replaces.
Picker setFilePicker(Picker picker);
Picker setFolderPicker(Picker picker);

} // namespace maintenance::pick
