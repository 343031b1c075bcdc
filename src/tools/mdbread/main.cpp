// vellumo-mdbread: reads tables of an older Jet 4 database file with
// mdbtools' libmdb and writes them to standard output for the program (see
// platform/mdb/MdbFrame.h). It runs apart from the program so that a damaged
// file can bring down only this helper.
//
//     vellumo-mdbread MAX_ROWS MAX_BYTES PATH TABLE...
#include "platform/mdb/MdbFrame.h"
#include "platform/process/HelperSide.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <type_traits>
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

template <class T>
double rawReal(const MdbHandle *h, const MdbColumn *col)
{
    using Bits = std::conditional_t<sizeof(T) == 4, quint32, quint64>;
    const Bits bits = raw<Bits>(h, col);
    T v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return double(v);
}

// How a column's values are taken: numbers and dates straight from the
// row's bytes (libmdb is not asked to format them), the rest as libmdb
// writes them out (texts, memos, and what the program reads as text).
enum class Take : quint8 { Bound, Boolean, Byte, Int, Long, Single, Double, Currency, DateTime };

Take takeOf(int type)
{
    switch (type) {
    case MDB_BOOL: return Take::Boolean;
    case MDB_BYTE: return Take::Byte;
    case MDB_INT: return Take::Int;
    case MDB_LONGINT: return Take::Long;
    case MDB_FLOAT: return Take::Single;
    case MDB_DOUBLE: return Take::Double;
    case MDB_MONEY: return Take::Currency;
    case MDB_DATETIME: return Take::DateTime;
    default: return Take::Bound;
    }
}

struct Column {
    const MdbColumn *col = nullptr;
    Take take = Take::Bound;
    std::vector<char> bound; // Bound and Boolean: libmdb's text of the value
    int length = 0;
};

// The value of a column in the row just fetched, into the frame; the bytes
// it will take in the program.
qint64 putValue(mdb::FrameWriter &frame, const MdbHandle *h, const Column &c)
{
    if (c.take == Take::Boolean) {
        frame.boolean(c.bound[0] == '1');
        return 9;
    }
    const bool isNull = c.take == Take::Bound ? c.length <= 0 : c.col->cur_value_len <= 0;
    if (isNull) {
        frame.null(); // NULL, or text of no characters
        return 9;
    }
    switch (c.take) {
    case Take::Byte: frame.integer(raw<quint8>(h, c.col)); break;
    case Take::Int: frame.integer(raw<qint16>(h, c.col)); break;
    case Take::Long: frame.integer(raw<qint32>(h, c.col)); break;
    case Take::Single: frame.real(rawReal<float>(h, c.col)); break;
    case Take::Double: frame.real(rawReal<double>(h, c.col)); break;
    case Take::Currency: frame.currency(raw<qint64>(h, c.col)); break;
    case Take::DateTime: frame.dateTime(rawReal<double>(h, c.col)); break;
    case Take::Boolean:
    case Take::Bound: {
        const int len = std::clamp(c.length, 0, int(MDB_BIND_SIZE));
        frame.text(QByteArrayView(c.bound.data(), len));
        return 9 + 2 * qint64(len);
    }
    }
    return 9;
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

// What may still be read of all tables together.
struct Budget {
    qint64 rows;
    qint64 bytes;
};

// Reads one table whole into the frame, its rows as they come. A table that
// yields fewer rows than its definition counts ran into a page that could
// not be read (libmdb then simply stops, as at the table's end): that is
// damage, and so is a definition that cannot be read.
void readTable(MdbHandle *h, MdbTableDef *table, const QString &name, Budget &left, mdb::FrameWriter &frame)
{
    if (!mdb_read_columns(table) || table->num_cols == 0 || table->num_cols > 255) {
        frame.damaged(name, QStringLiteral("The definition of table %1 cannot be read.").arg(QString::fromUtf8(table->name)));
        return;
    }
    const int n = int(table->num_cols);
    std::vector<Column> columns(n);
    QStringList names;
    QList<quint8> types;
    for (int i = 0; i < n; ++i) {
        Column &c = columns[i];
        c.col = static_cast<const MdbColumn *>(g_ptr_array_index(table->columns, i));
        c.take = takeOf(c.col->col_type);
        if (c.take == Take::Bound || c.take == Take::Boolean) {
            c.bound.assign(MDB_BIND_SIZE + 1, 0);
            mdb_bind_column(table, i + 1, c.bound.data(), &c.length);
        }
        names << QString::fromUtf8(c.col->name);
        types << quint8(c.col->col_type);
    }
    const QString tooLarge = QStringLiteral("The table is too large to read.");
    frame.beginTable(name, names, types);
    mdb_rewind_table(table);
    quint32 rowCount = 0;
    while (mdb_fetch_row(table)) {
        if (--left.rows < 0)
            return frame.endTable(mdb::TableRefused, tooLarge);
        for (const Column &c : columns)
            left.bytes -= putValue(frame, h, c);
        frame.endRow();
        if (left.bytes < 0)
            return frame.endTable(mdb::TableRefused, tooLarge);
        ++rowCount;
    }
    if (rowCount < table->num_rows) {
        return frame.endTable(mdb::TableDamaged, QStringLiteral("Table %1 holds %2 rows; %3 of them could be read.")
                                                     .arg(QString::fromUtf8(table->name))
                                                     .arg(table->num_rows)
                                                     .arg(rowCount));
    }
    frame.endTable();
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
    // A larger pipe lets the helper read ahead while the program decodes.
    fcntl(fileno(stdout), F_SETPIPE_SZ, 1 << 20);
    QFile out;
    if (!out.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        return refuse(QStringLiteral("The database's contents cannot be handed over."));

    try {
        std::unique_ptr<MdbHandle, HandleCloser> h(mdb_open(argv[3], MDB_NOFLAGS));
        // The program has checked the header page: a file libmdb cannot
        // open or list is damaged.
        if (!h || !mdb_read_catalog(h.get(), MDB_TABLE))
            return refuse(mdb::damagedText);

        Budget left{limits.maxRows, limits.maxBytes};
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
            readTable(h.get(), table.get(), name, left, frame);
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
