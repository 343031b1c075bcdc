/*
 * Checks the rules that turn a theme name into two colours and a control's name and kind into the
 * way it is painted. Colours come from coloursFor, which also takes the desktop palette for the
 * System theme. controlPaint answers in tones rather than colours, so its tables need no theme,
 * and readableTextOn and disabledTextOn derive text colours from a background. Names are matched
 * with exact case throughout, and many rows exist to hold that or to fix which rule wins when a
 * name fits several.
 */
#include "TestRegistry.h"
#include "core/Theme.h"

#include <QTest>

using theme::ControlKind;
using theme::Tone;

// The data tables hold values of these enums as Qt metatypes. The macro belongs outside any
// namespace and takes the fully qualified name, so the using lines above do not shorten it.
Q_DECLARE_METATYPE(theme::ControlKind)
Q_DECLARE_METATYPE(theme::Tone)

class TstTheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void colours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("light");
        QTest::addColumn<QColor>("accent");
        // QColor ignores the alpha bits of a plain RGB number, so these six-digit values are
        // opaque and compare equal to other opaque colours.
        QTest::newRow("Olive") << "Olive" << QColor(0xE4FBC6) << QColor(0x548C09);
        QTest::newRow("Blue") << "Blue" << QColor(0xDEDCF1) << QColor(0x6F68C1);
        QTest::newRow("Dark") << "Dark" << QColor(0xE0E0E0) << QColor(0x646464);
        QTest::newRow("Classic") << "Classic" << QColor(0xFFFFFF) << QColor(Qt::black);
        QTest::newRow("Brown") << "Brown" << QColor(0xD0C0B0) << QColor(0x561E14);
        QTest::newRow("Sky") << "Sky" << QColor(0xBFEBFF) << QColor(0x2492FF);
        // Names match with exact case; anything else is the orange fallback, not Olive.
        const QColor fl(0xF4B99F), fa(0xB64514);
        QTest::newRow("olive lower case") << "olive" << fl << fa;
        QTest::newRow("OLIVE") << "OLIVE" << fl << fa;
        QTest::newRow("blank before") << " Olive" << fl << fa;
        QTest::newRow("empty") << "" << fl << fa;
        QTest::newRow("Green") << "Green" << fl << fa;
        QTest::newRow("system lower case") << "system" << fl << fa;
    }
    // The palette passed here does not matter to the expected values, as no row names the System
    // theme; "system" in lower case takes the fallback.
    void colours()
    {
        QFETCH(QString, name);
        QFETCH(QColor, light);
        QFETCH(QColor, accent);
        const theme::Colours c = theme::coloursFor(name, QPalette());
        QCOMPARE(c.light, light);
        QCOMPARE(c.accent, accent);
    }

    // The two desktop colours are arbitrary but distinct, so mixing up the roles would show:
    // Window becomes the light colour and Highlight the accent. The list of names is compared in
    // order, so moving a theme within it fails here too.
    void systemFollowsDesktop()
    {
        QPalette desk;
        desk.setColor(QPalette::Window, QColor(0x123456));
        desk.setColor(QPalette::Highlight, QColor(0xABCDEF));
        const theme::Colours c = theme::coloursFor("System", desk);
        QCOMPARE(c.light, QColor(0x123456));
        QCOMPARE(c.accent, QColor(0xABCDEF));
        QCOMPARE(theme::themeNames(),
                 QStringList({"Olive", "Blue", "Dark", "System", "Classic", "Brown", "Sky"}));
    }

    // Most colour rules look for a word anywhere in the control's name, as "cmdCommandX" shows,
    // while chSec and the grid names must match as a whole. Where several words fit, the row fixes
    // the winner: "FrameCommand3" and "CommandFrame" both end up Light, so the order of the words
    // in the name plays no part.
    void rules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<ControlKind>("kind");
        QTest::addColumn<Tone>("background");
        QTest::addColumn<Tone>("border");
        QTest::addColumn<bool>("grid");
        const auto O = ControlKind::Other;
        QTest::newRow("Command1") << "Command1" << O << Tone::Accent << Tone::None << false;
        QTest::newRow("cmdCommandX") << "cmdCommandX" << O << Tone::Accent << Tone::None << false;
        QTest::newRow("command lower case") << "command1" << O << Tone::None << Tone::None << false;
        QTest::newRow("Frame2") << "Frame2" << ControlKind::Frame << Tone::Light << Tone::None << false;
        QTest::newRow("FrameCommand3: Frame after Command") << "FrameCommand3" << O << Tone::Light << Tone::None << false;
        QTest::newRow("CommandFrame: Frame after Command") << "CommandFrame" << O << Tone::Light << Tone::None << false;
        // The kind is Label here but Other in the "Checklabel17" row below, where Check overrides
        // the accent and gives Light.
        QTest::newRow("label17") << "label17" << ControlKind::Label << Tone::Accent << Tone::None << false;
        QTest::newRow("Label17 capital") << "Label17" << ControlKind::Label << Tone::None << Tone::None << false;
        // The one name in the table that colours a border; its background stays untouched.
        QTest::newRow("Shape1 border") << "Shape1" << O << Tone::None << Tone::Accent << false;
        QTest::newRow("shape1 lower") << "shape1" << O << Tone::None << Tone::None << false;
        QTest::newRow("Check1") << "Check1" << O << Tone::Light << Tone::None << false;
        QTest::newRow("chSec") << "chSec" << O << Tone::Accent << Tone::None << false;
        QTest::newRow("chSec2 is no equal") << "chSec2" << O << Tone::None << Tone::None << false;
        QTest::newRow("chkAll") << "chkAll" << O << Tone::None << Tone::None << false;
        QTest::newRow("Option1") << "Option1" << O << Tone::Light << Tone::None << false;
        QTest::newRow("CommandOption: Option last") << "CommandOption" << O << Tone::Light << Tone::None << false;
        QTest::newRow("Checklabel17: label17 before Check") << "Checklabel17" << O << Tone::Light << Tone::None << false;
        // Exactly three spellings get the grid style: fg, FG and FG1. The near misses fg1, Fg and
        // fgList hold that neither case folding nor a prefix match is used.
        QTest::newRow("fg") << "fg" << O << Tone::None << Tone::None << true;
        QTest::newRow("FG") << "FG" << O << Tone::None << Tone::None << true;
        QTest::newRow("FG1") << "FG1" << O << Tone::None << Tone::None << true;
        QTest::newRow("fg1") << "fg1" << O << Tone::None << Tone::None << false;
        QTest::newRow("Fg") << "Fg" << O << Tone::None << Tone::None << false;
        QTest::newRow("fgList") << "fgList" << O << Tone::None << Tone::None << false;
        // Elements of control arrays are judged by the array's name.
        QTest::newRow("Command1(0)") << "Command1(0)" << O << Tone::Accent << Tone::None << false;
        QTest::newRow("Option1(3)") << "Option1(3)" << O << Tone::Light << Tone::None << false;
        // This row and the chSec(0) row need the index cut off: "fg(1)" is no whole match until it
        // becomes "fg". Names such as "Command1(0)" contain their word either way.
        QTest::newRow("fg(1)") << "fg(1)" << O << Tone::None << Tone::None << true;
        QTest::newRow("chSec(0)") << "chSec(0)" << O << Tone::Accent << Tone::None << false;
        QTest::newRow("empty") << "" << O << Tone::None << Tone::None << false;
    }
    void rules()
    {
        QFETCH(QString, name);
        QFETCH(ControlKind, kind);
        QFETCH(Tone, background);
        QFETCH(Tone, border);
        QFETCH(bool, grid);
        // English keeps the language font off, so the last check holds even for the Label and
        // Frame rows, whose kinds can get that font in other languages.
        const theme::ControlPaint p = theme::controlPaint(name, kind, "English");
        QCOMPARE(p.background, background);
        QCOMPARE(p.border, border);
        QCOMPARE(p.gridStyle, grid);
        QVERIFY(!p.languageFont);
    }

    // The font needs both conditions at once: one of the four languages, spelt with exact case,
    // and a kind that takes it. "Arabic other" fails on the kind, "Spanish label" on the language.
    void languageFont_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<ControlKind>("kind");
        QTest::addColumn<bool>("font");
        QTest::newRow("Arabic label") << "Arabic" << ControlKind::Label << true;
        QTest::newRow("Russian frame") << "Russian" << ControlKind::Frame << true;
        QTest::newRow("French date") << "French" << ControlKind::DatePicker << true;
        QTest::newRow("German label") << "German" << ControlKind::Label << true;
        QTest::newRow("Arabic other") << "Arabic" << ControlKind::Other << false;
        QTest::newRow("Spanish label") << "Spanish" << ControlKind::Label << false;
        QTest::newRow("English label") << "English" << ControlKind::Label << false;
        QTest::newRow("arabic lower case") << "arabic" << ControlKind::Label << false;
        QTest::newRow("empty") << "" << ControlKind::Label << false;
    }
    // Two names are painted with the same kind and language. "Label1" is used for the font, and
    // "Frame1" must come out Light in every row, including those where the kind is not Frame,
    // because its colour follows from the name.
    void languageFont()
    {
        QFETCH(QString, lang);
        QFETCH(ControlKind, kind);
        QFETCH(bool, font);
        QCOMPARE(theme::controlPaint("Label1", kind, lang).languageFont, font);
        // The font rule does not stop the colour rules.
        QCOMPARE(theme::controlPaint("Frame1", kind, lang).background, Tone::Light);
    }

    // Black text unless it would be hard to read on the colour.
    void readableText_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::newRow("Classic accent") << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("Brown accent") << QColor(0x561E14) << QColor(Qt::white);
        QTest::newRow("Olive accent") << QColor(0x548C09) << QColor(Qt::black);
        // Grey 0x64 (100) still takes black text while grey 0x2A (42) below takes white, so the
        // switch lies between them. It is not a choice of the stronger contrast: white would stand
        // out more on this grey, yet black is expected.
        QTest::newRow("Dark accent") << QColor(0x646464) << QColor(Qt::black);
        QTest::newRow("fallback accent") << QColor(0xB64514) << QColor(Qt::black);
        QTest::newRow("Olive light") << QColor(0xE4FBC6) << QColor(Qt::black);
        QTest::newRow("dark desktop window") << QColor(0x2A2A2A) << QColor(Qt::white);
    }
    void readableText()
    {
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        QCOMPARE(theme::readableTextOn(background), text);
        // The disabled text lies halfway between the text and the background.
        const QColor disabled = theme::disabledTextOn(background);
        // One step of tolerance leaves the rounding free. On the Olive accent, blue is 9 and the
        // text's blue is 0, so the halfway value is 4.5; the integer division here gives 4, and a
        // result of 5 passes as well.
        QVERIFY(qAbs(disabled.red() - (text.red() + background.red()) / 2) <= 1);
        QVERIFY(qAbs(disabled.blue() - (text.blue() + background.blue()) / 2) <= 1);
    }
};

VELLUMO_TEST(TstTheme)
#include "TstTheme.moc"
