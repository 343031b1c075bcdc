// vellumo-mdbread: reads tables of an older Jet 4 database file with
// mdbtools' libmdb and writes them for the program on a descriptor the
// program opens for it (see platform/mdb/MdbFrame.h); what libmdb prints goes
// to standard error. It runs apart from the program so that a damaged file
// can bring down only this helper.
//
//     vellumo-mdbread MAX_ROWS MAX_BYTES PATH TABLE... 3>FRAME
#include "platform/mdb/MdbFrame.h"
#include "platform/process/HelperSide.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <type_traits>
#include <unordered_set>
#include <unistd.h>
#include <memory>
#include <new>
#include <string>
#include <utility>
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
// row's bytes (libmdb is not asked to format them), texts and memos as the
// walk of the rows reads them (walkRows), the rest as libmdb writes them out
// (what the program reads as text).
enum class Take : quint8 { Bound, Boolean, Byte, Int, Long, Single, Double, Currency, DateTime, Text };

Take takeOf(int type)
{
    switch (type) {
    case MDB_TEXT:
    case MDB_MEMO: return Take::Text;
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
    int index = 0;           // its place among the table's columns as libmdb lists them
    std::vector<char> bound; // Bound and Boolean: libmdb's text of the value
    int length = 0;
};

// What the walk of a table's rows read of the row just fetched besides what
// libmdb binds: its column count, and by column (as libmdb lists them) the
// UTF-8 of its texts and memos (empty for NULL, or a column that is none).
struct RowRead {
    int count = 0;
    std::vector<std::string> texts;
};

// The value of a column in the row just fetched, into the frame; the bytes
// it will take in the program. A column past the row's own count (added
// after the row was written) is NULL, a yes/no one No, whatever libmdb made
// of it: it reads the null bit of such a column from past the row's end.
qint64 putValue(mdb::FrameWriter &frame, const MdbHandle *h, const Column &c, const RowRead &row)
{
    const bool held = c.col->col_num < row.count;
    if (c.take == Take::Boolean) {
        frame.boolean(held && c.bound[0] == '1');
        return 9;
    }
    if (c.take == Take::Text) {
        const std::string &text = row.texts[size_t(c.index)];
        if (!held || text.empty()) {
            frame.null(); // NULL, or text of no characters
            return 9;
        }
        frame.text(QByteArrayView(text.data(), qsizetype(text.size())));
        return 9 + 2 * qint64(text.size());
    }
    const bool isNull = !held || (c.take == Take::Bound ? c.length <= 0 : c.col->cur_value_len <= 0);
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
    case Take::Text:
    case Take::Bound: {
        const int len = std::clamp(c.length, 0, int(c.bound.size()) - 1);
        frame.text(QByteArrayView(c.bound.data(), len));
        return 9 + 2 * qint64(len);
    }
    }
    return 9;
}

// libmdb reads past what it cannot read: a page it cannot fetch, a row
// whose place on its page is impossible, a definition it cannot make sense
// of. It says so on standard error and goes on as though the table ended
// there, with the row's values left empty, or with a column of no type.
// Its standard error is watched: what it writes still reaches the program
// (for a message's details), and the lines written since reset() are kept.
// While a definition is read every line counts as damage; while rows are
// read (pages, slots and pointers are the reader's own: see walkRows) only a
// line that tells of a value libmdb could not take, as when a long text's
// page cannot be read.
namespace watch {

QByteArray line;   // the line being written
QByteArray first;  // the first line written since reset()
QByteArray damage; // the first line that told of damage since reset()

bool tellsOfDamage(const QByteArray &l)
{
    static const char *const signs[] = {
        "Invalid page buffer", "Invalid data location", "beyond EOF", "Unable to read page",
        "Unable to seek", "reading page", "Unable to find page row", "incorrect memo length",
    };
    for (const char *sign : signs)
        if (l.contains(sign))
            return true;
    return false;
}

void ended(const QByteArray &l)
{
    if (first.isEmpty() && !l.trimmed().isEmpty())
        first = l.trimmed();
    if (damage.isEmpty() && tellsOfDamage(l))
        damage = l.trimmed();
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
        ended(line);
        line.clear();
    }
    return ssize_t(size);
}

// From now on every write to `stdout` and `stderr` (libmdb's and ours)
// passes here, on its way to standard error; so does a write straight to
// standard output's descriptor. The frame goes on a descriptor of its own.
void start()
{
    dup2(STDERR_FILENO, STDOUT_FILENO);
    cookie_io_functions_t io{};
    io.write = &watch::write;
    for (FILE **stream : {&stdout, &stderr}) {
        if (FILE *f = fopencookie(nullptr, "w", io)) {
            setvbuf(f, nullptr, _IONBF, 0);
            *stream = f;
        }
    }
}

void reset()
{
    line.clear();
    first.clear();
    damage.clear();
}

// What libmdb said of damage since reset() (a line not yet ended counts).
QString said()
{
    ended(line);
    line.clear();
    return QString::fromUtf8(damage);
}

// Whatever libmdb said since reset().
QString anything()
{
    ended(line);
    line.clear();
    return QString::fromUtf8(first);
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

// Appends the UTF-8 of a text as the file keeps it to `out`: UTF-16LE, or,
// after the bytes FF FE, Jet 4's compressed form, in which a byte stands for
// a character of U+0001 to U+00FF and a zero byte switches to two bytes a
// character and back. A character outside the Basic Multilingual Plane is
// kept as two halves (surrogates) and read as one. As libmdb reads texts
// (through iconv from UCS-2, which knows no halves): a half without its other
// reads "?", and the text ends at a character U+0000. False when the bytes
// end inside a two-byte character, which no text of a file does.
bool appendText(const unsigned char *p, size_t n, std::string &out)
{
    char32_t high = 0; // a first half waiting for its second
    bool ended = false;
    const auto put = [&out](char32_t c) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | c >> 12);
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | c >> 18);
            out += char(0x80 | (c >> 12 & 0x3F));
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    };
    const auto unit = [&](char32_t u) {
        if (high) {
            if (u >= 0xDC00 && u <= 0xDFFF) {
                put(0x10000 + ((high - 0xD800) << 10) + (u - 0xDC00));
                high = 0;
                return;
            }
            out += '?';
            high = 0;
        }
        if (u == 0)
            ended = true;
        else if (u >= 0xD800 && u <= 0xDBFF)
            high = u;
        else if (u >= 0xDC00 && u <= 0xDFFF)
            out += '?';
        else
            put(u);
    };
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        bool compressed = true;
        for (size_t i = 2; i < n && !ended;) {
            if (p[i] == 0) {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                unit(p[i++]);
            } else if (n - i >= 2) {
                unit(char32_t(p[i]) | char32_t(p[i + 1]) << 8);
                i += 2;
            } else {
                return false;
            }
        }
    } else {
        if (n % 2)
            return false;
        for (size_t i = 0; i < n && !ended; i += 2)
            unit(char32_t(p[i]) | char32_t(p[i + 1]) << 8);
    }
    if (high && !ended)
        out += '?';
    return true;
}

