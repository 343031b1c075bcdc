#include "platform/mdb/MdbFrame.h"

#include "platform/process/HelperRun.h"
#include "platform/process/HelperSide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <QDataStream>
#include <QHash>
#include <QIODevice>
#include <QTimeZone>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace mdb {

namespace {

constexpr auto streamVersion = QDataStream::Qt_6_0;

// Room for the names, the refusals and the framing beyond the values.
qint64 outputCap(const Limits &limits) { return limits.maxBytes + (16ll << 20); }

QString couldNotRead(const QString &path)
{
    return QStringLiteral("The database could not be read: %1").arg(path);
}

void writeBlock(QIODevice &out, const QByteArray &block)
{
    if (out.write(block) != block.size())
        throw MdbError(QStringLiteral("The database's contents cannot be handed over."));
}

QByteArray block(const std::function<void(QDataStream &)> &fill)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(streamVersion);
    fill(s);
    return bytes;
}

// A fault of the frame itself (as opposed to a frame not yet whole).
struct Malformed {};
// The frame stops here for now; more is to come.
struct NeedMore {};

} // namespace

void writeValue(QDataStream &s, const QVariant &v)
{
    if (!v.isValid() || v.isNull()) {
        s << quint8(ValueKind::Null);
        return;
    }
    const int type = v.typeId();
    if (type == qMetaTypeId<Currency>()) {
        s << quint8(ValueKind::Currency) << qint64(v.value<Currency>().tenThousandths);
    } else if (type == qMetaTypeId<JetDays>()) {
        s << quint8(ValueKind::DateTime) << v.value<JetDays>().days;
    } else {
        switch (type) {
        case QMetaType::Bool: s << quint8(ValueKind::Boolean) << quint8(v.toBool() ? 1 : 0); break;
        case QMetaType::Int:
        case QMetaType::LongLong: s << quint8(ValueKind::Integer) << qint64(v.toLongLong()); break;
        case QMetaType::Double:
        case QMetaType::Float: s << quint8(ValueKind::Real) << v.toDouble(); break;
        default: s << quint8(ValueKind::Text) << v.toString(); break;
        }
    }
}

// Where the reader stands in the frame, and the tables read so far.
struct FrameReader::State {
    enum class Step { Head, TableHead, Rows, End, Done, Failed };

    Limits limits;
    CurrencyValue currency;
    QByteArray pending; // bytes not yet decoded
    Step step = Step::Head;
    quint32 tablesLeft = 0;
    quint32 rowsLeft = 0;
    qint64 bytes = 0;
    qint64 rows = 0;
    QList<Table> tables;
    // Per column of the table being read: its texts so far, so that equal
    // texts share one string (a bank name, a payee read thousands of times).
    static constexpr qsizetype sharedTextsCap = 4096;
    std::vector<QHash<QString, QString>> texts;

    // Stops at the end of what has arrived, or throws Malformed.
    void parse()
    {
        QDataStream s(pending);
        s.setVersion(streamVersion);
        qint64 used = 0;
        try {
            while (step != Step::Done) {
                s.startTransaction();
                unit(s);
                if (!s.commitTransaction())
                    throw Malformed{};
                used = s.device()->pos();
            }
        } catch (const NeedMore &) {
            s.rollbackTransaction();
        }
        pending.remove(0, used);
    }

    void check(QDataStream &s, bool ok)
    {
        if (s.status() == QDataStream::ReadPastEnd)
            throw NeedMore{};
        if (!ok || s.status() != QDataStream::Ok)
            throw Malformed{};
    }

    QString text(QDataStream &s)
    {
        QString t;
        s >> t;
        check(s, true);
        bytes += t.size() * 2;
        check(s, bytes <= limits.maxBytes);
        return t;
    }

    // One piece of the frame: its head, a table's head, a row, or its end.
    void unit(QDataStream &s)
    {
        switch (step) {
        case Step::Head: {
            quint32 magic = 0, count = 0;
            quint16 version = 0;
            s >> magic >> version >> count;
            check(s, magic == frameMagic && version == frameVersion && count <= 64);
            tablesLeft = count;
            step = count ? Step::TableHead : Step::End;
            return;
        }
        case Step::TableHead: counted([&] { tableHead(s); }); return;
        case Step::Rows: counted([&] { row(s); }); return;
        case Step::End: {
            quint32 end = 0;
            s >> end;
            check(s, end == frameEnd);
            step = Step::Done;
            return;
        }
        case Step::Done:
        case Step::Failed: return;
        }
    }

