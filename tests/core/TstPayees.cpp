/*
 * Exercises the payee functions (list, box names, save, load, find, delete, import) and the
 * reading of a workbook range's first column. Each test gets a new database from init(), puts rows
 * in with addPayee() or the import under test, calls the function, then compares its result with
 * what the table holds. Company key 0 stands for all companies, and the key passed beside a payee
 * is the current company, which may differ from the payee's own. The last import test forks a
 * second process and kills it inside an open transaction.
 */
#include "FixtureDb.h"
#include "TestRegistry.h"
#include "core/MainMod.h"
#include "core/masters/Payees.h"
#include "platform/workbook/Workbook.h"

#include <QTest>
#include <csignal>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlcipher/sqlite3.h>

using namespace masters;

class TstPayees : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureDb> m_db;
    // Both keys are set anew by init(). Neither may be 0, since a payee with key 0 belongs to all
    // companies.
    qint64 m_comp = 0;
    qint64 m_other = 0;

    // Inserts straight into the table, past savePayee() and its rules, so a test can set up rows
    // for a foreign company or an inactive payee. The flag is text, '1' or '0', as the column is
    // compared elsewhere in these tests. Returns the new row's key.
    qint64 addPayee(qint64 comp, const QString &name, const QString &active = QStringLiteral("1"))
    {
        m_db->con().exec(QStringLiteral("insert into tblPartyName (compAutokey, partyname, active) values (?, ?, ?)"),
                         comp, name, active);
        return m_db->con().lastInsertId();
    }
    // Counts the rows of all companies, so a row stored under the wrong key shows up too.
    int count() { return m_db->con().scalar(QStringLiteral("select count(*) from tblPartyName")).toInt(); }

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so the rows of
    // duplicateRule() and importAllOrNothing() don't see each other's payees.
    void init()
    {
        m_db = std::make_unique<FixtureDb>();
        m_comp = m_db->firstCompany();
        m_other = m_db->addCompany(QStringLiteral("Other Company"));
    }
    void cleanup() { m_db.reset(); }

    // The list holds the company's own payees and those of all companies, by
    // name without regard to case; other companies' payees never.
    void listAndBox()
    {
        auto &con = m_db->con();
        // The insertion order is neither the order of names nor grouped by company, so the
        // expected lists can only come from sorting and filtering. The mix of small and capital
        // initials would put "Bravo (all)" before "alpha" in a plain byte order.
        addPayee(m_comp, QStringLiteral("charlie"));
        addPayee(0, QStringLiteral("Bravo (all)"));
        addPayee(m_other, QStringLiteral("Alpha elsewhere"));
        addPayee(m_comp, QStringLiteral("Delta"), QStringLiteral("0"));
        addPayee(m_comp, QStringLiteral("alpha"));
        QStringList names;
        for (const Payee &p : listPayees(con, m_comp))
            names << p.name + (p.active ? "" : " (inactive)");
        QCOMPARE(names, QStringList({"alpha", "Bravo (all)", "charlie", "Delta (inactive)"}));
        // The box leaves out the inactive "Delta", which the full list above still shows.
        QCOMPARE(payeeBoxNames(con, m_comp), QStringList({"alpha", "Bravo (all)", "charlie"}));
        QCOMPARE(payeeBoxNames(con, m_other), QStringList({"Alpha elsewhere", "Bravo (all)"}));
        QVERIFY(listPayees(con, 4242).size() == 1); // only the all-companies payee
    }

    // A new name is refused when the current company has it in any letter
    // case; one of all companies or of another company passes.
    void duplicateRule_data()
    {
        QTest::addColumn<QString>("name");
        // A 1 here is only a marker: duplicateRule() replaces it with m_comp, whose value is known
        // only once the fixture exists.
        QTest::addColumn<qint64>("scope"); // 0: all companies, else the current one
        QTest::addColumn<bool>("refused");
        QTest::newRow("same") << "Acme Ltd" << qint64(1) << true;
        QTest::newRow("other case") << "ACME ltd" << qint64(1) << true;
        // The payee is to be saved under key 0, where no "Acme Ltd" exists. It is refused because
        // the test looks at the current company, given as savePayee()'s third argument, and not at
        // the payee's own key.
        QTest::newRow("ticked all: still the company's test") << "acme ltd" << qint64(0) << true;
        QTest::newRow("blanks at its ends") << " Acme Ltd  " << qint64(1) << true;
        QTest::newRow("exists only for all companies") << "Shared Payee" << qint64(1) << false;
        QTest::newRow("exists only in another company") << "Foreign Payee" << qint64(1) << false;
        // Letter case aside, an accent makes another name.
        QTest::newRow("accented, other case") << QStringLiteral("ÉMILE DUPONT") << qint64(1) << true;
        // Together with the next row this rules out a comparison that strips accents, in either
        // direction: the stored name has the accent here, the new name has it there.
        QTest::newRow("without its accent") << "Emile Dupont" << qint64(1) << false;
        QTest::newRow("with an accent") << QStringLiteral("Acmé Ltd") << qint64(1) << false;
        // U+212A lowers to a plain "k", so the name equals the stored "kelvin supplies". A
        // comparison that folds only ASCII letters would let it pass.
        QTest::newRow("Kelvin sign for K") << QStringLiteral("\u212Aelvin Supplies") << qint64(1) << true;
    }
    void duplicateRule()
    {
        QFETCH(QString, name);
        QFETCH(qint64, scope);
        QFETCH(bool, refused);
        addPayee(m_comp, QStringLiteral("Acme Ltd"));
        addPayee(0, QStringLiteral("Shared Payee"));
        addPayee(m_other, QStringLiteral("Foreign Payee"));
        addPayee(m_comp, QStringLiteral("Émile Dupont"));
        addPayee(m_comp, QStringLiteral("kelvin supplies"));
        // Five rows are in the table by now, so a refused name must leave 5 and a saved one 6.
        const int before = count();
        // The key keeps its default, which makes savePayee() treat this as a new payee.
        Payee p;
        p.name = name;
        p.compKey = scope ? m_comp : 0;
        const SaveOutcome out = savePayee(m_db->con(), p, m_comp);
        QCOMPARE(out.result, refused ? SaveResult::Duplicate : SaveResult::Saved);
        QCOMPARE(count(), before + (refused ? 0 : 1));
        if (!refused)
            QCOMPARE(loadPayee(m_db->con(), out.key)->compKey, p.compKey);
    }

    // A name is stored without blanks at its ends; a name of blanks alone is
    // none, for a new payee and for an edit.
    void blankNames()
    {
        auto &con = m_db->con();
        Payee p;
        p.compKey = m_comp;
        p.name = QStringLiteral("   ");
        QCOMPARE(savePayee(con, p, m_comp).result, SaveResult::Missing);
        QCOMPARE(count(), 0);
        p.name = QStringLiteral("  Zed Traders ");
        // The key is still unset after the refused try, so this save inserts. Setting p.key below
        // turns the next one into an edit.
        const SaveOutcome saved = savePayee(con, p, m_comp);
        QCOMPARE(saved.result, SaveResult::Saved);
        QCOMPARE(loadPayee(con, saved.key)->name, QStringLiteral("Zed Traders"));
        p.key = saved.key;
        p.name = QString();
        // A refused edit must leave the stored row as it was, which the next load confirms.
        QCOMPARE(savePayee(con, p, m_comp).result, SaveResult::Missing);
        QCOMPARE(loadPayee(con, saved.key)->name, QStringLiteral("Zed Traders"));

        // Five lines give three names and two blanks. "\tGamma" shows that a tab is cut off like a
        // space.
        const ImportResult r = importPayees(con, {"  Alpha ", "", "   ", "Beta", "\tGamma"}, m_comp);
        QCOMPARE(r.added, 3);
        QCOMPARE(r.blank, 2);
        // The inner select sorts first because group_concat joins rows in the order it receives
        // them. "Zed Traders" is left out as it came from the saves above.
        QCOMPARE(con.scalar(QStringLiteral("select group_concat(partyname, '|') from "
                                           "(select partyname from tblPartyName where partyname <> 'Zed Traders' "
                                           "order by partyname)")).toString(),
                 QStringLiteral("Alpha|Beta|Gamma"));
    }

    // Edits are never tested for duplicates and may move a payee between
    // all companies and the current one; a deleted payee is not re-created.
    void editMovesAndRenames()
    {
        auto &con = m_db->con();
        const qint64 shared = addPayee(0, QStringLiteral("Shared"));
        addPayee(m_comp, QStringLiteral("Taken"));
        Payee p = *loadPayee(con, shared);
        QCOMPARE(p.compKey, 0);
        p.compKey = m_comp;
        // "taken" matches the company's "Taken" but for its case. As a new payee it would be
        // refused; as an edit it goes through.
        p.name = QStringLiteral("taken");
        p.active = false;
        QCOMPARE(savePayee(con, p, m_comp).result, SaveResult::Saved);
        const Payee back = *loadPayee(con, shared);
        QCOMPARE(back.compKey, m_comp);
        QCOMPARE(back.name, QStringLiteral("taken"));
        QVERIFY(!back.active);
        // Reads the raw column, because the flag must be stored as the text '0' and not as an
        // empty or null value that would also load as inactive.
        QCOMPARE(con.scalar(QStringLiteral("select active from tblPartyName where partyAutokey=?"), shared).toString(),
                 QStringLiteral("0"));
        // The payee was visible to every company under key 0. Once moved to m_comp, it must vanish
        // from the other company's list.
        QVERIFY(listPayees(con, m_other).isEmpty());

        QVERIFY(deletePayee(con, shared));
        QVERIFY(!deletePayee(con, shared));
        // p still carries the deleted row's key, so this is an edit that finds no row. It must
        // report that and not fall back to an insert.
        QCOMPARE(savePayee(con, p, m_comp).result, SaveResult::NotFound);
        QVERIFY(!loadPayee(con, shared));
    }

    // The lookup takes no company and ignores letter case. The apostrophe in the name would break
    // a statement that pasted the name into its text.
    void findAnyCompany()
    {
        auto &con = m_db->con();
        const qint64 foreign = addPayee(m_other, QStringLiteral("O'Neil"));
        QCOMPARE(findPayee(con, QStringLiteral("o'neil")), std::optional<qint64>(foreign));
        QVERIFY(!findPayee(con, QStringLiteral("Nobody")));
    }

    // Every line but a blank one becomes an active payee, duplicates
    // included; a second import stores them again.
    void import()
    {
        auto &con = m_db->con();
        addPayee(m_comp, QStringLiteral("Alpha"));
        const QStringList lines = {"Alpha", "", "Beta", "Beta", "Zoë"};
        // Five lines less one blank give 4 added. With the "Alpha" inserted before, the company
        // then has 5 active payees.
        ImportResult r = importPayees(con, lines, m_comp);
        QCOMPARE(r.added, 4);
        QCOMPARE(r.blank, 1);
        QVERIFY(!r.failed);
        QCOMPARE(con.scalar(QStringLiteral("select count(*) from tblPartyName where compAutokey=? and active='1'"),
                            m_comp).toInt(), 5);
        // Key 0 stores the same names for all companies. "Beta" stands twice in the lines, so two
        // imports make 4 rows of it.
        r = importPayees(con, lines, 0);
        QCOMPARE(r.added, 4);
        QCOMPARE(con.scalar(QStringLiteral("select count(*) from tblPartyName where compAutokey=0")).toInt(), 4);
        QCOMPARE(con.scalar(QStringLiteral("select count(*) from tblPartyName where partyname='Beta'")).toInt(), 4);
        QCOMPARE(importPayees(con, {}, m_comp).added, 0);
    }

    // The import stores all of its names or none. Whatever the database
    // refuses (one line, the whole transaction, a full disk), nothing is
    // stored, the result names the line, and a second try stores each name once.
    void importAllOrNothing_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("removal");
        QTest::addColumn<int>("line"); // 0: any line past the first
        // raise(abort) undoes only the failing insert and leaves the transaction open, so the
        // import itself has to roll back the 149 names before it. The blank after 150 in the
        // pattern matches the one that follows the number in each name.
        QTest::newRow("line refused") << "create trigger refuse before insert on tblPartyName "
                                         "when new.partyname like 'Name 150 %' begin select raise(abort, 'refused'); end"
                                      << "drop trigger refuse" << 150;
        QTest::newRow("transaction undone")
            << "create trigger refuse before insert on tblPartyName "
               "when new.partyname like 'Name 150 %' begin select raise(rollback, 'refused'); end"
            << "drop trigger refuse" << 150;
        // The obstacle is left empty because the limit depends on the database's page count at run
        // time; importAllOrNothing() builds it. The removal raises the limit far beyond what the
        // names need.
        QTest::newRow("disk full") << "" << "pragma max_page_count = 1073741823" << 0;
    }
    void importAllOrNothing()
    {
        QFETCH(QString, obstacle);
        QFETCH(QString, removal);
        QFETCH(int, line);
        auto &con = m_db->con();
        if (obstacle.isEmpty()) // room for a few more pages only
            obstacle = QStringLiteral("pragma max_page_count = %1")
                           .arg(con.scalar(QStringLiteral("pragma page_count")).toLongLong() + 3);
        con.execute(obstacle);
        QStringList names;
        // Padding each name to 200 characters makes the 300 names at least 60,000 bytes, so a few
        // extra pages can't hold them.
        for (int i = 1; i <= 300; ++i)
            names << QStringLiteral("Name %1 ").arg(i).leftJustified(200, QLatin1Char('.'));

        ImportResult r = importPayees(con, names, m_comp);
        QVERIFY(r.failed);
        QCOMPARE(r.added, 0);
        // A trigger fails at a known line. Where the disk fills up depends on how rows fit into
        // pages, so that row only requires a line past the first.
        if (line)
            QCOMPARE(r.failedLine, line);
        else
            QVERIFY(r.failedLine > 1);
        QVERIFY(!r.error.isEmpty());
        QCOMPARE(count(), 0);

        con.execute(removal);
        // The retry uses the same connection, so it also shows that the failed import left no
        // transaction open on it.
        r = importPayees(con, names, m_comp);
        QVERIFY(!r.failed);
        QCOMPARE(r.added, 300);
        QCOMPARE(count(), 300);
        QCOMPARE(con.scalar(QStringLiteral("select count(distinct partyname) from tblPartyName")).toInt(), 300);
    }

    // A name longer than the limit is left out and counted; the others go in.
    void importLeavesOutTooLongNames()
    {
        const QString longest(maxTextLength, QLatin1Char('a'));
        // A name of exactly maxTextLength is accepted and one character more is not: two names go
        // in and one is counted as too long, without the import counting as failed.
        const ImportResult r = importPayees(m_db->con(), {longest, longest + "b", "Short"}, m_comp);
        QVERIFY(!r.failed);
        QCOMPARE(r.added, 2);
        QCOMPARE(r.tooLong, 1);
        QCOMPARE(count(), 2);
        QVERIFY(findPayee(m_db->con(), longest));
    }

    // A program ended in the middle of an import leaves nothing of it behind.
    void killDuringImportLeavesNothing()
    {
        QStringList names;
        for (int i = 1; i <= 4000; ++i)
            names << QStringLiteral("Name %1").arg(i);
        int ready[2];
        QCOMPARE(pipe(ready), 0);
        // An SQLite connection must not be carried across fork(), so it is closed first and the
        // child opens its own.
        m_db->closeCon();
        const pid_t child = fork();
        if (child == 0) {
            // Another program importing: it stops for good halfway through,
            // with 2,000 names inserted and its transaction open.
            ::close(ready[0]);
            try {
                db::Connection con;
                con.open(m_db->dbPath(), databasePassword());
                // Registers an SQL function that sends one byte through the pipe and then sleeps
                // forever. As it never returns, the insert that fired it never finishes and the
                // import can't reach its commit. The pointer to ready[1] stays valid because the
                // child doesn't leave this block.
                sqlite3_create_function(
                    con.handle(), "halfway", 0, SQLITE_UTF8, &ready[1],
                    [](sqlite3_context *ctx, int, sqlite3_value **) {
                        const int fd = *static_cast<int *>(sqlite3_user_data(ctx));
                        if (::write(fd, "h", 1) == 1)
                            for (;;)
                                ::pause();
                    },
                    nullptr, nullptr);
                // A temp trigger belongs to this connection alone. One stored in the database
                // would outlive the child and call a function that the parent's connection doesn't
                // have.
                con.execute(QStringLiteral("create temp trigger halfway after insert on tblPartyName "
                                           "when new.partyname = 'Name 2000' begin select halfway(); end"));
                importPayees(con, names, m_comp);
            } catch (...) {
            }
            // Reached only if the import wasn't held up. _exit() ends the child without running
            // the test program's exit handlers or the rest of the tests a second time.
            _exit(1);
        }
        QVERIFY(child > 0);
        ::close(ready[1]);
        char byte = 0;
        // Waits until the child is halfway. With the parent's own write end closed, a child that
        // ends early makes this return 0 bytes, and the test fails instead of hanging.
        QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
        ::close(ready[0]);
        // SIGKILL can't be caught, so no destructor or rollback runs in the child.
        QCOMPARE(::kill(child, SIGKILL), 0);
        int status = 0;
        // Waiting for the child's end makes sure its file locks are gone before the parent uses
        // the database again.
        QCOMPARE(::waitpid(child, &status, 0), child);
        // Tells a child that was killed from one that came to _exit(1).
        QVERIFY(WIFSIGNALED(status));

        // The 2,000 uncommitted names must be gone, and the full import after it shows that the
        // database can still be written.
        QCOMPARE(count(), 0);
        const ImportResult r = importPayees(m_db->con(), names, m_comp);
        QCOMPARE(r.added, 4000);
        QCOMPARE(count(), 4000);
    }

    // The range's position in the sheet must not shift the result: its first column is 2, yet the
    // first cell of each row is taken. An empty cell stays in the list as an empty string, so
    // entries keep matching rows.
    void firstColumnOfRange()
    {
        workbook::Range range;
        range.firstRow = 3;
        range.firstColumn = 2;
        range.columnCount = 2;
        range.rows = {{"Head", "x"}, {"", "y"}, {"Name", ""}};
        QCOMPARE(firstColumn(range), QStringList({"Head", "", "Name"}));
        QVERIFY(firstColumn(workbook::Range()).isEmpty());
    }
};

VELLUMO_TEST(TstPayees)
#include "TstPayees.moc"
