#pragma once
// The names of the two database files in the data folder.
#include <QString>

// The name of the image database file in the data folder.
inline const QString imageDatabaseName = QStringLiteral("imData.mdb");
inline const QString defaultDatabaseName = QStringLiteral("Vellumo.mdb");