    // A piece cut short is read again when more has come: what it counted
    // is taken back.
    template <class F>
    void counted(F &&read)
    {
        const qint64 bytesBefore = bytes;
        try {
            read();
        } catch (const NeedMore &) {
            bytes = bytesBefore;
            throw;
        }
    }

    void tableHead(QDataStream &s)
    {
        Table t;
        t.name = text(s);
        quint8 kind = 0;
        s >> kind;
        check(s, kind <= TableDamaged);
        t.kind = TableKind(kind);
        quint32 rowCount = 0;
        if (t.kind == TableRefused || t.kind == TableDamaged) {
            t.refusal = text(s);
        } else if (t.kind == TableRows) {
            quint32 columns = 0;
            s >> columns;
            check(s, columns >= 1 && columns <= 255);
            for (quint32 c = 0; c < columns; ++c) {
                t.columns << text(s);
                quint8 type = 0;
                s >> type;
                check(s, true);
                t.types << type;
            }
            s >> rowCount;
            check(s, qint64(rows) + rowCount <= limits.maxRows);
        }
        rows += rowCount;
        // A row count is only a claim until the rows come: reserve no more
        // than a modest part of it.
        t.rows.reserve(std::min<quint32>(rowCount, 1u << 16));
        tables.append(std::move(t));
        texts.assign(tables.last().columns.size(), {});
        rowsLeft = rowCount;
        --tablesLeft;
        step = rowsLeft ? Step::Rows : tablesLeft ? Step::TableHead : Step::End;
    }

    void row(QDataStream &s)
    {
        Table &t = tables.last();
        const qsizetype columns = t.columns.size();
        QVariantList row;
        row.reserve(columns);
        for (qsizetype c = 0; c < columns; ++c)
            row.append(value(s, c));
        t.rows.append(std::move(row));
        --rowsLeft;
        if (!rowsLeft)
            step = tablesLeft ? Step::TableHead : Step::End;
    }

    QVariant value(QDataStream &s, qsizetype column)
    {
        quint8 kind = 0;
        s >> kind;
        check(s, true);
        bytes += 8;
        check(s, bytes <= limits.maxBytes);
        switch (ValueKind(kind)) {
        case ValueKind::Null: return QVariant();
        case ValueKind::Text: return QVariant(shared(text(s), column));
        case ValueKind::Integer: {
            qint64 n = 0;
            s >> n;
            check(s, true);
            return QVariant(n);
        }
        case ValueKind::Real: {
            double d = 0;
            s >> d;
            check(s, true);
            return QVariant(d);
        }
        case ValueKind::Currency: {
            qint64 n = 0;
            s >> n;
            check(s, true);
            return currency ? currency(n) : QVariant::fromValue(Currency{n});
        }
        case ValueKind::DateTime: {
            double d = 0;
            s >> d;
            check(s, true);
            return QVariant(dateFromJet(d));
        }
        case ValueKind::Boolean: {
            quint8 b = 0;
            s >> b;
            check(s, b <= 1);
            return QVariant(b == 1);
        }
        }
        throw Malformed{};
    }

    QString shared(const QString &t, qsizetype column)
    {
        QHash<QString, QString> &seen = texts[size_t(column)];
        const auto it = seen.constFind(t);
        if (it != seen.cend())
            return it.value();
        if (seen.size() < sharedTextsCap)
            seen.insert(t, t);
        return t;
    }
};

FrameReader::FrameReader(const Limits &limits, CurrencyValue currency) : m(std::make_unique<State>())
{
    m->limits = limits;
    m->currency = std::move(currency);
}

FrameReader::~FrameReader() = default;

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
    if (m->step == State::Step::Done && !m->pending.isEmpty())
        m->step = State::Step::Failed;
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
    return std::exchange(m->tables, {});
}

QList<Table> readFrame(const QByteArray &frame, const Limits &limits, const CurrencyValue &currency)
{
    FrameReader reader(limits, currency);
    reader.feed(frame);
    return reader.finish();
}

