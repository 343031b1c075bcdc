/*
 * Carries database tables from the helper process to the program as one binary frame. On the
 * helper's side FrameWriter fills a single record buffer and sends it whenever a record is
 * complete. On the program's side FrameReader collects the arriving bytes, decodes the whole
 * pieces and keeps the first fault until finish(). readTablesWith() joins the two ends: it starts
 * the helper, feeds its output to a reader, waits, and judges the process's outcome before it asks
 * the reader for the tables. Writer and reader must agree byte for byte, so a change to one side
 * needs its counterpart in the other.
 */
#include "platform/mdb/MdbFrame.h"

#include "platform/process/HelperRun.h"
#include "platform/process/HelperSide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <QHash>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace mdb {

namespace {

// Room for the names, the refusals and the framing beyond the values.
qint64 outputCap(const Limits &limits) { return limits.maxBytes + (16ll << 20); }

// The helper sends its rows in records of about this size.
constexpr qsizetype recordTarget = 64 << 10;

QString couldNotRead(const QString &path)
{
    return QStringLiteral("The database could not be read: %1").arg(path);
}

// A short write counts as a failure too: with part of a record gone, the reader would take the
// following bytes for the wrong thing.
void writeBytes(QIODevice &out, const char *bytes, qsizetype size)
{
    if (out.write(bytes, size) != size)
        throw MdbError(QStringLiteral("The database's contents cannot be handed over."));
}

// The width of T decides how many bytes go into the frame, so callers pass exactly the type that
// the reader takes out with little<T>().
template <class T>
void putLittle(QByteArray &to, T v)
{
    v = qToLittleEndian(v);
    to.append(reinterpret_cast<const char *>(&v), sizeof v);
}

// Folds the sign into the lowest bit so that small negative numbers stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3. Without it -1 would take ten bytes.
quint64 zigzag(qint64 n) { return (quint64(n) << 1) ^ quint64(n >> 63); }
// Undoes zigzag(): for 3 the half is 1 and the low bit gives a mask of all ones, so 1 ^ -1 is -2.
qint64 unzigzag(quint64 n) { return qint64(n >> 1) ^ -qint64(n & 1); }

// A fault of the frame itself.
struct Malformed {};

// Reads one record, never past its end.
struct Cursor {
    const char *at;
    const char *end;

    bool atEnd() const { return at == end; }
    // Compares against the bytes left instead of moving `at` first, so no pointer past the end is
    // ever formed.
    void need(qsizetype n) const
    {
        if (end - at < n)
            throw Malformed{};
    }
    template <class T>
    T little()
    {
        need(sizeof(T));
        T v;
        // Copied, not cast, because a number may start at any byte of the record and need not be
        // aligned for its type.
        std::memcpy(&v, at, sizeof v);
        at += sizeof v;
        return qFromLittleEndian(v);
    }
    quint8 byte()
    {
        need(1);
        return quint8(*at++);
    }
    // Seven bits per byte, lowest group first, the top bit meaning that more follow: AC 02 is 0x2C
    // + (2 << 7) = 300. A tenth byte that still asks for more is a fault, which also bounds the
    // loop.
    quint64 varint()
    {
        quint64 n = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const quint8 b = byte();
            n |= quint64(b & 0x7F) << shift;
            if (!(b & 0x80))
                return n;
        }
        throw Malformed{};
    }
    qint64 signedVarint() { return unzigzag(varint()); }
    double real()
    {
        const quint64 bits = little<quint64>();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    // The view points into the reader's pending bytes and is good only until parse() drops them;
    // whatever is kept longer has to be copied.
    QByteArrayView text()
    {
        const quint64 n = varint();
        // Compared unsigned, before the count is narrowed to qsizetype: a huge count would
        // otherwise turn negative and pass.
        if (n > quint64(end - at))
            throw Malformed{};
        const QByteArrayView t(at, qsizetype(n));
        at += n;
        return t;
    }
};

} // namespace

// Where the reader stands in the frame, and the tables read so far.
struct FrameReader::State {
    enum class Step { Head, Records, End, Done, Failed };

