#pragma once
// Builds a main database for a test in a temporary folder: the current
// schema or an older one that lacks some of the upgraded parts, with rows
// added one line each. The fixture can stand in for the program's folder, so
// that GetDBPath, OpenCon and OpenImageCon find its files.
#include "core/Schema.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QTemporaryDir>

struct ChequeRow {
    qint64 acc = 0;
    qint64 cno = 0;
    double amt = 0;
    double amtRec = 0;
    QString party = QStringLiteral("Payee");
    QDate cdate = QDate(2024, 1, 15);
    QDate odate = QDate(2024, 1, 10);
    QString status = QStringLiteral("Printed");
    QString sec = QStringLiteral("0");
    QString ref{};
    qint64 comp = 0; // 0: the fixture's first company
    qint64 user = 0; // 0: the fixture's first user
};

class FixtureDb {
public:
    // Makes the main database (keyed with the database password setting)
    // holding the tables of `parts`, plus the image database beside it. With
    // `startRows`, the template settings row, "Default Company" and "Admin"
    // are added as in a new database.
    explicit FixtureDb(schema::Parts parts = schema::AllParts, bool startRows = true);
    ~FixtureDb();
    FixtureDb(const FixtureDb &) = delete;
    FixtureDb &operator=(const FixtureDb &) = delete;

    QString folder() const { return m_dir.path(); }  // holds both database files
    QString appFolder() const;                       // an empty program folder of its own
    QString dbPath() const;
    QString imagePath() const;

    // The fixture's own connection to the main database (not gCon).
    db::Connection &con();
    // Closes the fixture's own connection (to test a file no one holds).
    void closeCon() { m_con.close(); }

    qint64 addCompany(const QString &name, const QString &active = QStringLiteral("1"));
    qint64 addUser(qint64 comp, const QString &name, const QString &password = QString(),
                   const QString &type = QStringLiteral("Admin"));
    // AccBank is bankCode + "-" + accNo.
    qint64 addAccount(qint64 comp, const QString &bankCode, const QString &bank,
                      const QString &accNo, const QString &active = QStringLiteral("1"));
    qint64 addCheque(const ChequeRow &row);

    qint64 firstCompany() const { return m_firstComp; }
    qint64 firstUser() const { return m_firstUser; }

    // Points the program at the fixture: the test's program folder gets a
    // database.dat naming the main file (`content` replaces the file's text
    // when given), and GetDBPath/OpenCon read from there.
    void useAsProgram();
    void writeDatabaseDat(const QByteArray &content);

    // Closes gCon and gImgCon, clears the folder values and the program-folder
    // override. Also run by the destructor.
    static void resetShared();

    // A hash of `plain` as hashPassword makes it, made once per test program
    // and handed out again after that.
    static QString passwordHash(const QString &plain);

    // The whole file's bytes, to show that a failure left it as it was.
    static QByteArray bytes(const QString &path);

private:
    QTemporaryDir m_dir;
    db::Connection m_con;
    qint64 m_firstComp = 0;
    qint64 m_firstUser = 0;
};
