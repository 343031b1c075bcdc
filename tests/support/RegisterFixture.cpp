/*
 * Fills a test database with two companies, four accounts and nine cheques that differ in date,
 * amount side, status and owner, so that a query's selection shows in which keys come back.
 * Companies come first, then accounts, then cheques, since each step uses the keys returned by the
 * one before. values() then reads single rows back for comparison.
 */
#include "RegisterFixture.h"

#include "EntryFixture.h"

RegisterFixture::RegisterFixture()
{
    company = db.firstCompany();
    other = db.addCompany(QStringLiteral("Other Ltd"));
    abc = db.addAccount(company, QStringLiteral("ABC"), QStringLiteral("Alpha Bank"), QStringLiteral("1"));
    xyz = db.addAccount(company, QStringLiteral("XYZ"), QStringLiteral("Xeno Bank"), QStringLiteral("2"));
    quoted = db.addAccount(company, QStringLiteral("Q'B"), QStringLiteral("Quote Bank"), QStringLiteral("3"));
    // Same name, bank and number as abc; only the company tells the two apart.
    otherAbc = db.addAccount(other, QStringLiteral("ABC"), QStringLiteral("Alpha Bank"), QStringLiteral("1"));
    for (qint64 acc : {abc, xyz, quoted, otherAbc})
        entryfixture::addDesign(db.con(), acc);
    // otherAbc has a design from the loop above but is given no settings here.
    entryfixture::addSettings(db.con(), abc);
    entryfixture::addSettings(db.con(), xyz, {{QStringLiteral("ar"), QStringLiteral("1000")}});
    entryfixture::addSettings(db.con(), quoted);
    // The apostrophe in O'Brien would end an SQL string literal early if the name were pasted into
    // a statement instead of bound.
    for (const char *payee : {"Acme", "O'Brien", "all"})
        db.con().exec(QStringLiteral("INSERT INTO tblPartyName (compAutokey, partyname, active) VALUES (?, ?, '1')"),
                      company, QString::fromUtf8(payee));

    issuedBefore = db.addCheque({.acc = abc, .cno = 10, .amt = 40, .party = QStringLiteral("O'Brien"),
                                 .cdate = QDate(2024, 1, 10)});
    // Received cheques carry their sum in amtRec and leave amt unset; the others do the reverse.
    receivedBefore = db.addCheque({.acc = abc, .cno = 11, .amtRec = 100, .party = QStringLiteral("Acme"),
                                   .cdate = QDate(2024, 1, 5), .status = QStringLiteral("Received")});
    issuedFeb1 = db.addCheque({.acc = abc, .cno = 12, .amt = 25.5, .party = QStringLiteral("Acme"), .cdate = from,
                               .odate = entered, .status = QStringLiteral("Prepared"), .ref = QStringLiteral("Rent")});
    // 12.125 is exact in binary and lies halfway between 12.12 and 12.13, so rounding to two
    // places shows.
    allPayee = db.addCheque({.acc = xyz, .cno = 13, .amt = 12.125, .party = QStringLiteral("all"),
                             .cdate = QDate(2024, 2, 3), .odate = entered});
    security = db.addCheque({.acc = abc, .cno = 14, .amt = 7, .party = QStringLiteral("O'Brien"),
                             .cdate = QDate(2000, 1, 1), .sec = QStringLiteral("1")});
    userGone = db.addCheque({.acc = abc, .cno = 15, .amt = 99, .party = QStringLiteral("Acme"),
                             .cdate = QDate(2024, 2, 2), .user = 999});
    otherCompany = db.addCheque({.acc = otherAbc, .cno = 16, .amt = 55, .party = QStringLiteral("Acme"), .cdate = from,
                                 .comp = other});
    // Shares number 12 with issuedFeb1 on another account, so a number alone does not identify a
    // cheque.
    receivedFeb5 = db.addCheque({.acc = xyz, .cno = 12, .amtRec = 30, .party = QStringLiteral("O'Brien"), .cdate = to,
                                 .status = QStringLiteral("Received")});
    quotedAccount = db.addCheque({.acc = quoted, .cno = 17, .amt = 5, .party = QStringLiteral("Acme"),
                                  .cdate = QDate(2024, 2, 4), .status = QStringLiteral("Don't")});
}

// Key 0 stands for the newest cheque, the one with the highest CAutokey. Returns the columns in
// the order asked for, or an empty list when no row matches.
QVariantList RegisterFixture::values(qint64 key, const QString &columns)
{
    // The column names are the test's own constants.
    db::Statement st = key ? db.con().query(QStringLiteral("SELECT %1 FROM tblChequeDet WHERE CAutokey = ?").arg(columns), key)
                           : db.con().query(QStringLiteral("SELECT %1 FROM tblChequeDet ORDER BY CAutokey DESC LIMIT 1")
                                                .arg(columns));
    QVariantList out;
    if (st.next())
        for (int i = 0; i < st.columnCount(); ++i)
            out << st.value(i);
    return out;
}
