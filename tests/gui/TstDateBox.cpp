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

// A screen point of the box's text where a click puts the caret at `index`.
QPoint caretPoint(QDateEdit *box, int index)
{
    QLineEdit *edit = box->findChild<QLineEdit *>();
    const int y = edit->height() / 2;
    for (int x = 0; x < edit->width(); ++x) {
        if (edit->cursorPositionAt(QPoint(x, y)) == index)
            return edit->mapToGlobal(QPoint(x, y));
    }
    qFatal("no point of the text puts the caret there");
}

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
        QWidget window;
        QLineEdit other(&window);
        DateBox box(&window);
        box.setDisplayFormat("dd-MM-yyyy");
        box.setDate(QDate(2026, 12, 14));
        box.setGeometry(10, 40, 160, 26);
        window.resize(200, 100);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other.setFocus();
        userinput::click(&window, caretPoint(&box, at));
        QVERIFY(box.hasFocus());
        QVERIFY(realinput::type(digits));
        QTEST(box.date(), "date");
    }
};

VELLUMO_TEST(TstDateBox)
#include "TstDateBox.moc"