    Limits limits;
    QByteArray pending; // bytes not yet decoded
    Step step = Step::Head;
    // A table leaves this count when it is complete, not when its head arrives, so it cannot reach
    // zero while rows are still due.
    quint32 tablesLeft = 0;
    bool inRows = false; // between a table's head and its end
    quint64 tableRows = 0;
    // Running cost of the decoded values and names over all tables, checked against
    // limits.maxBytes. It is an estimate, not the exact memory used.
    qint64 bytes = 0;
    // Rows of all tables together, unlike tableRows, which starts again with each table that has
    // rows.
    qint64 rows = 0;
    QList<Table> tables;
    // Per column of the table being read: its texts so far, so that equal
    // texts share one string (a bank name, a payee read thousands of times).
    static constexpr qsizetype sharedTextsCap = 4096;
    std::vector<QHash<QByteArray, QString>> texts;

    // Magic 4 bytes, version 2, table count 4.
    static constexpr qsizetype headSize = 10;

    void check(bool ok) const
    {
        if (!ok)
            throw Malformed{};
    }

    // Decodes every whole piece that has arrived, or throws Malformed.
    void parse()
    {
        const char *const begin = pending.constData();
        const qsizetype size = pending.size();
        qsizetype used = 0;
        // Each turn takes one whole piece or stops. `used` moves only past finished pieces, so a
        // piece cut off by the end of the input is looked at again from its start on the next
        // feed().
        while (step != Step::Done) {
            const qsizetype left = size - used;
            Cursor c{begin + used, begin + size};
            if (step == Step::Head) {
                if (left < headSize)
                    break;
                const quint32 magic = c.little<quint32>();
                const quint16 version = c.little<quint16>();
                const quint32 count = c.little<quint32>();
                check(magic == frameMagic && version == frameVersion && count <= 64);
                tablesLeft = count;
                // A frame of no tables has no record that could move the step on, so it goes
                // straight to the end mark.
                step = count ? Step::Records : Step::End;
                used += headSize;
            } else if (step == Step::Records) {
                if (left < 4)
                    break;
                const quint32 length = c.little<quint32>();
                // Checked before waiting for the record's bytes, so an absurd length fails at once
                // instead of letting `pending` grow towards it.
                check(length >= 1 && length <= recordCap);
                if (left - 4 < qsizetype(length))
                    break;
                // The cursor ends where this record ends, so a wrong count inside it cannot read
                // into the next one. record() may also move the step to End.
                record(Cursor{c.at, c.at + length});
                used += 4 + qsizetype(length);
            } else {
                if (left < 4)
                    break;
                check(c.little<quint32>() == frameEnd);
                step = Step::Done;
                used += 4;
            }
        }
        // Dropped once, after the loop: `begin` and the views taken from it point into this
        // buffer, and removing per record would shift the rest each time.
        pending.remove(0, used);
    }

    QString text(Cursor &c)
    {
        const QByteArrayView t = c.text();
        // One byte of UTF-8 becomes at most one UTF-16 unit of two bytes, so twice the size is an
        // upper bound. It is checked before the string is made.
        bytes += 2 * t.size();
        check(bytes <= limits.maxBytes);
        return QString::fromUtf8(t);
    }

    void record(Cursor c)
    {
        switch (c.byte()) {
        case RecordTable: tableHead(c); break;
        case RecordRows:
            // Ends because a table has at least one column, so each row takes at least one byte or
            // throws.
            check(inRows);
            while (!c.atEnd())
                row(c);
            break;
        case RecordTableEnd: tableEnd(c); break;
        default: throw Malformed{};
        }
        // Bytes left over mean that writer and reader disagree about the layout, even if
        // everything before them decoded.
        check(c.atEnd());
        if (!tablesLeft && !inRows)
            step = Step::End;
    }

    void tableHead(Cursor &c)
    {
        // Tables do not nest: the one before must have had its end record, and no more may come
        // than the head announced.
        check(!inRows && tablesLeft > 0);
        Table t;
        t.name = text(c);
        const quint8 kind = c.byte();
        check(kind <= TableDamaged);
        t.kind = TableKind(kind);
        if (t.kind == TableRefused || t.kind == TableDamaged) {
            t.refusal = text(c);
        } else if (t.kind == TableRows) {
            const quint64 columns = c.varint();
            // At least one column is needed for the row loop in record() to make progress.
            check(columns >= 1 && columns <= 255);
            for (quint64 i = 0; i < columns; ++i) {
                t.columns << text(c);
                t.types << c.byte();
            }
            inRows = true;
            tableRows = 0;
            texts.assign(size_t(columns), {});
        }
        // Added before its rows arrive: row() and tableEnd() find the open table as tables.last().
        tables.append(std::move(t));
        if (!inRows)
            --tablesLeft;
    }

