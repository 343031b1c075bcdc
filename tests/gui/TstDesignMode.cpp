#include "DialogAnswerer.h"
#include "FixtureDb.h"
#include "RulerRegistry.h"
#include "TestRegistry.h"
#include "RealInput.h"
#include "UserInput.h"
#include "core/ChequeSize.h"
#include "core/SharedState.h"
#include "designs/DesignMode.h"
#include "designs/RulerWindows.h"
#include "designs/WidgetPlace.h"
#include "designs/frmR1.h"
#include "designs/frmR2.h"
#include "designs/frmSize.h"
#include "masters/frmAccList.h"
#include "shell/FormUtil.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMouseEvent>
#include <QApplication>
#include <QLibrary>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRubberBand>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace designs;
using formutil::make;
using formutil::setTwips;

namespace {

// A cheque screen with the controls design mode works on, laid out in twips.
struct FakeScreen {
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QLineEdit *Text1, *Text2, *Text4, *Text5, *aptxt, *txtLogo, *txtCno;
    QPlainTextEdit *Text3, *Text6;
    QDateEdit *dt;
    QComboBox *Combo1;
    QLabel *Image3, *Label6, *cap, *cap1;
    QFrame *lineSep;
    QPushButton *Command1, *Command2, *Command3, *Command5;
    QMenu *bank, *sssss;
    QAction *newbank, *mnuSettings;

    qint64 MBankauto = 0;
    QList<qint64> loaded;       // getBankDet calls
    QStringList selectBank;     // what admenu listed last
    int foilShown = 0, foilHidden = 0;

    FakeScreen()
    {
        QWidget *f = form.get();
        f->setObjectName("frmMain");
        formutil::resizeTwips(f, 10305, 4530);
        f->move(300, 200);
        Text1 = make<QLineEdit>(f, "Text1");
        setTwips(Text1, 7995, 2295, 2055, 375);
        Text2 = make<QLineEdit>(f, "Text2");
        setTwips(Text2, 1500, 1650, 6000, 300);
        Text3 = make<QPlainTextEdit>(f, "Text3");
        setTwips(Text3, 600, 3000, 1500, 330);
        Text4 = make<QLineEdit>(f, "Text4");
        Text5 = make<QLineEdit>(f, "Text5");
        Text6 = make<QPlainTextEdit>(f, "Text6");
        setTwips(Text6, 600, 2100, 6500, 330);
        aptxt = make<QLineEdit>(f, "aptxt", "AP Image");
        setTwips(aptxt, 120, 600, 1935, 375);
        txtLogo = make<QLineEdit>(f, "txtLogo", "Logo");
        setTwips(txtLogo, 2160, 2880, 615, 405);
        dt = make<QDateEdit>(f, "dt");
        setTwips(dt, 8400, 450, 1800, 330);
        Combo1 = make<QComboBox>(f, "Combo1");
        setTwips(Combo1, 1200, 1200, 6000, 315);
        Image3 = make<QLabel>(f, "Image3");
        setTwips(Image3, 6600, 3300, 1200, 600);
        txtCno = make<QLineEdit>(f, "txtCno");
        setTwips(txtCno, 3360, 3960, 855, 315);
        Label6 = make<QLabel>(f, "Label6");
        lineSep = make<QFrame>(f, "lineSep");
        setTwips(lineSep, 7920, 2520, 15, 375);
        Command1 = make<QPushButton>(f, "Command1", "&Words");
        Command2 = make<QPushButton>(f, "Command2", "&Print");
        Command3 = make<QPushButton>(f, "Command3", "&Add Party");
        Command5 = make<QPushButton>(f, "Command5", "&Save");
        for (QPushButton *b : {Command1, Command2, Command3, Command5})
            setTwips(b, 4320, 4000, 600, 300); // below every box
        cap = make<QLabel>(f, "cap", "New Cheque Design");
        cap1 = make<QLabel>(f, "cap1", "Save Cheque Design");
        for (QWidget *w : std::initializer_list<QWidget *>{Text4, Text5, txtLogo, aptxt, cap, cap1})
            w->hide();
        bank = new QMenu(f);
        newbank = bank->addAction(cap->text());
        sssss = bank->addMenu("Select Bank");
        mnuSettings = bank->addAction("Settings");
    }

