/*
 * Makes in-memory tables of an older database, with predictable cells that a test can compute
 * again from row and column.
 */
#include "OldTables.h"

namespace oldtables {

using maintenance::OldTable;

OldTable details(int columns, const QList<QPair<QString, int>> &designs)
{
    OldTable t{QStringLiteral("details"), {}, {}};
    for (int c = 0; c < columns; ++c)
        t.columns << (c == 0 ? QStringLiteral("name") : QStringLiteral("c%1").arg(c));
    for (const auto &[name, base] : designs) {
        QVariantList row{name};
        // With base 100, column 1 holds 101 and column 2 holds 102; a table of 40 columns ends at
        // column 39 and so has no name text.
        for (int c = 1; c < columns; ++c)
            row << (c == 23 ? QVariant(QStringLiteral("1")) : c == 40 ? QVariant(name + " text") : QVariant(qint64(base + c)));
        t.rows << row;
    }
    return t;
}

OldTable settings(int columns, const QStringList &names)
{
    OldTable t{QStringLiteral("Settings"), {QStringLiteral("settings")}, {}};
    // From 1, because the name column is already in the list.
    for (int c = 1; c < columns; ++c)
        t.columns << QStringLiteral("s%1").arg(c);
    for (const QString &n : names) {
        QVariantList row{n};
        for (int c = 1; c < columns; ++c)
            row << QStringLiteral("v%1").arg(c);
        t.rows << row;
    }
    return t;
}

} // namespace oldtables
