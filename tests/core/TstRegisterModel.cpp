/*
 * Checks the register grid's model on rows built by hand, without a database. A GridFill goes in
 * through setFill, and the tests read texts, colours and marks back as a view would. The model
 * adds a brought-forward row above the data and a total and a blank row below, so data row i of
 * the fill is shown at model row i + 1. Marks and row colours belong to the model, not to the
 * fill, and the next setFill drops them. The last test covers the number formatting functions on
 * their own.
 */
#include "TestRegistry.h"
#include "core/register/NumberText.h"
#include "core/register/RegisterModel.h"

#include <QTest>

using namespace reg;

namespace {

// The parse result is used unchecked, so pass only texts that read as a number; three decimals
// keep amounts such as 0.125 whole.
Money money(const char *text) { return *Money::parse(QString::fromLatin1(text), QString(), 3).value; }

// The received amount keeps its default, which makes this an issued cheque. A test that needs a
// received one sets amtRec afterwards.
RegisterRow issued(qint64 key, const char *amount)
{
    RegisterRow r;
    r.CAutokey = key;
    r.odate = QStringLiteral("2024-02-10");
    r.cdate = QStringLiteral("2024-02-01");
    r.party = QStringLiteral("Acme");
    r.bank = QStringLiteral("ABC-1");
    r.cno = qint64(12);
    r.amt = money(amount);
    r.username1 = QStringLiteral("ADMIN");
    r.ref = QStringLiteral("Rent");
    r.status = QStringLiteral("Printed");
    return r;
}

QStringList rowTexts(const RegisterModel &m, int row)
{
    QStringList out;
    for (int c = 0; c < ColumnCount; ++c)
        out << m.cellText(row, c);
    return out;
}

} // namespace