    // Closes the open table. A whole one must have sent exactly the rows it counts; any other
    // keeps its name and reason but loses columns, types and rows. TableMissing is no valid end.
    // Voided rows stay counted in `rows` and `bytes`, so the limits cover what was received, not
    // what was kept.
    void tableEnd(Cursor &c)
    {
        check(inRows);
        Table &t = tables.last();
        const quint8 kind = c.byte();
        if (kind == TableRows) {
            check(c.varint() == tableRows);
        } else {
            check(kind == TableRefused || kind == TableDamaged);
            t.kind = TableKind(kind);
            t.refusal = text(c);
            t.columns.clear();
            t.types.clear();
            t.rows.clear();
        }
        inRows = false;
        texts.clear();
        --tablesLeft;
    }

    void row(Cursor &c)
    {
        Table &t = tables.last();
        check(++rows <= limits.maxRows);
        ++tableRows;
        const qsizetype columns = t.columns.size();
        // A flat charge of 8 per value, NULL included; texts add their own in shared(). A row of
        // three columns holding one text "abc" costs 24 + 6 = 30.
        bytes += 8 * columns;
        check(bytes <= limits.maxBytes);
        QVariantList row;
        row.reserve(columns);
        for (qsizetype i = 0; i < columns; ++i)
            row.append(value(c, i));
        t.rows.append(std::move(row));
    }

    // The switch has no default, so a kind byte outside the enum falls through to the throw.
    // `column` matters for texts alone, to pick the right cache.
    QVariant value(Cursor &c, qsizetype column)
    {
        switch (ValueKind(c.byte())) {
        case ValueKind::Null: return QVariant();
        case ValueKind::False: return QVariant(false);
        case ValueKind::True: return QVariant(true);
        case ValueKind::Text: return QVariant(shared(c.text(), column));
        case ValueKind::Integer: return QVariant(c.signedVarint());
        case ValueKind::Real: return QVariant(c.real());
        case ValueKind::Currency: return QVariant::fromValue(Currency{c.signedVarint()});
        case ValueKind::DateTime: return QVariant(dateFromJet(c.real()));
        case ValueKind::Day: return QVariant(dateFromJet(double(c.signedVarint())));
        }
        throw Malformed{};
    }

    QString shared(QByteArrayView utf8, qsizetype column)
    {
        // Charged in full even when the string turns out to be shared, so the total does not
        // depend on what the cache holds.
        bytes += 2 * utf8.size();
        check(bytes <= limits.maxBytes);
        QHash<QByteArray, QString> &seen = texts[size_t(column)];
        // Looked up without copying the bytes.
        const auto it = seen.constFind(QByteArray::fromRawData(utf8.data(), utf8.size()));
        if (it != seen.cend())
            return it.value();
        QString t = QString::fromUtf8(utf8);
        // When the cache is full, new texts are still returned, just not remembered; those already
        // in it go on being shared. The key is a real copy, since the view's bytes are soon
        // dropped.
        if (seen.size() < sharedTextsCap)
            seen.insert(utf8.toByteArray(), t);
        return t;
    }
};

FrameReader::FrameReader(const Limits &limits) : m(std::make_unique<State>())
{
    m->limits = limits;
}

FrameReader::~FrameReader() = default;

// Failed is final: later bytes are ignored. An empty piece after the end mark does no harm.
void FrameReader::feed(const QByteArray &bytes)
{
    if (m->step == State::Step::Failed)
        return;
    if (m->step == State::Step::Done) {
        if (!bytes.isEmpty())
            m->step = State::Step::Failed; // more after the end
        return;
    }
    m->pending += bytes;
    try {
        m->parse();
    } catch (const Malformed &) {
        m->step = State::Step::Failed;
    }
    // parse() stops at the end mark, so bytes that came after it in the same piece are still in
    // `pending`.
    if (m->step == State::Step::Done && !m->pending.isEmpty())
        m->step = State::Step::Failed;
    // Freed now, not in finish(), since the helper may go on running for a while after the fault.
    if (m->step == State::Step::Failed) {
        m->pending.clear();
        m->tables.clear();
        m->texts.clear();
    }
}