    DesignScreen screen()
    {
        DesignScreen s;
        s.form = form.get();
        s.Text1 = Text1;
        s.Text2 = Text2;
        s.Text3 = Text3;
        s.Text4 = Text4;
        s.Text5 = Text5;
        s.Text6 = Text6;
        s.aptxt = aptxt;
        s.txtLogo = txtLogo;
        s.dt = dt;
        s.Combo1 = Combo1;
        s.Image3 = Image3;
        s.txtCno = txtCno;
        s.lineSep = lineSep;
        s.entryButtons = {Command1, Command3, Command2, Command5};
        s.newbank = newbank;
        s.sssss = sssss->menuAction();
        s.mnuSettings = mnuSettings;
        s.cap = cap;
        s.cap1 = cap1;
        s.setAccount = [this](qint64 key, const QString &accBank) {
            MBankauto = key;
            Label6->setText(accBank);
        };
        s.getBankDet = [this](qint64 key) { loaded << key; };
        s.hideFoil = [this] { ++foilHidden; };
        s.showFoil = [this] { ++foilShown; };
        s.admenu = [this] {
            selectBank.clear();
            db::Statement st = gCon.query(QStringLiteral(
                "SELECT AccBank FROM tblAccount WHERE compAutokey = ? AND active = '1' AND AccAutokey IN "
                "(SELECT AccAutokey FROM tblBankDetails) ORDER BY AccBank"), gCompAutokey);
            while (st.next())
                selectBank << st.text(0);
        };
        return s;
    }
};

QVariantMap designRow(db::Connection &con, qint64 acc)
{
    QVariantMap row;
    db::Statement st = con.query(QStringLiteral("SELECT * FROM tblBankDetails WHERE AccAutokey = ?"), acc);
    if (st.next()) {
        for (int i = 0; i < st.columnCount(); ++i)
            row.insert(st.columnName(i).toLower(), st.value(i));
    }
    return row;
}

QPoint centre(QWidget *w) { return w->rect().center(); }

// Answers the font-size dialog once it is up: a size and "Ok", or its close box.
void answerFontSize(const QString &size)
{
    QTimer::singleShot(0, [size] {
        QVERIFY(frmSize::isLoaded());
        frmSize *d = frmSize::instance();
        QCOMPARE(d->cmbSize->currentText(), QString("12"));
        QCOMPARE(d->cmbSize->count(), 19);
        if (size.isEmpty()) {
            d->reject();
            return;
        }
        d->cmbSize->setCurrentIndex(d->cmbSize->findText(size));
        d->Command1->click();
    });
}

} // namespace

class TstDesignMode : public QObject {
    Q_OBJECT
    QTemporaryDir m_registryDir;
    std::unique_ptr<FixtureDb> m_db;
    std::unique_ptr<DialogAnswerer> m_answers;
    std::unique_ptr<FakeScreen> m_screen;
    std::unique_ptr<DesignMode> m_design;
    qint64 m_acc = 0;

    double tx() const { return twipsPerPixelX(); }
    double ty() const { return twipsPerPixelY(); }

    void pick(qint64 acc)
    {
        DesignScreen s = m_screen->screen();
        s.pickAccount = [acc](QWidget *) { gSelAccAutokey = acc; };
        m_design = std::make_unique<DesignMode>(s);
    }

    // Press on a box, drag it by (dx, dy) pixels over the screen, release.
    void drag(QWidget *pressOn, QPoint from, QPoint by)
    {
        QWidget *form = m_screen->form.get();
        const QPoint start = pressOn->mapTo(form, from);
        QTest::mousePress(pressOn, Qt::LeftButton, {}, from);
        QTest::mouseMove(form, start + by / 2);
        QTest::mouseMove(form, start + by);
        QTest::mouseRelease(form, Qt::LeftButton, {}, start + by);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(registerRulerIn(m_registryDir), 0);
    }
    void cleanupTestCase() { qunsetenv("VELLUMO_CLASS_REGISTRY"); }

