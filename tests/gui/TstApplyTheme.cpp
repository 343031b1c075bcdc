/*
 * Checks what ApplyTheme does to a form: colours are read from the widgets' palettes and, in two
 * tests, from pixels of a shown form, and fonts from the widgets themselves. The rules go by
 * object name and are sensitive to case, so the sample form holds widgets whose names differ in
 * case alone, and the tests check those that must change as well as those that must not. The theme
 * name picks a light and an accent colour, the language name decides on the font family. The last
 * test covers setContextMenuEnabled, which works on a single widget and needs no themed form.
 */
#include "TestRegistry.h"
#include "platform/twips/Twips.h"
#include "shell/MODThm.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace {

// Lies in the unnamed namespace, so a helper of the same name in another test source does not
// clash with it at link time.
template <class W>
W *add(QWidget *parent, const QString &name)
{
    auto *w = new W(parent);
    w->setObjectName(name);
    return w;
}

// Asks for rows of 12 pixels, lower than the 320 twips the theme demands (a twip is 1/1440 inch,
// so about 21 pixels at 96 dpi). A raised row height can thus be told from the design height.
QTableWidget *grid(QWidget *parent, const QString &name)
{
    auto *g = add<QTableWidget>(parent, name);
    g->setRowCount(3);
    g->setColumnCount(2);
    g->verticalHeader()->setDefaultSectionSize(12);
    for (int r = 0; r < 3; ++r)
        g->setRowHeight(r, 12);
    return g;
}

// Member names follow the object names, case included: label17 and Label17 are two labels, and fg,
// FG, FG1, fg1 and Fg are five grids that are not all treated alike.
struct ThemedForm {
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QPushButton *command1, *frameCommand3, *command2;
    QGroupBox *frame1;
    QCheckBox *check1, *chSec, *chkAll;
    QRadioButton *option1;
    QLabel *label17, *Label17, *label1_0, *label6;
    QFrame *shape1, *picture1;
    QDateEdit *dtp;
    QLineEdit *txtAmt;
    QTableWidget *fg, *FG, *FG1, *fg1, *Fg;

    explicit ThemedForm(const QString &formName = QStringLiteral("frmTest"))
    {
        QWidget *f = form.get();
        f->setObjectName(formName);
        f->resize(600, 500);
        // An explicit family that differs from the one the theme sets; children without a font of
        // their own inherit it, so a switched font shows up.
        f->setFont(QFont("Arial", 9));
        command1 = add<QPushButton>(f, "Command1");
        command1->setGeometry(10, 10, 120, 40);
        frameCommand3 = add<QPushButton>(f, "FrameCommand3");
        frame1 = add<QGroupBox>(f, "Frame1");
        check1 = add<QCheckBox>(frame1, "Check1");
        option1 = add<QRadioButton>(frame1, "Option1(0)");
        chSec = add<QCheckBox>(f, "chSec");
        chkAll = add<QCheckBox>(f, "chkAll");
        label17 = add<QLabel>(f, "label17");
        Label17 = add<QLabel>(f, "Label17");
        label1_0 = add<QLabel>(f, "Label1(0)");
        // Differs from the form's font in size and weight, to show that switching the family
        // leaves both alone.
        label1_0->setFont(QFont("Arial", 10, QFont::Bold));
        label6 = add<QLabel>(f, "Label6");
        shape1 = add<QFrame>(f, "Shape1");
        // Qt draws a plain frame line in the WindowText colour, which is why the outline's colour
        // is checked under that role.
        shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
        dtp = add<QDateEdit>(f, "dtDate");
        txtAmt = add<QLineEdit>(f, "txtAmt");
        fg = grid(f, "fg");
        fg->setGeometry(10, 200, 300, 150);
        FG = grid(f, "FG");
        FG1 = grid(f, "FG1");
        fg1 = grid(f, "fg1");
        Fg = grid(f, "Fg");
        picture1 = add<QFrame>(f, "Picture1");
        // Sits inside the strip and not directly on the form, so it is painted only if the search
        // goes down into the strip.
        command2 = add<QPushButton>(picture1, "Command2");
    }
};