QList<Table> FrameReader::finish()
{
    if (m->step != State::Step::Done)
        throw MdbError(QStringLiteral("The database reader's output is damaged."));
    m->texts.clear();
    // Hands the tables over without copying; a second call would return an empty list.
    return std::exchange(m->tables, {});
}

QList<Table> readFrame(const QByteArray &frame, const Limits &limits)
{
    FrameReader reader(limits);
    reader.feed(frame);
    return reader.finish();
}

QDateTime dateFromJet(double days)
{
    // The day is the whole part (its sign covers the whole part only: -1.25
    // is 1899-12-29 at 06:00); years 100 to 9999 are the days from -657434
    // (0100-01-01) to 2958465 (9999-12-31), at any time of day.
    if (!std::isfinite(days))
        return QDateTime();
    // NaN must be gone by now, as it would compare false with both bounds and pass. Truncating
    // towards zero makes -0.5 day 0 at noon, the same moment as 0.5.
    const double whole = std::trunc(days);
    if (whole < -657434.0 || whole > 2958465.0)
        return QDateTime();
    // The file keeps whole seconds; a time rounded up past the day's last
    // second stays on its day (as the file holds it, 23:59:59.9 is still
    // that day).
    const double fraction = std::fabs(days - whole);
    qint64 msecs = qint64(std::llround(fraction * 86'400'000.0));
    // Rounds to the nearest second in whole numbers: 1499 gives 1000 and 1500 gives 2000. The cap
    // is 23:59:59.
    msecs = std::min<qint64>((msecs + 500) / 1000 * 1000, 86'399'000);
    constexpr qint64 epochDay = 25'569; // 1970-01-01
    // Day 25569.5 gives 0 days and 43,200,000 ms, which is 1970-01-01 at 12:00. Read as UTC, the
    // clock time stays as stored; local time would shift it by the machine's zone.
    return QDateTime::fromMSecsSinceEpoch((qint64(whole) - epochDay) * 86'400'000 + msecs, Qt::UTC);
}

// `tableCount` is a promise: the reader expects the end mark after exactly that many tables, and
// refuses a count above 64.
FrameWriter::FrameWriter(QIODevice &out, int tableCount) : m_out(out)
{
    QByteArray head;
    putLittle(head, frameMagic);
    putLittle(head, frameVersion);
    putLittle(head, quint32(tableCount));
    writeBytes(m_out, head.constData(), head.size());
    // Records are cut only between rows, so one can outgrow the target; the extra room spares most
    // of the regrowing.
    m_record.reserve(recordTarget + (64 << 10));
}

void FrameWriter::put(char c) { m_record.append(c); }

void FrameWriter::putVarint(quint64 n)
{
    char bytes[10];
    int size = 0;
    while (n >= 0x80) {
        // The cast keeps the low eight bits, with the top one set as the sign that more follow.
        // 300 goes out as AC 02.
        bytes[size++] = char(n | 0x80);
        n >>= 7;
    }
    bytes[size++] = char(n);
    m_record.append(bytes, size);
}

void FrameWriter::putDouble(double d)
{
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    putLittle(m_record, bits);
}

void FrameWriter::putText(QByteArrayView utf8)
{
    putVarint(quint64(utf8.size()));
    m_record.append(utf8.data(), utf8.size());
}

// The first four bytes are a gap for the byte count, without meaning until writeRecord() fills
// them in.
void FrameWriter::startRecord(RecordKind kind)
{
    m_record.resize(4);
    put(char(kind));
}

void FrameWriter::writeRecord()
{
    // The count leaves out its own four bytes but includes the kind byte.
    const quint32 length = quint32(m_record.size() - 4);
    qToLittleEndian(length, m_record.data());
    writeBytes(m_out, m_record.constData(), m_record.size());
    m_record.clear();
}

void FrameWriter::missing(const QString &name)
{
    startRecord(RecordTable);
    putText(name.toUtf8());
    put(char(TableMissing));
    writeRecord();
}

void FrameWriter::refused(const QString &name, const QString &why)
{
    startRecord(RecordTable);
    putText(name.toUtf8());
    put(char(TableRefused));
    putText(why.toUtf8());
    writeRecord();
}

