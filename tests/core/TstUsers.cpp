/*
 * Checks how the users of a company are saved, renamed, given passwords and removed. Before each
 * test init() makes a new database with a company whose only user is Admin, and a second company
 * that has no users yet. The tests add users through add(), which goes through saveUser() itself,
 * and then read the outcome back from the table or through userNames() and findUser(). The second
 * company shows which rules stop at the company and which reach across all of them.
 */
#include "FixtureDb.h"
#include "TestRegistry.h"
#include "core/Passwords.h"
#include "core/masters/Users.h"

#include <QTest>
#include <memory>

using namespace masters;

class TstUsers : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureDb> m_db;
    qint64 m_comp = 0;
    qint64 m_other = 0;

    // Reads the column directly, so that a test can tell a hash left alone from one written again.
    QString storedHash(qint64 key)
    {
        return m_db->con().scalar(QStringLiteral("select password1 from tblLogin where UserAutokey=?"), key).toString();
    }
    // Key 0 in the User asks for a new row, and comp 0 stands for the first company. So
    // add("Clerk") goes to m_comp, while the same call with m_other as its last argument goes to
    // the second company.
    SaveOutcome add(const QString &name, const QString &type = userType, const QString &password = QString(),
                    qint64 comp = 0)
    {
        return saveUser(m_db->con(), comp ? comp : m_comp, User{0, name, type}, password);
    }

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<FixtureDb>();
        m_comp = m_db->firstCompany();
        m_other = m_db->addCompany(QStringLiteral("Other Company"));
    }
    // Each test gets its own database, so the user lists compared in full hold nothing from the
    // test before.
    void cleanup() { m_db.reset(); }

    // clerk is stored CLERK with a hashed password; Clerk again is refused in
    // the company and accepted in another.
    void addUser()
    {
        auto &con = m_db->con();
        const SaveOutcome out = add(QStringLiteral("clerk"), userType, QStringLiteral("s3cret"));
        QCOMPARE(out.result, SaveResult::Saved);
        // The columns are read by position after "select *", so the checks below depend on the
        // column order of tblLogin: 1 company, 2 name, 3 password, 4 type, 5 a Yes mark, 6 last
        // login.
        auto st = con.query(QStringLiteral("select * from tblLogin where UserAutokey=?"), out.key);
        QVERIFY(st.next());
        QCOMPARE(st.value(1).toLongLong(), m_comp);
        QCOMPARE(st.text(2), QStringLiteral("CLERK"));
        QVERIFY(st.text(3) != QLatin1String("s3cret"));
        QVERIFY(verifyPassword(QStringLiteral("s3cret"), st.text(3)));
        QCOMPARE(st.text(4), QStringLiteral("User"));
        QCOMPARE(st.text(5), QStringLiteral("Yes"));
        QVERIFY(st.isNull(6)); // no last login until the first one
        // Names clash without regard to case, as both spellings come to CLERK.
        QCOMPARE(add(QStringLiteral("Clerk")).result, SaveResult::Duplicate);
        QCOMPARE(add(QStringLiteral("Clerk"), userType, QString(), m_other).result, SaveResult::Saved);
        QCOMPARE(userNames(con, m_comp), QStringList({"Admin", "CLERK"}));
        // An empty name or an empty type counts as missing. An empty password does not: the Clerk
        // of the other company was saved without one.
        QCOMPARE(add(QString()).result, SaveResult::Missing);
        QCOMPARE(add(QStringLiteral("x"), QString()).result, SaveResult::Missing);
    }

    // An update keeps the stored password when the box is empty, replaces it
    // otherwise; keeping one's own name passes, taking another's does not.
    void updateUser()
    {
        auto &con = m_db->con();
        const qint64 clerk = add(QStringLiteral("clerk"), userType, QStringLiteral("old")).key;
        add(QStringLiteral("boss"), adminType);
        const QString before = storedHash(clerk);

        // A type change with an empty password box must go through without touching the hash, so
        // the type and the stored text are both checked.
        QCOMPARE(saveUser(con, m_comp, User{clerk, QStringLiteral("Clerk"), adminType}, QString()).result,
                 SaveResult::Saved);
        QCOMPARE(storedHash(clerk), before);
        QCOMPARE(findUser(con, m_comp, QStringLiteral("clerk"))->type, adminType);

        QCOMPARE(saveUser(con, m_comp, User{clerk, QStringLiteral("clerk"), userType}, QStringLiteral("new")).result,
                 SaveResult::Saved);
        QVERIFY(verifyPassword(QStringLiteral("new"), storedHash(clerk)));
        QVERIFY(!verifyPassword(QStringLiteral("old"), storedHash(clerk)));

        // BOSS belongs to another key of the same company. The refused save must leave the row as
        // it was, so the old name still finds the same key.
        QCOMPARE(saveUser(con, m_comp, User{clerk, QStringLiteral("BOSS"), userType}, QString()).result,
                 SaveResult::Duplicate);
        QCOMPARE(findUser(con, m_comp, QStringLiteral("clerk"))->key, clerk);
        // A key of another company is not this company's user.
        QCOMPARE(saveUser(con, m_other, User{clerk, QStringLiteral("x"), userType}, QString()).result,
                 SaveResult::NotFound);
        // The first user reads Admin until saved here, then ADMIN.
        const qint64 admin = m_db->firstUser();
        QCOMPARE(userNames(con, m_comp).first(), QStringLiteral("Admin"));
        // Names are put in capitals when saved, not when read, so a row not written by saveUser()
        // keeps its mixed case until then.
        QCOMPARE(saveUser(con, m_comp, User{admin, QStringLiteral("Admin"), adminType}, QString()).result,
                 SaveResult::Saved);
        QCOMPARE(userNames(con, m_comp).first(), QStringLiteral("ADMIN"));
    }

    void removeGuards()
    {
        auto &con = m_db->con();
        const qint64 admin = m_db->firstUser();
        // Admin is both the only user and the only one of type Admin here. The answer shows that
        // the last-user rule is tested before the last-admin rule.
        QCOMPARE(checkRemove(con, m_comp, QStringLiteral("Admin"), 0), RemoveCheck::LastUser);

        const qint64 clerk = add(QStringLiteral("clerk")).key;
        // The last user of type "Admin" stays; so does the one logged in.
        QCOMPARE(checkRemove(con, m_comp, QStringLiteral("admin"), clerk), RemoveCheck::LastAdmin);
        // The last argument is the key of the user logged in. The same CLERK is refused with his
        // own key and allowed with that of Admin.
        QCOMPARE(checkRemove(con, m_comp, QStringLiteral("CLERK"), clerk), RemoveCheck::LoggedIn);
        QCOMPARE(checkRemove(con, m_comp, QStringLiteral("CLERK"), admin), RemoveCheck::Allowed);

        // A second Admin frees the first; a lower-case "admin" type is no Admin.
        add(QStringLiteral("lower"), QStringLiteral("admin"));
        // Type names are compared with their case, although user names are not: LOWER is of type
        // "admin" and does not count as a second Admin.
        QCOMPARE(checkRemove(con, m_comp, QStringLiteral("Admin"), clerk), RemoveCheck::LastAdmin);
        add(QStringLiteral("second"), adminType);
        QCOMPARE(checkRemove(con, m_comp, QStringLiteral("Admin"), clerk), RemoveCheck::Allowed);

        // Cheques under a user of that name in any company keep the name.
        const qint64 foreignClerk = add(QStringLiteral("clerk"), userType, QString(), m_other).key;
        const qint64 acc = m_db->addAccount(m_other, QStringLiteral("B"), QStringLiteral("Bank"), QStringLiteral("1"));
        ChequeRow row;
        row.acc = acc;
        row.comp = m_other;
        // The cheque belongs to the clerk of the other company, so a search by the key of this
        // company's clerk would find nothing.
        row.user = foreignClerk;
        m_db->addCheque(row);
        // checkRemoveBeforeAsking() does not look at cheques, so its Allowed is not final:
        // checkRemove() still refuses the same user.
        QCOMPARE(checkRemoveBeforeAsking(con, m_comp, QStringLiteral("clerk"), admin), RemoveCheck::Allowed);
        QCOMPARE(checkRemove(con, m_comp, QStringLiteral("clerk"), admin), RemoveCheck::HasCheques);

        // The return value is the number of users removed, so an unknown name gives 0 and no
        // error.
        QCOMPARE(removeUser(con, m_comp, QStringLiteral("second")), 1);
        QCOMPARE(removeUser(con, m_comp, QStringLiteral("nobody")), 0);
        QCOMPARE(userNames(con, m_comp), QStringList({"Admin", "CLERK", "LOWER"}));
        QCOMPARE(userNames(con, m_other), QStringList({"CLERK"}));
    }

    void passwordChange()
    {
        auto &con = m_db->con();
        const qint64 clerk = add(QStringLiteral("clerk"), userType, QStringLiteral("Secret")).key;
        // Passwords keep their case: "secret" does not open "Secret", and "New" does not match
        // "new" in the repeat box.
        QCOMPARE(changePassword(con, clerk, QStringLiteral("secret"), "a", "a"), PasswordChange::WrongOld);
        QCOMPARE(changePassword(con, clerk, QStringLiteral("Secret"), "New", "new"), PasswordChange::Mismatch);
        // Neither refusal above may have written anything, so the first password must still pass.
        QVERIFY(verifyPassword(QStringLiteral("Secret"), storedHash(clerk)));
        QCOMPARE(changePassword(con, clerk, QStringLiteral("Secret"), "New", "New"), PasswordChange::Changed);
        QVERIFY(verifyPassword(QStringLiteral("New"), storedHash(clerk)));
        // An empty new password is stored (as a hash of the empty text).
        QCOMPARE(changePassword(con, clerk, QStringLiteral("New"), "", ""), PasswordChange::Changed);
        QVERIFY(verifyPassword(QString(), storedHash(clerk)));
        // A hash of the empty text is itself not empty, so this tells an empty password from an
        // empty column.
        QVERIFY(!storedHash(clerk).isEmpty());
        // A key without a user answers WrongOld even when every box is empty; there is no separate
        // result for it.
        QCOMPARE(changePassword(con, 4242, QString(), "", ""), PasswordChange::WrongOld);
    }
};

VELLUMO_TEST(TstUsers)
#include "TstUsers.moc"
