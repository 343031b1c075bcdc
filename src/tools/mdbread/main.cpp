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
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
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

// libmdb reads past what it cannot read: a page it cannot fetch, a row
// whose place on its page is impossible. It says so on standard error and
// goes on as though the table ended there, or with the row's values left
// empty. Its standard error is watched: what it writes still reaches the
// program (for a message's details), and a line that tells of such damage
// is kept, so that the table being read is damaged.
namespace watch {

QByteArray line;   // the line being written
QByteArray damage; // the first line that told of damage since reset()

bool tellsOfDamage(const QByteArray &l)
{
    static const char *const signs[] = {
        "Invalid page buffer", "Invalid data location", "beyond EOF", "Unable to read page",
        "Unable to seek", "reading page", "doesn't match", "Unable to find page row",
        "unrecognized usage map", "incorrect memo length", "not a valid table definition",
    };
    for (const char *sign : signs)
        if (l.contains(sign))
            return true;
    return false;
}

ssize_t write(void *, const char *buf, size_t size)
{
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::write(STDERR_FILENO, buf + done, size - done);
        if (n <= 0)
            break;
        done += size_t(n);
    }
    for (size_t i = 0; i < size; ++i) {
        if (buf[i] != '\n') {
            if (line.size() < 4096)
                line.append(buf[i]);
            continue;
        }
        if (damage.isEmpty() && tellsOfDamage(line))
            damage = line.trimmed();
        line.clear();
    }
    return ssize_t(size);
}

// From now on every write to `stderr` (libmdb's and ours) passes here.
void start()
{
    cookie_io_functions_t io{};
    io.write = &watch::write;
    if (FILE *f = fopencookie(nullptr, "w", io)) {
        setvbuf(f, nullptr, _IONBF, 0);
        stderr = f;
    }
}

void reset()
{
    line.clear();
    damage.clear();
}

// What libmdb said of damage since reset() (a line not yet ended counts).
QString said()
{
    if (damage.isEmpty() && tellsOfDamage(line))
        damage = line.trimmed();
    return QString::fromUtf8(damage);
}

} // namespace watch

// The file's length in pages; refuses a file that is not a whole number of
// pages (cut short inside a page: libmdb would read the rest of that page as
// empty rows).
struct Pages {
    quint64 count = 0;
    QString fault;
};

Pages pagesOf(MdbHandle *h)
{
    struct stat st{};
    const qint64 pageSize = qint64(h->fmt->pg_size);
    if (fstat(fileno(h->f->stream), &st) != 0 || pageSize <= 0)
        return {0, QStringLiteral("The length of the file cannot be read.")};
    if (st.st_size % pageSize != 0) {
        return {0, QStringLiteral("The file holds %1 bytes, not a whole number of its %2-byte pages: it was cut short.")
                       .arg(qint64(st.st_size))
                       .arg(pageSize)};
    }
    return {quint64(st.st_size / pageSize), QString()};
}

// A page the table's usage map names past the file's end (the file was cut
// short), before any of its rows are read.
QString pagePastEnd(MdbHandle *h, MdbTableDef *table, quint64 pages)
{
    if (!table->usage_map || table->map_sz == 0)
        return QString();
    guint32 pg = 0;
    for (quint64 i = 0; i <= pages; ++i) {
        const gint32 next = mdb_map_find_next(h, table->usage_map, guint(table->map_sz), pg);
        if (next <= 0 || guint32(next) <= pg)
            break;
        if (quint64(next) >= pages) {
            return QStringLiteral("Table %1 uses page %2, past the end of the file (%3 pages).")
                .arg(QString::fromUtf8(table->name))
                .arg(next)
                .arg(pages);
        }
        pg = guint32(next);
    }
    return QString();
}

// The rows libmdb yields of the table without taking their values.
quint64 countRows(MdbTableDef *table)
{
    mdb_rewind_table(table);
    quint64 rows = 0;
    while (mdb_fetch_row(table))
        ++rows;
    return rows;
}

