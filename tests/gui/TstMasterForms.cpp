#include "DialogAnswerer.h"
#include "FixtureDb.h"
#include "Patience.h"
#include "RealInput.h"
#include "TestRegistry.h"
#include "core/MainMod.h"
#include "core/Passwords.h"
#include "core/SharedState.h"
#include "core/Theme.h"
#include "masters/EntryHooks.h"
#include "masters/MasterUtil.h"
#include "masters/frmAccList.h"
#include "masters/frmAccount.h"
#include "masters/frmAddParty.h"
#include "masters/frmCompLst.h"
#include "masters/frmCompany.h"
#include "masters/frmImportComp.h"
#include "masters/frmPartyLst.h"
#include "masters/frmUser.h"
#include "platform/settings/Settings.h"
#include "shell/ComboBoxes.h"
#include "shell/MODThm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Shows the window and makes it the active one.
bool activateWindow(QWidget *window, const testsupport::Patience &patience)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window, patience.leftMs());
}

} // namespace

namespace {

void unloadAll()
{
    frmCompany::unload();
    frmCompLst::unload();
    frmAccount::unload();
    frmAccList::unload();
    frmAddParty::unload();
    frmImportComp::unload();
    frmPartyLst::unload();
    frmUser::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Selects list row `row` (counted from 1) as a click would.
void pickRow(QTableView *grid, int row)
{
    grid->setCurrentIndex(grid->model()->index(row - 1, 0));
    grid->selectRow(row - 1);
}

int rowCount(const QTableView *grid) { return grid->model()->rowCount(); }

// The text of a grid cell, by model row and column.
QString cell(const QTableView *grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

int rowOfKey(QTableView *grid, qint64 key)
{
    for (int r = 0; r < rowCount(grid); ++r) {
        if (cell(grid, r, 0).toLongLong() == key)
            return r + 1;
    }
    return 0;
}

} // namespace

class TstMasterForms : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_store;
    std::unique_ptr<FixtureDb> m_db;
    std::unique_ptr<DialogAnswerer> m_answers;
    int m_admenuCalls = 0;
    int m_adcmbCalls = 0;
    qint64 m_abc = 0, m_old = 0, m_xyz = 0;

private Q_SLOTS:
    void init()
    {
        m_store = std::make_unique<QTemporaryDir>();
        settings::setStoreFolder(m_store->path());
        m_db = std::make_unique<FixtureDb>();
        m_db->useAsProgram();
        m_answers = std::make_unique<DialogAnswerer>();
        QVERIFY(OpenCon());
        gCompAutokey = m_db->firstCompany();
        gUserAutokey = m_db->firstUser();
        gSelAccAutokey = 0;
        gListRow = 0;
        m_abc = m_db->addAccount(gCompAutokey, "ABC", "A Bank", "1");
        m_old = m_db->addAccount(gCompAutokey, "OLD", "Old Bank", "2", "0");
        m_xyz = m_db->addAccount(gCompAutokey, "XYZ", "X Bank", "3");
        m_admenuCalls = m_adcmbCalls = 0;
        masters::entry::admenu = [this] { ++m_admenuCalls; };
        masters::entry::adcmb = [this] { ++m_adcmbCalls; };
    }
    void cleanup()
    {
        unloadAll();
        masters::entry::admenu = nullptr;
        masters::entry::adcmb = nullptr;
        m_answers.reset();
        m_db.reset();
        gCompAutokey = 0;
        gUserAutokey = 0;
    }

    // Select mode: Select hands the chosen key back and closes the list
    // without rebuilding the menu; without a row it shows the message.
    void selectModeHandsBackKey()
    {
        frmAccList *list = frmAccList::instance();
        list->setSelectMode();
        QCOMPARE(list->windowTitle(), QStringLiteral("Account List- Select a Bank"));
        QVERIFY(!list->Command2->isEnabled());
        QVERIFY(!list->Command3->isEnabled());
        list->show();
        QCOMPARE(rowCount(list->FG), 3); // Show All starts ticked

        list->Command4->click();
        QCOMPARE(m_answers->lastText(), list->lbl1->text());
        QVERIFY(frmAccList::isLoaded());
        QCOMPARE(gSelAccAutokey, 0);

        pickRow(list->FG, rowOfKey(list->FG, m_xyz));
        list->Command4->click();
        QCOMPARE(gSelAccAutokey, m_xyz);
        QVERIFY(!frmAccList::isLoaded());
        QCOMPARE(m_admenuCalls, 0);
    }

    void selectModeDoubleClickAndFind()
    {
        frmAccList *list = frmAccList::instance();
        list->setSelectMode();
        list->chkAll->click(); // only the active accounts
        QCOMPARE(settings::read("SecShow", "Key"), QStringLiteral("0"));
        list->show();
        QCOMPARE(rowCount(list->FG), 2);
        QCOMPARE(list->Combo1->count(), 3); // the search box has the inactive one too
        const int oldIndex = list->Combo1->findText("OLD-2");
        list->Combo1->setCurrentIndex(oldIndex);
        list->Combo1_Click(); // not in the grid: nothing highlighted
        QCOMPARE(list->FG->selectionModel()->selectedIndexes().size(), 0);
        list->Command5->click();
        QCOMPARE(gSelAccAutokey, m_old);
        QVERIFY(!frmAccList::isLoaded());

        // A new list starts with the stored choice; a double click hands back.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        list = frmAccList::instance();
        QVERIFY(!list->chkAll->isChecked());
        list->setSelectMode();
        list->show();
        pickRow(list->FG, 1);
        list->FG_DblClick();
        QCOMPARE(gSelAccAutokey, m_abc);
        QCOMPARE(gListRow, 1);
        QCOMPARE(m_admenuCalls, 0);
    }

    // Managing mode: Edit opens the editor with the account; a double click does
    // nothing; Close rebuilds the menu, the title bar's close does not.
    void managingModeOpensEditor()
    {
        frmAccList::openManaging(nullptr);
        frmAccList *list = frmAccList::instance();
        QVERIFY(!list->Command4->isEnabled());
        list->Command2->click(); // no row: nothing
        QVERIFY(!frmAccount::isLoaded());
        const int row = rowOfKey(list->FG, m_xyz);
        pickRow(list->FG, row);
        list->FG_DblClick();
        QVERIFY(!frmAccount::isLoaded());
        QCOMPARE(gSelAccAutokey, 0);
        list->Command2->click();
        QVERIFY(frmAccount::isLoaded());
        frmAccount *editor = frmAccount::instance();
        QCOMPARE(editor->lblRef->text(), QString::number(m_xyz));
        QCOMPARE(editor->txtBcode->text(), QStringLiteral("XYZ"));
        QCOMPARE(editor->cmbComp->currentText(), QStringLiteral("Default Company"));
        QCOMPARE(gListRow, row);

        // Esc in the editor saves; the list shows the change as the editor goes.
        editor->txtBankName->setText("Renamed Bank");
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!frmAccount::isLoaded());
        QCOMPARE(cell(list->FG, row - 1, 3), QStringLiteral("Renamed Bank"));
        QCOMPARE(list->FG->selectionModel()->selectedIndexes().value(0).row(), row - 1);

        list->close(); // the title bar's close
        QCOMPARE(m_admenuCalls, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmAccList::openManaging(nullptr);
        frmAccList::instance()->Command1->click();
        QCOMPARE(m_admenuCalls, 1);
        QVERIFY(!frmAccList::isLoaded());
    }

    // A refused save keeps the editor open with its entries and says why.
    void accountEditorRefusals()
    {
        frmAccount *editor = frmAccount::instance();
        editor->show();
        editor->txtBcode->setText("abc");
        editor->txtAccNo->setText("1");
        editor->Command2->click();
        QCOMPARE(m_answers->lastText(), editor->lbl2->text()); // no company chosen
        editor->cmbComp->setCurrentIndex(0);
        editor->Command2->click();
        QCOMPARE(m_answers->lastText(), editor->lbl3->text()); // ABC-1 exists
        QVERIFY(frmAccount::isLoaded());
        editor->txtAccNo->setText("123");
        editor->Command2->click();
        QVERIFY(!frmAccount::isLoaded());
        QCOMPARE(m_db->con().scalar("select count(*) from tblAccount where AccBank='ABC-123'").toInt(), 1);
    }

    // The payee list's closings reload the entry screen's payee box; Delete
    // asks first.
    void payeeListDeleteAndClose()
    {
        m_db->con().exec("insert into tblPartyName (compAutokey, partyname, active) values (?, 'Beta', '1')",
                         gCompAutokey);
        m_db->con().exec("insert into tblPartyName (compAutokey, partyname, active) values (0, 'alpha', '0')");
        frmPartyLst::showForm(nullptr);
        frmPartyLst *list = frmPartyLst::instance();
        QCOMPARE(rowCount(list->FG), 2);
        QCOMPARE(cell(list->FG, 0, 2), QStringLiteral("alpha"));
        QCOMPARE(cell(list->FG, 0, 3), QStringLiteral("No"));
        // The name box sorts as the grid does, letter case ignored.
        QCOMPARE(listNames(list->cmbComp), (QStringList{"alpha", "Beta"}));
        pickRow(list->FG, 2);
        m_answers->answer(dialogs::Answer::No);
        list->Command5->click();
        QCOMPARE(rowCount(list->FG), 2);
        list->Command5->click(); // answered Yes
        QCOMPARE(rowCount(list->FG), 1);
        QCOMPARE(m_db->con().scalar("select count(*) from tblPartyName where partyname='Beta'").toInt(), 0);

        // Typed in the search box: the name completes from the list, and
        // Enter runs Find, which opens a payee of any company in the editor.
        list->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(list));
        list->cmbComp->setEditText(QString());
        list->cmbComp->setFocus();
        QVERIFY(realinput::type("AL"));
        QCOMPARE(list->cmbComp->currentText(), QStringLiteral("alpha"));
        QVERIFY(realinput::press(Qt::Key_Return));
        QVERIFY(frmAddParty::isLoaded());
        QVERIFY(frmAddParty::instance()->CheckAll->isChecked());
        QVERIFY(!frmAddParty::instance()->CheckActive->isChecked());

        // Renamed there: the list is filled afresh and its search box no
        // longer holds the old name.
        frmAddParty *editor = frmAddParty::instance();
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        editor->txtParty->setFocus();
        editor->txtParty->selectAll();
        QVERIFY(realinput::type("Alfa"));
        QVERIFY(realinput::press(Qt::Key_Return));
        QVERIFY(!frmAddParty::isLoaded());
        QCOMPARE(cell(list->FG, 0, 2), QStringLiteral("Alfa"));
        QCOMPARE(list->cmbComp->currentText(), QString());
        QCOMPARE(list->cmbComp->findText(QStringLiteral("alpha")), -1);

        QTest::keyClick(list, Qt::Key_Escape);
        QVERIFY(!frmPartyLst::isLoaded());
        QVERIFY(m_adcmbCalls >= 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_adcmbCalls = 0;
        frmPartyLst::showForm(nullptr);
        frmPartyLst::instance()->close();
        QCOMPARE(m_adcmbCalls, 1);
    }

    // At every activation "Open Excel" and "Open" take the window's colour,
    // also after the theme changed while the window was open.
    void importActivationColours()
    {
        const testsupport::Patience patience;
        frmImportComp *form = frmImportComp::instance();
        QWidget elsewhere;
        for (const char *theme : {"Olive", "Brown"}) {
            QVERIFY(activateWindow(&elsewhere, patience));
            ApplyTheme(form, form->Picture1, QString::fromLatin1(theme), QString());
            QVERIFY(activateWindow(form, patience));
            const QColor window = form->palette().color(QPalette::Window);
            QVERIFY(window != form->Picture1->palette().color(QPalette::Window));
            for (QPushButton *b : {form->Command7, form->Command8}) {
                QCOMPARE(b->palette().color(QPalette::Button), window);
                QCOMPARE(b->palette().color(QPalette::ButtonText), theme::readableTextOn(window));
            }
            // The bar's buttons keep the theme's accent.
            QVERIFY(form->Command2->palette().color(QPalette::Button) != window);
        }
    }

    // Esc closes the payee list from whichever of its controls has the
    // cursor, the search box included (its completion keeps the key from the
    // box, the list's Close answers it), and the entry screen's payee box is
    // rebuilt as on Close. A dropped list of names is closed first.
    void escClosesThePayeeList_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("search box, just opened") << QString();
        QTest::newRow("search box, name completed") << QStringLiteral("typed");
        QTest::newRow("grid") << QStringLiteral("FG");
        QTest::newRow("Find") << QStringLiteral("Command6");
    }
    void escClosesThePayeeList()
    {
        QFETCH(QString, control);
        m_db->con().exec("insert into tblPartyName (compAutokey, partyname, active) values (?, 'Beta', '1')",
                         gCompAutokey);
        frmPartyLst::showForm(nullptr);
        frmPartyLst *list = frmPartyLst::instance();
        QVERIFY(QTest::qWaitForWindowActive(list));
        QComboBox *box = list->cmbComp;
        const auto inSearchBox = [box] {
            QWidget *w = QApplication::focusWidget();
            return w && (w == box || box->isAncestorOf(w) || w == box->view());
        };
        QTRY_VERIFY(inSearchBox());

        if (control == QLatin1String("typed")) {
            QVERIFY(realinput::type("B"));
            QTRY_VERIFY(box->view()->isVisible());
            QCOMPARE(box->currentText(), QStringLiteral("Beta"));
            QTRY_VERIFY(inSearchBox());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!box->view()->isVisible());
            QVERIFY(frmPartyLst::isLoaded());
            QCOMPARE(box->currentText(), QStringLiteral("Beta"));
            QTRY_VERIFY(inSearchBox());
        } else if (control == QLatin1String("FG")) {
            QVERIFY(realinput::click(list->FG->viewport()));
            QTRY_COMPARE(QApplication::focusWidget(), list->FG);
        } else if (control == QLatin1String("Command6")) {
            list->Command6->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), list->Command6);
        }

        m_adcmbCalls = 0;
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key_Escape);
        QVERIFY(!frmPartyLst::isLoaded());
        QCOMPARE(m_adcmbCalls, 2); // as Close: by the button, then by the closing
    }

    // The payee list fills afresh when it is made active again after another
    // window was: the names imported there, behind the list's back, show.
    void payeeListShowsWhatTheImportAdded()
    {
        m_db->con().exec("insert into tblPartyName (compAutokey, partyname, active) values (?, 'Beta', '1')",
                         gCompAutokey);
        frmPartyLst::showForm(nullptr);
        frmPartyLst *list = frmPartyLst::instance();
        QVERIFY(QTest::qWaitForWindowActive(list));
        QCOMPARE(listNames(list->cmbComp), QStringList{"Beta"});

        QVERIFY(realinput::click(list->Command4)); // Import
        QTRY_VERIFY(frmImportComp::isLoaded());
        frmImportComp *import = frmImportComp::instance();
        QVERIFY(QTest::qWaitForWindowActive(import));
        import->openWorkbook(QStringLiteral(VELLUMO_FIXTURES "/workbook/names.xls")); // the file chooser's pick
        QVERIFY(realinput::chooseByKeys(import->Combo1, QStringLiteral("Payees")));
        QVERIFY(realinput::click(import->Command7)); // Open Excel: the sheet's names
        QCOMPARE(import->Lstcomp->count(), 5);
        QVERIFY(realinput::click(import->Command2)); // Import, answered Yes
        QVERIFY(m_answers->lastText().startsWith(QStringLiteral("Party names added: 4")));
        QVERIFY(realinput::click(import->Command1)); // Close
        QTRY_VERIFY(!frmImportComp::isLoaded());

        QVERIFY(realinput::click(list->FG->viewport()));
        QTRY_COMPARE(rowCount(list->FG), 5);
        QVERIFY(listNames(list->cmbComp).contains(QStringLiteral("Alpha Traders")));
        QVERIFY(listNames(list->cmbComp).contains(QStringLiteral("Beta")));
    }

    // Reading a worksheet twice lists its names twice; Import stores each line
    // and tells how many were added.
    void importFromWorkbook()
    {
        frmImportComp *form = frmImportComp::instance();
        form->openWorkbook(QStringLiteral(VELLUMO_FIXTURES "/workbook/names.xls"));
        QCOMPARE(form->Combo1->count(), 2);
        form->Command7->click();
        QCOMPARE(m_answers->messages.last().icon, dialogs::Icon::Critical); // no worksheet chosen
        form->Combo1->setCurrentIndex(0);
        form->Command7->click();
        form->Command7->click();
        QCOMPARE(form->Lstcomp->count(), 10);
        QCOMPARE(form->Lstcomp->item(2)->text(), QString()); // the blank cell
        form->Lstcomp->setCurrentRow(2);
        QTest::keyClick(form->Lstcomp, Qt::Key_Delete);
        QCOMPARE(form->Lstcomp->count(), 9);
        // The second reading's blank cell and a line of blanks are skipped and counted.
        form->Lstcomp->addItem(QStringLiteral("   "));
        form->Check1->setChecked(true);
        form->Command2->click();
        QCOMPARE(m_answers->lastText(), QStringLiteral("Party names added: 8\r\nBlank lines skipped: 2"));
        QCOMPARE(m_db->con().scalar("select count(*) from tblPartyName where compAutokey=0 and active='1'").toInt(), 8);

        // A file that is no workbook is reported and leaves the window as it was.
        form->openWorkbook(QStringLiteral(VELLUMO_FIXTURES "/workbook/make_xls.py"));
        QCOMPARE(form->Combo1->count(), 2);
        QVERIFY(form->Text1->text().endsWith("names.xls"));
    }

    // An editor a list shows refreshes that list each time it hides, while
    // the list is on screen, whatever the window manager does with the
    // activation; the editor's own controls are left alone.
    void editorHidingRefreshesItsList()
    {
        QWidget list, editor;
        auto *caption = new QLabel(QStringLiteral("Bank Code"), &editor);
        list.show();
        int refreshes = 0;
        for (int round = 1; round <= 2; ++round) {
            masters::ui::showEditor(&editor, &list, [&] { ++refreshes; });
            QVERIFY(editor.isVisible());
            editor.hide();
            QCOMPARE(refreshes, round);
        }
        list.hide();
        masters::ui::showEditor(&editor, &list, [&] { ++refreshes; });
        editor.hide();
        QCOMPARE(refreshes, 2);
        QCOMPARE(caption->text(), QStringLiteral("Bank Code"));
    }

    // The payee editor refuses a name of blanks alone and stays open.
    void payeeEditorRefusesABlankName()
    {
        frmAddParty *editor = frmAddParty::instance();
        editor->show();
        editor->txtParty->setText("   ");
        editor->Command2->click();
        QCOMPARE(m_answers->lastText(), QStringLiteral("Please enter the payee's name."));
        QVERIFY(frmAddParty::isLoaded());
        QCOMPARE(m_db->con().scalar("select count(*) from tblPartyName").toInt(), 0);
    }

    // A new company from the list's Add New gets its first user; a taken name
    // keeps the editor open; the list shows the new company when active again.
    void companyFromTheList()
    {
        frmCompLst::showForm();
        frmCompLst *list = frmCompLst::instance();
        QCOMPARE(rowCount(list->FG), 1);
        list->Command3->click();
        frmCompany *editor = frmCompany::instance();
        QVERIFY(editor->lblref->text().isEmpty());
        QVERIFY(!editor->Check1->isChecked());
        editor->TxtName->setText("DEFAULT COMPANY");
        editor->Command1->click();
        QCOMPARE(m_answers->lastText(), editor->lbl1->text());
        QVERIFY(frmCompany::isLoaded());
        editor->TxtName->setText("Branch <b>Two</b>");
        editor->Command1->click();
        QVERIFY(!frmCompany::isLoaded());
        list->formActivate();
        QCOMPARE(rowCount(list->FG), 2);
        QCOMPARE(cell(list->FG, 1, 2), QStringLiteral("Branch <b>Two</b>"));
        QCOMPARE(cell(list->FG, 1, 5), QStringLiteral("No"));
        const qint64 key = cell(list->FG, 1, 0).toLongLong();
        QCOMPARE(m_db->con().scalar("select username1 from tblLogin where compAutokey=?", key).toString(),
                 QStringLiteral("Admin"));

        // Edit loads it; Esc closes the editor without storing.
        pickRow(list->FG, 2);
        list->Command2->click();
        editor = frmCompany::instance();
        QCOMPARE(editor->TxtName->text(), QStringLiteral("Branch <b>Two</b>"));
        editor->TxtName->setText("Changed");
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!frmCompany::isLoaded());
        QCOMPARE(m_db->con().scalar("select displayname from tblCompMain where compAutokey=?", key).toString(),
                 QStringLiteral("Branch <b>Two</b>"));
    }

    // Edit never shows the stored password; Update with an empty box keeps it.
    void userEditKeepsPassword()
    {
        m_db->addUser(gCompAutokey, "CLERK", "pw", "User");
        frmUser *form = frmUser::instance();
        form->show();
        QCOMPARE(form->lstUser->count(), 2);
        form->lstUser->setCurrentRow(1);
        form->Command4->click();
        QVERIFY(form->editing());
        QCOMPARE(form->Text1->text(), QStringLiteral("CLERK"));
        QCOMPARE(form->Text2->text(), QString());
        QCOMPARE(form->Combo1->currentText(), QStringLiteral("User"));
        form->Text1->setText("clerk2");
        form->Command1->click();
        QVERIFY(!form->editing());
        QCOMPARE(form->Command1->text(), QStringLiteral("&Add"));
        const QString hash = m_db->con().scalar("select password1 from tblLogin where username1='CLERK2'").toString();
        QVERIFY(verifyPassword("pw", hash));

        // The logged-in user cannot be removed.
        form->lstUser->setCurrentRow(0);
        form->Command3->click();
        QCOMPARE(m_answers->lastText(), form->lbl4->text());
        QCOMPARE(form->lstUser->count(), 2);
    }
};

VELLUMO_TEST(TstMasterForms)
#include "TstMasterForms.moc"
