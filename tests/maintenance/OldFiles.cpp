/*
 * Runs the Python generator to make older-version database files for tests and hands out their
 * paths, along with the long texts that tests compare with what they read back. The files go into
 * one temporary folder, made at its first use and shared by path() and lived(). lived() keeps each
 * file it has made by its cheque count and goes through writeLived() and runTool(), while path()
 * starts the generator itself. failedRead() stands apart: it turns the reader's exceptions into a
 * test failure.
 */
#include "OldFiles.h"
#include "Patience.h"
#include "core/maintenance/OldDatabase.h"
#include "platform/mdb/MdbFrame.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace oldfiles {

namespace {

const QString generator = QStringLiteral(VELLUMO_FIXTURES "/olddb/make_mdb.py");

// The folder of the generated files, for the whole run.
const QTemporaryDir &folder()
{
    // A function-local static, so the folder is made on first use and removed with its files at
    // normal program exit.
    static QTemporaryDir dir;
    return dir;
}

} // namespace

QByteArray runTool(const QString &program, const QStringList &args, const testsupport::Patience &patience)
{
    QProcess p;
    p.start(program, args);
    // An outlasted wait, a crash and a nonzero exit code all come back as the same empty array. On
    // a timeout the process is killed when p is destroyed.
    if (!p.waitForFinished(patience.leftMs()) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray();
    return p.readAllStandardOutput();
}

QString path(const QString &name)
{
    static bool written = false;
    if (!written) {
        QProcess p;
        p.start(QStringLiteral("python3"), {generator, folder().path()});
        // Stays false after a failure, so the next call runs the generator again; the path is
        // returned either way.
        written = p.waitForFinished(testsupport::Patience().leftMs()) && p.exitCode() == 0;
        if (!written)
            qWarning("make_mdb.py failed: %s", p.readAllStandardError().constData());
    }
    return QDir(folder().path()).filePath(name);
}

QString lived(int cheques, const testsupport::Patience &patience)
{
    static QHash<int, QString> written;
    if (const QString path = written.value(cheques); !path.isEmpty())
        return path;
    const QString path = QDir(folder().path()).filePath(QStringLiteral("lived-%1.mdb").arg(cheques));
    if (writeLived(path, cheques, patience).first < 0) {
        // Removes whatever a failed run left; only successes enter the hash, so a later call tries
        // again.
        QFile::remove(path);
        return QString();
    }
    written.insert(cheques, path);
    return path;
}

std::pair<qint64, qint64> writeLived(const QString &path, int cheques, const testsupport::Patience &patience)
{
    const QByteArray said =
        runTool(QStringLiteral("python3"), {generator, QStringLiteral("--lived"), QString::number(cheques), path}, patience);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("live HSBC cheques: (\\d+), amounts: (\\d+)\\.(\\d\\d)")).match(QString::fromUtf8(said));
    // runTool()'s empty answer ends here too, since it cannot match.
    if (!m.hasMatch())
        return {-1, -1};
    // Amounts become cents without floating point: "345.67" gives 345 * 100 + 67 = 34567.
    return {m.captured(1).toLongLong(), m.captured(2).toLongLong() * 100 + m.captured(3).toLongLong()};
}

QString longReference()
{
    QString text;
    for (int k = 0; text.size() < 21008; ++k)
        text += QString::number(k) + QLatin1Char(',');
    return text.left(21008);
}

QString longPayee()
{
    QString text;
    // 7 and 32 share no factor, so 32 different letters pass before the row repeats; k = 5 gives
    // 35 % 32 = 3, U+0413.
    for (int k = 0; k < 9008; ++k)
        text += QChar(0x410 + k * 7 % 32);
    return text;
}

namespace {

// "<prefix>0<separator><prefix>1<separator>...", cut at `length` characters.
QString counted(const QString &prefix, QChar separator, qsizetype length)
{
    QString text;
    for (int k = 0; text.size() < length; ++k)
        text += prefix + QString::number(k) + separator;
    return text.left(length);
}

} // namespace

QString onePageMemo() { return counted(QStringLiteral("p"), u',', 600); }
QString chainedMemo() { return counted(QStringLiteral("c"), u',', 2166); }
QString bigMemo() { return counted(QString(), u';', 100000); }

void failedRead(std::source_location where)
{
    const auto said = [](const QString &message, const QString &detail) {
        return detail.isEmpty() ? message : message + QStringLiteral(" (") + detail + QLatin1Char(')');
    };
    QString what;
    try {
        // Rethrows the exception being handled, so this must be called inside a catch block; with
        // none active the program terminates.
        throw;
    } catch (const mdb::MdbError &e) {
        what = said(e.message(), e.detail());
    } catch (const maintenance::OldDbError &e) {
        what = said(e.message(), e.detail());
    }
    QTest::qFail(qPrintable(QStringLiteral("Reading an older file failed: ") + what), where.file_name(), int(where.line()));
}

} // namespace oldfiles