// The catalog is a table of the file like any other: a file cut short or
// damaged before its end would list fewer tables (and the ones it lost would
// seem missing). Why it cannot be read whole, or nothing.
QString catalogFault(MdbHandle *h, quint64 pages)
{
    const QString cannot = QStringLiteral("The list of the database's tables cannot be read.");
    for (guint i = 0; h->catalog && i < h->catalog->len; ++i) {
        const auto *listed = static_cast<const MdbCatalogEntry *>(g_ptr_array_index(h->catalog, i));
        if (listed->object_type == MDB_TABLE && listed->table_pg >= pages) {
            return QStringLiteral("Table %1 is defined on page %2, past the end of the file (%3 pages).")
                .arg(QString::fromUtf8(listed->object_name))
                .arg(listed->table_pg)
                .arg(pages);
        }
    }
    MdbCatalogEntry *entry = mdb_get_catalogentry_by_name(h, "MSysObjects");
    if (!entry)
        return cannot;
    watch::reset();
    std::unique_ptr<MdbTableDef, TableFreer> table(mdb_read_table(entry));
    if (!table || !mdb_read_columns(table.get()))
        return cannot;
    if (const QString past = pagePastEnd(h, table.get(), pages); !past.isEmpty())
        return past;
    const quint64 rows = countRows(table.get());
    if (const QString said = watch::said(); !said.isEmpty())
        return cannot + QLatin1Char(' ') + said;
    if (rows != table->num_rows)
        return cannot + QStringLiteral(" It counts %1 entries; %2 were read.").arg(table->num_rows).arg(rows);
    return QString();
}

// What may still be read of all tables together.
struct Budget {
    qint64 rows;
    qint64 bytes;
};

// Reads one table whole into the frame, its rows as they come. Damage is a
// definition that cannot be read, a page the table uses past the file's end,
// a table that yields more or fewer rows than its definition counts (libmdb
// stops at a page it cannot read as at the table's end, and takes a page's
// row count as it finds it), and a row or page libmdb tells of on standard
// error while it reads.
void readTable(MdbHandle *h, MdbTableDef *table, const QString &name, quint64 pages, Budget &left,
               mdb::FrameWriter &frame)
{
    const QString tableName = QString::fromUtf8(table->name);
    if (!mdb_read_columns(table) || table->num_cols == 0 || table->num_cols > 255) {
        frame.damaged(name, QStringLiteral("The definition of table %1 cannot be read.").arg(tableName));
        return;
    }
    if (const QString past = pagePastEnd(h, table, pages); !past.isEmpty()) {
        frame.damaged(name, past);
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
    watch::reset();
    mdb_rewind_table(table);
    quint64 rowCount = 0;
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
    if (const QString said = watch::said(); !said.isEmpty()) {
        return frame.endTable(mdb::TableDamaged,
                              QStringLiteral("Table %1 cannot be read whole: %2").arg(tableName, said));
    }
    if (rowCount != table->num_rows) {
        return frame.endTable(mdb::TableDamaged, QStringLiteral("Table %1 holds %2 rows; %3 rows were read.")
                                                     .arg(tableName)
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
    watch::start();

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
        // open or list, or one cut short, is damaged. What is wrong goes
        // before the refusal, for the details.
        const auto damaged = [](const QString &why) {
            if (!why.isEmpty())
                std::fprintf(stderr, "%s\n", why.toUtf8().constData());
            return refuse(mdb::damagedText);
        };
        if (!h)
            return damaged(QString());
        const Pages pages = pagesOf(h.get());
        if (!pages.fault.isEmpty())
            return damaged(pages.fault);
        if (!mdb_read_catalog(h.get(), MDB_TABLE))
            return damaged(QStringLiteral("The list of the database's tables cannot be read."));
        if (const QString fault = catalogFault(h.get(), pages.count); !fault.isEmpty())
            return damaged(fault);

        Budget left{limits.maxRows, limits.maxBytes};
        mdb::FrameWriter frame(out, argc - 4);
        for (int t = 4; t < argc; ++t) {
            const QString name = QString::fromUtf8(argv[t]);
            QByteArray nameBytes = name.toUtf8();
            watch::reset();
            std::unique_ptr<MdbTableDef, TableFreer> table(
                mdb_read_table_by_name(h.get(), nameBytes.data(), MDB_TABLE));
            if (!table) {
                if (listed(h.get(), name)) {
                    const QString said = watch::said();
                    frame.damaged(name, QStringLiteral("The definition of table %1 cannot be read.%2")
                                            .arg(name, said.isEmpty() ? QString() : QLatin1Char(' ') + said));
                } else {
                    frame.missing(name);
                }
                continue;
            }
            readTable(h.get(), table.get(), name, pages.count, left, frame);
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