void FrameWriter::damaged(const QString &name, const QString &what)
{
    startRecord(RecordTable);
    putText(name.toUtf8());
    put(char(TableDamaged));
    putText(what.toUtf8());
    writeRecord();
}

// Leaves an open rows record behind, so values can be appended at once. Each row then needs
// exactly one value per column before endRow(): the reader splits rows by counting values, not by
// a mark.
void FrameWriter::beginTable(const QString &name, const QStringList &columns, const QList<quint8> &types)
{
    startRecord(RecordTable);
    putText(name.toUtf8());
    put(char(TableRows));
    putVarint(quint64(columns.size()));
    for (qsizetype c = 0; c < columns.size(); ++c) {
        putText(columns.at(c).toUtf8());
        // value() gives 0 for a column without a listed type, so a short list still yields a
        // well-formed head.
        put(char(types.value(c)));
    }
    writeRecord();
    m_rows = 0;
    startRecord(RecordRows);
}

void FrameWriter::integer(qint64 n)
{
    putKind(ValueKind::Integer);
    putVarint(zigzag(n));
}

void FrameWriter::real(double d)
{
    putKind(ValueKind::Real);
    putDouble(d);
}

void FrameWriter::currency(qint64 tenThousandths)
{
    putKind(ValueKind::Currency);
    putVarint(zigzag(tenThousandths));
}

// Whole days go out as a short number: 45000 is zigzagged to 90000 and takes three bytes instead
// of eight. The bound keeps the conversion to qint64 exact and sends infinity the other way; NaN
// equals nothing, so it too goes out as a double, and the reader turns both into an invalid date.
void FrameWriter::dateTime(double days)
{
    if (days == std::trunc(days) && std::fabs(days) < 1e15) {
        putKind(ValueKind::Day);
        putVarint(zigzag(qint64(days)));
    } else {
        putKind(ValueKind::DateTime);
        putDouble(days);
    }
}

void FrameWriter::text(QByteArrayView utf8)
{
    putKind(ValueKind::Text);
    putText(utf8);
}

