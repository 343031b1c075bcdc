#include "core/MainMod.h"

#include "core/Schema.h"
#include "core/SharedState.h"
#include "core/maintenance/Backup.h"
#include "core/maintenance/RestoreJournal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

QString &appFolderOverride()
{
    static QString folder;
    return folder;
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString datFile(const QString &appFolder)
{
    return QDir(appFolder).filePath(QStringLiteral("database.dat"));
}

// database.dat is a line or two; anything larger is not read past this.
constexpr qint64 maxDatSize = 64 * 1024;

const QString imageMessage = QStringLiteral("Image File Not Found               ");
const QString busyMessage = QStringLiteral("The database is busy: another program is writing to it.")
    + QStringLiteral("\r\n") + QStringLiteral("Try again in a moment.");

const QString restoreFinishedText = QStringLiteral("A restore of the data was interrupted; it has now been finished, "
                                                   "and the restored data is in use.");
const QString restoreUndoneText = QStringLiteral("A restore of the data was interrupted; it has been undone, and the "
                                                 "data is as it was before the restore.");
const QString restoreUnsettledText = QStringLiteral("A restore of the data was interrupted and cannot be finished or "
                                                    "undone: the program cannot start.");
const QString missingDatabaseText = QStringLiteral("The database file is missing:") + QStringLiteral("\r\n")
    + QStringLiteral("%1") + QStringLiteral("\r\n")
    + QStringLiteral("Files beside it show that the data was kept there, so no new database has been made. "
                     "Put the database file back (a dated copy beside it holds the data as it was before a "
                     "restore) and start again.");

// Finishes or undoes a restore that was interrupted, and says which; false
// (the program ending) when neither can be done.
bool settleRestore(const QString &path)
{
    using Outcome = maintenance::InterruptedRestore::Outcome;
    try {
        const maintenance::InterruptedRestore r = maintenance::settleInterruptedRestore(path);
        if (r.outcome == Outcome::Finished)
            dialogs::msgBox(restoreFinishedText + QStringLiteral("\r\n\r\n")
                                + maintenance::keptFilesText(r.keptMain, r.keptImage),
                            dialogs::Buttons::Ok, dialogs::Icon::Information);
        else if (r.outcome == Outcome::Undone)
            dialogs::msgBox(restoreUndoneText, dialogs::Buttons::Ok, dialogs::Icon::Information);
        return true;
    } catch (const maintenance::BackupError &e) {
        dialogs::errorBox(restoreUnsettledText, e.message(), dialogs::Icon::Critical);
    }
    dialogs::endProgram(dialogs::fatalExitCode);
    return false;
}

} // namespace

QString applicationFolder()
{
    if (!appFolderOverride().isEmpty())
        return appFolderOverride();
    return QCoreApplication::applicationDirPath();
}

void setApplicationFolderForTests(const QString &folder) { appFolderOverride() = folder; }


QString GetDBPath(const QString &appFolder)
{
    QFile dat(datFile(appFolder));
    if (!dat.exists()) {
        gDataFolder = withSlash(appFolder);
        gDbFolder = gDataFolder;
        return QDir(appFolder).filePath(defaultDatabaseName);
    }
    if (!dat.open(QIODevice::ReadOnly))
        return QString();
    const QStringList items = readDelimitedItems(dat.read(maxDatSize));
    if (items.isEmpty() || items.last().isEmpty())
        return QString();
    const QString path = QDir(appFolder).absoluteFilePath(items.last());
    gDataFolder = withSlash(QFileInfo(path).absolutePath());
    gDbFolder = gDataFolder;
    return path;
}

QString GetDBPath() { return GetDBPath(applicationFolder()); }

QString databasePassword()
{
    return settings::read(QStringLiteral("Database"), QStringLiteral("password"));
}

