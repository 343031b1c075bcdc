/*
 * Checks which date formats count as complete: the offered ones must all pass, while the typed
 * rows that lack a day, month or year code must fail.
 */
#include "TestRegistry.h"
#include "core/DateFormat.h"

#include <QTest>

class TstDateFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void complete_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("complete");
        // The format doubles as the row name, so a failure names it.
        for (const QString &f : dateformat::offered())
            QTest::newRow(qPrintable(f)) << f << true;
        QTest::newRow("typed: yyyy/MM/dd") << "yyyy/MM/dd" << true;
        QTest::newRow("typed: d MMMM yy") << "d MMMM yy" << true;
        QTest::newRow("with literal text") << "'Date:' dd.MM.yyyy" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "   " << false;
        QTest::newRow("no year") << "dd-MM" << false;
        QTest::newRow("no day") << "MMM yyyy" << false;
        // In Qt formats dddd is the weekday's name, not a day number.
        QTest::newRow("weekday for day") << "dddd MM yyyy" << false;
        // Small mm means minutes, so the month is missing.
        QTest::newRow("minutes for month") << "dd-mm-yyyy" << false;
        QTest::newRow("no codes") << "date" << false;
    }
    void complete()
    {
        QFETCH(QString, format);
        QFETCH(bool, complete);
        QCOMPARE(dateformat::isComplete(format), complete);
    }
};

VELLUMO_TEST(TstDateFormat)
#include "TstDateFormat.moc"
