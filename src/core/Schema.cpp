#include "core/Schema.h"

#include "core/Passwords.h"
#include "core/designs/PrinterSeries.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <optional>
#include <vector>

namespace schema {

namespace {

constexpr const char *K = keyType;
constexpr const char *I = "INTEGER";
constexpr const char *R = "REAL";
constexpr const char *T = "TEXT";
constexpr const char *R0 = "REAL DEFAULT 0";

// The forty design values of positions 2-41 of tblBankDetails (places and
// sizes in twips, font sizes in points); the design library keeps the same
// columns at positions 3-42.
std::vector<Column> designValues()
{
    std::vector<Column> c = {
        {"chqWidth", R}, {"chqHeight", R},
        {"refWidth", R}, {"refHeight", R}, {"refLeft", R}, {"refTop", R},
        {"dateWidth", R}, {"dateHeight", R}, {"dateLeft", R}, {"dateTop", R},
        {"payWidth", R}, {"payHeight", R}, {"payLeft", R}, {"payTop", R},
        {"wordsWidth", R}, {"wordsHeight", R}, {"wordsLeft", R}, {"wordsTop", R},
        {"amtWidth", R}, {"amtHeight", R}, {"amtLeft", R}, {"amtTop", R},
        {"picture", T},
        {"words2Width", R}, {"words2Height", R}, {"words2Left", R}, {"words2Top", R},
        {"fontDate", R}, {"fontPay", R}, {"fontFigurs", R}, {"fontAmount", R}, {"fontRef", R},
        {"cno", T},
        {"apl", R}, {"apt", R},
        {"lgl", R}, {"lgt", R}, {"lgw", R}, {"lgh", R},
        {"bname", T},
    };
    return c;
}

// Positions 2-12 of tblBankSettings; the design library keeps the same.
std::vector<Column> settingValues()
{
    return {
        {"fontName", T}, {"fontStyle", T}, {"printer", T}, {"orient", T}, {"spare", T},
        {"decName", T}, {"logo", T}, {"amtAlign", T}, {"lng", T}, {"ar", T}, {"arr", T},
    };
}

std::vector<Column> join(std::vector<Column> a, const std::vector<Column> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Table> buildMain()
{
    std::vector<Table> t;
    t.push_back({"tblCompMain",
                 {{"compAutokey", K}, {"spare", I}, {"displayname", T}, {"address", T},
                  {"phone", T}, {"email", T}, {"cname", T}, {"cphone", T}, {"active", T}}});
    t.push_back({"tblLogin",
                 {{"UserAutokey", K}, {"compAutokey", I}, {"username1", T}, {"password1", T},
                  {"userType", T}, {"active", T}, {"lastlogin", T}}});
    t.push_back({"tblAccount",
                 {{"AccAutokey", K}, {"compAutokey", I}, {"bankCode", T}, {"Bank", T},
                  {"AccNo", T}, {"AccBank", T}, {"active", T}, {"userAutokey", I}, {"udate", T}}});
    t.push_back({"tblPartyName",
                 {{"partyAutokey", K}, {"compAutokey", I}, {"partyname", T}, {"active", T}}});
    t.push_back({"tblChequeDet",
                 {{"CAutokey", K}, {"AccAutokey", I}, {"compAutokey", I}, {"party", T},
                  {"odate", T}, {"cdate", T}, {"amt", R0}, {"bank", T}, {"ref", T},
                  {"amtRec", R0}, {"cno", I}, {"userAutokey", I}, {"spare", I},
                  {"status", T, StatusColumn}, {"sec", T, SecColumn}}});
    t.push_back({"tblBankDetails",
                 join(join({{"bdautokey", K}, {"AccAutokey", I}}, designValues()), {{"logo", T}})});
    t.push_back({"tblBankSettings",
                 join(join({{"BSAutokey", K}, {"AccAutokey", I}}, settingValues()),
                      {{"symbol", T, SymbolColumns}, {"curname", T, SymbolColumns},
                       {"block", T, SymbolColumns}, {"ar1", T, ArColumns}, {"ar2", T, ArColumns}})});
    t.push_back({"tblbatchmain",
                 {{"batchAutokey", K}, {"compautokey", I}, {"batchname", T}, {"partyname", T}}});
    for (const char *name : {"tblPV", "tblRV"}) {
        const bool pv = qstrcmp(name, "tblPV") == 0;
        t.push_back({name,
                     {{pv ? "pvAutokey" : "rvAutokey", K}, {pv ? "pvno" : "rvno", I}, {"bank", T},
                      {"descr", T}, {"cno", I}, {"amt", R}, {"party", T}, {"ref", T},
                      {"cdate", T}, {"vdate", T}, {"chkautokey", I}, {"compautokey", I}}});
    }
    t.push_back({"tblPVDet",
                 {{"pvauto", I}, {"billno", T}, {"billdate", T}, {"descr", T}, {"amount", R},
                  {"pvkey", K}},
                 VoucherDetailTables});
    t.push_back({"tblRVDet",
                 {{"rvauto", I}, {"billno", T}, {"billdate", T}, {"descr", T}, {"amount", R},
                  {"rvkey", K}},
                 VoucherDetailTables});
    // The design library lives in the main database.
    t.push_back({"tblPrinter", {{"PSAuotkey", K}, {"series", T}, {"descr", T}}});
    t.push_back({"tblPBankDet",
                 join({{"PDAutokey", K}, {"PSAutokey", I}, {"bankname", T}}, designValues())});
    t.push_back({"tblPBankSettings",
                 join({{"PBSAutokey", K}, {"PDAutokey", I}}, settingValues())});
    return t;
}

bool wanted(Part part, Parts parts) { return part == NoParts || (parts & part) != 0; }

// Builds a file under a temporary name and moves it into place when done.
template <class Fill>
void buildFile(const QString &path, const QString &key, Fill fill)
{
    if (path.isEmpty())
        throw db::DbError(QStringLiteral("No database file named"));
    if (QFileInfo::exists(path))
        throw db::DbError(QStringLiteral("The file exists already: %1").arg(path));
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);
    QFile::remove(temp + QStringLiteral("-journal"));
    try {
        db::Connection con;
        con.open(temp, key, db::Connection::Mode::CreateIfMissing);
        db::Transaction tx(con);
        fill(con);
        tx.commit();
        con.close();
    } catch (...) {
        QFile::remove(temp);
        QFile::remove(temp + QStringLiteral("-journal"));
        throw;
    }
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        throw db::DbError(QStringLiteral("Cannot create %1").arg(path));
    }
}

} // namespace

