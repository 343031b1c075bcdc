/*
 * Drives the batch dialog, the batch-print grid, its row editor and the manual batch with
 * simulated clicks and keys, then compares boxes, grid rows, database rows and recorded messages
 * with expected values. init() builds a new BatchFixture before a test runs and cleanup() drops
 * it, so tests share no database rows. The forms are single objects reached through instance(),
 * which is why some tests unload one before opening it again. A modal dialog holds up the click or
 * trigger that opens it, so a step for it (onModal) or an answer to it has to be queued before
 * that action.
 */
#include "BatchFixture.h"
#include "Patience.h"
#include "RealInput.h"
#include "TestRegistry.h"
#include "batch/frmAmount.h"
#include "batch/frmBPrint.h"
#include "batch/frmBatch.h"
#include "batch/frmManual.h"
#include "core/SharedState.h"
#include "core/ToolbarLayout.h"
#include "entry/MenuPopup.h"
#include "entry/frmMain.h"
#include "platform/settings/Settings.h"
#include "shell/frmMdi.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// Returns the entries in their displayed order, so a comparison with an expected list checks the
// sorting and any duplicates as well as the content.
QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Runs `step` on the next modal dialog as soon as it is up (as a user
// turns to it); gives up after ten seconds.
void onModal(std::function<void(QWidget *)> step)
{
    // Call this before the action that opens the dialog: that action does not return until the
    // dialog closes, and the timer fires inside the dialog's own event loop. Steps that capture
    // locals by reference need the dialog to open and close within the calling test. A failed
    // QVERIFY in a step leaves just the step, so the dialog then stays open.
    auto *poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, step] {
        QWidget *modal = QApplication::activeModalWidget();
        // The counter rises only on ticks without a modal dialog. At 10 ms a tick, the 1000th such
        // tick falls through after about ten seconds, and the timer ends without running the step.
        if (!modal && ++*tries < 1000)
            return;
        // The timer stops before the step runs, because the step processes events itself while it
        // waits for focus or windows; a timer still running would start the step a second time. It
        // is deleted later, not now, since this code runs inside its own signal.
        poll->stop();
        poll->deleteLater();
        if (modal)
            step(modal);
    });
    poll->start(10);
}

// VELLUMO_FIXTURES has to be a macro holding a string literal, because it is joined to the rest of
// the path at compile time.
const QString batchXls = QStringLiteral(VELLUMO_FIXTURES "/workbook/batch.xls");

} // namespace

// The batch dialog, the batch-print grid and its row editor, as a clerk
// uses them.
class TstBatchForms : public QObject {
    Q_OBJECT

    std::unique_ptr<BatchFixture> m_fx;

    // Shows the form without an owner and waits until its window is active, since typed keys go to
    // the active window.
    frmBPrint *openForm()
    {
        frmBPrint::showForm(nullptr);
        frmBPrint *f = frmBPrint::instance();
        f->activateWindow();
        // QVERIFY expands to a plain return on failure, which a function returning a pointer
        // cannot contain, hence the lambda. A failure is recorded, but the form is still returned
        // and the test goes on.
        [&] { QVERIFY(QTest::qWaitForWindowActive(f)); }();
        return f;
    }

    // A batch has no record of its own here: it is the set of rows sharing a company and a batch
    // name, one row per payee. A payee given twice makes two rows.
    void addBatch(qint64 comp, const QString &name, const QStringList &payees)
    {
        for (const QString &p : payees)
            m_fx->db->con().exec(
                QStringLiteral("INSERT INTO tblbatchmain (compautokey, batchname, partyname) VALUES (?, ?, ?)"), comp,
                name, p);
    }

    // Reads the batches of all companies in key order, so that rows a test put in first stay at
    // the front and can be skipped with mid().
    QStringList batchRows()
    {
        QStringList out;
        db::Statement st = m_fx->db->con().query(
            QStringLiteral("SELECT compautokey, batchname, partyname FROM tblbatchmain ORDER BY batchAutokey"));
        while (st.next())
            out << QStringLiteral("%1|%2|%3").arg(st.text(0), st.text(1), st.text(2));
        return out;
    }

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each test function, and around each data row of a
    // data-driven one, so even the rows of one table start with a new fixture.
    void init() { m_fx = std::make_unique<BatchFixture>(); }
    void cleanup()
    {
        // menusReachTheForms() installs a handler that refers to its own locals. It is taken out
        // here, before the fixture goes, so that no later menu can call into a finished function.
        entry::setMenuPopupHandler({});
        m_fx.reset();
    }