// Jet 4 page layout the reader reads itself (mdbtools' HACKING describes it).
constexpr unsigned char dataPageType = 0x01;
constexpr unsigned char tdefPageType = 0x02;
constexpr int dataTdefAt = 4;    // a data page's table definition page
constexpr int rowCountAt = 12;   // a data page's count of row slots
constexpr int firstSlotAt = 14;  // then 2 bytes per slot
constexpr int slotDeleted = 0x8000;
constexpr int slotPointer = 0x4000;
constexpr int slotOffset = 0x1FFF;
constexpr int tdefMaxColsAt = 0x29; // columns a row holds, deleted ones included
constexpr int tdefVarColsAt = 0x2B; // variable-column slots of a row, deleted ones included

// Where the row of slot `row` stands on `page`: from its slot's offset up to
// the start of the row of the slot before it (slot 0's up to the page's end),
// rows standing from the page's end toward the slots.
struct SlotPlace {
    int start = 0;
    int end = 0;
};
SlotPlace slotPlace(const unsigned char *page, int pageSize, int row)
{
    const auto word = [page](int at) { return int(page[at]) | int(page[at + 1]) << 8; };
    return {word(firstSlotAt + 2 * row) & slotOffset,
            row == 0 ? pageSize : word(firstSlotAt + 2 * (row - 1)) & slotOffset};
}

// What a row of a table can hold, from its definition: each live row is
// checked against it before libmdb cracks it (libmdb takes a row's bytes on
// its slot's word). A definition keeps the slots of deleted columns, and a
// row written before a column was added holds fewer columns than it. The
// definition lists its columns' places in a row and their variable slots,
// each in the order the columns were added; a deleted column is known only
// by the place and slot it leaves free.
struct RowShape {
    int columns = 0;  // the most a row holds, deleted ones included
    int varSlots = 0; // variable-column slots of a row, deleted ones included
    // By a row's column count: where the listed fixed columns it holds end,
    // from the row's start (its count's two bytes included); a deleted fixed
    // column past them adds bytes of its own.
    std::vector<int> fixedEnd;
    // By a row's column count: where the next listed fixed column's bytes
    // begin, past fixedEnd: the fixed part of a row of that count ends there
    // at the latest (INT_MAX when no listed column follows).
    std::vector<int> fixedNext;
    // By a row's column count: the listed fixed columns among its columns
    // (yes/no ones included).
    std::vector<int> fixedListed;
    // By a row's column count: the variable-column slots it holds at least
    // (those of the listed variable columns among its columns), and at most
    // (up to the slot of the first listed variable column past them, and no
    // more than its columns that are not listed fixed ones).
    std::vector<int> varHeld;
    std::vector<int> varMost;
    // The listed variable columns: their place in a row, their slot; their
    // place among the table's columns as libmdb lists them; for a memo, the
    // long-value pages of its own (an index into lvalPages) when the
    // definition lists them, or -1.
    struct Variable {
        const MdbColumn *col;
        int place;
        int slot;
        int index = 0;
        int pages = -1;
    };
    std::vector<Variable> variables;
    std::vector<Variable> texts; // those of them that are texts or memos
    // The listed columns by their place in a row (null for a deleted one's).
    std::vector<const MdbColumn *> byPlace;
    // By memo column that has one: the pages its usage map lists, by page.
    std::vector<std::vector<bool>> lvalPages;
    QString fault; // why its memos' maps cannot be read, or nothing
};

constexpr unsigned char usageMapPageType = 0x05;
constexpr char lvalMark[] = "LVAL"; // a long-value page's mark, where a data page names its table