QDateTime dateFromJet(double days)
{
    // Years 100 to 9999 lie within these day numbers.
    if (!std::isfinite(days) || days < -657434.0 || days >= 2958466.0)
        return QDateTime();
    // The sign of a date before 1899-12-30 covers the whole part only:
    // -1.25 is 1899-12-29 at 06:00.
    const double whole = std::trunc(days);
    const double fraction = std::fabs(days - whole);
    qint64 msecs = qint64(std::llround(fraction * 86'400'000.0));
    msecs = (msecs + 500) / 1000 * 1000; // the file keeps whole seconds
    const QDate date = QDate(1899, 12, 30).addDays(qint64(whole));
    return QDateTime(date, QTime(0, 0), Qt::UTC).addMSecs(msecs);
}

FrameWriter::FrameWriter(QIODevice &out, int tableCount) : m_out(out)
{
    writeBlock(m_out, block([&](QDataStream &s) { s << frameMagic << frameVersion << quint32(tableCount); }));
}

void FrameWriter::missing(const QString &name)
{
    writeBlock(m_out, block([&](QDataStream &s) { s << name << quint8(TableMissing); }));
}

void FrameWriter::refused(const QString &name, const QString &why)
{
    writeBlock(m_out, block([&](QDataStream &s) { s << name << quint8(TableRefused) << why; }));
}

void FrameWriter::damaged(const QString &name, const QString &what)
{
    writeBlock(m_out, block([&](QDataStream &s) { s << name << quint8(TableDamaged) << what; }));
}

void FrameWriter::encodedRows(const QString &name, const QStringList &columns, const QList<quint8> &types,
                              quint32 rowCount, const QByteArray &values)
{
    writeBlock(m_out, block([&](QDataStream &s) {
        s << name << quint8(TableRows) << quint32(columns.size());
        for (int c = 0; c < columns.size(); ++c)
            s << columns.at(c) << quint8(types.value(c));
        s << rowCount;
    }));
    writeBlock(m_out, values);
}

void FrameWriter::rows(const QString &name, const QStringList &columns, const QList<quint8> &types,
                       const QList<QVariantList> &rows)
{
    encodedRows(name, columns, types, quint32(rows.size()), block([&](QDataStream &s) {
                    for (const QVariantList &row : rows)
                        for (int c = 0; c < columns.size(); ++c)
                            writeValue(s, row.value(c));
                }));
}

void FrameWriter::finish()
{
    writeBlock(m_out, block([&](QDataStream &s) { s << frameEnd; }));
}

QList<Table> readTablesWith(const QString &tool, const QString &path, const QStringList &tables,
                            const Limits &limits, int timeout, const helper::Waiter &wait,
                            const CurrencyValue &currency)
{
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
    FrameReader reader(limits, currency);
    helper::Run run(tool, args, timeout, outputCap(limits));
    run.onOutput([&reader](const QByteArray &bytes) { reader.feed(bytes); });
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
        // A crash on a file that passed the header check is damage.
        throw MdbError(damagedText, MdbError::Kind::Damaged, said.join(QLatin1Char('\n')));
    }
    if (r.exitCode == helper::ExitRefused) {
        const QString why = said.isEmpty() ? couldNotRead(path) : said.takeLast();
        if (why == damagedText)
            throw MdbError(damagedText, MdbError::Kind::Damaged, said.join(QLatin1Char('\n')));
        throw MdbError(why, MdbError::Kind::Failed, said.join(QLatin1Char('\n')));
    }
    if (r.exitCode != helper::ExitRead)
        throw MdbError(couldNotRead(path));
    QList<Table> read;
    try {
        read = reader.finish();
    } catch (const MdbError &) {
        throw MdbError(couldNotRead(path));
    }
    if (read.size() != tables.size())
        throw MdbError(couldNotRead(path));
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
                        const helper::Waiter &wait, const CurrencyValue &currency)
{
    return readTablesWith(toolPath(), path, tables, limits, timeoutMs, wait, currency);
}

QString toolPath()
{
    if (!QCoreApplication::instance())
        return QString();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(toolName));
}

} // namespace mdb