// Before anything is opened, a restore that was interrupted is finished or
// undone, as its journal says, and the clerk told which. Without database.dat
// and without the default file, files beside it that show a database was
// there (dated copies, a restore's journal or parts) stop the start: the
// clerk is told, and nothing is made.
bool OpenCon()
{
    if (gCon.isOpen())
        return true;
    const QString appFolder = applicationFolder();
    const bool pointed = QFileInfo::exists(datFile(appFolder));
    const QString path = GetDBPath(appFolder);
    // Where a database was, a new empty one would hide that it is gone. What
    // shows it was there is looked for before a restore's leftovers go.
    const QStringList traces = !pointed && !QFileInfo::exists(path) ? maintenance::tracesOfDatabase(path)
                                                                      : QStringList();
    if (!path.isEmpty() && !settleRestore(path))
        return false;
    if (!pointed && !QFileInfo::exists(path)) {
        if (!traces.isEmpty()) {
            dialogs::errorBox(missingDatabaseText.arg(path), traces.join(QStringLiteral("\n")), dialogs::Icon::Critical);
            dialogs::endProgram(dialogs::fatalExitCode);
            return false;
        }
    }
    for (;;) {
        try {
            if (!pointed && !QFileInfo::exists(path)) {
                // First start: a fresh database beside the program.
                schema::createMainDatabase(path, databasePassword());
                const QString image = QFileInfo(path).absoluteDir().filePath(imageDatabaseName);
                if (!QFileInfo::exists(image))
                    schema::createImageDatabase(image);
            }
            gCon.open(path, databasePassword(), db::Connection::Mode::OpenExisting);
            if (!schema::isMainDatabase(gCon))
                throw db::DbError(QStringLiteral("The file holds no cheque register: %1").arg(path));
            break;
        } catch (const db::DbError &e) {
            gCon.close();
            // Another Vellumo writing for longer than the wait: worth another try.
            if (e.busy()
                && dialogs::errorBox(busyMessage, e.message(), dialogs::Icon::Exclamation,
                                     dialogs::Buttons::RetryCancel)
                    == dialogs::Answer::Retry)
                continue;
            if (!e.busy())
                dialogs::errorBox(connectionErrorText, e.message(), dialogs::Icon::None);
        } catch (const std::exception &e) {
            gCon.close();
            dialogs::errorBox(connectionErrorText, QString::fromLocal8Bit(e.what()), dialogs::Icon::None);
        }
        dialogs::endProgram(dialogs::fatalExitCode);
        return false;
    }
    // A file made before the key guards, the register's indexes and monthly
    // sums gets them now, each on its own: one that cannot be made (a read-only
    // file, a full disk) is read without and tried again at the next open,
    // and keeps none of the others from being made. The guards come first:
    // they are small and keep rows of a gone account out of the file.
    using Step = void (*)(db::Connection &);
    for (const Step step : {&schema::createKeyGuards, &schema::createIndexes, &schema::createChequeSums}) {
        try {
            step(gCon);
        } catch (const db::DbError &) {
        }
    }
    return true;
}

bool OpenImageCon()
{
    if (gImgCon.isOpen())
        return true;
    const QString path = GetDBPath();
    try {
        if (path.isEmpty())
            throw db::DbError(QStringLiteral("No database file named"));
        gImgCon.open(QFileInfo(path).absoluteDir().filePath(imageDatabaseName), QString(),
                     db::Connection::Mode::OpenExisting);
        return true;
    } catch (const db::DbError &e) {
        gImgCon.close();
        dialogs::errorBox(imageMessage, e.message(), dialogs::Icon::None);
        return false;
    }
}

std::optional<qint64> storedChequeNo(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return v.toLongLong();
    case QMetaType::Double:
        if (std::isfinite(v.toDouble()))
            return qint64(std::llround(v.toDouble()));
        return std::nullopt;
    default: {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    }
}

std::optional<qint64> lastChequeNo(db::Connection &con, qint64 accAutokey)
{
    // Nearly every row has a number: the first rows read settle it. The rows
    // are read newest first in the table's own order (+ keeps the account's
    // indexes out: through them every row of the account would be sorted).
    auto st = con.query(QStringLiteral("SELECT cno FROM tblChequeDet WHERE +AccAutokey = ? AND amtRec = 0 "
                                       "ORDER BY CAutokey DESC"),
                        accAutokey);
    while (st.next()) {
        if (const auto n = storedChequeNo(st.value(0)); n && *n > 0)
            return n;
    }
    return std::nullopt;
}

qint64 GetLastChequeNo(qint64 accAutokey)
{
    try {
        return lastChequeNo(gCon, accAutokey).value_or(0);
    } catch (const std::exception &) {
        return 0;
    }
}

QString GetBankAccNo(const QString &accBank)
{
    auto st = gCon.query(QStringLiteral("SELECT Bank, AccNo FROM tblAccount "
                                        "WHERE AccBank = ? COLLATE NOCASE_U AND compAutokey = ? "
                                        "ORDER BY AccAutokey"),
                         accBank, gCompAutokey);
    if (!st.next())
        return QStringLiteral("Not Found");
    return st.text(0) + QStringLiteral(" (") + st.text(1) + QStringLiteral(")");
}

QString GetBankName(qint64 accAutokey)
{
    auto st = gCon.query(QStringLiteral("SELECT Bank FROM tblAccount WHERE AccAutokey = ?"), accAutokey);
    if (!st.next())
        throw db::DbError(QStringLiteral("No account has the key %1").arg(accAutokey));
    const QString bank = st.text(0);
    return bank.isEmpty() ? QString::number(accAutokey) : bank;
}

QString GetAccBank(qint64 accAutokey)
{
    return gCon.scalar(QStringLiteral("SELECT AccBank FROM tblAccount WHERE AccAutokey = ?"), accAutokey)
        .toString();
}

qint64 GetAccAutokey(const QString &accBank)
{
    return gCon
        .scalar(QStringLiteral("SELECT AccAutokey FROM tblAccount WHERE AccBank = ? COLLATE NOCASE_U "
                               "AND compAutokey = ? ORDER BY AccAutokey LIMIT 1"),
                accBank, gCompAutokey)
        .toLongLong();
}