const std::vector<Table> &mainTables()
{
    static const std::vector<Table> tables = buildMain();
    return tables;
}

const std::vector<Table> &imageTables()
{
    static const std::vector<Table> tables = {
        {"tblimg", {{"imgAutokey", K}, {"bankautokey", I}, {"imgData", "BLOB"}}},
    };
    return tables;
}

const Table *findTable(const QString &name)
{
    for (const auto *list : {&mainTables(), &imageTables()})
        for (const Table &t : *list)
            if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
                return &t;
    return nullptr;
}

const Column *findColumn(const Table &table, const QString &name)
{
    for (const Column &c : table.columns)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString createStatement(const Table &table, Parts parts)
{
    QStringList cols;
    for (const Column &c : table.columns)
        if (wanted(c.part, parts))
            cols << QStringLiteral("%1 %2").arg(QLatin1String(c.name), QLatin1String(c.type));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(table.name), cols.join(QStringLiteral(", ")));
}

QString addColumnStatement(const Table &table, const Column &column)
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
        .arg(QLatin1String(table.name), QLatin1String(column.name), QLatin1String(column.type));
}

bool isMainDatabase(db::Connection &con)
{
    for (const char *name : {"tblCompMain", "tblLogin", "tblChequeDet"})
        if (!con.tableExists(QLatin1String(name)))
            return false;
    return true;
}

void createMainTables(db::Connection &con, Parts parts)
{
    for (const Table &t : mainTables())
        if (wanted(t.part, parts))
            con.execute(createStatement(t, parts));
    for (const Index &i : voucherIndexes())
        con.execute(createIndexStatement(i));
    createIndexes(con);
    createChequeSums(con);
    createKeyGuards(con);
}

