#pragma once
// An older database held in memory, for tests: tables are added whole, and a
// table can be made to fail as a damaged file would.
#include "core/maintenance/OldDatabase.h"
#include "platform/mdb/MdbFrame.h"

#include <QMap>

namespace maintenance {

class FakeOldDatabase : public OldDatabase {
public:
    explicit FakeOldDatabase(QString path = QStringLiteral("fake.mdb")) : m_path(std::move(path)) {}

    // A table given without types has text columns.
    void addTable(OldTable table)
    {
        if (table.types.isEmpty())
            table.types.fill(mdb::ColText, table.columns.size());
        m_tables.insert(table.name.toLower(), table);
    }
    // Reading the table throws OldDbError with `why`.
    void failTable(const QString &name, const QString &why) { m_failures.insert(name.toLower(), why); }
    int reads() const { return m_reads; }

    OldTable table(const QString &name) override
    {
        ++m_reads;
        const QString key = name.toLower();
        if (m_failures.contains(key))
            throw OldDbError(m_failures.value(key));
        if (!m_tables.contains(key))
            throw OldDbError(QStringLiteral("The database has no table %1.").arg(name));
        return m_tables.value(key);
    }
    QString path() const override { return m_path; }

private:
    QString m_path;
    QMap<QString, OldTable> m_tables;
    QMap<QString, QString> m_failures;
    int m_reads = 0;
};

} // namespace maintenance
