/*
 * Checks which cheques reminderRows returns, and in what order, for a span of days counted from a
 * given date. One fixture database is filled with cheques on and just outside both ends of the
 * span, then reminderCount is held to the same selection.
 */
#include "FixtureDb.h"
#include "TestRegistry.h"
#include "core/Reminder.h"

#include <QTest>

class TstReminder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { FixtureDb::resetShared(); }

    void chequesFromTodayToTheHorizon()
    {
        FixtureDb fx;
        const QDate today(2024, 2, 27); // across the month end of a leap year
        const qint64 comp = fx.firstCompany();
        const qint64 other = fx.addCompany("Other Ltd");
        const qint64 clerk = fx.addUser(comp, "CLERK", "pw", "User");
        const qint64 acc = fx.addAccount(comp, "HBL", "Habib", "1");
        auto add = [&](QDate d, const char *party, double amt, double rec, const char *status,
                       qint64 company = 0, qint64 user = 0) {
            return fx.addCheque({.acc = acc, .cno = 1, .amt = amt, .amtRec = rec, .party = party,
                                 .cdate = d, .status = status, .comp = company, .user = user});
        };
        add(today.addDays(-1), "yesterday", 1, 0, "Printed");
        // Added out of date order, so the order of the keys cannot pass for the expected one:
        // today, 29 February, then 1 March, which is 27 February plus 3 days and still counts.
        const qint64 last = add(today.addDays(3), "last day", 3, 0, "Cancelled");
        const qint64 first = add(today, "today", 0, 2, "Received", 0, clerk);
        const qint64 mid = add(QDate(2024, 2, 29), "leap day", 5, 0, "Prepared");
        add(today.addDays(4), "too late", 4, 0, "Printed");
        add(today, "other company", 9, 0, "Printed", other);

        const auto rows = reminderRows(3, today, comp, fx.con());
        QCOMPARE(rows.size(), size_t(3));
        QCOMPARE(rows[0].CAutokey, first);
        QCOMPARE(rows[0].party, QString("today"));
        QCOMPARE(rows[0].cdate, QString("2024-02-27"));
        QCOMPARE(rows[0].username1, QString("CLERK"));
        QCOMPARE(rows[0].amtRec, 2.0);
        QCOMPARE(rows[0].bank, QString("HBL-1"));
        QCOMPARE(rows[1].CAutokey, mid);
        QCOMPARE(rows[2].CAutokey, last);
        // This cheque was added with user 0, and its row must name Admin.
        QCOMPARE(rows[2].username1, QString("Admin"));
        QCOMPARE(reminderCount(3, today, comp, fx.con()), qint64(3));
        // With 0 days the span is today alone; the other company's cheque of that day stays out,
        // leaving 1.
        QCOMPARE(reminderCount(0, today, comp, fx.con()), qint64(1));
        QCOMPARE(reminderCount(3, today, 0, fx.con()), qint64(0)); // no company matched yet
    }
};

VELLUMO_TEST(TstReminder)
#include "TstReminder.moc"
