#pragma once
// Small file helpers shared by the forms.
#include <QString>

// This process's own temporary folder, with a trailing "/": a folder only the
// user can enter, made on first use inside the system's temporary folder and
// removed when the program ends. Empty when it cannot be made.
QString GetTempFolder();

// Copies the file named by `source` (a local path or a file: URL) to
// `target`, replacing it. Any other kind of address is refused: no download.
// True when the copy is complete.
bool DownloadFile(const QString &source, const QString &target);