    // Two companies, a name with a quote and mixed-case names beyond ASCII.
    void batchDefinitions()
    {
        const qint64 comp1 = m_fx->db->firstCompany();
        const qint64 comp2 = m_fx->db->addCompany(QStringLiteral("Other Co"));
        // The first company's new payee is stored with active '0' and must still be offered; the
        // second company's is active and must not be.
        m_fx->db->con().exec(QStringLiteral("INSERT INTO tblPartyName (compAutokey, partyname, active) "
                                            "VALUES (?, 'zoë trading', '0'), (?, 'Other Payee', '1')"),
                             comp1, comp2);
        // The other company owns a batch with the very name typed below, so the test also shows
        // that equal names in two companies are kept apart.
        addBatch(comp2, QStringLiteral("ÉTÉ'S BATCH"), {QStringLiteral("Other Payee")});
        addBatch(comp1, QStringLiteral("RENT"), {QStringLiteral("ACME LTD")});

        frmBatch *f = frmBatch::instance();
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f));
        // The company's own payees, inactive ones too; its own batches only.
        QCOMPARE(items(f->cmbComp), (QStringList{"ACME LTD", "O'Brien & Sons", "zoë trading"}));
        QCOMPARE(items(f->cmbBatch), QStringList{"RENT"});
        // No batch is chosen at the start although one is listed, and so the payee list is empty
        // too.
        QCOMPARE(f->cmbBatch->currentText(), QString());
        QCOMPARE(f->lstComp->count(), 0);

        QVERIFY(userpath::focus(f->cmbBatch));
        // Typed in lower case, yet stored as "ÉTÉ'S BATCH" in the rows compared below: the
        // upper-casing reaches accented letters, and the quote goes through to the database
        // unharmed.
        QVERIFY(realinput::type(QStringLiteral("été's batch")));
        QVERIFY(realinput::chooseInDroppedList(f->cmbComp, QStringLiteral("O'Brien & Sons")));
        QVERIFY(userpath::click(f->Command1));
        QVERIFY(userpath::click(f->Command1)); // the same payee twice
        // This name is in no list: the payee box takes free text, and unlike the batch name it
        // keeps its case.
        QVERIFY(userpath::retype(f->cmbComp, QStringLiteral("New Payee Ç")));
        QVERIFY(userpath::click(f->Command1));
        // The first two rows came from addBatch() above; what follows is what the three clicks
        // added, under the first company.
        QCOMPARE(batchRows().mid(2),
                 (QStringList{QStringLiteral("%1|ÉTÉ'S BATCH|O'Brien & Sons").arg(comp1),
                              QStringLiteral("%1|ÉTÉ'S BATCH|O'Brien & Sons").arg(comp1),
                              QStringLiteral("%1|ÉTÉ'S BATCH|New Payee Ç").arg(comp1)}));
        // Listed by the name as typed, without the other company's payee.
        QCOMPARE(items(f->lstComp), (QStringList{"New Payee Ç", "O'Brien & Sons", "O'Brien & Sons"}));

        // Delete: every row of the selected payee, without a question.
        QVERIFY(userpath::click(f->Command2)); // nothing selected
        QCOMPARE(items(f->lstComp).size(), 3);
        // Scrolled into view first, since a click on an item outside the visible part would miss
        // it. The rectangle is in viewport coordinates, so the click goes to the viewport and not
        // to the list itself.
        f->lstComp->scrollToItem(f->lstComp->item(1));
        const QRect rect = f->lstComp->visualItemRect(f->lstComp->item(1));
        QTest::mouseClick(f->lstComp->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QVERIFY(userpath::click(f->Command2));
        // One of the two equal entries was selected, and both are gone: deletion goes by payee
        // name, not by row.
        QCOMPARE(items(f->lstComp), QStringList{"New Payee Ç"});
        QVERIFY(m_fx->answers.messages.isEmpty());

        // An empty name or payee adds nothing and says nothing.
        const int rows = batchRows().size();
        // Two separate cases: here the batch name is still filled and the payee is empty; next the
        // batch name is empty and the payee is "X". The row count is compared once, after both.
        QVERIFY(userpath::retype(f->cmbComp, QString()));
        QVERIFY(userpath::click(f->Command1));
        QVERIFY(userpath::retype(f->cmbBatch, QString()));
        QVERIFY(userpath::retype(f->cmbComp, QStringLiteral("X")));
        QVERIFY(userpath::click(f->Command1));
        QCOMPARE(batchRows().size(), rows);
        QVERIFY(m_fx->answers.messages.isEmpty());

        // Choosing a batch from the list lists its payees.
        QVERIFY(realinput::chooseInDroppedList(f->cmbBatch, QStringLiteral("RENT")));
        QCOMPARE(items(f->lstComp), QStringList{"ACME LTD"});

        // Every opening reads the table again.
        QVERIFY(userpath::click(f->Command4));
        QVERIFY(!frmBatch::isLoaded());
        // The dialog was unloaded, so instance() builds a new one, and the batch typed earlier now
        // appears among the names to choose from.
        QCOMPARE(items(frmBatch::instance()->cmbBatch), (QStringList{"RENT", "ÉTÉ'S BATCH"}));
    }

    // The menu items and the tool-bar button reach the forms.
    void menusReachTheForms()
    {
        frmMain *screen = frmMain::instance();
        QVERIFY(!screen->mbatch->isVisible());
        QCOMPARE(screen->bpr->actions().size(), 4);

        bool batchDialog = false;
        // Queued before the trigger, which returns once the dialog is closed; the click on
        // Command4 in this step is what closes it. The flag is checked afterwards, so a dialog
        // that never came up also fails the test.
        onModal([&](QWidget *w) {
            batchDialog = w == frmBatch::instance() && w->isModal() && w->parentWidget() == screen;
            QVERIFY(userpath::click(frmBatch::instance()->Command4));
        });
        screen->cbatch->trigger();
        QVERIFY(batchDialog);
        QVERIFY(!frmBatch::isLoaded());

        screen->impExcel->trigger();
        QVERIFY(frmBPrint::instance()->isVisible());
        QCOMPARE(frmBPrint::instance()->parentWidget(), screen);
        // Unloaded so that the next opening creates a new form. The same route is tested below
        // with another owner, and a form left over from here would still have the entry screen as
        // its parent.
        frmBPrint::unload();

        // The tool-bar button pops up "Batch Printing"; its "Batch Print"
        // opens the form owned by the tool-bar window.
        frmMdi *mdi = frmMdi::instance();
        mdi->show();
        QMenu *popped = nullptr;
        // The handler receives the menu in place of a real popup, which would wait for a user. It
        // notes which menu was asked for and triggers the item as if it had been picked.
        entry::setMenuPopupHandler([&](QMenu *menu) {
            popped = menu;
            screen->bprint->trigger();
        });
        // The button is looked up by its command and clicked through its digit, so the test does
        // not depend on where the button sits in the layout.
        for (const toolbar::Button &b : toolbar::buttons())
            if (b.command == toolbar::Command::BatchPrint)
                QTest::mouseClick(mdi->button(b.digit), Qt::LeftButton);
        QCOMPARE(popped, screen->bpr);
        QVERIFY(frmBPrint::instance()->isVisible());
        QCOMPARE(frmBPrint::instance()->parentWidget(), mdi);

        screen->mbatch->trigger();
        QVERIFY(frmManual::instance()->isVisible());
        // Unlike the batch-print form, the manual batch is opened without an owner window.
        QVERIFY(!frmManual::instance()->parentWidget());
    }

    // "Set Data" in both modes.
    void setData()
    {
        // "ACME LTD" is in the batch twice, to show further down that a repeated payee gets a row
        // and a cheque number for each entry.
        addBatch(m_fx->db->firstCompany(), QStringLiteral("RENT"),
                 {QStringLiteral("ACME LTD"), QStringLiteral("O'Brien & Sons"), QStringLiteral("ACME LTD")});
        frmBPrint *f = openForm();
        QVERIFY(f->OptCompany->isChecked());
        // In company mode this box lists payees, including the one shared by all companies; in
        // batch mode the same box lists batch names.
        QCOMPARE(items(f->cmbBatch), (QStringList{"ACME LTD", "O'Brien & Sons", "Zoë & Söhne"}));

        // One payee, monthly from the 31st.
        QVERIFY(realinput::chooseInDroppedList(f->cmbBatch, QStringLiteral("O'Brien & Sons")));
        // Choosing the mode also fills the dependent controls: 12 cheques, stepped by month
        // (Option2).
        QVERIFY(userpath::retype(f->cmbMode, QStringLiteral("Monthly")));
        QCOMPARE(f->txtNo->text(), QStringLiteral("12"));
        QVERIFY(f->Option2->isChecked());
        // With one payee the amount is the total and is split over the cheques: 1200 / 12 gives
        // 100.00 a row.
        QVERIFY(userpath::retype(f->txtAmt, QStringLiteral("1200")));
        QVERIFY(userpath::retype(f->txtCno, QStringLiteral("000101")));
        QVERIFY(userpath::retype(f->txtRef, QStringLiteral("rent")));
        f->dt->setDate(QDate(2015, 1, 31));
        QVERIFY(userpath::click(f->Command3));
        const QStringList rows = gridSummary(f->FG);
        QCOMPARE(rows.size(), 12);
        // Each date is counted from the start date, not from the row before. From 31 January, one
        // month on is cut to 28 February, but two months on is 31 March again; stepping from
        // February would have given 28 March. The numbers run on from 000101, so the twelfth row
        // has 000112.
        QCOMPARE(rows.mid(0, 3), (QStringList{"1|O'Brien & Sons|31-01-2015|000101|rent|100.00",
                                              "2|O'Brien & Sons|28-02-2015|000102|rent|100.00",
                                              "3|O'Brien & Sons|31-03-2015|000103|rent|100.00"}));
        QCOMPARE(rows.last(), QStringLiteral("12|O'Brien & Sons|31-12-2015|000112|rent|100.00"));
        QCOMPARE(f->FG->item(0, batch::ColAccount)->text(), QStringLiteral("HSBC-001122"));
        // The entry date is today's and has nothing to do with the cheque dates, which here lie in
        // 2015.
        QCOMPARE(f->FG->item(0, batch::ColEntryDate)->text(), batch::showDate(QDate::currentDate()));
        QVERIFY(m_fx->answers.messages.isEmpty());
        QVERIFY(!gAddToReport); // only a run switches it on

        // 100 over 3 cheques.
        QVERIFY(userpath::retype(f->txtNo, QStringLiteral("3")));
        QVERIFY(userpath::retype(f->txtAmt, QStringLiteral("100")));
        QVERIFY(userpath::click(f->Command3));
        // The typed 3 overrides the 12 set by the mode. 100 / 3 is rounded to 33.33, and the last
        // row is not topped up with the cent left over.
        QCOMPARE(gridSummary(f->FG).last(), QStringLiteral("3|O'Brien & Sons|31-03-2015|000103|rent|33.33"));

        // A batch of three: each row the whole amount, dates 10 days apart.
        QVERIFY(userpath::click(f->optBatch));
        QCOMPARE(items(f->cmbBatch), QStringList{"RENT"});
        QVERIFY(!f->txtNo->isVisible());
        // The grid still holds the three rows of the last run, so a count of 0 shows that they
        // were cleared.
        QVERIFY(userpath::click(f->Command3)); // no batch chosen: no rows
        QCOMPARE(f->FG->rowCount(), 0);
        QVERIFY(realinput::chooseInDroppedList(f->cmbBatch, QStringLiteral("RENT")));
        // Option1 steps by days: 31 January plus 10 is 10 February, plus 10 more is 20 February.
        // The amount is not divided in this mode, so the three rows have 500.00 each.
        QVERIFY(userpath::click(f->Option1));
        QVERIFY(userpath::retype(f->txtInt, QStringLiteral("10")));
        QVERIFY(userpath::retype(f->txtAmt, QStringLiteral("500")));
        QVERIFY(userpath::click(f->Command3));
        QCOMPARE(gridSummary(f->FG), (QStringList{"1|ACME LTD|31-01-2015|000101|rent|500.00",
                                                  "2|O'Brien & Sons|10-02-2015|000102|rent|500.00",
                                                  "3|ACME LTD|20-02-2015|000103|rent|500.00"}));

        // An amount of zero is questioned, and the rows are made all the same.
        QVERIFY(userpath::retype(f->txtAmt, QStringLiteral("0")));
        QVERIFY(userpath::click(f->Command3));
        // The whole list of messages is compared, so this also shows that choosing no batch raised
        // none.
        QCOMPARE(m_fx->answers.texts(), QStringList{f->lbl[2]->text()});
        QCOMPARE(gridSummary(f->FG).first(), QStringLiteral("1|ACME LTD|31-01-2015|000101|rent|0.00"));

        // "Clear Data" empties the grid and the boxes.
        QVERIFY(userpath::click(f->Command2));
        QCOMPARE(f->FG->rowCount(), 0);
        QCOMPARE(f->txtAmt->text(), QStringLiteral("0.00"));
        QCOMPARE(f->txtRef->text(), QString());
        // No cheque has been registered in this test, so the number offered is the first one, not
        // the 000101 typed before.
        QCOMPARE(f->txtCno->text(), QStringLiteral("000001"));
    }

    // The boxes put sound values back.
    void boxGuards()
    {
        // Registered before the form opens, so that the number offered is one above the highest
        // used: 41 gives 000042. That number is also what the box falls back to on bad input.
        ChequeRow cheque;
        cheque.acc = m_fx->account;
        cheque.cno = 41;
        m_fx->db->addCheque(cheque);
        frmBPrint *f = openForm();
        QCOMPARE(f->txtCno->text(), QStringLiteral("000042"));
        QVERIFY(userpath::retype(f->txtCno, QStringLiteral("777")));
        QCOMPARE(f->txtCno->text(), QStringLiteral("777"));
        // Checked without leaving the box: a text that is no number is replaced while it is being
        // typed. A valid 777 is left as typed, without padding.
        QVERIFY(realinput::type(QStringLiteral("abc")));
        QCOMPARE(f->txtCno->text(), QStringLiteral("000042"));
        // An empty interval turns into 1 at once, whereas the number of cheques below keeps its
        // "x" until Tab leaves the box, and then becomes 10.
        QVERIFY(userpath::retype(f->txtInt, QString()));
        QCOMPARE(f->txtInt->text(), QStringLiteral("1"));
        QVERIFY(userpath::retype(f->txtNo, QStringLiteral("x")));
        QCOMPARE(f->txtNo->text(), QStringLiteral("x"));
        QVERIFY(realinput::press(Qt::Key_Tab));
        QCOMPARE(f->txtNo->text(), QStringLiteral("10"));
        // The grouping comma is accepted on input and dropped on leaving, when the amount is
        // written with two decimals.
        QVERIFY(userpath::retype(f->txtAmt, QStringLiteral("1,500.5")));
        QVERIFY(realinput::press(Qt::Key_Tab));
        QCOMPARE(f->txtAmt->text(), QStringLiteral("1500.50"));
        QVERIFY(userpath::retype(f->txtAmt, QStringLiteral("abc")));
        QVERIFY(realinput::press(Qt::Key_Tab));
        QCOMPARE(f->txtAmt->text(), QStringLiteral("0.00"));
        // Days are selected first so that the switch back to months, made by "Quarterly", can be
        // seen. It means four cheques, three months apart.
        QVERIFY(userpath::click(f->Option1));
        QVERIFY(userpath::retype(f->cmbMode, QStringLiteral("Quarterly")));
        QVERIFY(f->Option2->isChecked());
        QCOMPARE(f->txtNo->text(), QStringLiteral("4"));
        QCOMPARE(f->txtInt->text(), QStringLiteral("3"));
        // "Custom" sets nothing of its own: the values of the previous mode stay as a starting
        // point.
        QVERIFY(userpath::retype(f->cmbMode, QStringLiteral("Custom")));
        QCOMPARE(f->txtNo->text(), QStringLiteral("4"));
        QCOMPARE(f->txtInt->text(), QStringLiteral("3"));
    }

    // Del removes the row and asks; Yes renumbers from the start number.
    void deleteAndRenumber_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("rows");
        // Five rows numbered from 000101 lose the second one. Yes closes the gap in both the
        // serials and the cheque numbers; No leaves 2 and 000102 missing.
        QTest::newRow("Yes") << true << QStringList{"1|000101", "2|000102", "3|000103", "4|000104"};
        QTest::newRow("No") << false << QStringList{"1|000101", "3|000103", "4|000104", "5|000105"};
    }
    void deleteAndRenumber()
    {
        QFETCH(bool, yes);
        QFETCH(QStringList, rows);
        frmBPrint *f = openForm();
        QVERIFY(realinput::chooseInDroppedList(f->cmbBatch, QStringLiteral("ACME LTD")));
        QVERIFY(userpath::retype(f->txtNo, QStringLiteral("5")));
        QVERIFY(userpath::retype(f->txtAmt, QStringLiteral("500")));
        QVERIFY(userpath::retype(f->txtCno, QStringLiteral("000101")));
        QVERIFY(userpath::click(f->Command3));
        // Row index 1 is the row with serial 2, because the header is not counted.
        QVERIFY(userpath::clickCell(f->FG, 1, batch::ColPayee));
        // The answer is queued before the key is pressed, since the question comes up and is
        // answered while the key press is still being handled.
        m_fx->answers.answer(yes ? dialogs::Answer::Yes : dialogs::Answer::No);
        QVERIFY(realinput::press(Qt::Key_Delete));
        QCOMPARE(m_fx->answers.texts(), QStringList{f->lbl[7]->text()});
        QStringList got;
        // Field 0 is the serial and field 3 the cheque number; the others do not change with
        // renumbering.
        for (const QString &r : gridSummary(f->FG))
            got << r.section(u'|', 0, 0) + u'|' + r.section(u'|', 3, 3);
        QCOMPARE(got, rows);
    }

    // The row editor changes one row.
    void rowEditor()
    {
        frmBPrint *f = openForm();
        // The pasted columns are payee, cheque date, number, reference and amount, separated by
        // tabs. Two tabs in a row leave the reference empty without shifting the amount.
        QApplication::clipboard()->setText(QStringLiteral("A\t01-03-2015\t000101\tr\t100\nB\t02-03-2015\t000102\t\t100\n"
                                                          "C\t03-03-2015\t000103\t\t100\n"));
        QVERIFY(userpath::click(f->Command9));
        QCOMPARE(f->FG->rowCount(), 3);

        // Amount 250, Enter in the amount box.
        QString shown;
        onModal([&](QWidget *) {
            frmAmount *e = frmAmount::instance();
            // Collected here and compared after the dialog has closed: a failed comparison inside
            // the step would return at once and skip the Enter that closes the dialog.
            shown = QStringList{e->cmbComp->currentText(), e->txtCno->text(), batch::showDate(e->dt->date()),
                                e->txtAmt->text()}
                        .join(u'|');
            // Enter in the amount box accepts the editor, as its Command1 button does in the next
            // step.
            QVERIFY(userpath::retype(e->txtAmt, QStringLiteral("250")));
            QVERIFY(realinput::press(Qt::Key_Return));
        });
        QVERIFY(userpath::clickCell(f->FG, 2, batch::ColPayee, true));
        QCOMPARE(shown, QStringLiteral("C|000103|03-03-2015|100.00"));
        QCOMPARE(gridSummary(f->FG), (QStringList{"1|A|01-03-2015|000101|r|100.00", "2|B|02-03-2015|000102||100.00",
                                                  "3|C|03-03-2015|000103||250.00"}));

        // A number left as 77 reads 000077; an amount of 12a becomes 0.00.
        onModal([&](QWidget *) {
            frmAmount *e = frmAmount::instance();
            QVERIFY(userpath::retype(e->txtCno, QStringLiteral("77")));
            QVERIFY(realinput::press(Qt::Key_Tab));
            QCOMPARE(e->txtCno->text(), QStringLiteral("000077"));
            QVERIFY(userpath::retype(e->cmbComp, QStringLiteral("O'Brien & Sons")));
            QVERIFY(userpath::retype(e->txtAmt, QStringLiteral("12a")));
            QVERIFY(userpath::click(e->Command1));
        });
        // A single click followed by Enter opens the editor just as the double click does.
        QVERIFY(userpath::clickCell(f->FG, 0, batch::ColPayee));
        QVERIFY(realinput::press(Qt::Key_Return));
        QCOMPARE(gridSummary(f->FG).first(), QStringLiteral("1|O'Brien & Sons|01-03-2015|000077|r|0.00"));

        // Closed by its close box: nothing changes.
        onModal([&](QWidget *w) {
            QVERIFY(userpath::retype(frmAmount::instance()->txtAmt, QStringLiteral("999")));
            // The 999 typed before the close must not reach the grid; the row is compared below.
            w->close();
        });
        QVERIFY(userpath::clickCell(f->FG, 1, batch::ColPayee, true));
        QCOMPARE(gridSummary(f->FG).at(1), QStringLiteral("2|B|02-03-2015|000102||100.00"));
        // Either outcome is accepted, an editor that was unloaded or one that is merely hidden.
        QVERIFY(!frmAmount::isLoaded() || !frmAmount::instance()->isVisible());
    }

    // A cheque number typed into the row editor: a whole number of 0 or more
    // reads with six digits when the box is left (a longer one keeps its
    // digits) and goes into the row; any other is refused at "&Enter" by
    // name, the box keeping what was typed and the row its number.
    void rowEditorChequeNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // once the box is left
        QTest::addColumn<bool>("refused");
        // The shown text also serves as the number expected in the grid for the accepted rows.
        // Padding fills up to six digits and never cuts, so 1234567 stays whole.
        QTest::newRow("77") << "77" << "000077" << false;
        QTest::newRow("0") << "0" << "000000" << false;
        QTest::newRow("seven digits") << "1234567" << "1234567" << false;
        // An empty number is accepted, and it clears the 000101 that the row had.
        QTest::newRow("empty") << "" << "" << false;
        QTest::newRow("12.7") << "12.7" << "12.7" << true;
        QTest::newRow("-5") << "-5" << "-5" << true;
        QTest::newRow("12a") << "12a" << "12a" << true;
    }
    void rowEditorChequeNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        testsupport::Patience patience;
        frmBPrint *f = openForm();
        QApplication::clipboard()->setText(QStringLiteral("A\t01-03-2015\t000101\tr\t100\n"));
        QVERIFY(userpath::click(f->Command9));

        // The step fills these, and they are checked once the editor has closed, so that a wrong
        // value cannot leave the dialog open.
        QString left, afterEnter;
        bool stayed = false, focusKept = false;
        onModal([&](QWidget *w) {
            frmAmount *e = frmAmount::instance();
            QVERIFY(userpath::retype(e->txtCno, typed));
            QVERIFY(realinput::press(Qt::Key_Tab));
            left = e->txtCno->text();
            QVERIFY(userpath::click(e->Command1));
            // A refusal shows a message that the fixture answers, so the click returns either way;
            // whether the editor is still visible tells the two outcomes apart.
            stayed = e->isVisible();
            afterEnter = e->txtCno->text();
            focusKept = QApplication::focusWidget() == e->txtCno;
            // A refused editor is still open and has to be closed here, or the double click that
            // opened it would never return.
            if (stayed)
                w->close();
        });
        QVERIFY(userpath::clickCell(f->FG, 0, batch::ColPayee, true));
        QTRY_VERIFY_WITH_TIMEOUT(!frmAmount::isLoaded() || !frmAmount::instance()->isVisible(), patience.tryMs());
        QCOMPARE(left, shown);
        QCOMPARE(stayed, refused);
        if (refused) {
            // The message quotes the text as typed. Focus is back in the number box for a
            // correction, and the row keeps 000101 because the editor was closed without being
            // accepted.
            QCOMPARE(m_fx->answers.texts(),
                     QStringList{QStringLiteral("The cheque number \"%1\" is not a whole number of 0 or more.").arg(typed)});
            QCOMPARE(afterEnter, typed);
            QVERIFY(focusKept);
            QCOMPARE(gridSummary(f->FG), QStringList{"1|A|01-03-2015|000101|r|100.00"});
        } else {
            QCOMPARE(m_fx->answers.texts(), QStringList());
            QCOMPARE(gridSummary(f->FG), QStringList{"1|A|01-03-2015|" + shown + "|r|100.00"});
        }
    }

    // The amount box, a pasted line and the row editor read an amount as the
    // entry screen does: blanks (a no-break space too) and the account's
    // symbol ("$") left out. A text that is still no number becomes "0.00"
    // in the boxes and is the paste's refusal.
    void amountsReadAsOnTheEntryScreen_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("read"); // empty: no number
        QTest::newRow("blank") << "1 000" << "1000.00";
        QTest::newRow("no-break space") << QStringLiteral("1\u00a0000") << "1000.00";
        QTest::newRow("symbol") << "$5" << "5.00";
        QTest::newRow("no number") << "5 x" << "";
    }
    void amountsReadAsOnTheEntryScreen()
    {
        QFETCH(QString, typed);
        QFETCH(QString, read);
        testsupport::Patience patience;
        // What the boxes end up with. Only the boxes turn a bad text into 0.00; the paste refuses
        // the line instead.
        const QString kept = read.isEmpty() ? QStringLiteral("0.00") : read;
        frmBPrint *f = openForm();
        QVERIFY(userpath::retype(f->txtAmt, typed));
        QCOMPARE(f->txtAmt->text(), typed);
        QVERIFY(realinput::press(Qt::Key_Tab));
        QCOMPARE(f->txtAmt->text(), kept);

        // The amount is the last field, directly before the CR LF, so this also checks that the
        // line ending does not become part of the number.
        QApplication::clipboard()->setText(QStringLiteral("A\t01-03-2015\t000101\tr\t%1\r\n").arg(typed));
        QVERIFY(userpath::click(f->Command9));
        if (read.isEmpty()) {
            QCOMPARE(m_fx->answers.lastText(), f->lblPaste->text()
                                                   + QStringLiteral("\n\nLine 1: The amount \"%1\" is not a number.").arg(typed));
            // The refused paste leaves no row, so a valid line is pasted next to give the row
            // editor something to open.
            QCOMPARE(f->FG->rowCount(), 0);
            QApplication::clipboard()->setText(QStringLiteral("A\t01-03-2015\t000101\tr\t100\r\n"));
            QVERIFY(userpath::click(f->Command9));
        } else {
            QCOMPARE(m_fx->answers.texts(), QStringList());
        }
        QCOMPARE(gridSummary(f->FG), QStringList{"1|A|01-03-2015|000101|r|" + (read.isEmpty() ? "100.00" : read)});

        onModal([&](QWidget *) {
            QVERIFY(userpath::retype(frmAmount::instance()->txtAmt, typed));
            QVERIFY(realinput::press(Qt::Key_Return));
        });
        QVERIFY(userpath::clickCell(f->FG, 0, batch::ColPayee, true));
        QTRY_VERIFY_WITH_TIMEOUT(!frmAmount::isLoaded() || !frmAmount::instance()->isVisible(), patience.tryMs());
        // For "5 x" the row goes from 100.00 to 0.00: the editor accepts the text and stores what
        // its box turned it into.
        QCOMPARE(gridSummary(f->FG), QStringList{"1|A|01-03-2015|000101|r|" + kept});
    }

    // One cent above the largest amount, typed into the amount box or the
    // row editor, is refused by naming the largest; the largest is taken.
    void largestAmountTyped()
    {
        const QString refusal = QStringLiteral("The amount is too large: the largest amount is 999,999,999,999.99.");
        frmBPrint *f = openForm();
        // One cent above 999,999,999,999.99. Comparing the full list of messages below shows that
        // the refusal is given once.
        QVERIFY(userpath::retype(f->txtAmt, QStringLiteral("1000000000000")));
        QVERIFY(realinput::press(Qt::Key_Tab));
        QCOMPARE(m_fx->answers.texts(), QStringList{refusal});
        QCOMPARE(f->txtAmt->text(), QStringLiteral("0.00"));
        QVERIFY(userpath::retype(f->txtAmt, QStringLiteral("999,999,999,999.99")));
        QVERIFY(realinput::press(Qt::Key_Tab));
        QCOMPARE(f->txtAmt->text(), QStringLiteral("999999999999.99"));

        QApplication::clipboard()->setText(QStringLiteral("A\t01-03-2015\t000101\tr\t100\n"));
        QVERIFY(userpath::click(f->Command9));
        bool stayed = false;
        // The first Enter is refused and keeps the editor open, which `stayed` records; the
        // second, with the largest amount, is accepted and closes it. Both happen in one step
        // because the dialog is opened once.
        onModal([&](QWidget *) {
            frmAmount *e = frmAmount::instance();
            QVERIFY(userpath::retype(e->txtAmt, QStringLiteral("1000000000000")));
            QVERIFY(realinput::press(Qt::Key_Return));
            QCOMPARE(m_fx->answers.lastText(), refusal);
            stayed = e->isVisible();
            QVERIFY(userpath::retype(e->txtAmt, QStringLiteral("999999999999.99")));
            QVERIFY(realinput::press(Qt::Key_Return));
        });
        QVERIFY(userpath::clickCell(f->FG, 0, batch::ColPayee, true));
        QTRY_VERIFY(!frmAmount::isLoaded() || !frmAmount::instance()->isVisible());
        QVERIFY(stayed);
        QCOMPARE(gridSummary(f->FG), QStringList{"1|A|01-03-2015|000101|r|999999999999.99"});
    }

    // Paste: one bad line imports nothing and names the line.
    void pastedBadLineImportsNothing()
    {
        frmBPrint *f = openForm();
        // A row is put in first so that "nothing imported" can be told from a grid that was merely
        // emptied.
        QApplication::clipboard()->setText(QStringLiteral("OLD\t01-01-2015\t1\t\t5\n"));
        QVERIFY(userpath::click(f->Command9));
        QApplication::clipboard()->setText(
            QStringLiteral("ACME LTD\t15-02-2015\t100201\trent\t1500\r\nB TRADING\tx\t100202\t\t75.5\r\n"));
        QVERIFY(userpath::click(f->Command9));
        QCOMPARE(m_fx->answers.lastText(),
                 f->lblPaste->text() + QStringLiteral("\n\nLine 2: The cheque date \"x\" is not a date."));
        // The valid first line of the bad paste was not taken either: all lines must read before
        // the grid is touched. The pasted number 1 is kept as written, without padding to six
        // digits.
        QCOMPARE(gridSummary(f->FG), QStringList{"1|OLD|01-01-2015|1||5.00"});

        // An empty clipboard (or blank lines only) leaves the grid as it is.
        for (const QString &blank : {QString(), QStringLiteral("\t\t\r\n  \n")}) {
            QApplication::clipboard()->setText(blank);
            QVERIFY(userpath::click(f->Command9));
            QCOMPARE(m_fx->answers.lastText(), f->lblPasteEmpty->text());
            QCOMPARE(gridSummary(f->FG), QStringList{"1|OLD|01-01-2015|1||5.00"});
        }

        // The last line has no line break and is still read. A valid paste replaces the grid, so
        // the OLD row is gone afterwards.
        QApplication::clipboard()->setText(
            QStringLiteral("ACME LTD\t15-02-2015\t100201\trent\t1500\r\nB TRADING\t16-02-2015\t100202\t\t75.5"));
        QVERIFY(userpath::click(f->Command9));
        QCOMPARE(gridSummary(f->FG), (QStringList{"1|ACME LTD|15-02-2015|100201|rent|1500.00",
                                                  "2|B TRADING|16-02-2015|100202||75.50"}));
        QCOMPARE(f->FG->item(1, batch::ColAccount)->text(), QStringLiteral("HSBC-001122"));
    }

    // A worksheet: listed by Open, read by Import Data, remembered for the
    // next time.
    void importWorkbook()
    {
        frmBPrint *f = openForm();
        QVERIFY(userpath::click(f->Command7)); // no worksheet named
        QCOMPARE(m_fx->answers.messages.size(), 1);
        QCOMPARE(m_fx->answers.messages[0].text, f->lbl[6]->text());
        QCOMPARE(m_fx->answers.messages[0].icon, dialogs::Icon::Critical);
        // Polled, since the focus may reach the worksheet box a little after the message is
        // answered.
        QTRY_VERIFY(QApplication::focusWidget() == f->Combo1);

        // Called with the path directly, so that no file dialog has to be operated.
        f->openWorkbook(batchXls);
        QCOMPARE(f->Text1->text(), batchXls);
        QCOMPARE(items(f->Combo1), QStringList{"Batch"});
        // The sheet is called "Batch"; the name is matched without regard to case.
        QVERIFY(userpath::retype(f->Combo1, QStringLiteral("batch")));
        QVERIFY(userpath::click(f->Command7));
        QCOMPARE(gridSummary(f->FG), (QStringList{"1|Alpha Traders|15-01-2024|100201|inv 7|1234.50",
                                                  "2|Zoë & Söhne|16-01-2024|100202||42.00"}));
        QCOMPARE(f->FG->item(0, batch::ColAccount)->text(), QStringLiteral("HSBC-001122"));

        // The next opening needs no Open.
        frmBPrint::unload();
        // Destroys now whatever the unload left to deleteLater, which ordinary event processing
        // may put off. The form opened next then has to take the path and the sheet from the
        // stored settings.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = openForm();
        QCOMPARE(f->Text1->text(), batchXls);
        QCOMPARE(f->Combo1->currentText(), QStringLiteral("Batch")); // as the list completed it
        QVERIFY(userpath::click(f->Command7));
        QCOMPARE(f->FG->rowCount(), 2);

        // A file that is no workbook: one message with the reader's reason,
        // nothing changed.
        QTemporaryDir dir;
        // The name has a workbook's extension but the content is plain text, so the failure comes
        // from reading the file, not from its name.
        const QString bad = dir.filePath(QStringLiteral("bad.xlsx"));
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a workbook");
        file.close();
        const int before = m_fx->answers.messages.size();
        f->openWorkbook(bad);
        QCOMPARE(m_fx->answers.messages.size(), before + 1);
        // After the failure the path of the last good workbook stays and so do the grid rows, but
        // the list of worksheets is emptied.
        QCOMPARE(f->Text1->text(), batchXls);
        QCOMPARE(items(f->Combo1), QStringList{});
        QCOMPARE(f->FG->rowCount(), 2);
        QVERIFY(userpath::retype(f->Combo1, QStringLiteral("No Such Sheet")));
        QVERIFY(userpath::click(f->Command7));
        QCOMPARE(m_fx->answers.messages.size(), before + 2);
        QCOMPARE(f->FG->rowCount(), 2);
        // The import with an unknown sheet name has failed without replacing the remembered one.
        QCOMPARE(settings::ReadRegistryValue("Vellumo", "Excel", "sheet", QVariant()), QStringLiteral("Batch"));
    }
};