    void init()
    {
        m_db = std::make_unique<FixtureDb>();
        m_db->useAsProgram();
        gCompAutokey = m_db->firstCompany();
        m_acc = m_db->addAccount(gCompAutokey, "HSBC", "HSBC Bank", "12345");
        m_answers = std::make_unique<DialogAnswerer>();
        m_screen = std::make_unique<FakeScreen>();
        m_screen->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_screen->form.get()));
        pick(m_acc);
    }
    void cleanup()
    {
        m_design.reset();
        m_screen.reset();
        unloadRulers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_answers.reset();
        m_db.reset();
        gDesignMode = false;
        gSelAccAutokey = 0;
    }

    // A new design: enter for an account without one, drag the amount box,
    // leave with "000100"; the row holds the moved box and the account is
    // listed under "Select Bank".
    void designNewAccount()
    {
        FakeScreen &s = *m_screen;
        const QRectF amountBefore = placeTwips(s.Text1);
        m_design->newbank_Click();

        QVERIFY(m_design->isDesigning());
        QVERIFY(gDesignMode);
        QCOMPARE(s.newbank->text(), s.cap1->text());
        QCOMPARE(s.MBankauto, m_acc);
        QCOMPARE(s.Label6->text(), QString("HSBC-12345"));
        QVERIFY(s.loaded.isEmpty());
        QCOMPARE(s.txtCno->text(), QString("000000"));
        QCOMPARE(s.foilHidden, 1);
        QVERIFY(s.Text4->isVisible() && s.Text5->isVisible() && s.aptxt->isVisible() && s.txtLogo->isVisible());
        QVERIFY(!s.dt->isVisible() && !s.Combo1->isVisible() && !s.Image3->isVisible() && !s.lineSep->isVisible());
        for (QWidget *b : {(QWidget *)s.Command1, (QWidget *)s.Command2, (QWidget *)s.Command3, (QWidget *)s.Command5})
            QVERIFY(!b->isEnabled());
        QVERIFY(!s.sssss->menuAction()->isEnabled());
        QVERIFY(!s.mnuSettings->isEnabled());
        QCOMPARE(s.Text1->text(), QString("Amount in Digit"));
        QCOMPARE(s.Text2->text(), QString("Line1"));
        QCOMPARE(s.Text6->toPlainText(), QString("Line2"));
        QCOMPARE(s.Text4->text(), QString("Date"));
        QCOMPARE(s.Text3->toPlainText(), QString("Ref"));
        QCOMPARE(s.Text5->text(), QString("Pay Against"));
        QCOMPARE(s.Text4->geometry(), s.dt->geometry());
        QCOMPARE(s.Text5->geometry(), s.Combo1->geometry());
        QCOMPARE(s.aptxt->pos(), s.Image3->pos());
        QCOMPARE(s.Text1->contextMenuPolicy(), Qt::PreventContextMenu);
        QCOMPARE(s.Text3->viewport()->contextMenuPolicy(), Qt::PreventContextMenu);
        QVERIFY(m_answers->messages.isEmpty());

        // The ruler windows 400 twips outside the screen's top and left edges.
        QVERIFY(frmR1::isLoaded() && frmR2::isLoaded());
        const QRect outer = twipsFromPixels(s.form->frameGeometry());
        QCOMPARE(frmR1::instance()->geometry(), pixelsFromTwips(rulerPlaces(outer).hWindow));
        QCOMPARE(frmR2::instance()->geometry(), pixelsFromTwips(rulerPlaces(outer).vWindow));
        QVERIFY(!frmR1::instance()->HRuler.isNull());
        QCOMPARE(frmR2::instance()->Vruler.property("Orientation").toInt(), 1);

        // Drag the amount box 40 pixels left and 12 up; the markers follow.
        drag(s.Text1, centre(s.Text1), QPoint(-40, -12));
        QCOMPARE(m_design->dragMode(), DesignMode::Idle);
        QCOMPARE(m_design->selControl(), s.Text1);
        const QRectF moved = placeTwips(s.Text1);
        QCOMPARE(moved.size(), amountBefore.size());
        QCOMPARE(moved.left(), amountBefore.left() - 40 * tx());
        QCOMPARE(moved.top(), amountBefore.top() - 12 * ty());
        const QPoint last = s.Text1->mapTo(s.form.get(), centre(s.Text1));
        QCOMPARE(frmR1::instance()->HRuler.property("MarkerPos").toFloat(), float(last.x() * tx()));
        QCOMPARE(frmR2::instance()->Vruler.property("MarkerPos").toFloat(), float(last.y() * ty()));
        for (int i = 0; i < handleCount; ++i)
            QVERIFY(m_design->handle(i)->isVisible());
        QVERIFY(!m_design->band()->isVisible());

        s.txtCno->setText("000100");
        m_design->newbank_Click();
        QVERIFY(!m_design->isDesigning());
        QVERIFY(!gDesignMode);
        QCOMPARE(s.newbank->text(), s.cap->text());
        QVERIFY(!frmR1::isLoaded() && !frmR2::isLoaded());
        QVERIFY(!s.Text4->isVisible() && !s.Text5->isVisible() && !s.aptxt->isVisible() && !s.txtLogo->isVisible());
        QVERIFY(s.dt->isVisible() && s.Combo1->isVisible() && s.Image3->isVisible());
        QVERIFY(s.Command2->isEnabled() && s.sssss->menuAction()->isEnabled() && s.mnuSettings->isEnabled());
        QVERIFY(s.Text1->text().isEmpty() && s.Text3->toPlainText().isEmpty());
        QCOMPARE(s.Text1->contextMenuPolicy(), Qt::DefaultContextMenu);
        for (int i = 0; i < handleCount; ++i)
            QVERIFY(!m_design->handle(i)->isVisible());
        QCOMPARE(s.foilShown, 1);

        const QVariantMap row = designRow(m_db->con(), m_acc);
        QVERIFY(!row.isEmpty());
        QCOMPARE(row["amtleft"].toDouble(), moved.left());
        QCOMPARE(row["amttop"].toDouble(), moved.top());
        QCOMPARE(row["amtwidth"].toDouble(), moved.width());
        QCOMPARE(row["cno"].toString(), QString("000100"));
        QCOMPARE(row["chqwidth"].toDouble(), s.form->width() * tx());
        QCOMPARE(row["datetop"].toDouble(), placeTwips(s.dt).top());
        QCOMPARE(row["payheight"].toDouble(), placeTwips(s.Combo1).height());
        QCOMPARE(row["apl"].toDouble(), placeTwips(s.Image3).left());
        QCOMPARE(s.selectBank, QStringList{"HSBC-12345"});
        QVERIFY(m_answers->messages.isEmpty());
    }

    void startingNumberMustBeSixDigits()
    {
        m_design->newbank_Click();
        m_screen->txtCno->setText("100");
        m_design->newbank_Click();
        QCOMPARE(m_answers->lastText(),
                 QString("Enter the starting cheque no\r\nThe number should be 6 digits"));
        QVERIFY(m_design->isDesigning());
        QVERIFY(frmR1::isLoaded());
        QVERIFY(!m_screen->Command2->isEnabled());
        QVERIFY(designRow(m_db->con(), m_acc).isEmpty());
    }

    // A cheque smaller than its design's fields (one raised to the smallest
    // keeps them where the design put them): those off it come onto it as
    // design mode starts, so the mouse reaches them; one with enough of
    // itself on the cheque stays.
    void fieldsOffASmallChequeComeWithinReach()
    {
        FakeScreen &s = *m_screen;
        formutil::resizeTwips(s.form.get(), 2880, 1800);
        const QRectF words = placeTwips(s.Text2); // 1500, 1650: 150 twips of it on the cheque
        m_design->newbank_Click();
        QVERIFY(m_design->isDesigning());

        const QRect inside = s.form->rect();
        for (QWidget *b : std::initializer_list<QWidget *>{s.Text1, s.Text3, s.Text4, s.txtLogo})
            QVERIFY2(inside.contains(b->geometry()), qPrintable(b->objectName()));
        // Wider than the cheque: against its left edge, wholly on it up and down.
        QCOMPARE(placeTwips(s.Text6).left(), 0.0);
        QVERIFY(inside.contains(QRect(s.Text6->pos(), QSize(1, s.Text6->height()))));
        QCOMPARE(placeTwips(s.Text2), words);
        QCOMPARE(placeTwips(s.Text1).size(), QSizeF(2055, 375)); // moved, not resized
        QCOMPARE(placeTwips(s.Text1).right(), 2880.0);

        // The amount box, 2055 twips wide at 7995 before, is dragged with the
        // mouse, taken where it shows: other fields moved onto the small
        // cheque may cover part of it.
        QWidget *form = s.form.get();
        const std::optional<QPoint> grip = userinput::reachablePoint(s.Text1);
        QVERIFY(grip);
        const QRectF before = placeTwips(s.Text1);
        userinput::drag(form, *grip, *grip + QPoint(-20, -10));
        QCOMPARE(placeTwips(s.Text1).topLeft(), before.topLeft() - QPointF(20 * tx(), 10 * ty()));
    }

    // An arrow key moves a field from where it is shown, as a drag does: the
    // amount box, off the small cheque at 7995 and shown at 825, is stored
    // at 845 after one Right key; its top, not nudged, stays its own.
    void nudgeMovesAFieldFromWhereItIsShown()
    {
        FakeScreen &s = *m_screen;
        formutil::resizeTwips(s.form.get(), 2880, 1800);
        m_design->newbank_Click();
        QCOMPARE(placeTwips(s.Text1).left(), 825.0);
        const std::optional<QPoint> grip = userinput::reachablePoint(s.Text1);
        QVERIFY(grip);
        // The ruler windows, shown as design mode began, take the activation
        // first; the click gives it back to the screen.
        QCoreApplication::processEvents();
        userinput::click(s.form.get(), *grip);
        QTRY_COMPARE(QApplication::focusWidget(), s.Text1);
        QVERIFY(realinput::press(Qt::Key_Right));
        QCOMPARE(placeTwips(s.Text1).left(), 845.0);

        s.txtCno->setText("000100");
        m_design->newbank_Click();
        QVERIFY(!m_design->isDesigning());
        const QVariantMap row = designRow(m_db->con(), m_acc);
        QCOMPARE(row["amtleft"].toDouble(), 845.0);
        QCOMPARE(row["amttop"].toDouble(), 2295.0);
    }

    // However small the screen was made, the stored cheque is at least the
    // smallest one: a new design and an existing one whose cheque is made
    // smaller while designing.
    void chequeSmallerThanTheSmallestIsStoredAsTheSmallest_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new design") << false;
        QTest::newRow("existing design") << true;
    }
    void chequeSmallerThanTheSmallestIsStoredAsTheSmallest()
    {
        QFETCH(bool, existing);
        if (existing)
            olderDesignWithTinyFields();
        m_design->newbank_Click();
        QVERIFY(m_design->isDesigning());
        m_screen->form->resize(237, 90);
        m_screen->txtCno->setText("000100");
        m_design->newbank_Click();
        QVERIFY(!m_design->isDesigning());
        const QVariantMap row = designRow(m_db->con(), m_acc);
        QCOMPARE(row["chqwidth"].toDouble(), double(chequesize::smallestWidth));
        QCOMPARE(row["chqheight"].toDouble(), double(chequesize::smallestHeight));
    }

    // An older design with fields too small to take by their handles, stored
    // for the account and laid out on the screen as loading it would (on
    // whole pixels). Gives the stored row.
    QVariantMap olderDesignWithTinyFields()
    {
        FakeScreen &s = *m_screen;
        DesignLayout d;
        d.chqWidth = 10300; // the screen shows 10305
        d.chqHeight = 4530;
        d.amt = {100, 115, 7000, 2300};
        d.words = {6000, 240, 1500, 1650}; // one line, a little under 255 high
        d.ref = {150, 100, 600, 3000};
        d.words2 = {5000, 240, 600, 2400};
        d.date = {110, 120, 8400, 450};
        d.pay = {6000, 315, 1200, 1200};
        d.logo = {200, 200, 3000, 300};
        d.apl = 6600;
        d.apt = 3300;
        d.cno = QStringLiteral("000100");
        storeDesign(m_db->con(), m_acc, d);
        const struct {
            QWidget *w;
            FieldPlace f;
        } laid[] = {{s.Text1, d.amt}, {s.Text2, d.words}, {s.Text3, d.ref}, {s.Text6, d.words2},
                    {s.dt, d.date}, {s.Combo1, d.pay}, {s.txtLogo, d.logo}};
        for (const auto &l : laid)
            setTwips(l.w, int(l.f.left), int(l.f.top), int(l.f.width), int(l.f.height));
        s.Image3->move(pixelsFromTwips(QRect(6600, 3300, 15, 15)).topLeft());
        s.txtCno->setText(d.cno);
        return designRow(m_db->con(), m_acc);
    }

    // Entered and left without a move: the stored design is as it was. Boxes
    // too small for their handles are shown just large enough for them
    // while designing (a one-line field a little under 255 twips high as it
    // is), and a click that selects one changes nothing.
    void untouchedDesignIsStoredAsItCame()
    {
        FakeScreen &s = *m_screen;
        const QVariantMap before = olderDesignWithTinyFields();
        const QSize logoSize = s.txtLogo->size();
        const QSize wordsSize = s.Text2->size();
        m_design->newbank_Click();
        QVERIFY(m_design->isDesigning());
        QCOMPARE(s.Text2->size(), wordsSize);
        for (QWidget *b : std::initializer_list<QWidget *>{s.Text1, s.Text3, s.Text4, s.txtLogo}) {
            QCOMPARE(b->size(), QSize(handleRoomPixels, handleRoomPixels));
            QVERIFY2(s.form->rect().contains(b->geometry()), qPrintable(b->objectName()));
        }
        QWidget *form = s.form.get();
        userinput::click(form, userinput::centreOf(s.txtLogo));
        QCOMPARE(m_design->selControl(), s.txtLogo);
        for (int i = 0; i < handleCount; ++i) {
            QVERIFY(m_design->handle(i)->isVisible());
            for (int j = i + 1; j < handleCount; ++j)
                QVERIFY(!m_design->handle(i)->geometry().intersects(m_design->handle(j)->geometry()));
        }
        QCOMPARE(userinput::widgetAt(form, userinput::centreOf(s.txtLogo)), s.txtLogo);

        m_design->newbank_Click();
        QVERIFY(!m_design->isDesigning());
        QCOMPARE(designRow(m_db->con(), m_acc), before);
        QCOMPARE(s.txtLogo->size(), logoSize);
        QVERIFY(m_answers->messages.isEmpty());
    }

    // One tiny field moved with the mouse: only its place changes in the
    // stored design, and it keeps its size there.
    void movingOneTinyFieldChangesOnlyIt()
    {
        FakeScreen &s = *m_screen;
        QVariantMap want = olderDesignWithTinyFields();
        const QSize logoSize = s.txtLogo->size();
        m_design->newbank_Click();
        QVERIFY(m_design->isDesigning());
        QWidget *form = s.form.get();
        const QRectF shown = placeTwips(s.txtLogo);
        const QPoint grip = userinput::centreOf(s.txtLogo);
        QCOMPARE(userinput::widgetAt(form, grip), s.txtLogo);
        userinput::drag(form, grip, grip + QPoint(20, 10));
        QCOMPARE(m_design->dragMode(), DesignMode::Idle);
        QCOMPARE(placeTwips(s.txtLogo), shown.translated(20 * tx(), 10 * ty()));

        m_design->newbank_Click();
        QVERIFY(!m_design->isDesigning());
        want["lgl"] = shown.left() + 20 * tx();
        want["lgt"] = shown.top() + 10 * ty();
        const QVariantMap row = designRow(m_db->con(), m_acc);
        QCOMPARE(row["lgl"].toDouble(), want["lgl"].toDouble());
        QCOMPARE(row["lgt"].toDouble(), want["lgt"].toDouble());
        QCOMPARE(row["lgw"].toDouble(), 200.0);
        QCOMPARE(row["lgh"].toDouble(), 200.0);
        for (auto it = want.cbegin(); it != want.cend(); ++it) {
            if (it.key() != "lgl" && it.key() != "lgt")
                QVERIFY2(row[it.key()] == it.value(), qPrintable(it.key()));
        }
        QCOMPARE(placeTwips(s.txtLogo).topLeft(), shown.topLeft() + QPointF(20 * tx(), 10 * ty()));
        QCOMPARE(s.txtLogo->size(), logoSize); // its own size again
    }

    // Without a picker of its own, the account list in select mode picks.
    void accountPickedFromTheList()
    {
        DesignScreen screen = m_screen->screen();
        m_design = std::make_unique<DesignMode>(screen);
        QTimer::singleShot(0, [] {
            QVERIFY(frmAccList::isLoaded());
            frmAccList *list = frmAccList::instance();
            QVERIFY(list->windowTitle().endsWith("- Select a Bank"));
            QVERIFY(!list->Command2->isEnabled() && !list->Command3->isEnabled());
            list->FG->selectRow(0);
            list->Command4->click();
        });
        m_design->newbank_Click();
        QVERIFY(m_design->isDesigning());
        QCOMPARE(m_design->account(), m_acc);
        QCOMPARE(m_screen->Label6->text(), QString("HSBC-12345"));
    }

    void listClosedWithoutChoiceChangesNothing()
    {
        pick(0);
        m_design->newbank_Click();
        QVERIFY(!m_design->isDesigning());
        QVERIFY(!gDesignMode);
        QCOMPARE(m_screen->newbank->text(), m_screen->cap->text());
        QVERIFY(!frmR1::isLoaded());
        QVERIFY(m_screen->dt->isVisible());
        QCOMPARE(m_screen->MBankauto, 0);
    }

    // A failed save shows its message and keeps the screen designing, with
    // the layout and the rulers still there.
    void failedStoreStaysInDesignMode()
    {
        m_design->newbank_Click();
        drag(m_screen->Text1, centre(m_screen->Text1), QPoint(-30, 0));
        const QRectF moved = placeTwips(m_screen->Text1);
        m_db->con().execute("CREATE TRIGGER refuse BEFORE INSERT ON tblBankDetails "
                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        m_screen->txtCno->setText("000100");
        m_design->newbank_Click();
        QCOMPARE(m_answers->lastText(), QString("The cheque design could not be saved."));
        QVERIFY(m_answers->messages.last().detail.contains("disk full"));
        QVERIFY(m_design->isDesigning());
        QVERIFY(frmR1::isLoaded());
        QCOMPARE(placeTwips(m_screen->Text1), moved);
        QCOMPARE(m_screen->Text1->text(), QString("Amount in Digit"));

        m_db->con().execute("DROP TRIGGER refuse");
        m_design->newbank_Click();
        QVERIFY(!m_design->isDesigning());
        QCOMPARE(designRow(m_db->con(), m_acc)["amtleft"].toDouble(), moved.left());
    }

    // An account with a design: loaded, updated on leaving, its font sizes,
    // picture and name kept; a size chosen by right click is written at once.
    void editExistingDesign()
    {
        auto &con = m_db->con();
        con.exec("INSERT INTO tblBankDetails (AccAutokey, picture, bname, fontDate, fontPay, fontFigurs, "
                 "fontAmount, fontRef, cno) VALUES (?, 'Yes', 'Lib', 10, 10, 10, 10, 10, '000050')",
                 m_acc);
        m_design->newbank_Click();
        QCOMPARE(m_screen->loaded, QList<qint64>{m_acc});

        answerFontSize("14");
        QTest::mousePress(m_screen->Text1, Qt::RightButton, {}, centre(m_screen->Text1));
        QCOMPARE(designRow(con, m_acc)["fontamount"].toInt(), 14);
        answerFontSize(QString()); // closed without "Ok"
        QTest::mousePress(m_screen->Text5, Qt::RightButton, {}, centre(m_screen->Text5));
        QCOMPARE(designRow(con, m_acc)["fontpay"].toInt(), 10);
        QTest::mousePress(m_screen->Text6, Qt::RightButton, {}, centre(m_screen->Text6)); // no dialog
        QVERIFY(!frmSize::isLoaded());
        QVERIFY(m_answers->messages.isEmpty());

        m_screen->txtCno->setText("000060");
        m_design->newbank_Click();
        const QVariantMap row = designRow(con, m_acc);
        QCOMPARE(row["cno"].toString(), QString("000060"));
        QCOMPARE(row["fontamount"].toInt(), 14);
        QCOMPARE(row["fontref"].toInt(), 10);
        QCOMPARE(row["picture"].toString(), QString("Yes"));
        QCOMPARE(row["bname"].toString(), QString("Lib"));
        QCOMPARE(con.scalar("SELECT count(*) FROM tblBankSettings").toInt(), 1); // the template only
    }

    // A size chosen before the design row exists goes into the new row.
    void fontSizeOfNewDesignIsKept()
    {
        m_design->newbank_Click();
        answerFontSize("18");
        QTest::mousePress(m_screen->Text3, Qt::RightButton, {}, centre(m_screen->Text3));
        QVERIFY(m_answers->messages.isEmpty());
        m_screen->txtCno->setText("000001");
        m_design->newbank_Click();
        const QVariantMap row = designRow(m_db->con(), m_acc);
        QCOMPARE(row["fontref"].toInt(), 18);
        QCOMPARE(row["fontamount"].toInt(), 12);
    }

    // Handles, with the mouse as a user drives it: a click selects the box,
    // handle 3 (right edge) dragged past the left edge turns it inside out
    // (the box keeps at least 75 twips), handle 4 then grows it by the drag.
    // Nothing stays pending after a release.
    void resizeWithHandles()
    {
        FakeScreen &s = *m_screen;
        QWidget *form = s.form.get();
        m_design->newbank_Click();
        userinput::click(form, s.Text2->mapToGlobal(QPoint(5, 5)));
        const QRectF before = placeTwips(s.Text2);
        QCOMPARE(m_design->selControl(), s.Text2);

        QWidget *right = m_design->handle(3);
        QCOMPARE(right->cursor().shape(), Qt::SizeHorCursor);
        const QPoint grip = userinput::centreOf(right);
        QCOMPARE(userinput::widgetAt(form, grip), right);
        userinput::press(form, grip);
        QCOMPARE(m_design->dragMode(), DesignMode::Resizing);
        const QPoint target = form->mapToGlobal(QPoint(s.Text2->geometry().left() - 1, 0)) + QPoint(0, grip.y() + 30);
        userinput::move(QPoint(target.x(), grip.y() + 10));
        userinput::move(QPoint(target.x(), grip.y() + 30));
        userinput::release(QPoint(target.x(), grip.y() + 30));
        QCOMPARE(m_design->dragMode(), DesignMode::Idle);
        QRectF after = placeTwips(s.Text2);
        QCOMPARE(after.top(), before.top());
        QCOMPARE(after.height(), before.height()); // handle 3 moves only the right edge
        QVERIFY2(after.width() >= minFieldTwips, qPrintable(QString::number(after.width())));
        QCOMPARE(after.right(), before.left()); // turned inside out: now ends where it began
        QCOMPARE(after.left(), before.left() - minimumPixels(tx()) * tx());

        QWidget *corner = m_design->handle(4);
        QVERIFY(corner->isVisible());
        // (The box is narrow now: the middle handle overlaps the corner's left part.)
        const QPoint from = corner->mapToGlobal(QPoint(corner->width() - 1, corner->height() - 1));
        QCOMPARE(userinput::widgetAt(form, from), corner);
        userinput::drag(form, from, from + QPoint(100, 20));
        QCOMPARE(m_design->dragMode(), DesignMode::Idle);
        QVERIFY(!m_design->band()->isVisible());
        const QRectF grown = placeTwips(s.Text2);
        QCOMPARE(grown.topLeft(), after.topLeft());
        // The dragged corner lies where the pointer was released.
        const QPoint end = form->mapFromGlobal(from + QPoint(100, 20));
        QCOMPARE(grown.right(), end.x() * tx());
        QCOMPARE(grown.bottom(), end.y() * ty());

        // A click on another box selects it and leaves the first as it is.
        userinput::click(form, userinput::centreOf(s.Text1));
        QCOMPARE(m_design->selControl(), s.Text1);
        QCOMPARE(placeTwips(s.Text2), grown);

        // A right press on a handle starts nothing.
        QWidget *amountCorner = m_design->handle(4);
        userinput::press(form, userinput::centreOf(amountCorner), Qt::RightButton);
        QCOMPARE(m_design->dragMode(), DesignMode::Idle);
        QVERIFY(!m_design->band()->isVisible());
        userinput::release(userinput::centreOf(amountCorner), Qt::RightButton);
    }

    // The pointer cannot take the band outside the screen window.
    void dragIsClampedToTheWindow()
    {
        FakeScreen &s = *m_screen;
        m_design->newbank_Click();
        const QRectF before = placeTwips(s.Text1);
        const QPoint grip = centre(s.Text1);
        const QPoint gripOnForm = s.Text1->mapTo(s.form.get(), grip);
        QTest::mousePress(s.Text1, Qt::LeftButton, {}, grip);
        QTest::mouseMove(s.form.get(), QPoint(-500, gripOnForm.y()));
        QTest::mouseRelease(s.form.get(), Qt::LeftButton, {}, QPoint(-500, gripOnForm.y()));
        const QRectF after = placeTwips(s.Text1);
        // The pointer stops at the window's left edge; the grip point stays under it.
        const int frameLeft = s.form->frameGeometry().left() - s.form->mapToGlobal(QPoint()).x();
        QCOMPARE(after.left(), (frameLeft - grip.x()) * tx());
        QCOMPARE(after.top(), before.top());
    }

    // A press on the bare surface picks the first design box under it in the
    // screen's order; elsewhere it drops the selection.
    void surfacePressHitTest()
    {
        FakeScreen &s = *m_screen;
        m_design->newbank_Click();
        // The amount box lets presses through to the surface, as a box
        // under another control would receive none itself.
        s.Text1->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QPoint onAmount = s.Text1->geometry().center();
        QTest::mousePress(s.form.get(), Qt::LeftButton, {}, onAmount);
        QCOMPARE(m_design->selControl(), s.Text1);
        QCOMPARE(m_design->dragMode(), DesignMode::Moving);
        QTest::mouseRelease(s.form.get(), Qt::LeftButton, {}, onAmount);
        QVERIFY(m_design->handle(0)->isVisible());

        // The Save button is not a design box: a press there selects nothing.
        s.Command5->setAttribute(Qt::WA_TransparentForMouseEvents);
        QTest::mousePress(s.form.get(), Qt::LeftButton, {}, s.Command5->geometry().center());
        QCOMPARE(m_design->selControl(), nullptr);
        QCOMPARE(m_design->dragMode(), DesignMode::Idle);
        QVERIFY(!m_design->handle(0)->isVisible());
        QTest::mouseRelease(s.form.get(), Qt::LeftButton, {}, s.Command5->geometry().center());
        QCOMPARE(s.Command5->geometry(), pixelsFromTwips(QRect(4320, 4000, 600, 300)));
    }

    // A press on any part of a box takes it: the scroll bar of the
    // reference box too.
    void pressOnABoxsScrollBarTakesTheBox()
    {
        FakeScreen &s = *m_screen;
        s.Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_design->newbank_Click();
        QWidget *bar = s.Text3->verticalScrollBar();
        const QPoint grip = userinput::centreOf(bar);
        QCOMPARE(userinput::widgetAt(s.form.get(), grip), bar);
        const QRectF before = placeTwips(s.Text3);
        userinput::drag(s.form.get(), grip, grip + QPoint(10, 0));
        QCOMPARE(m_design->selControl(), s.Text3);
        QCOMPARE(placeTwips(s.Text3), before.translated(10 * tx(), 0));
    }

    // Each arrow key moves the focused box by exactly 20 twips, with or
    // without Shift; outside design mode nothing moves.
    void arrowKeysNudge()
    {
        FakeScreen &s = *m_screen;
        const QRectF start = placeTwips(s.Text2);
        QTest::keyClick(s.Text2, Qt::Key_Right);
        QCOMPARE(placeTwips(s.Text2), start);

        m_design->newbank_Click();
        QTest::keyClick(s.Text2, Qt::Key_Right);
        QTest::keyClick(s.Text2, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(s.Text2, Qt::Key_Right);
        QTest::keyClick(s.Text2, Qt::Key_Down);
        QTest::keyClick(s.Text2, Qt::Key_A);
        QCOMPARE(placeTwips(s.Text2), start.translated(60, 20));
        QTest::keyClick(s.Text3, Qt::Key_Up);
        s.txtCno->setText("000100");
        m_design->newbank_Click();
        const QVariantMap row = designRow(m_db->con(), m_acc);
        QCOMPARE(row["wordsleft"].toDouble(), start.left() + 60);
        QCOMPARE(row["wordstop"].toDouble(), start.top() + 20);
    }

    void rulersFollowTheScreen()
    {
        m_design->newbank_Click();
        QWidget *form = m_screen->form.get();
        form->resize(form->width() + 60, form->height() + 30);
        form->move(form->x() + 20, form->y() + 10);
        QCoreApplication::processEvents();
        const RulerPlaces p = rulerPlaces(twipsFromPixels(form->frameGeometry()));
        QCOMPARE(frmR1::instance()->geometry(), pixelsFromTwips(p.hWindow));
        QCOMPARE(frmR2::instance()->geometry(), pixelsFromTwips(p.vWindow));
        auto *hRuler = qobject_cast<QWidget *>(frmR1::instance()->HRuler.object());
        QCOMPARE(hRuler->width(), frmR1::instance()->width() - pixelsFromTwips(QRect(420, 0, 0, 0)).x());
        // Markers follow the pointer over the bare surface.
        QMouseEvent hover(QEvent::MouseMove, QPointF(200, 150), QPointF(form->mapToGlobal(QPoint(200, 150))),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form, &hover);
        QCOMPARE(frmR1::instance()->HRuler.property("MarkerPos").toFloat(), float(200 * tx()));
        QCOMPARE(frmR2::instance()->Vruler.property("MarkerPos").toFloat(), float(150 * ty()));
    }

    // Without the ruler class the user is told, and design mode goes on.
    void withoutRulerClass()
    {
        const QByteArray registry = qgetenv("VELLUMO_CLASS_REGISTRY");
        qputenv("VELLUMO_CLASS_REGISTRY", m_registryDir.filePath("empty.ini").toUtf8());
        m_design->newbank_Click();
        qputenv("VELLUMO_CLASS_REGISTRY", registry);
        QVERIFY(m_design->isDesigning());
        QCOMPARE(m_answers->messages.size(), 1);
        QVERIFY(m_answers->lastText().contains("not registered"));
        QVERIFY(frmR1::instance()->HRuler.isNull());
        drag(m_screen->Text1, centre(m_screen->Text1), QPoint(10, 0));
        m_screen->txtCno->setText("000100");
        m_design->newbank_Click();
        QVERIFY(!m_design->isDesigning());
        QVERIFY(!designRow(m_db->con(), m_acc).isEmpty());
    }
};

VELLUMO_TEST(TstDesignMode)
#include "TstDesignMode.moc"
