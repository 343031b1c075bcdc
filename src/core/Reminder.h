#pragma once
// The post-dated-cheque reminder shown at start-up: the company's cheques
// dated from today to today + N days (both ends included), of every status
// and both directions, each with the name of the user who wrote it.
#include "core/SharedState.h"

#include <QDate>
#include <vector>

struct ReminderRow {
    qint64 CAutokey = 0;
    QString odate;
    QString party;
    QString cdate;
    QString bank;
    qint64 cno = 0;
    double amt = 0;
    QString username1;
    QString ref;
    double amtRec = 0;
};

// Rows in order of cheque date. Throws db::DbError when the database cannot be read.
std::vector<ReminderRow> reminderRows(int days, const QDate &today, qint64 compAutokey,
                                      db::Connection &con = gCon);
qint64 reminderCount(int days, const QDate &today, qint64 compAutokey, db::Connection &con = gCon);