// The manual batch: rows typed into the grid's own editors, and where it
// differs from the batch-print grid.
class TstManualBatch : public QObject {
    Q_OBJECT

    std::unique_ptr<BatchFixture> m_fx;

    // Works as the batch-print openForm() does: the lambda is needed because QVERIFY cannot return
    // from a function with a result.
    frmManual *openForm()
    {
        frmManual::showForm();
        frmManual *f = frmManual::instance();
        f->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(f)); }();
        return f;
    }

    // Types a row into the grid's cells: payee, today's cheque date, number,
    // amount; Enter ends each cell (the grid takes the cell once Enter has
    // gone through).
    void typeRow(frmManual *f, int row, const QString &payee, const QString &number, const QString &amount)
    {
        // The row must already exist in the grid, and the reference cell is left alone. A failed
        // check in here ends this helper or the lambda, not the calling test, so callers compare
        // the grid afterwards.
        const auto enter = [] {
            QVERIFY(realinput::press(Qt::Key_Return));
            QCoreApplication::processEvents();
        };
        QVERIFY(userpath::clickCell(f->fg, row, batch::ColPayee));
        QVERIFY(realinput::type(payee));
        enter();
        QVERIFY(userpath::clickCell(f->fg, row, batch::ColChequeDate, true)); // the date editor opens on today
        enter();
        QVERIFY(userpath::clickCell(f->fg, row, batch::ColChequeNo));
        QVERIFY(realinput::type(number));
        enter();
        QVERIFY(userpath::clickCell(f->fg, row, batch::ColAmount));
        QVERIFY(realinput::type(amount));
        enter();
    }