void createIndexes(db::Connection &con)
{
    con.execute(QStringLiteral(
        "CREATE INDEX IF NOT EXISTS ixChequeDetCdate ON tblChequeDet (compAutokey, cdate);"
        "CREATE INDEX IF NOT EXISTS ixChequeDetOdate ON tblChequeDet (compAutokey, odate);"
        "CREATE INDEX IF NOT EXISTS ixChequeDetCno ON tblChequeDet (compAutokey, cno);"
        // An account's cheques of a day (the entry screen's "Total Amount On",
        // summed at every change of the amount) and its cheque numbers in use
        // (the next number proposed), found without reading the whole register.
        "CREATE INDEX IF NOT EXISTS ixChequeDetAccCdate ON tblChequeDet (AccAutokey, cdate);"
        "CREATE INDEX IF NOT EXISTS ixChequeDetAccCno ON tblChequeDet (AccAutokey, cno);"));
}

namespace {

// Whether a row of tblChequeDet counts in the sums, and its bucket: the
// same columns, month and amounts that the register's brought-forward query
// reads. `r` is NEW or OLD in a trigger, or the table itself.
QString counted(const char *r)
{
    return QStringLiteral("%1.cdate IS NOT NULL AND NOT (%1.cdate >= '2000-01-01' AND %1.cdate < '2000-01-02')")
        .arg(QLatin1String(r));
}
QString month(const char *r) { return QStringLiteral("substr(%1.cdate, 1, 7)").arg(QLatin1String(r)); }
QString year(const char *r) { return QStringLiteral("substr(%1.cdate, 1, 4)").arg(QLatin1String(r)); }
QString thousandths(const char *r, const char *column)
{
    return QStringLiteral("coalesce(CAST(round(%1.%2 * 1000) AS INTEGER), 0)")
        .arg(QLatin1String(r), QLatin1String(column));
}
// The tables of kept sums: per payee and month (read when the register shows
// one payee), and over every payee per account, user and month, and per
// account, user and year (read for "All": a brought-forward figure adds up
// a few rows a year before the period's year and a month of that year, not
// one row a payee and month).
struct SumsTable {
    const char *name;
    const char *index;
    const char *accountIndex; // the accounts the sums name, for the key of a new account
    bool byPayee;
    bool byYear; // the period column is `year` (its first four characters), else `month` (seven)
};
const SumsTable sumsTables[] = {{"tblChequeSums", "ixChequeSumsUser", "ixChequeSumsAcc", true, false},
                                {"tblChequeAccountSums", "ixChequeAccountSumsUser", "ixChequeAccountSumsAcc", false,
                                 false},
                                {"tblChequeYearSums", "ixChequeYearSumsUser", "ixChequeYearSumsAcc", false, true}};

// A bucket's key columns, in the order of its index: company and user first
// (the register reads the sums user by user), then the period, then the rest.
QStringList keys(const SumsTable &t)
{
    QStringList k{QStringLiteral("compAutokey"), QStringLiteral("userAutokey"), QStringLiteral("AccAutokey")};
    if (t.byPayee)
        k << QStringLiteral("party");
    return k;
}
QString keyColumns(const SumsTable &t) { return keys(t).join(QLatin1String(", ")); }
QString keyValues(const SumsTable &t, const char *r)
{
    QStringList values;
    for (const QString &k : keys(t))
        values << QLatin1String(r) + u'.' + k;
    return values.join(QLatin1String(", "));
}
QLatin1String periodColumn(const SumsTable &t) { return QLatin1String(t.byYear ? "year" : "month"); }
QString periodOf(const SumsTable &t, const char *r) { return t.byYear ? year(r) : month(r); }

// The bucket of the row, matched with IS so that a NULL key finds its own.
QString bucketOf(const SumsTable &t, const char *r)
{
    QStringList match{QStringLiteral("%1 IS %2").arg(periodColumn(t), periodOf(t, r))};
    for (const QString &k : keys(t))
        match << QStringLiteral("%1 IS %2.%1").arg(k, QLatin1String(r));
    return match.join(QLatin1String(" AND "));
}

// Adds the row's amounts to its buckets (made when missing).
QString addRow(const char *r)
{
    QString sql;
    for (const SumsTable &t : sumsTables)
        sql += QStringLiteral("INSERT INTO %1 (%2, %9, amt, amtRec, n) SELECT %3, %4, 0, 0, 0 "
                              "WHERE %5 AND NOT EXISTS (SELECT 1 FROM %1 WHERE %6);"
                              "UPDATE %1 SET amt = amt + %7, amtRec = amtRec + %8, n = n + 1 WHERE %5 AND %6;")
                   .arg(QLatin1String(t.name), keyColumns(t), keyValues(t, r), periodOf(t, r), counted(r),
                        bucketOf(t, r), thousandths(r, "amt"), thousandths(r, "amtRec"), periodColumn(t));
    return sql;
}

// Takes the row's amounts out of its buckets, and a bucket when it holds no row.
QString removeRow(const char *r)
{
    QString sql;
    for (const SumsTable &t : sumsTables)
        sql += QStringLiteral("UPDATE %1 SET amt = amt - %2, amtRec = amtRec - %3, n = n - 1 WHERE %4 AND %5;"
                              "DELETE FROM %1 WHERE %5 AND n = 0;")
                   .arg(QLatin1String(t.name), thousandths(r, "amt"), thousandths(r, "amtRec"), counted(r),
                        bucketOf(t, r));
    return sql;
}

const char *const chequeSumsTriggers[] = {"trChequeSumsInsert", "trChequeSumsUpdate", "trChequeSumsDelete"};

} // namespace