// A widget without a palette of its own reports the colour inherited from its parent. Tests that
// must prove a widget was left alone therefore ask for Qt::WA_SetPalette instead.
QColor windowOf(const QWidget *w)
{
    return w->palette().color(QPalette::Window);
}

// Colour of a pixel of the widget as the style draws it.
QColor pixel(QWidget *w, const QPoint &at)
{
    // grab() renders the widget and its children but not its siblings, so it does not matter that
    // other widgets of the form overlap it. The point is in the widget's own coordinates.
    return w->grab().toImage().pixelColor(at);
}

// Compares channel by channel, limits included. For 0xDEDCF1, whose red is 222, a red from 210 to
// 234 passes.
bool near(const QColor &a, const QColor &b, int tolerance = 12)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// The style shades a button colour (lighter, less saturated) but keeps its hue.
bool sameHue(const QColor &drawn, const QColor &colour)
{
    // Hue is an angle, so the shorter way round counts: 355 and 3 differ by 352, but 360 - 352 = 8
    // still passes.
    const int d = qAbs(drawn.hsvHue() - colour.hsvHue());
    // Greys have no hue (Qt reports -1), so a clearly coloured pixel is required before the angles
    // mean anything.
    return drawn.hsvSaturation() > 40 && qMin(d, 360 - d) <= 8;
}

} // namespace

// Stands in as the parent of a text box. Qt passes a context menu event that a child ignores on to
// its parent, and this class counts those that arrive.
class ContextCounter : public QWidget {
public:
    int menus = 0;

protected:
    void contextMenuEvent(QContextMenuEvent *) override { ++menus; }
};

class TstApplyTheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paintsByName_data()
    {
        QTest::addColumn<QString>("themeName");
        QTest::addColumn<QColor>("light");
        QTest::addColumn<QColor>("accent");
        QTest::addColumn<QColor>("onAccent");
        // QColor ignores the alpha bits of such a number and makes the colour opaque, so the six
        // digits suffice.
        QTest::newRow("Olive") << "Olive" << QColor(0xE4FBC6) << QColor(0x548C09) << QColor(Qt::black);
        // The accent is black here, so text on it has to turn white.
        QTest::newRow("Classic") << "Classic" << QColor(0xFFFFFF) << QColor(Qt::black) << QColor(Qt::white);
        // A name that matches no theme is not an error: it gets a default pair of colours. The
        // unknown name in previewForm_data expects the same accent.
        QTest::newRow("olive is not Olive") << "olive" << QColor(0xF4B99F) << QColor(0xB64514) << QColor(Qt::black);
    }
    void paintsByName()
    {
        QFETCH(QString, themeName);
        QFETCH(QColor, light);
        QFETCH(QColor, accent);
        QFETCH(QColor, onAccent);
        ThemedForm t;
        // Imitates a desktop with light text. The palette is set before the theme is applied, so
        // the black text checked at the end can't simply come from the default palette.
        QPalette darkDesktop = t.form->palette();
        darkDesktop.setColor(QPalette::WindowText, Qt::white);
        t.form->setPalette(darkDesktop);
        ApplyTheme(t.form.get(), t.picture1, themeName, "English");

        QCOMPARE(t.command1->palette().color(QPalette::Button), accent);
        QCOMPARE(t.command2->palette().color(QPalette::Button), accent);
        // A push button like command1, yet it takes the light colour: the name decides, not the
        // widget's class.
        QCOMPARE(t.frameCommand3->palette().color(QPalette::Button), light);
        QCOMPARE(windowOf(t.frame1), light);
        QCOMPARE(windowOf(t.check1), light);
        QCOMPARE(windowOf(t.option1), light);
        // Three check boxes, three outcomes: check1 is light, chSec has the accent and chkAll
        // below gets no palette at all.
        QCOMPARE(windowOf(t.chSec), accent);
        QCOMPARE(windowOf(t.label17), accent);
        // A label does not fill its background by itself, so without this flag the accent would be
        // in the palette but not on the screen.
        QVERIFY(t.label17->autoFillBackground());
        QCOMPARE(t.shape1->palette().color(QPalette::WindowText), accent);
        // Names that meet no rule keep their own look.
        QVERIFY(!t.chkAll->testAttribute(Qt::WA_SetPalette));
        QVERIFY(!t.Label17->testAttribute(Qt::WA_SetPalette));
        QVERIFY(!t.txtAmt->testAttribute(Qt::WA_SetPalette));
        // The form and its bottom strip.
        QCOMPARE(windowOf(t.form.get()), light);
        QCOMPARE(windowOf(t.picture1), accent);
        QVERIFY(t.picture1->autoFillBackground());
        // Text on the accent stays readable; on the light colour it is black,
        // also under a desktop palette with light text.
        QCOMPARE(t.command1->palette().color(QPalette::ButtonText), onAccent);
        QCOMPARE(t.picture1->palette().color(QPalette::WindowText), onAccent);
        // This label has no palette of its own, as checked above, so its black text is inherited
        // from the form.
        QCOMPARE(t.Label17->palette().color(QPalette::WindowText), QColor(Qt::black));
    }

    void gridsByExactName()
    {
        ThemedForm t;
        const int designRow = t.fg1->rowHeight(0);
        // Makes sure that the rows really start below the minimum; otherwise the height checks
        // below would pass without the theme doing anything.
        QVERIFY(designRow < twips::toPixelsY(320));
        ApplyTheme(t.form.get(), t.picture1, "Olive", "English");
        const int minRow = twips::toPixelsY(320);
        for (QTableWidget *g : {t.fg, t.FG, t.FG1}) {
            QCOMPARE(g->horizontalHeader()->palette().color(QPalette::Button), QColor(0x548C09));
            QCOMPARE(g->verticalHeader()->palette().color(QPalette::Button), QColor(0x548C09));
            QCOMPARE(g->horizontalHeader()->palette().color(QPalette::ButtonText), QColor(0xE4FBC6));
            QCOMPARE(g->palette().color(QPalette::Highlight), QColor(0x548C09));
            QCOMPARE(g->palette().color(QPalette::HighlightedText), QColor(Qt::white));
            // The inactive group is set too, so that a selected row keeps its colour when another
            // window becomes active.
            QCOMPARE(g->palette().color(QPalette::Inactive, QPalette::Highlight), QColor(0x548C09));
            QCOMPARE(g->font().family(), QStringLiteral("MS Sans Serif"));
            QVERIFY(g->font().bold());
            QCOMPARE(g->font().pointSize(), 9);
            QCOMPARE(g->verticalHeader()->minimumSectionSize(), minRow);
            for (int r = 0; r < g->rowCount(); ++r)
                QVERIFY(g->rowHeight(r) >= minRow);
            // A row added after painting must obey the minimum as well, so raising just the
            // existing rows would not be enough.
            g->insertRow(g->rowCount());
            QVERIFY(g->rowHeight(g->rowCount() - 1) >= minRow);
        }
        // These names differ from the themed grids' names only in case, and so font, palettes and
        // row height must stay as designed.
        for (QTableWidget *g : {t.fg1, t.Fg}) {
            QVERIFY(!g->testAttribute(Qt::WA_SetPalette));
            QVERIFY(!g->horizontalHeader()->testAttribute(Qt::WA_SetPalette));
            QVERIFY(!g->font().bold());
            QCOMPARE(g->rowHeight(0), designRow);
        }
    }

    // The colours reach the screen: the style draws buttons and header cells with them.
    void drawnColours()
    {
        ThemedForm t;
        ApplyTheme(t.form.get(), t.picture1, "Blue", "English");
        t.form->show();
        // Pixels are read only once the window is up, when its widgets have been laid out and
        // styled.
        QVERIFY(QTest::qWaitForWindowExposed(t.form.get()));
        const QColor accent(0x6F68C1), light(0xDEDCF1);
        // Six pixels in from the left at half height lies past the border, on the button's face;
        // the button has no caption that could get in the way.
        const QColor button = pixel(t.command1, QPoint(6, t.command1->height() / 2));
        QVERIFY2(sameHue(button, accent), qPrintable(button.name()));
        QHeaderView *head = t.fg->horizontalHeader();
        // Three pixels into the first column's header cell, to stay clear of the cell's edge and
        // of its centred caption.
        const QColor header = pixel(head, QPoint(head->sectionPosition(0) + 3, head->height() / 2));
        QVERIFY2(sameHue(header, accent), qPrintable(header.name()));
        // The form's own background is not shaded by the style, so the colour itself is compared.
        // The grid with set geometry ends at x 310, far from this point near the right edge.
        QVERIFY(near(pixel(t.form.get(), QPoint(590, 5)), light));
    }

    // A disabled button's caption is drawn paler than an enabled one's.
    void disabledButtonsLookDisabled()
    {
        ThemedForm t;
        // Wide letters give many full strokes, so that at least some pixels have the text colour
        // itself and not a smoothed mix with the background.
        t.command1->setText("WWWW");
        ApplyTheme(t.form.get(), t.picture1, "Olive", "English");
        t.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.form.get()));
        // Returns the smallest sum of red, green and blue in the picture: 0 for black, 765 for
        // white. Black text on a lighter face makes the caption set this value.
        auto darkest = [](QWidget *w) {
            const QImage img = w->grab().toImage();
            int least = 255 * 3;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QColor c = img.pixelColor(x, y);
                    least = std::min(least, c.red() + c.green() + c.blue());
                }
            return least;
        };
        const int enabled = darkest(t.command1);
        t.command1->setEnabled(false);
        const int disabled = darkest(t.command1);
        // The gap is 90 of 765, an average of 30 per channel. With an enabled caption at 0, the
        // disabled one needs at least 91.
        QVERIFY2(disabled > enabled + 90, qPrintable(QStringLiteral("%1 %2").arg(enabled).arg(disabled)));
    }

    void languageFonts_data()
    {
        QTest::addColumn<QString>("langName");
        QTest::addColumn<bool>("switched");
        QTest::newRow("Arabic") << "Arabic" << true;
        QTest::newRow("Russian") << "Russian" << true;
        QTest::newRow("French") << "French" << true;
        QTest::newRow("German") << "German" << true;
        QTest::newRow("Spanish") << "Spanish" << false;
        QTest::newRow("English") << "English" << false;
    }
    void languageFonts()
    {
        QFETCH(QString, langName);
        QFETCH(bool, switched);
        ThemedForm t;
        ApplyTheme(t.form.get(), t.picture1, "Olive", langName);
        const QString expected = switched ? QStringLiteral("MS Sans Serif") : QStringLiteral("Arial");
        QCOMPARE(t.label1_0->font().family(), expected);
        // Only the family is replaced; the label's own size and weight stay.
        QCOMPARE(t.label1_0->font().pointSize(), 10);
        QVERIFY(t.label1_0->font().bold());
        QCOMPARE(t.frame1->font().family(), expected);
        QCOMPARE(t.dtp->font().family(), expected);
        // Buttons keep their font in every language row, also where the labels switch.
        QCOMPARE(t.command1->font().family(), QStringLiteral("Arial"));
    }

    // The preview keeps its strip box, turns white and marks its hint bar.
    void previewForm_data()
    {
        QTest::addColumn<QString>("themeName");
        QTest::addColumn<QColor>("accent");
        QTest::newRow("Olive") << "Olive" << QColor(0x548C09);
        QTest::newRow("Dark") << "Dark" << QColor(0x646464);
        QTest::newRow("Sky") << "Sky" << QColor(0x2492FF);
        // A theme name that doesn't exist; the accent is the default one.
        QTest::newRow("unknown") << "Green" << QColor(0xB64514);
    }
    void previewForm()
    {
        QFETCH(QString, themeName);
        QFETCH(QColor, accent);
        // This form name brings the special treatment and must be kept letter for letter. Under
        // "frmTest" the same call would paint the form light and the strip in the accent.
        ThemedForm t("frmPrevew");
        QPalette own = t.picture1->palette();
        // A colour that none of the rows uses, so finding it again proves that the strip was left
        // alone.
        own.setColor(QPalette::Window, QColor(0x123456));
        t.picture1->setPalette(own);
        ApplyTheme(t.form.get(), t.picture1, themeName, "English");
        QCOMPARE(windowOf(t.form.get()), QColor(Qt::white));
        QCOMPARE(windowOf(t.label6), accent);
        QCOMPARE(windowOf(t.picture1), QColor(0x123456));
        QCOMPARE(t.command1->palette().color(QPalette::Button), accent);
    }

    void paintingAgain()
    {
        ThemedForm t;
        ApplyTheme(t.form.get(), t.picture1, "Olive", "Arabic");
        // Copies taken after the first painting. The second one must give equal values, so nothing
        // may build on what the first one left, such as a font or a height that grows each time.
        const QPalette button = t.command1->palette();
        const QFont labelFont = t.label1_0->font();
        ApplyTheme(t.form.get(), t.picture1, "Olive", "Arabic");
        QCOMPARE(t.command1->palette(), button);
        QCOMPARE(t.label1_0->font(), labelFont);
        QCOMPARE(t.fg->verticalHeader()->minimumSectionSize(), twips::toPixelsY(320));
        // Another theme replaces the colours completely, without traces of the one before.
        ApplyTheme(t.form.get(), t.picture1, "Brown", "Arabic");
        QCOMPARE(t.command1->palette().color(QPalette::Button), QColor(0x561E14));
        QCOMPARE(windowOf(t.form.get()), QColor(0xD0C0B0));
        // Without a form there is nothing to paint, and the call must simply return.
        ApplyTheme(nullptr, t.picture1, "Olive", "English");
        // A missing strip does not stop the rest: the form goes from Brown's light colour back to
        // Olive's.
        ApplyTheme(t.form.get(), nullptr, "Olive", "English");
        QCOMPARE(windowOf(t.form.get()), QColor(0xE4FBC6));
    }

    // Off: a right click shows no menu, neither the box's nor a parent's, and
    // typing goes on. On: the box's own policy is back, also after two offs.
    void contextMenuSwitch()
    {
        ContextCounter parent;
        auto *box = add<QLineEdit>(&parent, "Text1");
        // Not the default policy, so that restoring the box's own setting can be told from merely
        // resetting it.
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        QSignalSpy asked(box, &QWidget::customContextMenuRequested);
        const auto rightClick = [box] {
            // Sent directly to the box, with the position in its own and in screen coordinates.
            // sendEvent returns after delivery, so the counts can be read at once.
            QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(box, &e);
        };

        setContextMenuEnabled(box, false);
        // The second call finds the menu already off. If it remembered that state as the box's own
        // policy, switching on again would bring back "off".
        setContextMenuEnabled(box, false);
        rightClick();
        QCOMPARE(asked.count(), 0);
        // Just refusing the menu in the box would not do, because Qt would then offer the event to
        // the parent.
        QCOMPARE(parent.menus, 0);
        QTest::keyClicks(box, "1234");
        QCOMPARE(box->text(), QStringLiteral("1234"));
        box->selectAll();
        QCOMPARE(box->selectedText(), QStringLiteral("1234"));

        setContextMenuEnabled(box, true);
        QCOMPARE(box->contextMenuPolicy(), Qt::CustomContextMenu);
        rightClick();
        // One request in total: the clicks while the menu was off were dropped and not saved up.
        QCOMPARE(asked.count(), 1);
        setContextMenuEnabled(box, true); // on when already on changes nothing
        QCOMPARE(box->contextMenuPolicy(), Qt::CustomContextMenu);
        // A null widget is accepted and ignored.
        setContextMenuEnabled(nullptr, false);
    }
};

VELLUMO_TEST(TstApplyTheme)
#include "TstApplyTheme.moc"
