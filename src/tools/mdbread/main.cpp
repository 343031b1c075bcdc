// vellumo-mdbread: reads tables of an older Jet 4 database file with
// mdbtools' libmdb and writes them to standard output for the program (see
// platform/mdb/MdbFrame.h). It runs apart from the program so that a damaged
// file can bring down only this helper.
//
//     vellumo-mdbread MAX_ROWS MAX_BYTES PATH TABLE...
#include "platform/mdb/MdbFrame.h"
#include "platform/process/HelperSide.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

// mdbtools.h includes glib inside its own extern "C" block: glib first.
#include <glib.h>
#include <mdbtools.h>

namespace {

using helper::positive;
using helper::refuse;

struct HandleCloser {
    void operator()(MdbHandle *h) const { mdb_close(h); }
};
struct TableFreer {
    void operator()(MdbTableDef *t) const { mdb_free_tabledef(t); }
};

template <class T>
T raw(const MdbHandle *h, const MdbColumn *col)
{
    T v{};
    if (col->cur_value_start < 0 || col->cur_value_start + int(sizeof(T)) > int(h->fmt->pg_size))
        return v;
    std::memcpy(&v, static_cast<const unsigned char *>(h->pg_buf) + col->cur_value_start, sizeof(T));
    return qFromLittleEndian(v);
}

// The value of a bound column in the row just fetched.
QVariant valueOf(const MdbHandle *h, const MdbColumn *col, const char *bound, int len)
{
    if (col->col_type == MDB_BOOL)
        return QVariant(bound[0] == '1');
    if (len <= 0)
        return QVariant(); // NULL, or text of no characters
    switch (col->col_type) {
    case MDB_BYTE: return QVariant(qint64(raw<quint8>(h, col)));
    case MDB_INT: return QVariant(qint64(raw<qint16>(h, col)));
    case MDB_LONGINT: return QVariant(qint64(raw<qint32>(h, col)));
    case MDB_FLOAT: {
        const quint32 bits = raw<quint32>(h, col);
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        return QVariant(double(f));
    }
    case MDB_DOUBLE: {
        const quint64 bits = raw<quint64>(h, col);
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        return QVariant(d);
    }
    case MDB_MONEY: return QVariant::fromValue(mdb::Currency{raw<qint64>(h, col)});
    case MDB_DATETIME: {
        const quint64 bits = raw<quint64>(h, col);
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        return QVariant::fromValue(mdb::JetDays{d});
    }
    default: return QVariant(QString::fromUtf8(bound, len));
    }
}

// Whether the catalog lists a table of that name (compared without case, as
// libmdb finds tables).
bool listed(MdbHandle *h, const QString &name)
{
    for (guint i = 0; h->catalog && i < h->catalog->len; ++i) {
        const auto *entry = static_cast<const MdbCatalogEntry *>(g_ptr_array_index(h->catalog, i));
        if (entry->object_type == MDB_TABLE && QString::fromUtf8(entry->object_name).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

enum class Read { Whole, Refused, Damaged };

// Reads one table whole, within what is left of the limits, encoding its
// rows as they come. A table that yields fewer rows than its definition
// counts ran into a page that could not be read (libmdb then simply stops,
// as at the table's end): that is damage.
Read readTable(MdbHandle *h, MdbTableDef *table, qint64 &rowsLeft, qint64 &bytesLeft, QStringList &names,
               QList<quint8> &types, quint32 &rowCount, QByteArray &values, QString &why)
{
    if (!mdb_read_columns(table) || table->num_cols == 0 || table->num_cols > 255) {
        why = QStringLiteral("The definition of table %1 cannot be read.").arg(QString::fromUtf8(table->name));
        return Read::Damaged;
    }
    const int n = int(table->num_cols);
    std::vector<std::vector<char>> buffers(n, std::vector<char>(MDB_BIND_SIZE + 1, 0));
    std::vector<int> lengths(n, 0);
    for (int i = 0; i < n; ++i) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        names << QString::fromUtf8(col->name);
        types << quint8(col->col_type);
        mdb_bind_column(table, i + 1, buffers[i].data(), &lengths[i]);
    }
    QDataStream s(&values, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_0);
    mdb_rewind_table(table);
    rowCount = 0;
    while (mdb_fetch_row(table)) {
        if (--rowsLeft < 0) {
            why = QStringLiteral("The table is too large to read.");
            return Read::Refused;
        }
        for (int i = 0; i < n; ++i) {
            auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
            const int len = std::clamp(lengths[i], 0, int(MDB_BIND_SIZE));
            mdb::writeValue(s, valueOf(h, col, buffers[i].data(), len));
            bytesLeft -= 9 + 2 * qint64(len);
        }
        if (bytesLeft < 0) {
            why = QStringLiteral("The table is too large to read.");
            return Read::Refused;
        }
        ++rowCount;
    }
    if (rowCount < table->num_rows) {
        why = QStringLiteral("Table %1 holds %2 rows; %3 of them could be read.")
                  .arg(QString::fromUtf8(table->name))
                  .arg(table->num_rows)
                  .arg(rowCount);
        return Read::Damaged;
    }
    return Read::Whole;
}

} // namespace

int main(int argc, char **argv)
{
    mdb::Limits limits;
    if (argc < 5 || !positive(argv[1], limits.maxRows) || !positive(argv[2], limits.maxBytes)) {
        std::fputs("usage: vellumo-mdbread MAX_ROWS MAX_BYTES PATH TABLE...\n", stderr);
        return helper::ExitUsage;
    }
    helper::limitSelf();

    const QString path = QFile::decodeName(argv[3]);
    if (!QFileInfo(path).isFile())
        return refuse(QStringLiteral("The database file does not exist: %1").arg(path));
    QFile out;
    if (!out.open(fileno(stdout), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return refuse(QStringLiteral("The database's contents cannot be handed over."));

    try {
        std::unique_ptr<MdbHandle, HandleCloser> h(mdb_open(argv[3], MDB_NOFLAGS));
        // The program has checked the header page: a file libmdb cannot
        // open or list is damaged.
        if (!h || !mdb_read_catalog(h.get(), MDB_TABLE))
            return refuse(mdb::damagedText);

        qint64 rowsLeft = limits.maxRows;
        qint64 bytesLeft = limits.maxBytes;
        mdb::FrameWriter frame(out, argc - 4);
        for (int t = 4; t < argc; ++t) {
            const QString name = QString::fromUtf8(argv[t]);
            QByteArray nameBytes = name.toUtf8();
            std::unique_ptr<MdbTableDef, TableFreer> table(
                mdb_read_table_by_name(h.get(), nameBytes.data(), MDB_TABLE));
            if (!table) {
                if (listed(h.get(), name))
                    frame.damaged(name, QStringLiteral("The definition of table %1 cannot be read.").arg(name));
                else
                    frame.missing(name);
                continue;
            }
            QStringList names;
            QList<quint8> types;
            quint32 rowCount = 0;
            QByteArray values;
            QString why;
            switch (readTable(h.get(), table.get(), rowsLeft, bytesLeft, names, types, rowCount, values, why)) {
            case Read::Whole: frame.encodedRows(name, names, types, rowCount, values); break;
            case Read::Refused: frame.refused(name, why); break;
            case Read::Damaged: frame.damaged(name, why); break;
            }
        }
        frame.finish();
    } catch (const mdb::MdbError &e) {
        return refuse(e.message());
    } catch (const std::bad_alloc &) {
        return refuse(QStringLiteral("The database is too large to read: %1").arg(path));
    }
    if (!out.flush())
        return refuse(QStringLiteral("The database's contents cannot be handed over."));
    return helper::ExitRead;
}