void createChequeSums(db::Connection &con)
{
    QStringList objects;
    for (const SumsTable &t : sumsTables)
        objects << QLatin1String(t.name) << QLatin1String(t.index);
    for (const char *name : chequeSumsTriggers)
        objects << QLatin1String(name);
    QStringList accountIndexes;
    for (const SumsTable &t : sumsTables)
        accountIndexes << QLatin1String(t.accountIndex);
    const auto present = [&](const QStringList &names) {
        db::Statement st = con.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN (%1)")
                                           .arg(QStringList(names.size(), QStringLiteral("?")).join(u',')));
        for (int i = 0; i < names.size(); ++i)
            st.bind(i + 1, names[i]);
        return st.next() ? st.value(0).toInt() : 0;
    };
    if (present(objects + accountIndexes) == objects.size() + accountIndexes.size())
        return;
    const auto indexAccounts = [&] {
        for (const SumsTable &t : sumsTables)
            con.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (AccAutokey)")
                            .arg(QLatin1String(t.accountIndex), QLatin1String(t.name)));
    };
    std::optional<db::Transaction> tx;
    if (!con.inTransaction())
        tx.emplace(con);
    // A file of the version before the account indexes keeps its sums as
    // they are, rows whose account is gone among them.
    if (present(objects) == objects.size()) {
        indexAccounts();
        if (tx)
            tx->commit();
        return;
    }
    // Made again from the rows, whatever part of them was there (a file of an
    // earlier version holds the per-payee sums alone).
    for (const char *name : chequeSumsTriggers)
        con.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(name)));
    for (const SumsTable &t : sumsTables) {
        con.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(t.name)));
        // The index holds the amounts, so that a brought-forward figure is
        // read from it alone, user by user (a user who is gone is left out).
        const QStringList k = keys(t);
        QStringList definitions;
        for (const QString &column : k)
            definitions << column + QLatin1String(column == QLatin1String("party") ? " TEXT" : " INTEGER");
        con.execute(QStringLiteral("CREATE TABLE %1 (%2, %5 TEXT, amt INTEGER, amtRec INTEGER, n INTEGER);"
                                   "CREATE INDEX %3 ON %1 (%4, %5, %6, amt, amtRec);")
                        .arg(QLatin1String(t.name), definitions.join(QLatin1String(", ")), QLatin1String(t.index),
                             k.mid(0, 2).join(QLatin1String(", ")), periodColumn(t),
                             k.mid(2).join(QLatin1String(", "))));
        con.execute(QStringLiteral("INSERT INTO %1 (%2, %7, amt, amtRec, n) SELECT %2, %3, SUM(%4), SUM(%5), "
                                   "count(*) FROM tblChequeDet WHERE %6 GROUP BY %2, %3")
                        .arg(QLatin1String(t.name), keyColumns(t), periodOf(t, "tblChequeDet"),
                             thousandths("tblChequeDet", "amt"), thousandths("tblChequeDet", "amtRec"),
                             counted("tblChequeDet"), periodColumn(t)));
    }
    con.execute(QStringLiteral("CREATE TRIGGER trChequeSumsInsert AFTER INSERT ON tblChequeDet BEGIN %1 END;"
                               "CREATE TRIGGER trChequeSumsUpdate AFTER UPDATE OF compAutokey, AccAutokey, "
                               "userAutokey, party, cdate, amt, amtRec ON tblChequeDet BEGIN %2%3 END;"
                               "CREATE TRIGGER trChequeSumsDelete AFTER DELETE ON tblChequeDet BEGIN %2 END;")
                    .arg(addRow("NEW"), removeRow("OLD"), addRow("NEW")));
    indexAccounts();
    if (tx)
        tx->commit();
}

