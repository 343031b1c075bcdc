#pragma once
// The address of the tool-bar window's web pane, named by the installation
// in search.dat in the application folder.
#include <QByteArray>
#include <QString>

// The last item of search.dat read as delimited items (the rule of
// database.dat): two lines give the second, a line with commas the part
// after the last comma. A missing, unreadable or empty file gives empty text.
QString ReadfileGoogle(const QString &appFolder);
QString ReadfileGoogle(); // in applicationFolder()

namespace webaddress {
// The same rule on the file's bytes.
QString lastItem(const QByteArray &text);
} // namespace webaddress