quint32 le32(const unsigned char *p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// Why the row in slot `row` of the page in `page` is not a live row standing
// where the page's slots say, as words to follow "which", or nothing; its
// bytes.
QString liveRowAt(const unsigned char *page, int pageSize, int row, const unsigned char *&data, int &length)
{
    const auto word = [page](int at) { return int(page[at]) | int(page[at + 1]) << 8; };
    const int count = word(rowCountAt);
    if (firstSlotAt + 2 * count > pageSize)
        return QStringLiteral("is on a page that counts %1 rows, more than it can hold.").arg(count);
    if (row >= count)
        return QStringLiteral("is past its page's %1 rows.").arg(count);
    if (const int flags = word(firstSlotAt + 2 * row) & (slotDeleted | slotPointer)) {
        return QStringLiteral("is no live row (its slot is flagged 0x%1).")
            .arg(QString::number(flags, 16).toUpper());
    }
    const auto [start, end] = slotPlace(page, pageSize, row);
    if (start < firstSlotAt + 2 * count || start >= end || end > pageSize) {
        return QStringLiteral("runs from byte %1 to byte %2, not between its page's %3 row slots and the row before it.")
            .arg(start)
            .arg(end)
            .arg(count);
    }
    data = page + start;
    length = end - start;
    return QString();
}

// The pages a usage map lists into `listed` (by page; mdbtools' HACKING:
// type 0 holds the number of its first page and a bit a page from it, type 1
// the numbers of map pages, type 0x05, each a bit a page of its share of the
// file): false when it lists a page past the file's end or a map page cannot
// be read.
bool mapPages(MdbHandle *h, const std::vector<unsigned char> &map, quint64 pages, std::vector<bool> &listed)
{
    const auto mark = [&](quint64 pg) {
        if (pg >= pages)
            return false;
        listed[size_t(pg)] = true;
        return true;
    };
    if (map.size() >= 5 && map[0] == 0) {
        const quint64 first = le32(map.data() + 1);
        for (size_t i = 0; i < (map.size() - 5) * 8; ++i)
            if ((map[5 + i / 8] >> (i % 8) & 1) && !mark(first + i))
                return false;
        return true;
    }
    if (map.empty() || map[0] != 1)
        return false;
    const int pageSize = int(h->fmt->pg_size);
    const quint64 share = quint64(pageSize - 4) * 8;
    for (size_t k = 0; 1 + 4 * k + 4 <= map.size(); ++k) {
        const quint64 mapPage = le32(map.data() + 1 + 4 * k);
        if (mapPage == 0)
            continue;
        if (mapPage >= pages || mdb_read_alt_pg(h, mapPage) != pageSize || h->alt_pg_buf[0] != usageMapPageType)
            return false;
        for (quint64 i = 0; i < share; ++i)
            if ((h->alt_pg_buf[4 + i / 8] >> (i % 8) & 1) && !mark(k * share + i))
                return false;
    }
    return true;
}

// A table's definition as one run of bytes, as libmdb reads it: its first
// page whole, then the pages it goes on to (each names the next at byte 4, 0
// after the last) past their 8-byte heads. What could be read of it.
std::vector<unsigned char> definitionBytes(MdbHandle *h, guint32 first, quint64 pages)
{
    std::vector<unsigned char> bytes;
    const int pageSize = int(h->fmt->pg_size);
    quint64 pg = first;
    for (int n = 0; n < 64 && pg != 0; ++n) {
        if (pg >= pages || mdb_read_alt_pg(h, pg) != pageSize || h->alt_pg_buf[0] != tdefPageType)
            break;
        bytes.insert(bytes.end(), h->alt_pg_buf + (n == 0 ? 0 : 8), h->alt_pg_buf + pageSize);
        pg = le32(h->alt_pg_buf + 4);
    }
    return bytes;
}

// The long-value pages of the table's memo columns, where its definition
// lists them: after its columns' names and its indexes' entries and names
// it lists, up to the number 0xFFFF, columns that keep values on long-value
// pages, each with the row of a usage map of its pages and of one of those
// with room (mdbtools' HACKING). Sets each such memo's `pages`. A file made
// without these lists (its definition ends before them) keeps its memos
// unchecked by them. Why a memo's map cannot be read, or nothing.
QString readLvalMaps(MdbHandle *h, MdbTableDef *table, quint64 pages, RowShape &shape)
{
    if (std::none_of(shape.texts.begin(), shape.texts.end(),
                     [](const RowShape::Variable &v) { return v.col->col_type == MDB_MEMO; }))
        return QString();
    const std::vector<unsigned char> def = definitionBytes(h, guint32(table->entry->table_pg), pages);
    const auto word = [&def](quint64 at) { return at + 2 <= def.size() ? int(def[at]) | int(def[at + 1]) << 8 : -1; };
    constexpr quint64 realIndexEntry = 52; // Jet 4: an index's columns and pages
    constexpr quint64 indexEntry = 28;     // Jet 4: an index's number, kind and keys
    const MdbFormatConstants *fmt = h->fmt;
    quint64 at = fmt->tab_cols_start_offset + quint64(table->num_real_idxs) * fmt->tab_ridx_entry_size
        + quint64(table->num_cols) * fmt->tab_col_entry_size;
    for (guint i = 0; i < table->num_cols && at < def.size(); ++i)
        at += 2 + quint64(std::max(word(at), 0));
    at += quint64(table->num_real_idxs) * realIndexEntry + quint64(table->num_idxs) * indexEntry;
    for (guint i = 0; i < table->num_idxs && at < def.size(); ++i)
        at += 2 + quint64(std::max(word(at), 0));
    for (int n = 0; n < 256 && at + 10 <= def.size(); ++n, at += 10) {
        const int place = word(at);
        if (place == 0xFFFF)
            break;
        const quint32 used = le32(def.data() + at + 2);
        for (RowShape::Variable &v : shape.texts) {
            if (v.col->col_type != MDB_MEMO || v.place != place || v.pages >= 0)
                continue;
            const QString which = QStringLiteral("the usage map of its column %1's long values, on row %2 of page %3,")
                                      .arg(QString::fromUtf8(v.col->name))
                                      .arg(used & 0xFF)
                                      .arg(used >> 8);
            const quint64 pg = used >> 8;
            if (pg == 0 || pg >= pages || mdb_read_alt_pg(h, pg) != int(h->fmt->pg_size) || h->alt_pg_buf[0] != dataPageType)
                return which + QStringLiteral(" cannot be read.");
            const unsigned char *bytes = nullptr;
            int length = 0;
            if (const QString why = liveRowAt(h->alt_pg_buf, int(h->fmt->pg_size), int(used & 0xFF), bytes, length);
                !why.isEmpty())
                return which + QLatin1Char(' ') + why;
            std::vector<unsigned char> map(static_cast<size_t>(length)); // its page may be read over for map pages
            std::memcpy(map.data(), bytes, map.size());
            std::vector<bool> listed(size_t(pages), false);
            if (!mapPages(h, map, pages, listed))
                return which + QStringLiteral(" lists a page past the file's end or one that cannot be read.");
            v.pages = int(shape.lvalPages.size());
            shape.lvalPages.push_back(std::move(listed));
        }
    }
    return QString();
}

RowShape rowShapeOf(MdbHandle *h, MdbTableDef *table, quint64 pages)
{
    RowShape shape;
    if (mdb_read_pg(h, table->entry->table_pg) <= 0)
        return shape; // no row fits: the walk says so
    shape.columns = std::clamp(int(mdb_get_int16(h->pg_buf, tdefMaxColsAt)), 0, 0xFFFF);
    shape.varSlots = std::clamp(int(mdb_get_int16(h->pg_buf, tdefVarColsAt)), 0, 0xFFFF);
    shape.byPlace.assign(size_t(shape.columns), nullptr);
    const size_t counts = size_t(shape.columns) + 1;
    shape.fixedEnd.assign(counts, 2);
    shape.fixedNext.assign(counts, INT_MAX);
    shape.fixedListed.assign(counts, 0);
    shape.varHeld.assign(counts, 0);
    shape.varMost.assign(counts, shape.varSlots);
    std::vector<const MdbColumn *> fixed;
    for (guint i = 0; table->columns && i < table->columns->len; ++i) {
        const auto *col = static_cast<const MdbColumn *>(g_ptr_array_index(table->columns, i));
        if (col->col_num < 0)
            continue;
        if (col->col_num < shape.columns)
            shape.byPlace[size_t(col->col_num)] = col;
        if (!col->is_fixed) {
            const RowShape::Variable v{col, col->col_num, int(col->var_col_num), int(i)};
            shape.variables.push_back(v);
            if (col->col_type == MDB_MEMO || col->col_type == MDB_TEXT)
                shape.texts.push_back(v);
            for (int count = 0; count <= shape.columns; ++count) {
                int &bound = count > col->col_num ? shape.varHeld[size_t(count)] : shape.varMost[size_t(count)];
                bound = count > col->col_num ? std::max(bound, v.slot + 1) : std::min(bound, v.slot);
            }
            continue;
        }
        fixed.push_back(col);
        for (int count = col->col_num + 1; count <= shape.columns; ++count) {
            ++shape.fixedListed[size_t(count)];
            if (col->col_size > 0)
                shape.fixedEnd[size_t(count)] = std::max(shape.fixedEnd[size_t(count)], 2 + col->fixed_offset + col->col_size);
        }
    }
    for (int count = 0; count <= shape.columns; ++count) {
        int &most = shape.varMost[size_t(count)];
        most = std::min(most, count - shape.fixedListed[size_t(count)]);
        for (const MdbColumn *col : fixed) {
            const int begins = 2 + col->fixed_offset;
            if (col->col_num >= count && col->col_size > 0 && begins >= shape.fixedEnd[size_t(count)])
                shape.fixedNext[size_t(count)] = std::min(shape.fixedNext[size_t(count)], begins);
        }
    }
    shape.fault = readLvalMaps(h, table, pages, shape);
    return shape;
}

// What the rows of a table walked so far hold alike: by a row's column
// count, where its variable columns begin (0 before such a row).
struct RowsSeen {
    std::vector<int> fixedEnds;
};

// Where a row that rowFault found whole stands on its page (its bytes run
// from `start` to `end`), its count of columns, the bytes of its null mask
// (at its end) and its count of variable columns.
struct RowPlace {
    int start = 0;
    int end = 0;
    int count = 0;
    int mask = 0;
    int varCount = 0;
};

// Why the row in slot `row` of the page in libmdb's buffer (`slotCount`
// slots) cannot be a row of the table, or nothing. Rows stand from the
// page's end toward its slots, each ending where the row of the slot before
// begins: the row lies between the slots and that start. Then, from its two
// ends: its column count, at most the table's; its null mask, a bit a
// column, at its end; before the mask, when the table has variable columns,
// their count and offsets (the end of data first, then the columns' starts,
// last to first), which do not fall and lie between the end of the fixed
// columns the row holds and the offsets themselves. The variable count
// holds the slot of every variable column among the row's columns (libmdb
// reads a column past it as NULL) and no slot past them, and a variable
// column whose bit says NULL has no bytes: writers of the format give a NULL
// value none, so a changed bit of the mask or a lowered count would read
// values the file holds as NULL. The first variable column begins where the
// fixed part ends, and the data ends where the offsets begin: a count
// lowered past fixed columns, or a first offset or end of data moved, would
// read values cut or NULL. What cannot be told from a good row: a fixed
// column's bit (its bytes are there, NULL or not, and a yes/no column's
// value is its bit), and an offset moved between its neighbours' (bytes of
// one variable column read as the next one's). The null mask holds a bit for
// each of the row's own columns and none past them: libmdb takes such a bit
// for a column added since the row was written (and reads that column, when
// fixed, from another's bytes). Sets `place`.
QString rowFault(const MdbHandle *h, const RowShape &shape, RowsSeen &seen, int slotCount, int row, RowPlace &place)
{
    const unsigned char *page = static_cast<const unsigned char *>(h->pg_buf);
    const int pageSize = int(h->fmt->pg_size);
    const auto word = [page](int at) { return int(page[at]) | int(page[at + 1]) << 8; };
    const auto [start, end] = slotPlace(page, pageSize, row);
    const int slotsEnd = firstSlotAt + 2 * slotCount;
    if (start < slotsEnd || start >= end || end > pageSize) {
        return QStringLiteral("it runs from byte %1 to byte %2, not between the page's %3 row slots and the row "
                              "before it.")
            .arg(start)
            .arg(end)
            .arg(slotCount);
    }
    const int length = end - start;
    if (length < 3)
        return QStringLiteral("it is %1 bytes long.").arg(length);
    const int count = word(start);
    if (count < 1 || count > shape.columns)
        return QStringLiteral("it holds %1 columns, a row of the table 1 to %2.").arg(count).arg(shape.columns);
    const int mask = (count + 7) / 8;
    const int fixedEnd = shape.fixedEnd[size_t(count)];
    if ((shape.varSlots == 0 ? fixedEnd + mask : 2 + mask + 4) > length)
        return QStringLiteral("it is %1 bytes long, too short for its %2 columns.").arg(length).arg(count);
    // The bits of its null mask's last byte past its columns (checked last,
    // the other checks telling of a changed count first).
    const auto pastColumns = [&]() -> QString {
        const int past = page[end - 1] >> (count - 8 * (mask - 1));
        if (past == 0)
            return QString();
        const int at = count + std::countr_zero(unsigned(past));
        const MdbColumn *col = at < shape.columns ? shape.byPlace[size_t(at)] : nullptr;
        return QStringLiteral("its null mask marks column %1 as holding a value, past its %2 columns.")
            .arg(col ? QString::fromUtf8(col->name) : QStringLiteral("number %1").arg(at + 1))
            .arg(count);
    };
    place = {start, end, count, mask, 0};
    if (shape.varSlots == 0)
        return pastColumns();
    const int varCount = word(end - mask - 2);
    if (varCount > shape.varSlots || varCount > count) {
        return QStringLiteral("it holds %1 variable columns, a row of the table at most %2.")
            .arg(varCount)
            .arg(std::min(shape.varSlots, count));
    }
    if (const int held = shape.varHeld[size_t(count)]; varCount < held) {
        return QStringLiteral("it holds %1 variable columns, fewer than the %2 of its %3 columns.")
            .arg(varCount)
            .arg(held)
            .arg(count);
    }
    // From the row's start: where the offsets begin, each offset.
    const int offsetsAt = length - mask - 2 - 2 * (varCount + 1);
    if (offsetsAt < fixedEnd)
        return QStringLiteral("its %1 variable columns' offsets do not fit in it.").arg(varCount);
    const auto offsetOf = [&](int slot) { return word(end - mask - 4 - 2 * slot); };
    int before = fixedEnd;
    for (int i = 0; i <= varCount; ++i) {
        const int offset = offsetOf(i);
        if (offset < before || offset > offsetsAt) {
            return QStringLiteral("variable column %1 stands at byte %2, not between byte %3 and its offsets at byte %4.")
                .arg(i + 1)
                .arg(offset)
                .arg(before)
                .arg(offsetsAt);
        }
        before = offset;
    }
    for (const RowShape::Variable &v : shape.variables) {
        if (v.place >= count)
            continue;
        const bool isNull = !(page[end - mask + v.place / 8] & (1 << (v.place % 8)));
        if (const int bytes = offsetOf(v.slot + 1) - offsetOf(v.slot); isNull && bytes > 0) {
            return QStringLiteral("its column %1 is marked NULL and holds %2 bytes.")
                .arg(QString::fromUtf8(v.col->name))
                .arg(bytes);
        }
    }
    // The columns a row holds are those the table had when it was written:
    // as many variable ones as there are variable slots among them, the rest
    // fixed (libmdb reads as many fixed columns as the counts leave: with
    // one too few, the last listed ones read as NULL).
    if (varCount > shape.varMost[size_t(count)]) {
        return QStringLiteral("it holds %1 variable columns, more than its %2 columns can.").arg(varCount).arg(count);
    }
    // Its fixed part, deleted columns' bytes included, ends where its first
    // variable column begins. Without a deleted fixed column among its
    // columns, that is where the listed ones end; with one, it is past them,
    // before the next listed one, and the same in every row of as many
    // columns.
    const int fixedEnds = offsetOf(0);
    const bool deletedFixed = count - varCount > shape.fixedListed[size_t(count)];
    if ((!deletedFixed && fixedEnds != fixedEnd) || fixedEnds > shape.fixedNext[size_t(count)]) {
        return QStringLiteral("its variable columns begin at byte %1, not where its fixed columns end.").arg(fixedEnds);
    }
    if (int &before = seen.fixedEnds[size_t(count)]; before == 0) {
        before = fixedEnds;
    } else if (before != fixedEnds) {
        return QStringLiteral("its variable columns begin at byte %1, those of a row of as many columns before it at "
                              "byte %2.")
            .arg(fixedEnds)
            .arg(before);
    }
    // Its data ends where the offsets begin.
    if (const int dataEnds = offsetOf(varCount); dataEnds != offsetsAt) {
        return QStringLiteral("its data ends at byte %1, not where its offsets begin at byte %2.")
            .arg(dataEnds)
            .arg(offsetsAt);
    }
    place.varCount = varCount;
    return pastColumns();
}

// A memo's first 4 bytes: its length and, in the top byte, how it is kept
// (mdbtools' HACKING): in the row, its bytes after its 12; whole as a row of
// a long-value page; on chained rows of long-value pages, each the pointer to
// the next (0 after the last) and a piece. Bytes 4 to 7 point to the row
// (page << 8 | row) of a memo kept on long-value pages.
constexpr quint32 memoInRow = 0x80;
constexpr quint32 memoOnePage = 0x40;
constexpr quint32 memoChained = 0x00;
constexpr quint32 memoLength = 0x00FFFFFF;
constexpr int memoHead = 12;

// The long-value rows that the memos of a table's rows read so far stand on
// (page << 8 | row): each holds one memo, or a piece of one.
using Claimed = std::unordered_set<quint32>;

// Reads the memo of column `v` whose head stands at `value` in the row
// (`bytes` bytes with what follows it) as the file keeps it: its bytes in
// `data` and `length`, in the row or in `raw`. Its head must say how it is
// kept and match what it points at: a memo in the row as long as the bytes
// after its head; a memo elsewhere on live rows of long-value pages (of its
// column's, where the table's definition lists them) that no other memo of
// the table reads, one as long as it, or chained pieces, none read twice,
// that together are. Why it cannot be read, or nothing. What cannot be told
// from a good file: a changed byte of a memo's text, and a memo pointed to
// another's long-value rows where that one's no longer reads them.
QString memoOf(MdbHandle *h, const RowShape &shape, const RowShape::Variable &v, const unsigned char *value,
               int bytes, quint64 pages, Claimed &claimed, std::string &raw, const unsigned char *&data,
               size_t &length)
{
    const QString name = QString::fromUtf8(v.col->name);
    if (bytes < memoHead)
        return QStringLiteral("its column %1 holds %2 bytes, too few for a memo.").arg(name).arg(bytes);
    const quint32 head = le32(value);
    const quint32 stored = head & memoLength;
    const int pageSize = int(h->fmt->pg_size);
    // The long-value row `at` names, claimed for this memo: its bytes.
    const auto lval = [&](quint32 at, const unsigned char *&rowData, int &rowLength) -> QString {
        const quint32 pg = at >> 8;
        const auto which = [&](const QString &why) {
            return QStringLiteral("its column %1 is a memo on row %2 of page %3, which %4")
                .arg(name)
                .arg(at & 0xFF)
                .arg(pg)
                .arg(why);
        };
        if (pg == 0)
            return which(QStringLiteral("is the file's header page."));
        if (pg >= pages)
            return which(QStringLiteral("is past the end of the file (%1 pages).").arg(pages));
        if (mdb_read_alt_pg(h, pg) != pageSize)
            return which(QStringLiteral("cannot be read."));
        const unsigned char *page = h->alt_pg_buf;
        if (page[0] != dataPageType || std::memcmp(page + dataTdefAt, lvalMark, 4) != 0)
            return which(QStringLiteral("is not on a long-value page."));
        if (v.pages >= 0 && !shape.lvalPages[size_t(v.pages)][pg])
            return which(QStringLiteral("is on a long-value page of another column or table."));
        if (const QString why = liveRowAt(page, pageSize, int(at & 0xFF), rowData, rowLength); !why.isEmpty())
            return which(why);
        if (!claimed.insert(at).second)
            return which(QStringLiteral("another memo of the table reads too."));
        return QString();
    };
    switch (head >> 24) {
    case memoInRow:
        if (stored != quint32(bytes - memoHead)) {
            return QStringLiteral("its column %1 is a memo of %2 bytes kept in the row, where %3 bytes follow its head.")
                .arg(name)
                .arg(stored)
                .arg(bytes - memoHead);
        }
        data = value + memoHead;
        length = size_t(bytes - memoHead);
        return QString();
    case memoOnePage: {
        const quint32 at = le32(value + 4);
        const unsigned char *rowData = nullptr;
        int rowLength = 0;
        if (const QString why = lval(at, rowData, rowLength); !why.isEmpty())
            return why;
        if (quint32(rowLength) != stored) {
            return QStringLiteral("its column %1 is a memo of %2 bytes on row %3 of page %4, which holds %5.")
                .arg(name)
                .arg(stored)
                .arg(at & 0xFF)
                .arg(at >> 8)
                .arg(rowLength);
        }
        raw.assign(reinterpret_cast<const char *>(rowData), size_t(rowLength));
        break;
    }
    case memoChained: {
        raw.clear();
        std::vector<quint32> pieces;
        for (quint32 at = le32(value + 4);;) {
            if (std::find(pieces.begin(), pieces.end(), at) != pieces.end()) {
                return QStringLiteral("its column %1 is a memo whose pieces come back to row %2 of page %3.")
                    .arg(name)
                    .arg(at & 0xFF)
                    .arg(at >> 8);
            }
            pieces.push_back(at);
            const unsigned char *rowData = nullptr;
            int rowLength = 0;
            if (const QString why = lval(at, rowData, rowLength); !why.isEmpty())
                return why;
            if (rowLength <= 4) {
                return QStringLiteral("its column %1 is a memo with a piece of no bytes on row %2 of page %3.")
                    .arg(name)
                    .arg(at & 0xFF)
                    .arg(at >> 8);
            }
            raw.append(reinterpret_cast<const char *>(rowData) + 4, size_t(rowLength - 4));
            if (raw.size() > stored) {
                return QStringLiteral("its column %1 is a memo of %2 bytes whose pieces up to row %3 of page %4 hold %5.")
                    .arg(name)
                    .arg(stored)
                    .arg(at & 0xFF)
                    .arg(at >> 8)
                    .arg(raw.size());
            }
            at = le32(rowData);
            if (at == 0)
                break;
        }
        if (raw.size() != stored) {
            return QStringLiteral("its column %1 is a memo of %2 bytes whose pieces hold %3.")
                .arg(name)
                .arg(stored)
                .arg(raw.size());
        }
        break;
    }
    default:
        return QStringLiteral("its column %1 is a memo kept in no way a file keeps one.").arg(name);
    }
    data = reinterpret_cast<const unsigned char *>(raw.data());
    length = raw.size();
    return QString();
}

// Reads the texts and memos of the row that rowFault found whole at `place`
// on the page in libmdb's buffer into `read` (see memoOf), each as UTF-8
// (see appendText): why one cannot be read, or nothing.
QString textsOf(MdbHandle *h, const RowShape &shape, const RowPlace &place, quint64 pages, Claimed &claimed,
                std::string &raw, RowRead &read)
{
    const unsigned char *page = static_cast<const unsigned char *>(h->pg_buf);
    const auto word = [page](int at) { return int(page[at]) | int(page[at + 1]) << 8; };
    const auto offsetOf = [&](int slot) { return word(place.end - place.mask - 4 - 2 * slot); };
    read.count = place.count;
    for (const RowShape::Variable &v : shape.texts) {
        std::string &text = read.texts[size_t(v.index)];
        text.clear();
        if (v.place >= place.count || v.slot >= place.varCount
            || !(page[place.end - place.mask + v.place / 8] & (1 << (v.place % 8))))
            continue; // NULL
        const int at = offsetOf(v.slot);
        const int bytes = offsetOf(v.slot + 1) - at;
        if (bytes == 0)
            continue;
        const unsigned char *data = page + place.start + at;
        size_t length = size_t(bytes);
        if (v.col->col_type == MDB_MEMO) {
            if (const QString why = memoOf(h, shape, v, data, bytes, pages, claimed, raw, data, length); !why.isEmpty())
                return why;
        }
        if (!appendText(data, length, text)) {
            return QStringLiteral("its column %1 holds %2 bytes of text, which end inside a character.")
                .arg(QString::fromUtf8(v.col->name))
                .arg(length);
        }
    }
    return QString();
}

// Walks a table's live rows in the order of its pages and slots, and has
// libmdb crack each into the bound columns (mdb_read_row, which decides
// nothing here: it would take a deleted row's flag for a moved row's).
//
// A slot flagged deleted (0x8000, with or without 0x4000) is left out and
// nothing is read from its bytes: other writers flag every deletion 0xC000,
// and then the bytes are the deleted row's own data, which cannot be told
// from the pointer a row moved and then deleted leaves. A moved row (its
// slot a live pointer, 0x4000 alone) is read once, through the pointer, at
// its new place: a slot flagged 0x8000 alone on one of the table's data
// pages (the walk of that page passes over it). A row moved again leaves a
// chain: the pointer leads to a slot flagged 0xC000 that holds a further
// pointer, and so on, a few hops at most. Each place on the way is named by
// one pointer only: a pointer to a live row or pointer, off the table's data
// pages or past a page's slots, a chain that comes back on itself or is
// longer, or two chains through one place would have a row read twice, or a
// deleted one, and another not at all, the count still right. What cannot be
// told from a good file: a pointer changed to name a deleted row (its place
// is flagged as a moved row's is), and a changed value inside a row.
//
// Each row taken, wherever it stands, must fit its place and hold what a
// row of the table can (rowFault): a changed byte of a slot's offset moves
// one row's start and the next one's end, and libmdb would crack both from
// the wrong bytes without a word.
//
// Its texts and memos are read by the walk itself (textsOf), each memo
// checked against what it points at: libmdb would read a memo past what its
// head says, or short of it, or another memo's, without a word.
//
// `onRow(const RowRead &)` is called with the row's other values bound, its
// texts and memos read, and libmdb's page buffer on the row's page; it
// returns false to stop. The walk's fault, or nothing; `rows` counts the
// live rows.
struct Walk {
    quint64 rows = 0;
    QString fault;
    bool stopped = false;
};

constexpr int maxHops = 8; // pointers followed to reach a moved row

template <class OnRow>
Walk walkRows(MdbHandle *h, MdbTableDef *table, quint64 pages, OnRow &&onRow)
{
    Walk w;
    const QString tableName = QString::fromUtf8(table->name);
    const guint32 tdefPage = table->entry->table_pg;
    const int pageSize = int(h->fmt->pg_size);
    const auto ownDataPage = [&](guint32 pg) {
        return pg > 0 && pg < pages && mdb_read_pg(h, pg) > 0 && h->pg_buf[0] == dataPageType
            && guint32(mdb_get_int32(h->pg_buf, dataTdefAt)) == tdefPage;
    };
    const auto slotsOf = [&] { return int(mdb_get_int16(h->pg_buf, rowCountAt)); };
    const auto slotAt = [&](int row) { return int(mdb_get_int16(h->pg_buf, firstSlotAt + 2 * row)); };
    const auto fault = [&](const QString &why) {
        w.fault = QStringLiteral("Table %1 cannot be read whole: %2").arg(tableName, why);
        return w;
    };
    if (!table->usage_map || table->map_sz == 0)
        return fault(QStringLiteral("its usage map cannot be read."));
    const RowShape shape = rowShapeOf(h, table, pages);
    if (!shape.fault.isEmpty())
        return fault(shape.fault);
    RowsSeen seen;
    seen.fixedEnds.assign(size_t(shape.columns) + 1, 0);
    RowRead read;
    read.texts.resize(table->num_cols);
    Claimed claimed;
    std::string raw;
    // The row in slot `row` of the page in libmdb's buffer.
    const auto take = [&](guint32 pg, int row) {
        ++w.rows;
        const auto here = [&](const QString &why) { return QStringLiteral("row %1 of page %2: %3").arg(row).arg(pg).arg(why); };
        RowPlace place;
        if (const QString why = rowFault(h, shape, seen, slotsOf(), row, place); !why.isEmpty()) {
            fault(here(why));
            return false;
        }
        if (table->num_rows == 0)
            return true; // libmdb reads no row of such a table; the count tells
        if (const QString why = textsOf(h, shape, place, pages, claimed, raw, read); !why.isEmpty()) {
            fault(here(why));
            return false;
        }
        if (!mdb_read_row(table, unsigned(row))) {
            const QString said = watch::said().isEmpty() ? watch::anything() : watch::said();
            w.fault = QStringLiteral("Table %1 cannot be read whole: row %2 of page %3 cannot be read.%4")
                          .arg(tableName)
                          .arg(row)
                          .arg(pg)
                          .arg(said.isEmpty() ? QString() : QLatin1Char(' ') + said);
            return false;
        }
        if (!onRow(std::as_const(read))) {
            w.stopped = true;
            return false;
        }
        return true;
    };
    // The 4-byte pointer in slot `row` of the page in libmdb's buffer: its
    // place must hold it as a row's would, or -1.
    const auto pointerAt = [&](int row) -> qint64 {
        const auto [at, end] = slotPlace(static_cast<const unsigned char *>(h->pg_buf), pageSize, row);
        if (at < firstSlotAt + 2 * slotsOf() || at + 4 > end || end > pageSize)
            return -1;
        return qint64(guint32(mdb_get_int32(h->pg_buf, at)));
    };
    table->noskip_del = 1;
    watch::reset();
    // The places (page << 8 | row) that pointers lead through or to.
    std::unordered_set<quint64> named;
    guint32 pg = 0;
    for (quint64 n = 0; n <= pages; ++n) {
        const gint32 next = mdb_map_find_next(h, table->usage_map, guint(table->map_sz), pg);
        if (next == 0)
            return w;
        if (next < 0 || guint32(next) <= pg)
            return fault(QStringLiteral("its usage map cannot be read."));
        pg = guint32(next);
        // A page the map names that is no longer one of the table's is
        // passed over (libmdb does so too); the row count tells of a page
        // that should have been.
        if (!ownDataPage(pg))
            continue;
        const int slotCount = slotsOf();
        if (slotCount < 0 || firstSlotAt + 2 * slotCount > pageSize)
            return fault(QStringLiteral("page %1 counts %2 rows, more than it can hold.").arg(pg).arg(slotCount));
        for (int r = 0; r < slotCount; ++r) {
            if (!ownDataPage(pg)) // back from a moved row's page
                return fault(QStringLiteral("page %1 cannot be read.").arg(pg));
            const int slot = slotAt(r);
            if (slot & slotDeleted)
                continue; // deleted, or a moved row's new place
            if (!(slot & slotPointer)) {
                if (!take(pg, r))
                    return w;
                continue;
            }
            // A moved row: follow its pointer, and on through the places it
            // was moved from again.
            qint64 pointer = pointerAt(r);
            if (pointer < 0)
                return fault(QStringLiteral("row %1 of page %2 is out of its page.").arg(r).arg(pg));
            std::vector<quint64> chain;
            for (;;) {
                const guint32 toPage = guint32(pointer) >> 8;
                const int toRow = int(pointer & 0xFF);
                const quint64 place = (quint64(toPage) << 8) | quint64(toRow);
                const auto lost = [&](const QString &why) {
                    return fault(QStringLiteral("row %1 of page %2 was moved to row %3 of page %4, %5")
                                     .arg(r)
                                     .arg(pg)
                                     .arg(toRow)
                                     .arg(toPage)
                                     .arg(why));
                };
                if (chain.size() == size_t(maxHops))
                    return lost(QStringLiteral("after it was moved %1 times.").arg(maxHops));
                if (std::find(chain.begin(), chain.end(), place) != chain.end())
                    return lost(QStringLiteral("where it was moved before."));
                if (!named.insert(place).second)
                    return lost(QStringLiteral("where another row was moved too."));
                chain.push_back(place);
                if (!ownDataPage(toPage) || toRow >= slotsOf())
                    return lost(QStringLiteral("which is not one of its rows."));
                const int flags = slotAt(toRow) & (slotDeleted | slotPointer);
                if (flags == slotDeleted) {
                    if (!take(toPage, toRow))
                        return w;
                    break;
                }
                if (flags != (slotDeleted | slotPointer))
                    return lost(QStringLiteral("which is not a moved row's new place."));
                pointer = pointerAt(toRow); // moved again from there
                if (pointer < 0)
                    return lost(QStringLiteral("whose pointer is out of its page."));
            }
        }
    }
    return fault(QStringLiteral("its usage map cannot be read."));
}

// The live tables of the catalog: the page of each one's definition and its
// name. libmdb's own list of the catalog holds deleted entries too (a table
// deleted and made again is there twice).
struct Listed {
    guint32 page;
    QString name;
};
std::vector<Listed> liveCatalog;

constexpr int catalogTable = 1; // the catalog's Type of a table of the file

// Among the live tables each name (letter case aside) and each definition
// page stands once: an entry changed to name another table's page, or a
// deleted entry live again, would have one table read for another. What is
// wrong, or nothing.
QString catalogTwice()
{
    QHash<QString, const Listed *> byName;
    QHash<guint32, const Listed *> byPage;
    for (const Listed &l : liveCatalog) {
        if (const Listed *was = byName.value(l.name.toCaseFolded()))
            return QStringLiteral("It lists table %1 twice (pages %2 and %3).").arg(l.name).arg(was->page).arg(l.page);
        if (const Listed *was = byPage.value(l.page))
            return QStringLiteral("Tables %1 and %2 are both defined on page %3.").arg(was->name, l.name).arg(l.page);
        byName.insert(l.name.toCaseFolded(), &l);
        byPage.insert(l.page, &l);
    }
    return QString();
}

// The catalog is a table of the file like any other: a file cut short or
// damaged before its end would list fewer tables (and the ones it lost would
// seem missing), and its rows are walked and checked as a table's are (a
// row broken in its own structure would leave a live table with no name).
// It lists queries, forms and linked tables too: only its tables (Type 1)
// are taken. What cannot be told from a good file: an entry's Id changed to
// name a deleted table's definition of the same shape (files reuse the pages
// of deleted tables, so a live entry naming such a page is no damage by
// itself). Reads its live tables into liveCatalog; why it cannot be read
// whole, or nothing.
QString readCatalog(MdbHandle *h, quint64 pages)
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
    if (const QString said = watch::anything(); !said.isEmpty())
        return cannot + QLatin1Char(' ') + said;
    if (const QString past = pagePastEnd(h, table.get(), pages); !past.isEmpty())
        return past;
    std::vector<char> id(h->bind_size + 1), name(h->bind_size + 1), type(h->bind_size + 1);
    int idLength = 0, nameLength = 0, typeLength = 0;
    char idName[] = "Id", nameName[] = "Name", typeName[] = "Type";
    const int idCol = mdb_bind_column_by_name(table.get(), idName, id.data(), &idLength);
    const int nameCol = mdb_bind_column_by_name(table.get(), nameName, name.data(), &nameLength);
    const int typeCol = mdb_bind_column_by_name(table.get(), typeName, type.data(), &typeLength);
    if (idCol < 0 || nameCol < 0 || typeCol < 0)
        return cannot;
    liveCatalog.clear();
    const Walk w = walkRows(h, table.get(), pages, [&](const RowRead &) {
        if (typeLength <= 0 || std::strtol(type.data(), nullptr, 10) != catalogTable)
            return true;
        const QByteArray text(name.data(), std::clamp(nameLength, 0, int(name.size()) - 1));
        liveCatalog.push_back({guint32(std::strtoul(id.data(), nullptr, 10) & 0x00FFFFFF), QString::fromUtf8(text)});
        return true;
    });
    if (!w.fault.isEmpty())
        return cannot + QLatin1Char(' ') + w.fault;
    if (const QString said = watch::said(); !said.isEmpty())
        return cannot + QLatin1Char(' ') + said;
    if (w.rows != table->num_rows)
        return cannot + QStringLiteral(" It counts %1 entries; %2 were read.").arg(table->num_rows).arg(w.rows);
    if (const QString twice = catalogTwice(); !twice.isEmpty())
        return cannot + QLatin1Char(' ') + twice;
    return QString();
}