namespace {

struct KeyGuard {
    const char *name;
    const char *event; // what fires it
    bool company;      // the row's company must be there too
};
const KeyGuard keyGuards[] = {
    {"trChequeDetKeysInsert", "INSERT ON tblChequeDet", true},
    {"trChequeDetKeysUpdate", "UPDATE OF AccAutokey, compAutokey ON tblChequeDet", true},
    {"trBankDetailsKeysInsert", "INSERT ON tblBankDetails", false},
    {"trBankDetailsKeysUpdate", "UPDATE OF AccAutokey ON tblBankDetails", false},
    {"trBankSettingsKeysInsert", "INSERT ON tblBankSettings", false},
    {"trBankSettingsKeysUpdate", "UPDATE OF AccAutokey ON tblBankSettings", false},
};

// The texts go into the trigger as SQL literals.
QString literal(const QString &text) { return u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\''; }

// The statement that makes the guard, as the database keeps it.
//
// The refusal is RAISE(FAIL), not RAISE(ABORT). A trigger that may abort
// makes SQLite keep a statement journal for every statement that fires it
// (under SQLCipher each journalled page is encrypted), which made a bulk
// insert such as the upgrade's copy four to six times slower. FAIL ends the
// statement with the same error and message; unlike ABORT it keeps what the
// statement wrote before the refusal, and here that is nothing: the guard
// runs BEFORE its row is written, and every writer of these tables writes
// one row per statement (an INSERT of VALUES, or an UPDATE of one row by its
// key; the statements that change many rows at once set neither key column,
// so no guard fires for them). The writers run in transactions that they
// roll back on the error. A statement that moved many rows to a missing key
// in one go would keep the rows moved before the refusal: write none such.
QString keyGuardStatement(const KeyGuard &g)
{
    QString body;
    if (g.company)
        body += QStringLiteral("SELECT RAISE(FAIL, %1) WHERE coalesce(NEW.compAutokey, 0) <> 0 AND NOT EXISTS "
                               "(SELECT 1 FROM tblCompMain WHERE compAutokey = NEW.compAutokey);")
                    .arg(literal(missingCompanyText));
    body += QStringLiteral("SELECT RAISE(FAIL, %1) WHERE coalesce(NEW.AccAutokey, 0) <> 0 AND NOT EXISTS "
                           "(SELECT 1 FROM tblAccount WHERE AccAutokey = NEW.AccAutokey);")
                .arg(literal(missingAccountText));
    return QStringLiteral("CREATE TRIGGER %1 BEFORE %2 BEGIN %3 END")
        .arg(QLatin1String(g.name), QLatin1String(g.event), body);
}

} // namespace

QStringList keyGuardNames()
{
    QStringList names;
    for (const KeyGuard &g : keyGuards)
        names << QString::fromLatin1(g.name);
    return names;
}

