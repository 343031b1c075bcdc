#include "OldFiles.h"
#include "core/maintenance/OldDatabase.h"
#include "platform/mdb/MdbFrame.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace oldfiles {

QByteArray runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray();
    return p.readAllStandardOutput();
}

QString path(const QString &name)
{
    static QTemporaryDir dir;
    static bool written = false;
    if (!written) {
        QProcess p;
        p.start(QStringLiteral("python3"),
                {QStringLiteral(VELLUMO_FIXTURES "/olddb/make_mdb.py"), dir.path()});
        written = p.waitForFinished(60000) && p.exitCode() == 0;
        if (!written)
            qWarning("make_mdb.py failed: %s", p.readAllStandardError().constData());
    }
    return QDir(dir.path()).filePath(name);
}

std::pair<qint64, qint64> writeLived(const QString &path, int cheques)
{
    const QByteArray said = runTool(QStringLiteral("python3"), {QStringLiteral(VELLUMO_FIXTURES "/olddb/make_mdb.py"),
                                                                QStringLiteral("--lived"), QString::number(cheques), path});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("live HSBC cheques: (\\d+), amounts: (\\d+)\\.(\\d\\d)")).match(QString::fromUtf8(said));
    if (!m.hasMatch())
        return {-1, -1};
    return {m.captured(1).toLongLong(), m.captured(2).toLongLong() * 100 + m.captured(3).toLongLong()};
}

void failedRead(std::source_location where)
{
    const auto said = [](const QString &message, const QString &detail) {
        return detail.isEmpty() ? message : message + QStringLiteral(" (") + detail + QLatin1Char(')');
    };
    QString what;
    try {
        throw;
    } catch (const mdb::MdbError &e) {
        what = said(e.message(), e.detail());
    } catch (const maintenance::OldDbError &e) {
        what = said(e.message(), e.detail());
    }
    QTest::qFail(qPrintable(QStringLiteral("Reading an older file failed: ") + what), where.file_name(), int(where.line()));
}

} // namespace oldfiles
