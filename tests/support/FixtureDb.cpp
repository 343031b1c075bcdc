/*
 * Creates real database files in a temporary folder, fills them with rows and can make the program
 * use them in place of its own. The constructor builds the main and image databases; the row
 * functions then write through the fixture's own connection and return the new keys, with the
 * first company and user remembered as defaults for later rows. Once useAsProgram has written
 * database.dat and redirected the program's folder, the program's global connections can open the
 * same files. Those globals are shared by the whole process, so the destructor resets them too.
 */
#include "FixtureDb.h"

#include "core/MainMod.h"
#include "core/Passwords.h"
#include "core/SharedState.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <stdexcept>

QString FixtureDb::passwordHash(const QString &plain)
{
    // Argon2id is slow on purpose, and a busy machine makes it slower: each
    // password is hashed once per test program, and every fixture shares it
    // (every hash holds its own salt, so any of them verifies).
    static QHash<QString, QString> made;
    auto it = made.find(plain);
    if (it == made.end())
        it = made.insert(plain, hashPassword(plain));
    return *it;
}

FixtureDb::FixtureDb(schema::Parts parts, bool startRows)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    // The program's folder is apart from the databases, so database.dat has to lead to them by
    // path.
    QDir(m_dir.path()).mkpath(QStringLiteral("app"));
    m_con.open(dbPath(), databasePassword(), db::Connection::Mode::CreateIfMissing);
    {
        db::Transaction tx(m_con);
        schema::createMainTables(m_con, parts);
        if (startRows)
            schema::addStartRows(m_con, passwordHash(QString()));
        tx.commit();
    }
    // Without start rows both keys stay 0 until addCompany and addUser set them.
    if (startRows) {
        m_firstComp = m_con.scalar(QStringLiteral("SELECT min(compAutokey) FROM tblCompMain")).toLongLong();
        m_firstUser = m_con.scalar(QStringLiteral("SELECT min(UserAutokey) FROM tblLogin")).toLongLong();
    }
    schema::createImageDatabase(imagePath());
}

FixtureDb::~FixtureDb()
{
    // Members are destroyed after this body, so the fixture's and the program's connections are
    // closed before m_dir removes the folder with their files.
    m_con.close();
    resetShared();
}

QString FixtureDb::appFolder() const { return m_dir.filePath(QStringLiteral("app")); }
QString FixtureDb::dbPath() const { return m_dir.filePath(QStringLiteral("main.db")); }
QString FixtureDb::imagePath() const { return m_dir.filePath(imageDatabaseName); }

db::Connection &FixtureDb::con()
{
    // Opens the file again after closeCon, so rows can still be added. The row functions therefore
    // go through con() first and may use m_con after that.
    if (!m_con.isOpen())
        m_con.open(dbPath(), databasePassword());
    return m_con;
}

qint64 FixtureDb::addCompany(const QString &name, const QString &active)
{
    con().exec(QStringLiteral("INSERT INTO tblCompMain (spare, displayname, address, phone, email, "
                              "cname, cphone, active) VALUES (12222, ?, '', '', '', '', '', ?)"),
               name, active);
    const qint64 key = m_con.lastInsertId();
    // Only the first company ever added becomes the default; a key from the start rows is kept.
    if (!m_firstComp)
        m_firstComp = key;
    return key;
}

qint64 FixtureDb::addUser(qint64 comp, const QString &name, const QString &password, const QString &type)
{
    con().exec(QStringLiteral("INSERT INTO tblLogin (compAutokey, username1, password1, userType, "
                              "active, lastlogin) VALUES (?, ?, ?, ?, 'Yes', '')"),
               comp, name, passwordHash(password), type);
    const qint64 key = m_con.lastInsertId();
    if (!m_firstUser)
        m_firstUser = key;
    return key;
}

// The account is booked to the first user, so without start rows a user should be added first,
// else the key stored is 0. For example, "HSBC" and "111" give the AccBank "HSBC-111".
qint64 FixtureDb::addAccount(qint64 comp, const QString &bankCode, const QString &bank,
                             const QString &accNo, const QString &active)
{
    con().exec(QStringLiteral("INSERT INTO tblAccount (compAutokey, bankCode, Bank, AccNo, AccBank, "
                              "active, userAutokey, udate) VALUES (?, ?, ?, ?, ?, ?, ?, "
                              "'2024-01-01 09:00:00')"),
               comp, bankCode, bank, accNo, bankCode + QStringLiteral("-") + accNo, active, m_firstUser);
    return m_con.lastInsertId();
}

qint64 FixtureDb::addCheque(const ChequeRow &r)
{
    // The bank's text is copied from the account, so the account must exist before its cheques.
    const QString bank = con().scalar(QStringLiteral("SELECT AccBank FROM tblAccount WHERE AccAutokey = ?"),
                                      r.acc).toString();
    const qint64 comp = r.comp ? r.comp : m_firstComp;
    const qint64 user = r.user ? r.user : m_firstUser;
    const QString iso = QStringLiteral("yyyy-MM-dd");
    // An older schema may lack these two columns, so the insert leaves them out and they are
    // filled by separate updates where they exist.
    const QStringList cols = m_con.columns(QStringLiteral("tblChequeDet"));
    const bool hasStatus = cols.contains(QStringLiteral("status"), Qt::CaseInsensitive);
    const bool hasSec = cols.contains(QStringLiteral("sec"), Qt::CaseInsensitive);
    m_con.exec(QStringLiteral("INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, odate, cdate, "
                              "amt, bank, ref, amtRec, cno, userAutokey, spare) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
               r.acc, comp, r.party, r.odate.toString(iso), r.cdate.toString(iso), r.amt, bank, r.ref,
               r.amtRec, r.cno, user);
    const qint64 key = m_con.lastInsertId();
    if (hasStatus)
        m_con.exec(QStringLiteral("UPDATE tblChequeDet SET status = ? WHERE CAutokey = ?"), r.status, key);
    if (hasSec)
        m_con.exec(QStringLiteral("UPDATE tblChequeDet SET sec = ? WHERE CAutokey = ?"), r.sec, key);
    return key;
}

void FixtureDb::useAsProgram()
{
    // The path is written as one line with a Windows line end.
    writeDatabaseDat(dbPath().toUtf8() + "\r\n");
}

void FixtureDb::writeDatabaseDat(const QByteArray &content)
{
    QFile f(QDir(appFolder()).filePath(QStringLiteral("database.dat")));
    // A short write throws as well, so a test never goes on with half a file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
        throw std::runtime_error("cannot write database.dat");
    f.close();
    // The redirection comes last, when the file is complete and closed.
    setApplicationFolderForTests(appFolder());
}

// The order matters little to the values, but the connections have to let go of the files before
// the folder can be removed on Windows.
void FixtureDb::resetShared()
{
    gCon.close();
    gImgCon.close();
    gDataFolder.clear();
    gDbFolder.clear();
    setApplicationFolderForTests(QString());
}

QByteArray FixtureDb::bytes(const QString &path)
{
    QFile f(path);
    // An unreadable file gives the same empty result as an empty one, so a comparison should start
    // from bytes known not to be empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