void createKeyGuards(db::Connection &con)
{
    // One query finds the guards as the file keeps them; only one that is
    // missing, or kept in another form (an older file's), is made anew.
    const QStringList names = keyGuardNames();
    db::Statement present = con.prepare(
        QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND name IN (%1)")
            .arg(QStringList(names.size(), QStringLiteral("?")).join(u',')));
    for (int i = 0; i < names.size(); ++i)
        present.bind(i + 1, names[i]);
    QHash<QString, QString> stored;
    while (present.next())
        stored.insert(present.text(0), present.text(1));
    std::vector<const KeyGuard *> stale;
    for (const KeyGuard &g : keyGuards)
        if (stored.value(QString::fromLatin1(g.name)) != keyGuardStatement(g))
            stale.push_back(&g);
    if (stale.empty())
        return;
    std::optional<db::Transaction> tx;
    if (!con.inTransaction())
        tx.emplace(con);
    for (const KeyGuard *g : stale) {
        if (stored.contains(QString::fromLatin1(g->name)))
            con.execute(QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(g->name)));
        con.execute(keyGuardStatement(*g));
    }
    if (tx)
        tx->commit();
}

std::optional<QString> keyGuardRefusal(const db::DbError &error)
{
    for (const QString &text : {missingAccountText, missingCompanyText})
        if (error.message().contains(text))
            return text;
    return std::nullopt;
}

bool accountExists(db::Connection &con, qint64 accAutokey)
{
    return con.scalar(QStringLiteral("SELECT 1 FROM tblAccount WHERE AccAutokey = ?"), accAutokey).isValid();
}

const std::vector<Index> &voucherIndexes()
{
    static const std::vector<Index> indexes = {
        {"idxPVNumber", "tblPV", "compautokey, pvno"},
        {"idxPVCheque", "tblPV", "chkautokey"},
        {"idxRVNumber", "tblRV", "compautokey, rvno"},
        {"idxRVCheque", "tblRV", "chkautokey"},
    };
    return indexes;
}

QString createIndexStatement(const Index &index)
{
    return QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
        .arg(QLatin1String(index.name), QLatin1String(index.table), QLatin1String(index.columns));
}

void addStartRows(db::Connection &con, const QString &adminHash)
{
    // The template that a new design's settings row is copied from.
    const bool full = con.columnExists(QStringLiteral("tblBankSettings"), QStringLiteral("symbol"));
    con.exec(QStringLiteral("INSERT INTO tblBankSettings (BSAutokey, AccAutokey, fontName, fontStyle, "
                            "printer, orient, spare, decName, logo, amtAlign, lng, ar, arr) "
                            "VALUES (1, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             QStringLiteral("Arial"), QStringLiteral("Normal"), QString(""),
             QStringLiteral("dd-MM-yyyy"), QString(""), QStringLiteral("Cents"), QStringLiteral("No"),
             QStringLiteral("Left"), QStringLiteral("E"), QStringLiteral("100"), QString(""));
    if (full)
        con.exec(QStringLiteral("UPDATE tblBankSettings SET symbol = ?, curname = ?, block = ? "
                                "WHERE BSAutokey = 1"),
                 QStringLiteral("#"), QString(""), QStringLiteral("0"));

    con.exec(QStringLiteral("INSERT INTO tblCompMain (spare, displayname, address, phone, email, "
                            "cname, cphone, active) VALUES (12222, ?, '', '', '', '', '', '1')"),
             defaultCompanyName);
    const qint64 comp = con.lastInsertId();
    con.exec(QStringLiteral("INSERT INTO tblLogin (compAutokey, username1, password1, userType, "
                            "active, lastlogin) VALUES (?, ?, ?, 'Admin', 'Yes', ?)"),
             comp, firstUserName, adminHash.isEmpty() ? hashPassword(QString()) : adminHash,
             QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));

    designs::addStandardSeries(con);
}

void createMainDatabase(const QString &path, const QString &key)
{
    buildFile(path, key, [](db::Connection &con) {
        createMainTables(con, AllParts);
        addStartRows(con);
    });
}

void createImageDatabase(const QString &path)
{
    buildFile(path, QString(), [](db::Connection &con) {
        for (const Table &t : imageTables())
            con.execute(createStatement(t));
    });
}

} // namespace schema
