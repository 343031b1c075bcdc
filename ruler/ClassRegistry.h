#pragma once
// Where control libraries register their class names: an INI file with the
// group [Classes] (class name = library path) in the user's config folder, or
// the file named by the environment variable VELLUMO_CLASS_REGISTRY. Shared,
// header only, by the library and by the programs that load it.
#include <QStandardPaths>
#include <QString>

namespace classregistry {

inline QString file()
{
    const QString overridden = qEnvironmentVariable("VELLUMO_CLASS_REGISTRY");
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Vellumo/classes.ini");
}

} // namespace classregistry