void FrameWriter::value(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return null();
    const int type = v.typeId();
    // The ids of these two types are given out at run time, so they cannot be case labels below. A
    // date has to come as JetDays: a plain QDateTime would reach the default and be written as
    // text.
    if (type == qMetaTypeId<Currency>())
        return currency(v.value<Currency>().tenThousandths);
    if (type == qMetaTypeId<JetDays>())
        return dateTime(v.value<JetDays>().days);
    switch (type) {
    case QMetaType::Bool: return boolean(v.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong: return integer(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return real(v.toDouble());
    default: return text(v.toString().toUtf8());
    }
}

void FrameWriter::endRow()
{
    ++m_rows;
    // Tested here and not after each value, because the reader takes a record to hold whole rows.
    if (m_record.size() >= recordTarget) {
        writeRecord();
        startRecord(RecordRows);
    }
}

void FrameWriter::endTable()
{
    // Five bytes are the count and the kind alone: no row is waiting, and startRecord() simply
    // reuses the buffer.
    if (m_record.size() > 5)
        writeRecord();
    startRecord(RecordTableEnd);
    put(char(TableRows));
    putVarint(m_rows);
    writeRecord();
}

// Rows already sent cannot be called back, so the end record tells the reader to clear them.
// `kind` must be TableRefused or TableDamaged.
void FrameWriter::endTable(TableKind kind, const QString &why)
{
    if (m_record.size() > 5)
        writeRecord();
    startRecord(RecordTableEnd);
    put(char(kind));
    putText(why.toUtf8());
    writeRecord();
}

void FrameWriter::rows(const QString &name, const QStringList &columns, const QList<quint8> &types,
                       const QList<QVariantList> &rows)
{
    beginTable(name, columns, types);
    for (const QVariantList &row : rows) {
        // Counts by columns, not by the row's own length: a short row is filled up with NULL and
        // surplus values are left out, which keeps the reader in step.
        for (qsizetype c = 0; c < columns.size(); ++c)
            value(row.value(c));
        endRow();
    }
    endTable();
}

// Without this mark the reader cannot tell a complete frame from one cut off between two records.
// Call it once, after the last table.
void FrameWriter::finish()
{
    QByteArray end;
    putLittle(end, frameEnd);
    writeBytes(m_out, end.constData(), end.size());
}

QList<Table> readTablesWith(const QString &tool, const QString &path, const QStringList &tables,
                            const Limits &limits, int timeout, const helper::Waiter &wait)
{
    // The helper gets the same limits as the reader, and the table names come last because their
    // number varies.
    QStringList args{QString::number(limits.maxRows), QString::number(limits.maxBytes), path};
    args += tables;
    const auto cannotStart = [&] {
        return MdbError(QStringLiteral("The program's reader for older databases is missing or cannot "
                                       "be started (%1).")
                            .arg(tool.isEmpty() ? QString::fromLatin1(toolName) : tool));
    };
    const QFileInfo program(tool);
    if (tool.isEmpty() || !program.isFile() || !program.isExecutable())
        throw cannotStart();
    // Declared before `run`, whose callback holds a reference to it, so the reader is destroyed
    // after the run. Faults in the bytes stay in the reader until finish(), so the process's own
    // outcome is judged first.
    FrameReader reader(limits);
    helper::Run run(tool, args, timeout, outputCap(limits));
    // Callback and descriptor are set before start(), so they are in place when the first output
    // comes.
    run.onOutput([&reader](const QByteArray &bytes) { reader.feed(bytes); });
    run.outputOn(frameDescriptor);
    run.start();
    if (wait)
        wait(run);
    else
        helper::waitBlocking(run);
    const helper::Outcome &r = run.outcome();
    // libmdb's own words, and the helper's last line (its refusal) apart.
    QStringList said = QString::fromUtf8(r.err).trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    switch (r.status) {
    case helper::Outcome::Status::Finished:
        break;
    case helper::Outcome::Status::Cancelled:
        throw MdbError(QStringLiteral("Reading the older database was cancelled."), MdbError::Kind::Cancelled);
    case helper::Outcome::Status::NotStarted:
        throw cannotStart();
    case helper::Outcome::Status::TimedOut:
        throw MdbError(QStringLiteral("The database could not be read in time: %1").arg(path));
    case helper::Outcome::Status::TooMuchOutput:
        throw MdbError(QStringLiteral("The database is too large to read: %1").arg(path));
    default:
        // A crash on a file that passed the header check is damage; the
        // details say that the reader fell over on it.
        said << stoppedText;
        throw MdbError(damagedText, MdbError::Kind::Damaged, said.join(QLatin1Char('\n')));
    }
    if (r.exitCode == helper::ExitRefused) {
        // The last line is the reason; takeLast() removes it so that what remains serves as the
        // details. Damage is recognised by comparing this line with damagedText word for word, so
        // both programs must use the same text.
        const QString why = said.isEmpty() ? couldNotRead(path) : said.takeLast();
        if (why == damagedText)
            throw MdbError(damagedText, MdbError::Kind::Damaged, said.join(QLatin1Char('\n')));
        throw MdbError(why, MdbError::Kind::Failed, said.join(QLatin1Char('\n')));
    }
    if (r.exitCode != helper::ExitRead)
        throw MdbError(couldNotRead(path));
    QList<Table> read;
    try {
        // The reader's message does not name the file, so it is replaced by one that does.
        read = reader.finish();
    } catch (const MdbError &) {
        throw MdbError(couldNotRead(path));
    }
    // A table that the file lacks still has its entry, marked TableMissing, so the two counts must
    // agree.
    if (read.size() != tables.size())
        throw MdbError(couldNotRead(path));
    // One damaged table discards all the others as well. Missing and refused tables are no error
    // here: they are returned, and the caller has to look at `kind`.
    for (const Table &t : read) {
        if (t.kind == TableDamaged) {
            QStringList detail{t.refusal};
            detail += said;
            throw MdbError(damagedText, MdbError::Kind::Damaged, detail.join(QLatin1Char('\n')));
        }
    }
    return read;
}

QList<Table> readTables(const QString &path, const QStringList &tables, const Limits &limits,
                        const helper::Waiter &wait)
{
    return readTablesWith(toolPath(), path, tables, limits, timeoutMs, wait);
}

QString toolPath()
{
    // applicationDirPath() needs an application object. The empty path makes readTablesWith()
    // report that the reader cannot be started, naming it by toolName.
    if (!QCoreApplication::instance())
        return QString();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(toolName));
}

} // namespace mdb
