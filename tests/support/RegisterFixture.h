#pragma once
// A register for the register's tests: two companies, two accounts of the
// first (one of them with three decimals), an account of the same display
// key in the second company, and cheques around February 2024: issued and
// received ones before the period, a security cheque, a payee with a quote,
// a payee named "all", and a row whose user is gone. The payees "Acme",
// "O'Brien" and "all" are in the payee list.
#include "FixtureDb.h"

#include <QDate>

struct RegisterFixture {
    RegisterFixture();

    FixtureDb db;
    qint64 company = 0, other = 0;
    qint64 abc = 0;   // "ABC-1", two decimals
    qint64 xyz = 0;   // "XYZ-2", fraction base 1000
    qint64 quoted = 0; // "Q'B-3"
    qint64 otherAbc = 0; // "ABC-1" of the other company

    // The rows, by what they stand for.
    qint64 issuedBefore = 0;   // 2024-01-10, O'Brien, ABC-1, 40.00 issued
    qint64 receivedBefore = 0; // 2024-01-05, Acme, ABC-1, 100.00 received
    qint64 issuedFeb1 = 0;     // 2024-02-01, Acme, ABC-1, 25.50, cno 12, entered 2024-02-10, "Prepared"
    qint64 allPayee = 0;       // 2024-02-03, all, XYZ-2, 12.125, entered 2024-02-10, "Printed"
    qint64 security = 0;       // 2000-01-01, O'Brien, ABC-1, 7.00, sec "1"
    qint64 userGone = 0;       // 2024-02-02, Acme, ABC-1, 99.00, user 999
    qint64 otherCompany = 0;   // 2024-02-01, Acme, ABC-1 of the other company, 55.00
    qint64 receivedFeb5 = 0;   // 2024-02-05, O'Brien, XYZ-2, 30.00 received, cno 12, "Received"
    qint64 quotedAccount = 0;  // 2024-02-04, Acme, Q'B-3, 5.00, status "Don't"

    // Stored values of a row (the last row added when `key` is 0), in the
    // order of `columns` ("party, amt").
    QVariantList values(qint64 key, const QString &columns);

    inline static const QDate from{2024, 2, 1};
    inline static const QDate to{2024, 2, 5};
    inline static const QDate entered{2024, 2, 10};
};