// libmdb's catalog entry of the live table of that name (compared without
// case, as libmdb finds tables), or null: a table whose entry was deleted is
// missing, even when libmdb lists it.
MdbCatalogEntry *liveTable(MdbHandle *h, const QString &name)
{
    for (guint i = 0; h->catalog && i < h->catalog->len; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(h->catalog, i));
        if (entry->object_type != MDB_TABLE || QString::fromUtf8(entry->object_name).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        for (const Listed &l : liveCatalog)
            if (l.page == entry->table_pg && l.name.compare(name, Qt::CaseInsensitive) == 0)
                return entry;
    }
    return nullptr;
}

// Whether the definition libmdb read holds what a table definition can:
// why not, or nothing. Checks of the structures themselves, so that a
// changed byte cannot have a column read as NULL throughout, or columns read
// that the table does not have. A definition keeps the slots of deleted
// columns: column numbers and variable-column slots may run past the columns
// it lists, never past the slots a row holds.
QString definitionFault(MdbHandle *h, MdbTableDef *table)
{
    const auto damaged = [table](const QString &why) {
        return QStringLiteral("The definition of table %1 is damaged: %2").arg(QString::fromUtf8(table->name), why);
    };
    if (mdb_read_pg(h, table->entry->table_pg) <= 0)
        return damaged(QStringLiteral("its page cannot be read."));
    const int rowColumns = mdb_get_int16(h->pg_buf, tdefMaxColsAt);
    const int varSlots = mdb_get_int16(h->pg_buf, tdefVarColsAt);
    const int n = int(table->num_cols);
    if (n == 0 || n > 255 || !table->columns || int(table->columns->len) != n)
        return damaged(QStringLiteral("it lists %1 columns.").arg(n));
    if (n > rowColumns) {
        return damaged(QStringLiteral("it lists %1 columns, more than the %2 a row holds.").arg(n).arg(rowColumns));
    }
    // The length of a fixed column of each type, -1 for a variable one.
    const auto fixedLength = [](int type) {
        switch (type) {
        case MDB_BOOL: return 0;
        case MDB_BYTE: return 1;
        case MDB_INT: return 2;
        case MDB_LONGINT:
        case MDB_FLOAT: return 4;
        case MDB_MONEY:
        case MDB_DOUBLE:
        case MDB_DATETIME: return 8;
        case MDB_REPID: return 16;
        case MDB_NUMERIC: return 17;
        case MDB_TEXT:
        case MDB_BINARY:
        case MDB_OLE:
        case MDB_MEMO: return -1;
        default: return -2; // no type
        }
    };
    const int maxRow = int(h->fmt->pg_size) - firstSlotAt - 2;
    QSet<QString> names;
    QSet<int> numbers;
    QSet<int> varNumbers;
    QList<QPair<int, int>> fixedPlaces;
    for (int i = 0; i < n; ++i) {
        const auto *col = static_cast<const MdbColumn *>(g_ptr_array_index(table->columns, i));
        const QString name = QString::fromUtf8(col->name);
        const QString which = name.isEmpty() ? QStringLiteral("column %1").arg(i + 1) : QStringLiteral("column %1").arg(name);
        if (name.isEmpty())
            return damaged(QStringLiteral("%1 has no name.").arg(which));
        if (names.contains(name.toCaseFolded()))
            return damaged(QStringLiteral("two columns are named %1.").arg(name));
        names.insert(name.toCaseFolded());
        const int length = fixedLength(col->col_type);
        if (length == -2)
            return damaged(QStringLiteral("%1 is of no known type (%2).").arg(which).arg(col->col_type));
        if (col->col_num < 0 || col->col_num >= rowColumns || numbers.contains(col->col_num))
            return damaged(QStringLiteral("%1 has the place %2 of a row's %3 columns.").arg(which).arg(col->col_num).arg(rowColumns));
        numbers.insert(col->col_num);
        if (bool(col->is_fixed) != (length >= 0))
            return damaged(QStringLiteral("%1 is stored as a %2 column, which its type is not.")
                               .arg(which, col->is_fixed ? QStringLiteral("fixed") : QStringLiteral("variable")));
        if (length < 0) {
            if (int(col->var_col_num) >= varSlots || varNumbers.contains(int(col->var_col_num))) {
                return damaged(QStringLiteral("%1 has the variable slot %2 of a row's %3.")
                                   .arg(which)
                                   .arg(col->var_col_num)
                                   .arg(varSlots));
            }
            varNumbers.insert(int(col->var_col_num));
            // A text or binary column holds at most 255 characters (510
            // bytes); a memo or long binary column keeps its values apart,
            // its length 0.
            const bool inRow = col->col_type == MDB_TEXT || col->col_type == MDB_BINARY;
            if (inRow ? col->col_size <= 0 || col->col_size > 510 : col->col_size != 0)
                return damaged(QStringLiteral("%1 is %2 bytes long.").arg(which).arg(col->col_size));
            continue;
        }
        if (col->col_size != length && length > 0)
            return damaged(QStringLiteral("%1 is %2 bytes long, not %3.").arg(which).arg(col->col_size).arg(length));
        if (length == 0)
            continue; // a yes/no column lives in the row's null mask
        if (col->fixed_offset < 0 || col->fixed_offset + length > maxRow)
            return damaged(QStringLiteral("%1 is placed outside the row.").arg(which));
        fixedPlaces << qMakePair(col->fixed_offset, col->fixed_offset + length);
    }
    std::sort(fixedPlaces.begin(), fixedPlaces.end());
    for (qsizetype i = 1; i < fixedPlaces.size(); ++i)
        if (fixedPlaces.at(i).first < fixedPlaces.at(i - 1).second)
            return damaged(QStringLiteral("two of its columns share bytes of the row."));
    return QString();
}

