#include "platform/mdb/MdbFrame.h"

#include "platform/process/HelperRun.h"
#include "platform/process/HelperSide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <QDataStream>
#include <QIODevice>
#include <QTimeZone>
#include <cmath>
#include <functional>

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

// Reads the frame and checks each step; any fault is "malformed".
class Reader {
public:
    Reader(const QByteArray &frame, const Limits &limits) : m_s(frame), m_limits(limits)
    {
        m_s.setVersion(streamVersion);
    }

    QList<Table> read()
    {
        quint32 magic = 0, count = 0;
        quint16 version = 0;
        m_s >> magic >> version >> count;
        check(magic == frameMagic && version == frameVersion);
        check(count <= 64);
        QList<Table> tables;
        for (quint32 i = 0; i < count; ++i)
            tables.append(table());
        quint32 end = 0;
        m_s >> end;
        check(end == frameEnd && m_s.atEnd());
        return tables;
    }

private:
    void check(bool ok)
    {
        if (!ok || m_s.status() != QDataStream::Ok)
            throw MdbError(QStringLiteral("The database reader's output is damaged."));
    }

    QString text()
    {
        QString t;
        m_s >> t;
        check(true);
        m_bytes += t.size() * 2;
        check(m_bytes <= m_limits.maxBytes);
        return t;
    }

    Table table()
    {
        Table t;
        t.name = text();
        quint8 kind = 0;
        m_s >> kind;
        check(kind <= TableRefused);
        t.kind = TableKind(kind);
        if (t.kind == TableMissing)
            return t;
        if (t.kind == TableRefused) {
            t.refusal = text();
            return t;
        }
        quint32 columns = 0;
        m_s >> columns;
        check(columns >= 1 && columns <= 255);
        for (quint32 c = 0; c < columns; ++c) {
            t.columns << text();
            quint8 type = 0;
            m_s >> type;
            check(true);
            t.types << type;
        }
        quint32 rows = 0;
        m_s >> rows;
        check(true);
        m_rows += rows;
        check(m_rows <= m_limits.maxRows);
        // Every value takes at least one byte: a row count beyond what is
        // left is a lie, not a reason to reserve memory.
        check(qint64(rows) * columns <= qint64(m_s.device()->bytesAvailable()));
        t.rows.reserve(rows);
        for (quint32 r = 0; r < rows; ++r) {
            QVariantList row;
            row.reserve(columns);
            for (quint32 c = 0; c < columns; ++c)
                row.append(value());
            t.rows.append(std::move(row));
        }
        return t;
    }

    QVariant value()
    {
        quint8 kind = 0;
        m_s >> kind;
        check(true);
        m_bytes += 8;
        check(m_bytes <= m_limits.maxBytes);
        switch (ValueKind(kind)) {
        case ValueKind::Null: return QVariant();
        case ValueKind::Text: return text();
        case ValueKind::Integer: {
            qint64 n = 0;
            m_s >> n;
            check(true);
            return QVariant(n);
        }
        case ValueKind::Real: {
            double d = 0;
            m_s >> d;
            check(true);
            return QVariant(d);
        }
        case ValueKind::Currency: {
            qint64 n = 0;
            m_s >> n;
            check(true);
            return QVariant::fromValue(Currency{n});
        }
        case ValueKind::DateTime: {
            double d = 0;
            m_s >> d;
            check(true);
            return QVariant(dateFromJet(d));
        }
        case ValueKind::Boolean: {
            quint8 b = 0;
            m_s >> b;
            check(b <= 1);
            return QVariant(b == 1);
        }
        }
        check(false);
        return QVariant();
    }

    QDataStream m_s;
    Limits m_limits;
    qint64 m_bytes = 0;
    qint64 m_rows = 0;
};

} // namespace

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

void FrameWriter::rows(const QString &name, const QStringList &columns, const QList<quint8> &types,
                       const QList<QVariantList> &rows)
{
    writeBlock(m_out, block([&](QDataStream &s) {
        s << name << quint8(TableRows) << quint32(columns.size());
        for (int c = 0; c < columns.size(); ++c)
            s << columns.at(c) << quint8(types.value(c));
        s << quint32(rows.size());
    }));
    for (const QVariantList &row : rows) {
        writeBlock(m_out, block([&](QDataStream &s) {
            for (int c = 0; c < columns.size(); ++c)
                writeValue(s, row.value(c));
        }));
    }
}

void FrameWriter::finish()
{
    writeBlock(m_out, block([&](QDataStream &s) { s << frameEnd; }));
}

QList<Table> readFrame(const QByteArray &frame, const Limits &limits)
{
    return Reader(frame, limits).read();
}

QList<Table> readTablesWith(const QString &tool, const QString &path, const QStringList &tables,
                            const Limits &limits, int timeout)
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
    helper::Run run(tool, args, timeout, outputCap(limits));
    run.start();
    helper::waitBlocking(run);
    const helper::Outcome &r = run.outcome();
    switch (r.status) {
    case helper::Outcome::Status::Finished:
        break;
    case helper::Outcome::Status::NotStarted:
        throw cannotStart();
    case helper::Outcome::Status::TimedOut:
        throw MdbError(QStringLiteral("The database could not be read in time: %1").arg(path));
    case helper::Outcome::Status::TooMuchOutput:
        throw MdbError(QStringLiteral("The database is too large to read: %1").arg(path));
    default:
        throw MdbError(couldNotRead(path));
    }
    const QString errorText = QString::fromUtf8(r.err).trimmed();
    if (r.exitCode == helper::ExitRefused)
        throw MdbError(errorText.isEmpty() ? couldNotRead(path) : errorText);
    if (r.exitCode != helper::ExitRead)
        throw MdbError(couldNotRead(path));
    QList<Table> read;
    try {
        read = readFrame(r.out, limits);
    } catch (const MdbError &) {
        throw MdbError(couldNotRead(path));
    }
    if (read.size() != tables.size())
        throw MdbError(couldNotRead(path));
    return read;
}

QList<Table> readTables(const QString &path, const QStringList &tables, const Limits &limits)
{
    return readTablesWith(toolPath(), path, tables, limits);
}

QString toolPath()
{
    if (!QCoreApplication::instance())
        return QString();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(toolName));
}

} // namespace mdb