// The grid's rows: brought forward, running balance, totals, marks.
class TstRegisterModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void balancesAndTotals()
    {
        RegisterModel m;
        // Titles are split at "|". The ">" is not shown: it right-aligns its column, both checked
        // at the end of this test.
        m.setHeaderLine(QStringLiteral("Key|No.|>Received"));
        GridFill fill;
        // Issued comes first, received second: 100 received less 40 issued gives the opening
        // balance of 60.
        fill.broughtForward = BroughtForward{money("40"), money("100")};
        fill.rows.push_back(issued(7, "25.5"));
        m.setFill(fill, 2);
        QCOMPARE(m.rowCount(), 4);
        QCOMPARE(rowTexts(m, 0), (QStringList{"", "", "", "Brought Forward", "", "", "", "100.00", "40.00", "60.00",
                                             "", "", ""}));
        // The balance runs on from the row above: 60.00 - 25.50 = 34.50. Key 7 still gets serial
        // 1, the ISO dates are shown day first and the cheque number is padded to six digits.
        QCOMPARE(rowTexts(m, 1), (QStringList{"7", "1", "10-02-2024", "Acme", "01-02-2024", "ABC-1", "000012",
                                             "0.00", "25.50", "34.50", "Rent", "ADMIN", "Printed"}));
        // The totals include what was brought forward: 40 + 25.50 = 65.50 issued, and 100 - 65.50
        // = 34.50, the same as the last running balance.
        QCOMPARE(rowTexts(m, 2), (QStringList{"", "", "", "Total", "", "", "", "100.00", "65.50", "34.50", "", "",
                                             ""}));
        QCOMPARE(rowTexts(m, 3), QStringList(13, QString()));
        // Tints and the header's alignment.
        QCOMPARE(m.data(m.index(0, 5), Qt::BackgroundRole).value<QColor>(), tintColour);
        QCOMPARE(m.data(m.index(2, 12), Qt::BackgroundRole).value<QColor>(), tintColour);
        QCOMPARE(m.data(m.index(1, 1), Qt::BackgroundRole).value<QColor>(), cellColour);
        QCOMPARE(m.headerData(2, Qt::Horizontal).toString(), QString("Received"));
        QCOMPARE(m.data(m.index(1, 2), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    }

    void emptyFillsAndThreeDecimals()
    {
        RegisterModel m;
        m.setFill(GridFill{}, 2); // a tab without brought forward and no rows
        QCOMPARE(m.rowCount(), 3);
        // The top row stays even when nothing is brought forward, but without its label, so data
        // rows keep their places.
        QCOMPARE(m.cellText(0, ColPayee), QString());
        QCOMPARE(m.cellText(1, ColPayee), QString("Total"));
        QCOMPARE(m.cellText(1, ColIssued), QString("0.00"));

        GridFill fill;
        // Present but zero, unlike the fill above that has none at all.
        fill.broughtForward = BroughtForward{};
        fill.rows = {issued(1, "25.5"), issued(2, "0.125")};
        m.setFill(fill, 3);
        QCOMPARE(m.cellText(1, ColIssued), QString("25.500"));
        // From zero, 0 - 25.500 - 0.125 = -25.625; with two decimals the last figure would be
        // lost.
        QCOMPARE(m.cellText(2, ColBalance), QString("-25.625"));
        QCOMPARE(m.cellText(3, ColIssued), QString("25.625"));
        QCOMPARE(m.cellText(2, ColSerial), QString("2"));

        m.clear(); // the find without a number
        QCOMPARE(m.rowCount(), 0);
    }

    void onlyIssuedDataRowsTakeMarks()
    {
        RegisterModel m;
        GridFill fill;
        // The second cheque has an amount of 0 and nothing received; it still counts as issued and
        // takes a mark.
        fill.rows = {issued(1, "10"), issued(2, "0"), issued(3, "5")};
        fill.rows[2].amtRec = money("5"); // a received cheque
        m.setFill(fill, 2);
        // Two of these are special rows at the bottom, 4 and 5, since three data rows fill 1 to 3.
        // Toggling any of them is ignored.
        for (int row : {0, 3, 4, 5}) // brought forward, received, total, last
            m.toggleMark(row);
        QVERIFY(m.markedRows().isEmpty());
        m.toggleMark(1);
        QCOMPARE(m.markedRows(), QList<int>{1});
        QCOMPARE(m.data(m.index(1, ColSerial), Qt::BackgroundRole).value<QColor>(), markColour);
        m.toggleMark(1);
        QVERIFY(m.markedRows().isEmpty());
        m.selectAll();
        QCOMPARE(m.markedRows(), (QList<int>{1, 2}));
        m.deselectAll();
        QVERIFY(m.markedRows().isEmpty());
        m.selectAll();
        m.setFill(fill, 2); // a refresh takes the marks
        QVERIFY(m.markedRows().isEmpty());
    }

    // Back colours of whole rows, and the reset of the left columns.
    void rowColours()
    {
        RegisterModel m;
        GridFill fill;
        fill.rows = {issued(1, "10"), issued(2, "20")};
        m.setFill(fill, 2);
        // Reads the back colour of each cell in a row, so one cell painted differently fails the
        // comparison.
        auto colours = [&m](int row) {
            QList<QColor> out;
            for (int c = 0; c < ColumnCount; ++c)
                out << m.data(m.index(row, c), Qt::BackgroundRole).value<QColor>();
            return out;
        };
        // Round brackets matter: they build a list of ColumnCount equal colours.
        const QList<QColor> tinted(ColumnCount, tintColour), white(ColumnCount, cellColour);
        QCOMPARE(colours(0), tinted);
        QCOMPARE(colours(3), tinted); // the total row
        QCOMPARE(colours(1), white);

        const QColor green(0, 128, 0);
        m.toggleMark(1);
        m.toggleMark(2);
        m.setCol(1, green); // the row's serial cell takes the colour, its mark goes
        QCOMPARE(colours(1), QList<QColor>(ColumnCount, green));
        QCOMPARE(m.markedRows(), QList<int>{2});
        // The grid has five rows, 0 to 4. A row number past the end is ignored and adds nothing.
        m.setCol(9, green); // no such row
        QCOMPARE(m.rowCount(), 5);

        m.resetCol();
        QVERIFY(m.markedRows().isEmpty());
        // resetCol whitens the columns left of ColReceived, even in tinted rows, and leaves the
        // others as they were. That is why the green of row 1 survives on the right only.
        auto whiteThen = [](const QColor &right) {
            return QList<QColor>(ColReceived, cellColour) + QList<QColor>(ColumnCount - ColReceived, right);
        };
        QCOMPARE(colours(0), whiteThen(tintColour));
        QCOMPARE(colours(1), whiteThen(green));
        QCOMPARE(colours(2), white);

        m.setFill(fill, 2); // a refresh starts afresh
        QCOMPARE(colours(0), tinted);
        QCOMPARE(colours(1), white);
    }

    void numberPatterns_data()
    {
        QTest::addColumn<QString>("text");
        // minWhole is the least number of digits before the point, filled up with zeros; longer
        // numbers are not cut.
        QTest::addColumn<int>("minWhole");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected"); // "-" for no number
        QTest::newRow("0.00") << "12.5" << 1 << 2 << "12.50";
        // A half goes away from zero on both sides: 0.125 gives 0.13 and -0.125 gives -0.13.
        QTest::newRow("half away") << "0.125" << 1 << 2 << "0.13";
        QTest::newRow("negative half") << "-0.125" << 1 << 2 << "-0.13";
        // The sign is dropped when nothing but zeros remains after rounding.
        QTest::newRow("rounds to zero") << "-0.001" << 1 << 2 << "0.00";
        QTest::newRow("00.00") << "5" << 2 << 2 << "05.00";
        QTest::newRow("separators") << "1,234.567" << 2 << 2 << "1234.57";
        // The sign does not count towards the two whole digits.
        QTest::newRow("negative 00.00") << "-5" << 2 << 2 << "-05.00";
        QTest::newRow("000000") << "12" << 6 << 0 << "000012";
        // Rounding carries through all six digits, and the result is one digit longer than the
        // pattern.
        QTest::newRow("carry") << "999999.5" << 6 << 0 << "1000000";
        QTest::newRow("seven digits") << "1234567" << 6 << 0 << "1234567";
        QTest::newRow("point first") << ".5" << 1 << 3 << "0.500";
        QTest::newRow("blanks") << "  7 " << 1 << 2 << "7.00";
        QTest::newRow("letters") << "A12" << 6 << 0 << "-";
        QTest::newRow("two points") << "1.2.3" << 1 << 2 << "-";
        // A text may start with the point, as ".5" does, but not with the comma.
        QTest::newRow("comma first") << ",5" << 1 << 2 << "-";
        QTest::newRow("exponent") << "1e5" << 1 << 2 << "-";
        QTest::newRow("empty") << "" << 1 << 2 << "-";
        QTest::newRow("sign alone") << "-" << 1 << 2 << "-";
    }
    void numberPatterns()
    {
        QFETCH(QString, text);
        QFETCH(int, minWhole);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(formatPattern(text, minWhole, decimals).value_or(QStringLiteral("-")), expected);
        // readsAsNumber has to accept the same texts that formatPattern can format, so both are
        // held to one table.
        QCOMPARE(readsAsNumber(text), expected != u"-");
    }
};

VELLUMO_TEST(TstRegisterModel)
#include "TstRegisterModel.moc"
