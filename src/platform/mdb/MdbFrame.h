#pragma once
// Reading tables of an older Jet 4 database file (.mdb).
//
// The library that understands the format (mdbtools' libmdb) can be brought
// down by a damaged file and opens any file whatever password is typed, so
// it never runs inside the program: readTables() starts the small helper
// program `vellumo-mdbread` beside the program, which reads the named tables
// with libmdb and hands them back on a pipe of their own (the helper's
// descriptor frameDescriptor). libmdb prints on standard output and standard
// error, both of which the program takes as the helper's words, never as
// part of the tables. Whatever happens to the helper (a crash, a hang, a
// refusal, output cut short) the program sees an MdbError and nothing else.
// The password is checked by the program itself against the file's header
// page before the helper runs (JetHeader.h).
//
// A file that is not a whole number of its pages (cut short inside a page), a
// catalog that cannot be read whole, and a table that the helper cannot read
// whole (a page it uses past the file's end or that cannot be read, more or
// fewer rows than the table's own count, a live row that does not fit its
// place on its page or its table's definition, a moved row's pointers that
// lead anywhere but to its new place, a memo whose head does not match what
// it points at, a text that ends inside a character, a row libmdb finds
// impossible, a definition listed in the catalog that cannot be read) are
// damage, and damage anywhere is the file's error: the program gets no rows
// of it at all, only MdbError::Damaged with libmdb's own words in the
// details. So is a helper that falls over (libmdb itself can, on a damaged
// page).
//
// The helper sends a table's rows while it reads them and the program decodes
// them as they arrive: the two work at once, and the program never holds the
// helper's output and the values decoded from it together.
//
// The helper is called as
//     vellumo-mdbread MAX_ROWS MAX_BYTES PATH TABLE...
// and exits with ExitRead after writing the frame below on frameDescriptor,
// or with ExitRefused and one line of explanation on its standard error.
//
// The frame (little-endian; a "varint" is an unsigned LEB128 number, a
// signed one is zigzag-coded first; a "text" is a varint byte count and that
// many bytes of UTF-8):
//     quint32 frameMagic, quint16 frameVersion, quint32 table count
//     records, each a quint32 byte count and that many bytes, its first byte
//     its RecordKind:
//         RecordTable: text name, quint8 TableKind, then
//             TableMissing: nothing more (the file has no table of that name)
//             TableRefused: text, the reason it cannot be read
//             TableDamaged: text, what could not be read (for the details)
//             TableRows:    varint column count, per column text name and
//                           quint8 column type (ColumnType); the table's
//                           RecordRows and its RecordTableEnd follow
//         RecordRows: whole rows, per column one value: quint8 ValueKind and
//             its payload
//         RecordTableEnd: quint8 TableKind: TableRows and a varint count of
//             the rows sent (the table was read whole), or TableRefused /
//             TableDamaged and a text (the rows sent are void)
//     quint32 frameEnd
// Value payloads: Null, False, True nothing; Text text; Integer signed
// varint; Real double; Currency signed varint of ten-thousandths; DateTime
// double (days since 1899-12-30, the fraction being the time of day); Day
// signed varint (a DateTime of whole days).
#include "platform/process/HelperRun.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>

class QIODevice;