private Q_SLOTS:
    void init() { m_fx = std::make_unique<BatchFixture>(); }
    void cleanup() { m_fx.reset(); }

    void typedRowsAndDepartures()
    {
        frmManual *f = openForm();
        const QString today = batch::showDate(QDate::currentDate());
        QCOMPARE(f->windowTitle(), QStringLiteral("Print from Manual Batch."));
        // One empty row after set-up, which the check refuses.
        QCOMPARE(gridSummary(f->fg), QStringList{"1|||||"});
        QCOMPARE(f->fg->item(0, batch::ColEntryDate)->text(), today);
        QCOMPARE(f->fg->item(0, batch::ColAccount)->text(), QStringLiteral("HSBC-001122"));
        QVERIFY(userpath::click(f->Command1));
        // The fixed text is followed by the first fault found, with its row. The amount is missing
        // too, but the payee is the one named.
        QCOMPARE(m_fx->answers.lastText(),
                 QStringLiteral("Cannot Continue\nCheck Date and the Amount Column\n\nRow 1: The payee is empty."));

        // On leaving the cells, 77 is padded to 000077 and 12.5 is written as 12.50.
        typeRow(f, 0, QStringLiteral("ACME LTD"), QStringLiteral("77"), QStringLiteral("12.5"));
        QCOMPARE(gridSummary(f->fg), QStringList{QStringLiteral("1|ACME LTD|%1|000077||12.50").arg(today)});
        // Down from the last row makes a new one.
        QVERIFY(realinput::press(Qt::Key_Down));
        QCOMPARE(f->fg->rowCount(), 2);
        QCOMPARE(f->fg->item(1, batch::ColSerial)->text(), QStringLiteral("2"));
        typeRow(f, 1, QStringLiteral("Zoë & Söhne"), QStringLiteral("78"), QStringLiteral("1250"));
        QVERIFY(userpath::click(f->Command9)); // &Add Row
        QCOMPARE(f->fg->rowCount(), 3);
        // Delete removes the row and renumbers at once, from the start number.
        QVERIFY(userpath::clickCell(f->fg, 2, batch::ColReference));
        QVERIFY(realinput::press(Qt::Key_Delete));
        QCOMPARE(gridSummary(f->fg), (QStringList{QStringLiteral("1|ACME LTD|%1|000001||12.50").arg(today),
                                                  QStringLiteral("2|Zoë & Söhne|%1|000002||1250.00").arg(today)}));
        const int asked = m_fx->answers.messages.size();

        // Printed and recorded with the grid's numbers.
        m_fx->answers.answer(dialogs::Answer::Yes);
        QVERIFY(userpath::click(f->Command1));
        QCOMPARE(m_fx->answers.messages.size(), asked + 1);
        QCOMPARE(m_fx->answers.lastText(), QStringLiteral("Do you want to Print these cheques"));
        // Printing continues after the click has returned, so the test waits for its end before it
        // reads the register.
        QTRY_VERIFY_WITH_TIMEOUT(!f->printing(), testsupport::Patience().tryMs());
        const QList<RegisterRow> recorded = m_fx->registerRows();
        QCOMPARE(recorded.size(), 2);
        QCOMPARE(recorded[0].cno, 1);
        QCOMPARE(recorded[1].party, QStringLiteral("Zoë & Söhne"));
        QCOMPARE(recorded[1].amt, 1250.0);
        QCOMPARE(gridSummary(f->fg), QStringList{"1|||||"}); // set up again
        // Numbers 1 and 2 are now used, so the new set-up offers 3.
        QCOMPARE(f->txtCno->text(), QStringLiteral("000003"));

        // With the header only: the fixed texts.
        QVERIFY(userpath::clickCell(f->fg, 0, batch::ColPayee));
        QVERIFY(realinput::press(Qt::Key_Delete));
        QCOMPARE(f->fg->rowCount(), 0);
        QVERIFY(userpath::click(f->Command1));
        QCOMPARE(m_fx->answers.lastText(), QStringLiteral("No Cheques to Print           "));
        // With no rows, Command6 does nothing and says nothing, while Command1 just gave a
        // message. The count also marks where the messages of the next part begin.
        const int before = m_fx->answers.messages.size();
        QVERIFY(userpath::click(f->Command6));
        QCOMPARE(m_fx->answers.messages.size(), before);

        // "Just Add To PDC" with the manual batch's texts.
        QVERIFY(userpath::click(f->Command9));
        typeRow(f, 0, QStringLiteral("O'Brien & Sons"), QStringLiteral("500"), QStringLiteral("20"));
        m_fx->answers.answer(dialogs::Answer::Yes);
        QVERIFY(userpath::click(f->Command6));
        QCOMPARE(m_fx->answers.texts().mid(before),
                 (QStringList{"Do you want to Add these cheques", "Successfully copied "}));
        QCOMPARE(m_fx->registerRows().last().party, QStringLiteral("O'Brien & Sons"));
        // The typed 500 is recorded as it stands, since no row was deleted and so nothing was
        // renumbered.
        QCOMPARE(m_fx->registerRows().last().cno, 500);
        QCOMPARE(m_fx->registerRows().last().sec, QStringLiteral("<null>"));
        QCOMPARE(f->fg->rowCount(), 1);
    }

    // Amounts follow the account's fraction base.
    void threeDecimals()
    {
        frmManual *f = openForm();
        // Set after the form is open and before the amount is typed: a base of 1000 means three
        // decimals, so 12.5 reads 12.500. It is a global and outlives the form, so it is put back
        // to 100 at the end.
        gFractionBase = QStringLiteral("1000");
        typeRow(f, 0, QStringLiteral("ACME LTD"), QStringLiteral("1"), QStringLiteral("12.5"));
        QCOMPARE(f->fg->item(0, batch::ColAmount)->text(), QStringLiteral("12.500"));
        gFractionBase = QStringLiteral("100");
    }
};

// Both classes use Q_OBJECT inside a .cpp file, so the generated moc file has to be included after
// their definitions; without it the build would lack their meta-object code.
VELLUMO_TEST(TstBatchForms)
VELLUMO_TEST(TstManualBatch)
#include "TstBatchForms.moc"
