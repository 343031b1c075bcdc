/*
 * Follows a sample cheque through the two steps that lead to print: buildPreview turns the
 * screen's fields into named items with typed values, and fillPrev turns that preview into the
 * printing surface. The first two tests stop at the preview, the last two go on to the surface.
 * The tests that vary an input change a fresh or copied sample before building, so they share no
 * state. Items are looked up by name, which makes the names part of what the two steps have to
 * keep.
 */
#include "ChequeSample.h"
#include "TestRegistry.h"
#include "core/printing/ChequeRender.h"

#include <QTest>

using namespace printing;

class TstChequeRender : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void previewCopiesTheScreen()
    {
        const ScreenCheque s = sampleScreenCheque();
        const ChequeRender p = buildPreview(s);
        QCOMPARE(p.size, QSizeF(9000, 3600));
        // Captions move up by their own amounts and stay visible (grey) on the preview.
        QCOMPARE(p.find(u"Label2")->rect.top(), 1000 - 52.0);
        // The screen positions appear as literals so that the shift can be read off: 1700 - 50 =
        // 1650. Label2 above moves by 52 instead, so one common offset for the captions would not
        // pass.
        QCOMPARE(p.find(u"Label3")->rect.top(), 1700 - 50.0);
        QCOMPARE(p.find(u"Label4")->rect.top(), 2300 - 50.0);
        QCOMPARE(p.find(u"Label5")->rect.top(), 380 - 50.0);
        QVERIFY(p.find(u"Label2")->visible);
        QCOMPARE(p.find(u"Label2")->color, captionGrey);
        // A caption keeps the screen's left edge where the preview's font
        // fits the screen caption's width; one written smaller on the screen
        // ends where the screen's ends instead, short of its field.
        QVERIFY(p.find(u"Label2")->rect.left() < 600);
        QCOMPARE(p.find(u"Label2")->rect.right(), 1500.0); // the payee box starts at 1560
        ScreenCheque wide = s;
        // Only the width changes here. With 3000 twips the caption's text fits, so the left edge
        // stays at 600 and is not moved to line up the right edges.
        wide.payeeCaption.rect.setWidth(3000);
        QCOMPARE(buildPreview(wide).find(u"Label2")->rect.left(), 600.0);
        // Fields keep their places; the date and payee labels their own
        // sizes, the amount label the amount box's width.
        QCOMPARE(p.find(u"Label10")->rect, QRectF(7200, 2280, 1935, 495));
        QCOMPARE(p.find(u"Label17")->rect, QRectF(7320, 360, 1815, 255));
        QCOMPARE(p.find(u"Label8")->rect, QRectF(1560, 960, 4215, 375));
        QCOMPARE(p.find(u"Label9")->rect, s.words1.rect);
        QCOMPARE(p.find(u"Label1")->text, QStringLiteral("REF-77"));
        QCOMPARE(p.find(u"Label17")->text, QStringLiteral("15-03-2024"));
        // The label must carry the screen field's font along, not one chosen by the preview.
        QCOMPARE(p.find(u"Label17")->font, s.date.font);
        QCOMPARE(p.find(u"Image1")->rect, QRectF(1440, 60, 1800, 600)); // the stamp's own size
        QCOMPARE(p.find(u"Logo")->rect, s.logoRect);
        // The typed values that recording reads.
        QCOMPARE(p.values.payee, QStringLiteral("ACME TRADING"));
        // Money is compared in thousandths, so 1234.500 is exact. The value is optional, and an
        // amount that could not be read would fail here.
        QCOMPARE(p.values.amount, std::optional(Money::fromThousandths(1'234'500)));
        QCOMPARE(p.values.date, QDate(2024, 3, 15));
        QCOMPARE(p.values.accAutokey, 7);
        QCOMPARE(p.values.chequeNo, QStringLiteral("000123"));
    }

    void dateText_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("account format") << QDate(2024, 3, 5) << "dd/MM/yyyy" << "05/03/2024";
        // Qt's own date formats write the month with a capital M, so the lower-case form needs
        // handling of its own to come out as 03.
        QTest::newRow("small m is the month") << QDate(2024, 3, 5) << "dd-mm-yy" << "05-03-24";
        // This one date stands for no date: its text is empty whatever the format would give.
        QTest::newRow("1 January 2000 prints blank") << QDate(2000, 1, 1) << "dd-MM-yyyy" << "";
    }
    void dateText()
    {
        QFETCH(QDate, date);
        QFETCH(QString, format);
        QFETCH(QString, text);
        ScreenCheque s = sampleScreenCheque();
        s.dateValue = date;
        s.dateFormat = format;
        const ChequeRender preview = buildPreview(s);
        QCOMPARE(preview.find(u"Label17")->text, text);
    }

    void surfaceFromPreview()
    {
        const ChequeRender p = buildPreview(sampleScreenCheque());
        const ChequeRender s = fillPrev(p);
        QCOMPARE(s.size, p.size);
        QStringList names;
        for (const RenderItem &item : s.items)
            names << item.name;
        // The whole list is compared, so a missing, extra or moved item fails, not only a wrong
        // name.
        QCOMPARE(names, surfaceOrder());
        // The captions stay in the list and are only hidden, so their positions can still be
        // checked below.
        for (const char *caption : {"Label2", "Label3", "Label4", "Label5"})
            QVERIFY2(!s.find(QString::fromLatin1(caption))->visible, caption);
        // Counted from the screen, this caption ends at 1000 - 52 + 122 = 1070. Label2 and Label3
        // get the extra 122, while Label4 stays where the preview put it.
        QCOMPARE(s.find(u"Label2")->rect.top(), p.find(u"Label2")->rect.top() + 122);
        QCOMPARE(s.find(u"Label3")->rect.top(), p.find(u"Label3")->rect.top() + 122);
        QCOMPARE(s.find(u"Label4")->rect.top(), p.find(u"Label4")->rect.top());
        QCOMPARE(s.find(u"Label8")->rect, p.find(u"Label8")->rect);
        QCOMPARE(s.find(u"txtPay2")->rect.height(), 255.0);
        // A default QColor is invalid, which here means that the item has no background colour.
        QCOMPARE(s.find(u"Label8")->background, QColor());
        // The typed values travel with the items, so the surface still knows the amount as a
        // number after its text has been altered for print.
        QCOMPARE(s.values.amount, p.values.amount);
    }

    void amountOnSurface_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("printed");
        // The point is replaced by a blank, not removed: 10 characters stay 10, so the digits
        // after it keep their place.
        QTest::newRow("blank-point-blank") << "1,234 . 50" << "1,234   50";
        // This is the shape that spreadFigure produces, with one blank before the point and six
        // after it. All 15 positions are kept.
        QTest::newRow("right-aligned style") << "1,234 .      50" << "1,234        50";
        QTest::newRow("point without blanks") << "1,234.50" << "1,234.50";
        // Both neighbours must be blanks, otherwise the point is taken as part of the number and
        // is printed.
        QTest::newRow("blank on one side") << "1,234 .50" << "1,234 .50";
    }
    void amountOnSurface()
    {
        QFETCH(QString, typed);
        QFETCH(QString, printed);
        ScreenCheque s = sampleScreenCheque();
        s.amount.text = typed;
        // Set before the preview is built, because the alignment has to come through both steps to
        // the surface.
        s.amount.align = TextAlign::Right;
        const ChequeRender surface = fillPrev(buildPreview(s));
        const RenderItem *amount = surface.find(u"Label10");
        QCOMPARE(amount->text, printed);
        QCOMPARE(amount->align, TextAlign::Right);
        QCOMPARE(amount->rect.size(), QSizeF(1935, 495));
    }
};

VELLUMO_TEST(TstChequeRender)
#include "TstChequeRender.moc"
