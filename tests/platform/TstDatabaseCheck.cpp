#include "TestRegistry.h"
#include "platform/db/Backup.h"
#include "platform/db/Connection.h"
#include "platform/db/PageCheck.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <array>

using db::Connection;

namespace {

const QString key = QStringLiteral("check key");

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

// The check of a whole encrypted file that a restore makes of its source.
class TstDatabaseCheck : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_path;     // rows, an index and a long text on overflow pages
    QByteArray m_bytes;
    QByteArray m_older; // the same file before its last rows went in
    int m_pageSize = 0;
    int m_tableRoot = 0;
    Connection m_con; // the sound file, open

    // The fault found in `bytes` written as a file of its own; the check
    // must have read the file itself (not left it to the engine).
    QString faultIn(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath("checked.db");
        writeBytes(path, bytes);
        const std::optional<QString> fault = db::firstEncryptedFault(m_con, path, key);
        if (!fault)
            return QStringLiteral("(left to the engine)");
        return *fault;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_path = m_dir.filePath("main.db");
        Connection con;
        con.open(m_path, key, Connection::Mode::CreateIfMissing);
        con.execute("create table t (id integer primary key, name text, note text)");
        con.execute("create index ixName on t (name)");
        con.exec("insert into t (name, note) values ('long', ?)", QString(5000, u'é'));
        auto addRows = [&](int from, int to) {
            db::Transaction tx(con);
            for (int i = from; i < to; ++i)
                con.exec("insert into t (name, note) values (?, ?)", QString("Payee %1").arg(i * 7919 % 1000),
                         QString("Invoice %1").arg(i));
            tx.commit();
        };
        addRows(0, 300);
        con.close();
        m_older = bytesOf(m_path);
        con.open(m_path, key);
        addRows(300, 900);
        m_pageSize = con.scalar("pragma page_size").toInt();
        m_tableRoot = con.scalar("select rootpage from sqlite_master where name = 't'").toInt();
        QCOMPARE(con.scalar("pragma freelist_count").toInt(), 0);
        con.close();
        m_bytes = bytesOf(m_path);
        QVERIFY(m_bytes.size() > m_older.size());
        m_con.open(m_path, key, Connection::Mode::ReadOnly);
    }

    void soundFilePasses()
    {
        QCOMPARE(faultIn(m_bytes), QString());
        QCOMPARE(db::firstFault(m_con, m_path, key), QString());
    }

    // The file holds no free page, so every page is one the check reads: one
    // changed byte in any of them (b-tree or overflow page; its content, its
    // IV or its HMAC) is found.
    void everyPageIsChecked()
    {
        const int pages = int(m_bytes.size() / m_pageSize);
        QVERIFY(pages > 20);
        for (int p = 1; p < pages; ++p) { // the first page: the engine reads it when it opens the file
            const int at = std::array{20, m_pageSize / 2, m_pageSize - 40, m_pageSize - 25}[p % 4];
            QByteArray bytes = m_bytes;
            bytes[p * m_pageSize + at] = char(bytes[p * m_pageSize + at] ^ 0x01);
            const QString fault = faultIn(bytes);
            QVERIFY2(fault == QString("page %1 does not pass its check").arg(p + 1),
                     qPrintable(QString("page %1, byte %2: %3").arg(p + 1).arg(at).arg(fault)));
        }
    }

    void cutShort()
    {
        QVERIFY(faultIn(m_bytes.left(m_bytes.size() - m_pageSize)).startsWith("the file is cut short"));
        QVERIFY(faultIn(m_bytes.left(m_bytes.size() - 100)).startsWith("the file is cut short"));
    }

    // Pages that each pass their own check but do not make one database: an
    // older copy of the table's root, as a copy taken while the file was
    // written could hold, leaves the newer pages unreachable.
    void pagesOfTwoMomentsFail()
    {
        QByteArray bytes = m_bytes;
        const qint64 at = qint64(m_tableRoot - 1) * m_pageSize;
        QVERIFY(bytes.mid(at, m_pageSize) != m_older.mid(at, m_pageSize));
        bytes.replace(at, m_pageSize, m_older.mid(at, m_pageSize));
        const QString fault = faultIn(bytes);
        QVERIFY2(!fault.isEmpty() && !fault.contains("does not pass its check") && fault != "(left to the engine)",
                 qPrintable(fault));
    }
};

VELLUMO_TEST(TstDatabaseCheck)
#include "TstDatabaseCheck.moc"