namespace mdb {

// The words of the program for a file that is read short or cannot be read.
inline const QString damagedText = QStringLiteral("The older database is damaged and cannot be copied.");
// The last line of a damaged file's details when the helper fell over on it
// (libmdb itself can crash on a damaged page).
inline const QString stoppedText = QStringLiteral("The reader of older databases stopped while reading the file.");

class MdbError : public std::runtime_error {
public:
    enum class Kind { Failed, Damaged, Cancelled };
    explicit MdbError(const QString &message, Kind kind = Kind::Failed, const QString &detail = QString())
        : std::runtime_error(message.toStdString()), m_message(message), m_kind(kind), m_detail(detail) {}
    QString message() const { return m_message; }
    Kind kind() const { return m_kind; }
    // What failed in its own words (libmdb's, the helper's), for a message's details.
    QString detail() const { return m_detail; }

private:
    QString m_message;
    Kind m_kind;
    QString m_detail;
};

inline constexpr char toolName[] = "vellumo-mdbread";
// Long enough for a large file on a busy machine: a window waiting for it has
// a Cancel button.
inline constexpr int timeoutMs = 600'000;

// The helper's descriptor that the frame goes on.
inline constexpr int frameDescriptor = 3;
inline constexpr quint32 frameMagic = 0x564D4442; // "VMDB"
inline constexpr quint16 frameVersion = 2;
inline constexpr quint32 frameEnd = 0x2E454E44; // ".END"

enum TableKind : quint8 { TableRows = 0, TableMissing = 1, TableRefused = 2, TableDamaged = 3 };
enum RecordKind : quint8 { RecordTable = 1, RecordRows = 2, RecordTableEnd = 3 };
enum class ValueKind : quint8 {
    Null = 0, Text = 1, Integer = 2, Real = 3, Currency = 4, DateTime = 5, False = 6, True = 7, Day = 8,
};
// The most a record may hold: a row of 255 texts of libmdb's longest fits.
inline constexpr quint32 recordCap = 8u << 20;

// Jet's column types as the file names them (only carried along: the values
// say what they are).
enum ColumnType : quint8 {
    ColBoolean = 0x01, ColByte = 0x02, ColInteger = 0x03, ColLong = 0x04, ColCurrency = 0x05,
    ColSingle = 0x06, ColDouble = 0x07, ColDateTime = 0x08, ColBinary = 0x09, ColText = 0x0A,
    ColOle = 0x0B, ColMemo = 0x0C, ColNumeric = 0x10,
};

// A currency value: a whole number of ten-thousandths, exact.
struct Currency {
    qint64 tenThousandths = 0;
    friend bool operator==(Currency a, Currency b) = default;
};

struct Limits {
    qint64 maxRows = 2'000'000;        // rows of all tables together
    qint64 maxBytes = 512ll << 20;     // bytes of the values of all tables together
};

// One table as read. Each row holds one value per column: an invalid
// QVariant for NULL (and for empty text, which the file does not tell apart
// from NULL), QString, qint64, double, Currency (exact), QDateTime (invalid
// when the stored number is no date) or bool. Equal texts of a column share their storage.
struct Table {
    QString name;
    TableKind kind = TableMissing;
    QString refusal; // TableRefused: why; TableDamaged: what could not be read
    QStringList columns;
    QList<quint8> types;
    QList<QVariantList> rows;
};

// A Jet date number as a moment: the day of its whole part, at its time of
// day in whole seconds (never past that day's last second); invalid for a
// value that is not a finite number or whose day lies outside the years 100
// to 9999.
QDateTime dateFromJet(double days);

// A raw Jet date number, as the helper hands it on (see FrameWriter::rows).
struct JetDays {
    double days = 0;
};

// The frame's pieces, written by the helper.
class FrameWriter {
public:
    explicit FrameWriter(QIODevice &out, int tableCount);
    void missing(const QString &name);
    void refused(const QString &name, const QString &why);
    void damaged(const QString &name, const QString &what);
    // A table read whole at once: names, types and rows (values of the kinds
    // listed for Table; a DateTime is written from the raw day number given
    // as a double wrapped in JetDays).
    void rows(const QString &name, const QStringList &columns, const QList<quint8> &types,
              const QList<QVariantList> &rows);

    // A table written while it is read: its head, then row by row one value
    // per column (each row ended by endRow()), then its end.
    void beginTable(const QString &name, const QStringList &columns, const QList<quint8> &types);
    void null() { putKind(ValueKind::Null); }
    void boolean(bool b) { putKind(b ? ValueKind::True : ValueKind::False); }
    void integer(qint64 n);
    void real(double d);
    void currency(qint64 tenThousandths);
    void dateTime(double days);
    void text(QByteArrayView utf8);
    void value(const QVariant &v);
    void endRow();
    // The table was read whole.
    void endTable();
    // It could not be read whole after all (TableRefused or TableDamaged):
    // the rows written are void.
    void endTable(TableKind kind, const QString &why);
    void finish();

private:
    void putKind(ValueKind k) { put(char(k)); }
    void put(char c);
    void putVarint(quint64 n);
    void putDouble(double d);
    void putText(QByteArrayView utf8);
    void startRecord(RecordKind kind);
    void writeRecord();

    QIODevice &m_out;
    QByteArray m_record; // the record being filled, its byte count first
    quint32 m_rows = 0;  // rows of the table being written
};

// In the program: reads a frame piece by piece as it arrives, decoding each
// row as soon as it is whole and keeping only what is not yet decoded.
class FrameReader {
public:
    explicit FrameReader(const Limits &limits);
    ~FrameReader();
    FrameReader(const FrameReader &) = delete;
    FrameReader &operator=(const FrameReader &) = delete;
    // Never throws: a fault is kept and reported by finish().
    void feed(const QByteArray &bytes);
    // The tables, once the frame is whole. Throws MdbError when it is
    // malformed, cut short, followed by more or beyond the limits.
    QList<Table> finish();

private:
    struct State;
    std::unique_ptr<State> m;
};

// In the program: the tables a whole frame describes (see FrameReader::finish).
QList<Table> readFrame(const QByteArray &frame, const Limits &limits);

// Runs the helper `tool` on `path` for the named tables and reads its frame,
// waiting at most `timeout` milliseconds with `wait` (blocking when empty).
// Throws MdbError for every failure: Cancelled when the wait was cancelled,
// Damaged when a table or the file could not be read whole.
QList<Table> readTablesWith(const QString &tool, const QString &path, const QStringList &tables,
                            const Limits &limits = {}, int timeout = timeoutMs, const helper::Waiter &wait = {});
// The same with the helper beside the running program.
QList<Table> readTables(const QString &path, const QStringList &tables, const Limits &limits = {},
                        const helper::Waiter &wait = {});

// The helper beside the running program.
QString toolPath();

} // namespace mdb

Q_DECLARE_METATYPE(mdb::Currency)
Q_DECLARE_METATYPE(mdb::JetDays)