// What may still be read of all tables together.
struct Budget {
    qint64 rows;
    qint64 bytes;
};

// Reads one table whole into the frame, its rows as they come. Damage is a
// catalog entry that names no table definition's page; a definition that
// cannot be read, or holds what none can, or that libmdb says anything of
// while it reads it; a page the table uses past the file's end; a row or
// pointer that cannot be read where its page says it is; a memo that does
// not match what it points at, a text that ends inside a character; a table
// whose live rows are more or fewer than its definition counts; and a value
// libmdb tells of while it takes it.
void readTable(MdbHandle *h, MdbCatalogEntry *entry, const QString &name, quint64 pages, Budget &left,
               mdb::FrameWriter &frame)
{
    if (mdb_read_pg(h, entry->table_pg) <= 0 || h->pg_buf[0] != tdefPageType) {
        frame.damaged(name, QStringLiteral("The definition of table %1 is not on page %2, where the catalog lists it.")
                                .arg(name)
                                .arg(entry->table_pg));
        return;
    }
    watch::reset();
    std::unique_ptr<MdbTableDef, TableFreer> owned(mdb_read_table(entry));
    MdbTableDef *table = owned.get();
    if (!table || !mdb_read_columns(table)) {
        const QString said = watch::anything();
        frame.damaged(name, QStringLiteral("The definition of table %1 cannot be read.%2")
                                .arg(name, said.isEmpty() ? QString() : QLatin1Char(' ') + said));
        return;
    }
    const QString tableName = QString::fromUtf8(table->name);
    if (const QString said = watch::anything(); !said.isEmpty()) {
        frame.damaged(name, QStringLiteral("The definition of table %1 cannot be read: %2").arg(tableName, said));
        return;
    }
    if (const QString fault = definitionFault(h, table); !fault.isEmpty()) {
        frame.damaged(name, fault);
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
        c.index = i;
        names << QString::fromUtf8(c.col->name);
        types << quint8(c.col->col_type);
    }
    // Each bound column takes libmdb's bind size in bytes, and a NUL.
    for (int i = 0; i < n; ++i) {
        Column &c = columns[size_t(i)];
        if (c.take == Take::Bound || c.take == Take::Boolean) {
            c.bound.assign(h->bind_size + 1, 0);
            mdb_bind_column(table, i + 1, c.bound.data(), &c.length);
        }
    }
    const QString tooLarge = QStringLiteral("The table is too large to read.");
    frame.beginTable(name, names, types);
    bool tooMuch = false;
    const Walk w = walkRows(h, table, pages, [&](const RowRead &row) {
        if (--left.rows < 0) {
            tooMuch = true;
            return false;
        }
        for (const Column &c : columns)
            left.bytes -= putValue(frame, h, c, row);
        frame.endRow();
        if (left.bytes < 0) {
            tooMuch = true;
            return false;
        }
        return true;
    });
    if (tooMuch)
        return frame.endTable(mdb::TableRefused, tooLarge);
    if (!w.fault.isEmpty())
        return frame.endTable(mdb::TableDamaged, w.fault);
    if (const QString said = watch::said(); !said.isEmpty()) {
        return frame.endTable(mdb::TableDamaged,
                              QStringLiteral("Table %1 cannot be read whole: %2").arg(tableName, said));
    }
    if (w.rows != table->num_rows) {
        return frame.endTable(mdb::TableDamaged, QStringLiteral("Table %1 holds %2 rows; %3 rows were read.")
                                                     .arg(tableName)
                                                     .arg(table->num_rows)
                                                     .arg(w.rows));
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
    const int mode = fcntl(mdb::frameDescriptor, F_GETFL);
    if (mode < 0 || (mode & O_ACCMODE) == O_RDONLY) {
        std::fprintf(stderr, "vellumo-mdbread writes its tables on descriptor %d, which is not open for writing.\n",
                     mdb::frameDescriptor);
        return helper::ExitUsage;
    }
    // A larger pipe lets the helper read ahead while the program decodes.
    fcntl(mdb::frameDescriptor, F_SETPIPE_SZ, 1 << 20);
    QFile out;
    if (!out.open(mdb::frameDescriptor, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        return refuse(QStringLiteral("The database's contents cannot be handed over."));

    try {
        watch::reset();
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
        const QString unlisted = QStringLiteral("The list of the database's tables cannot be read.");
        if (!mdb_read_catalog(h.get(), MDB_TABLE))
            return damaged(unlisted);
        // libmdb says nothing of a whole file while it opens and lists it.
        if (const QString said = watch::anything(); !said.isEmpty())
            return damaged(unlisted + QLatin1Char(' ') + said);
        if (const QString fault = readCatalog(h.get(), pages.count); !fault.isEmpty())
            return damaged(fault);

        Budget left{limits.maxRows, limits.maxBytes};
        mdb::FrameWriter frame(out, argc - 4);
        for (int t = 4; t < argc; ++t) {
            const QString name = QString::fromUtf8(argv[t]);
            QByteArray nameBytes = name.toUtf8();
            if (MdbCatalogEntry *entry = liveTable(h.get(), name))
                readTable(h.get(), entry, name, pages.count, left, frame);
            else
                frame.missing(name);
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
