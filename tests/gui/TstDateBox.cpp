#include "DesktopLocale.h"
#include "RealInput.h"
#include "TestRegistry.h"
#include "UserInput.h"
#include "shell/DateBox.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

// A date box on a shown window, beside a line edit that holds the focus
// until the box is clicked.
struct BoxWindow {
    QWidget window;
    QLineEdit other{&window};
    DateBox box{&window};

    BoxWindow(const QString &format, const QDate &date)
    {
        box.setDisplayFormat(format);
        box.setDate(date);
        box.setGeometry(10, 40, 160, 26);
        window.resize(200, 100);
    }
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    // A click on the box's text where it puts the caret at `index`.
    void clickAt(int index)
    {
        other.setFocus();
        userinput::click(&window, testsupport::caretPoint(&box, index));
    }
};

} // namespace

class TstDateBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A click on the day, the month or the year, then digits: the part
    // clicked on takes them, as after Tab.
    void typedDigitsAfterAClick_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QDate>("date");
        QTest::newRow("day") << 1 << "05" << QDate(2026, 12, 5);
        QTest::newRow("month") << 4 << "03" << QDate(2026, 3, 14);
        QTest::newRow("year") << 8 << "2027" << QDate(2027, 12, 14);
        QTest::newRow("day to year") << 0 << "07022025" << QDate(2025, 2, 7);
    }
    void typedDigitsAfterAClick()
    {
        QFETCH(int, at);
        QFETCH(QString, digits);
        BoxWindow w("dd-MM-yyyy", QDate(2026, 12, 14));
        QVERIFY(w.show());
        w.clickAt(at);
        QVERIFY(w.box.hasFocus());
        QVERIFY(realinput::type(digits));
        QTEST(w.box.date(), "date");
    }

    // Whatever the desktop's language, the box shows and reads the month
    // names the cheque prints, writes the date whole and left to right, and
    // the same keys, with or without key codes, give the same date.
    void sameKeysSameDateUnderEveryLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("textOnly");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        const struct {
            const char *format;
            QStringList keys;
            const char *before, *after;
        } formats[] = {
            {"MM-dd-yyyy", {"03", "05", "2027"}, "12-16-2026", "03-05-2027"},
            {"dd-MMM-yyyy", {"05", "Mar", "2027"}, "16-Dec-2026", "05-Mar-2027"},
            {"dd-MM-yyyy", {"05", "03", "2027"}, "16-12-2026", "05-03-2027"},
        };
        for (const char *locale : {"C", "de_DE", "ar_AE"})
            for (const bool textOnly : {false, true})
                for (const auto &f : formats)
                    QTest::addRow("%s %s%s", locale, f.format, textOnly ? " text only" : "")
                        << locale << textOnly << f.format << f.keys << f.before << f.after;
    }
    void sameKeysSameDateUnderEveryLocale()
    {
        QFETCH(QString, locale);
        QFETCH(bool, textOnly);
        QFETCH(QString, format);
        QFETCH(QStringList, keys);
        testsupport::DesktopLocale desktop(locale);
        BoxWindow w(format, QDate(2026, 12, 16));
        QVERIFY(w.show());
        QTEST(w.box.text(), "before");
        QVERIFY(testsupport::showsWholeLeftToRight(&w.box));

        w.clickAt(0);
        QVERIFY(w.box.hasFocus());
        for (const QString &part : keys)
            QVERIFY(textOnly ? realinput::typeText(part) : realinput::type(part));
        QCOMPARE(w.box.date(), QDate(2027, 3, 5));
        QTEST(w.box.text(), "after");
        QVERIFY(testsupport::showsWholeLeftToRight(&w.box));
    }
};

VELLUMO_TEST(TstDateBox)
#include "TstDateBox.moc"
