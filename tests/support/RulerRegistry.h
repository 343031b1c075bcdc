#pragma once
// Registers the ruler library built beside the test programs in a class
// registry of the test's own (a file in `dir`), as tessibar-register does for
// the program. Inline: VELLUMO_BIN_DIR is the test program's own.
#include <QLibrary>
#include <QTemporaryDir>
#include <QtGlobal>

inline int registerRulerIn(const QTemporaryDir &dir)
{
    if (!dir.isValid())
        return -101;
    qputenv("VELLUMO_CLASS_REGISTRY", dir.filePath(QStringLiteral("classes.ini")).toUtf8());
    QLibrary lib(QStringLiteral(VELLUMO_BIN_DIR "/libtessibar.so"));
    auto entry = reinterpret_cast<int (*)()>(lib.resolve("DllRegisterServer"));
    return entry ? entry() : -100;
}
