#include "RegisterGui.h"
#include "TestRegistry.h"
#include "UserActions.h"
#include "core/SharedState.h"
#include "core/register/RegisterModel.h"
#include "platform/settings/Settings.h"
#include "platform/twips/Twips.h"
#include "register/frmAdj.h"
#include "register/frmRep.h"
#include "vouchers/frmPV.h"
#include "vouchers/frmRV.h"
#include "shell/ComboBoxes.h"
#include "shell/frmMdi.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

QStringList column(frmRep *f, int col)
{
    QStringList out;
    for (int r = 0; r < f->model()->rowCount(); ++r)
        out << f->model()->cellText(r, col);
    return out;
}

} // namespace

// The register window as the clerk uses it: opening, the tabs and their
// filters, the grid's rows and marks, and the refusals of its buttons.
class TstRegisterWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<RegisterGui> m_gui;

private Q_SLOTS:
    void init() { m_gui = std::make_unique<RegisterGui>(); }
    void cleanup() { m_gui.reset(); }

    void reportsOpensThePeriodTab()
    {
        frmRep *f = m_gui->openReports();
        QVERIFY(f);
        QVERIFY(f->isVisible());
        QVERIFY(!f->isModal());
        QCOMPARE(f->parentWidget(), static_cast<QWidget *>(frmMdi::instance()));
        QCOMPARE(f->windowTitle(), QString("PDC Details.."));
        QCOMPARE(f->FrameTab1->currentIndex(), 1);
        QCOMPARE(f->FrameTab1->tabText(4), QString("Security Cheque"));
        const QDate today = QDate::currentDate();
        QCOMPARE(f->dt1->date(), today.addDays(-30));
        QCOMPARE(f->dt2->date(), today.addDays(30));
        QCOMPARE(f->Combo3->currentText(), QString("All"));
        QCOMPARE(f->Combo4->currentText(), QString("All"));
        // "All" and the company's active accounts; the dialogs take these lists.
        QCOMPARE(f->Combo2->count(), 4);
        QCOMPARE(f->Combo2->itemText(0), QString("ABC-1"));
        QCOMPARE(f->cmbSbank->itemText(0), QString("All"));
        // The payees: "All" where it sorts in the sorted boxes, ahead of the
        // payee "all"; first in the security tab's box.
        for (QComboBox *box : {f->Combo1, f->Combo3, f->PcmbParty})
            QCOMPARE(listNames(box), (QStringList{"Acme", "All", "all", "O'Brien"}));
        QCOMPARE(listNames(f->cmbSComp), (QStringList{"All", "Acme", "all", "O'Brien"}));
        QCOMPARE(f->model()->headerData(3, Qt::Horizontal).toString(), QString("Pay Against"));
        QVERIFY(m_gui->answers.messages.isEmpty());
    }

    // The period tab: brought forward, every row with its balance, the total.
    void periodWithBalances()
    {
        frmRep *f = m_gui->openReports();
        m_gui->showPeriod(f, RegisterFixture::from, RegisterFixture::to);
        QCOMPARE(f->dt1->date(), RegisterFixture::from);
        QCOMPARE(column(f, reg::ColPayee),
                 (QStringList{"Brought Forward", "Acme", "all", "Acme", "O'Brien", "Total", ""}));
        QCOMPARE(column(f, reg::ColReceived),
                 (QStringList{"100.00", "0.00", "0.00", "0.00", "30.00", "130.00", ""}));
        QCOMPARE(column(f, reg::ColIssued), (QStringList{"40.00", "25.50", "12.13", "5.00", "0.00", "82.63", ""}));
        QCOMPARE(column(f, reg::ColBalance),
                 (QStringList{"60.00", "34.50", "22.38", "17.38", "47.38", "47.38", ""}));
        QCOMPARE(column(f, reg::ColChequeNo).mid(1, 4), (QStringList{"000012", "000013", "000017", "000012"}));

        // An account chosen from the list brings its own decimals.
        QVERIFY(realinput::chooseByMouse(f->Combo4, QStringLiteral("XYZ-2")));
        QCOMPARE(gRepFractionBase, QString("1000"));
        QCOMPARE(column(f, reg::ColIssued), (QStringList{"0.000", "12.125", "0.000", "12.125", ""}));
        QVERIFY(realinput::chooseByMouse(f->Combo4, QStringLiteral("All")));
        QCOMPARE(gRepFractionBase, QString("100"));

        // A payee with a quote, typed and refreshed.
        QVERIFY(ui::typeInto(f->Combo3, QStringLiteral("O'B")));
        QCOMPARE(f->Combo3->currentText(), QString("O'Brien"));
        ui::click(f->cmd2);
        QCOMPARE(column(f, reg::ColPayee), (QStringList{"Brought Forward", "O'Brien", "Total", ""}));
        QCOMPARE(f->model()->cellText(0, reg::ColIssued), QString("40.00"));
    }

    void findAndOtherTabs()
    {
        frmRep *f = m_gui->openReports();
        ui::clickTab(f->FrameTab1, 3);
        QCOMPARE(f->model()->rowCount(), 0); // an empty box: nothing to find
        QVERIFY(ui::typeInto(f->txtCno, QStringLiteral("12")));
        QVERIFY(realinput::press(Qt::Key_Return));
        QCOMPARE(f->txtCno->text(), QString("000012"));
        QCOMPARE(column(f, reg::ColKey).mid(1, 2),
                 (QStringList{QString::number(m_gui->fx->issuedFeb1), QString::number(m_gui->fx->receivedFeb5)}));
        QCOMPARE(f->model()->cellText(0, reg::ColPayee), QString()); // no brought forward here
        QVERIFY(ui::typeInto(f->txtCno, QStringLiteral("abc")));
        ui::click(f->cmbFind);
        QCOMPARE(f->txtCno->text(), QString());
        QCOMPARE(f->model()->rowCount(), 0);

        ui::clickTab(f->FrameTab1, 4);
        QCOMPARE(column(f, reg::ColKey).mid(1, 1), QStringList{QString::number(m_gui->fx->security)});
        QCOMPARE(f->model()->cellText(1, reg::ColChequeDate), QString("01-01-2000"));

        ui::clickTab(f->FrameTab1, 0);
        ui::pickDate(f->dt, RegisterFixture::from);
        QCOMPARE(column(f, reg::ColKey).mid(1, 1), QStringList{QString::number(m_gui->fx->issuedFeb1)});
        QCOMPARE(f->model()->cellText(0, reg::ColReceived), QString("100.00"));

        // The Prepared tab takes the entry screen's account.
        ui::clickTab(f->FrameTab1, 2);
        QCOMPARE(f->pcmbBank->currentText(), QString("ABC-1"));
    }

    // Clicks mark issued data rows only; a second click unmarks; Select All
    // and Deselect All; a refresh takes the marks; the note below the grid.
    void marksByClicks()
    {
        frmRep *f = m_gui->openReports();
        QVERIFY(m_gui->showPrepared(f, RegisterFixture::entered));
        QCOMPARE(f->model()->dataRowCount(), 2);
        ui::clickCell(f->FG, 1, reg::ColPayee);
        QCOMPARE(f->model()->markedRows(), QList<int>{1});
        QCOMPARE(f->lblRef->text(), QString("Ref: Rent\r\nUser : Admin"));
        QCOMPARE(f->model()->data(f->model()->index(1, reg::ColSerial), Qt::BackgroundRole).value<QColor>(),
                 reg::markColour);
        ui::clickCell(f->FG, 1, reg::ColBank);
        QVERIFY(f->model()->markedRows().isEmpty());
        for (int row : {0, 3, 4}) // brought forward, total, last
            ui::clickCell(f->FG, row, reg::ColPayee);
        QVERIFY(f->model()->markedRows().isEmpty());
        ui::click(f->Command11);
        QCOMPARE(f->model()->markedRows(), (QList<int>{1, 2}));
        ui::click(f->Command13);
        QVERIFY(f->model()->markedRows().isEmpty());
        ui::click(f->Command11);
        ui::click(f->cmd11);
        QVERIFY(f->model()->markedRows().isEmpty());

        // A received cheque takes no mark.
        m_gui->showPeriod(f, RegisterFixture::to, RegisterFixture::to);
        ui::clickCell(f->FG, 1, reg::ColPayee);
        QVERIFY(f->model()->markedRows().isEmpty());
        QCOMPARE(f->lblRef->text(), QString("Ref: \r\nUser : Admin"));
    }

    // Who may do what, in the register and in the reminder.
    void refusals_data()
    {
        QTest::addColumn<bool>("reminder");
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message"); // the first box shown; empty: none
        const QString denied = QStringLiteral("Access Denied") + QString(27, u' ');
        const QString deleteDenied = QStringLiteral("Access denied") + QString(25, u' ');
        const QString report = QStringLiteral("Cannot Continue Please try it in Report");
        const QString question = QStringLiteral("Do you want to delete the selected cheque?");
        QTest::newRow("print, reminder") << true << "Admin" << "Command10"
                                         << "Sorry... Cannot Print from Reminder Window";
        QTest::newRow("print, register") << false << "User" << "Command10" << "Do you want to print the selected ";
        QTest::newRow("PV, reminder") << true << "Admin" << "command12" << report;
        QTest::newRow("PV, issued row") << false << "User" << "command12" << "";
        QTest::newRow("RV, issued row") << false << "Admin" << "Command2" << "Amount is Zero,Select a valid entry";
        QTest::newRow("RV, reminder") << true << "User" << "Command2" << report;
        QTest::newRow("entry, reminder") << true << "Admin" << "Command5" << report;
        QTest::newRow("edit, user") << false << "User" << "Command8" << denied;
        QTest::newRow("edit, user in reminder") << true << "User" << "Command8" << denied;
        QTest::newRow("edit, reminder") << true << "Admin" << "Command8"
                                        << "Cannot Continue.. Please try it in Report";
        QTest::newRow("edit, other type") << false << "Clerk" << "Command8" << "";
        QTest::newRow("delete, user") << false << "User" << "Command3" << deleteDenied;
        QTest::newRow("delete, other type") << false << "Clerk" << "Command3" << deleteDenied;
        QTest::newRow("delete, reminder") << true << "Admin" << "Command3" << question;
    }
    void refusals()
    {
        QFETCH(bool, reminder);
        QFETCH(QString, userType);
        QFETCH(QString, button);
        QFETCH(QString, message);
        frmRep *f = m_gui->openReports();
        m_gui->showPeriod(f, RegisterFixture::from, RegisterFixture::from);
        if (button == u"Command10") // Print Selected is on the Prepared tab
            ui::clickTab(f->FrameTab1, 2);
        if (reminder)
            f->setWindowTitle(frmRep::reminderCaption(3));
        gUserType = userType;
        ui::clickCell(f->FG, 1, reg::ColPayee); // the issued cheque of the 1st
        ui::clickCell(f->FG, 1, reg::ColPayee); // unmarked again
        m_gui->answers.answer(dialogs::Answer::No);
        ui::click(f->findChild<QPushButton *>(button));
        QCOMPARE(m_gui->answers.messages.isEmpty() ? QString() : m_gui->answers.messages[0].text, message);
        QCOMPARE(m_gui->stored(m_gui->fx->issuedFeb1, "status").toString(), QString("Prepared"));
    }

    // The bank column holds each account of the company whole when the
    // register opens, the window growing for it as far as the screen allows,
    // and every column stays inside the window. (CTest also runs this on a
    // screen of 1366 x 768: register-small-screen.)
    void bankColumnHoldsTheAccounts()
    {
        m_gui->fx->db.addAccount(m_gui->fx->company, QStringLiteral("0012345678901"),
                                 QStringLiteral("Crédit Agricole Zoë"), QStringLiteral("4400123"));
        frmRep *f = m_gui->openReports();
        QFont bold = f->FG->font();
        bold.setBold(true);
        const int need = QFontMetrics(bold).horizontalAdvance(QStringLiteral("0012345678901-4400123"));
        // (The window with a bank column of that width.)
        if (f->frameGeometry().width() - f->FG->columnWidth(reg::ColBank) + need
            > f->screen()->availableGeometry().width())
            QSKIP("The screen is too narrow for the register and a wider bank column.");
        QVERIFY2(f->FG->columnWidth(reg::ColBank) >= need,
                 qPrintable(QStringLiteral("%1 < %2").arg(f->FG->columnWidth(reg::ColBank)).arg(need)));
        int right = 0;
        for (int c = 0; c < reg::ColumnCount; ++c)
            if (!f->FG->isColumnHidden(c))
                right += f->FG->columnWidth(c);
        QVERIFY(right <= f->FG->viewport()->width());
        QVERIFY(f->screen()->availableGeometry().contains(f->frameGeometry()));
    }

    // The amount columns show the largest figures whole on a screen of 1366
    // x 768 (CTest: register-small-screen): as the register opens, two of
    // the largest cheques with their balances and totals, also with three
    // decimals; and maximised, where the width the window gains goes first
    // to the figures, a hundred and twenty of them with totals past a
    // hundred times the largest, also over widths saved by an earlier
    // version. A width saved
    // for another column stays.
    void amountColumnsShowTheLargest_data()
    {
        QTest::addColumn<QString>("account"); // the period tab's account filter
        QTest::addColumn<int>("largest");      // cheques of the largest amount per account
        QTest::addColumn<bool>("savedNarrow"); // 1500 twips saved for each amount column
        QTest::addColumn<bool>("maximised");
        QTest::newRow("as opened") << "All" << 2 << false << false;
        QTest::newRow("as opened, three decimals") << "XYZ-2" << 2 << false << false;
        QTest::newRow("saved widths, as opened") << "All" << 2 << true << false;
        QTest::newRow("maximised") << "All" << 120 << false << true;
        QTest::newRow("saved widths, maximised") << "All" << 120 << true << true;
        QTest::newRow("saved widths, maximised, three decimals") << "XYZ-2" << 120 << true << true;
    }
    void amountColumnsShowTheLargest()
    {
        QFETCH(QString, account);
        QFETCH(int, largest);
        QFETCH(bool, savedNarrow);
        QFETCH(bool, maximised);
        if (QGuiApplication::primaryScreen()->availableGeometry().width() < 1366)
            QSKIP("Run on a screen of 1366 x 768 (CTest: register-small-screen).");
        FixtureDb &db = m_gui->fx->db;
        // Past the period the register opens on, so that its opening fill
        // (nor its brought-forward sums) holds none of them.
        const QDate later = QDate::currentDate().addDays(60);
        for (const qint64 acc : {m_gui->fx->abc, m_gui->fx->xyz}) {
            const double amount = acc == m_gui->fx->xyz ? 999999999999.999 : 999999999999.99;
            for (int i = 0; i < largest; ++i)
                db.addCheque({.acc = acc, .cno = 1 + i, .amt = amount, .cdate = later});
            db.addCheque({.acc = acc, .cno = 100, .amt = 1234.56, .cdate = later});
            db.addCheque({.acc = acc, .cno = 101, .amtRec = amount, .cdate = later.addDays(1)});
        }
        const int payeeTwips = 2000;
        settings::save("SaveFlexWidths", "frmRep", "Col3", QString::number(payeeTwips));
        if (savedNarrow)
            for (const char *key : {"Col7", "Col8", "Col9"})
                settings::save("SaveFlexWidths", "frmRep", key, "1500");

        frmRep *f = m_gui->openReports();
        m_gui->showPeriod(f, later, later.addDays(1));
        if (account != u"All")
            QVERIFY(realinput::chooseByMouse(f->Combo4, account));
        if (maximised) {
            f->showMaximized();
            QTRY_COMPARE(f->frameGeometry().width(), f->screen()->availableGeometry().width());
        }
        QTRY_VERIFY(f->FG->isVisible());
        // The issued total lies past the largest.
        QVERIFY(f->model()->cellText(f->model()->totalRow(), reg::ColIssued).size() >= (largest > 100 ? 18 : 16));
        QVERIFY(qAbs(f->FG->columnWidth(reg::ColPayee) - twips::toPixelsX(payeeTwips)) <= 1);

        // The text of a cell shows whole when it fits inside the cell's
        // margins (the item view elides it otherwise).
        const int margin = f->FG->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, f->FG) + 1;
        const QFontMetrics metrics(f->FG->font());
        for (const int c : {int(reg::ColReceived), int(reg::ColIssued), int(reg::ColBalance)}) {
            const int width = f->FG->columnWidth(c);
            QVERIFY2(f->FG->columnViewportPosition(c) + width <= f->FG->viewport()->width(),
                     qPrintable(QStringLiteral("column %1 ends outside the grid").arg(c)));
            for (int r = 0; r < f->model()->rowCount(); ++r) {
                const QString text = f->model()->cellText(r, c);
                QVERIFY2(metrics.horizontalAdvance(text) + 2 * margin <= width,
                         qPrintable(QStringLiteral("\"%1\" in %2 px of column %3").arg(text).arg(width).arg(c)));
            }
        }
    }

    // Closing the register while its Edit dialog is open, with the focus in
    // the dialog's account box: the dialog goes with the register, and none
    // of its handlers runs while it is taken down (the account box's choice
    // would set the register's decimals from a half-destroyed dialog).
    void closingTheRegisterWithEditOpen()
    {
        frmRep *f = m_gui->openReports();
        m_gui->showPeriod(f, RegisterFixture::from, RegisterFixture::from);
        gUserType = QStringLiteral("Admin");
        ui::clickCell(f->FG, 1, reg::ColPayee);
        ui::clickCell(f->FG, 1, reg::ColPayee); // unmarked again
        ui::click(f->Command8);
        QVERIFY(frmAdj::isLoaded());
        QPointer<frmAdj> edit = frmAdj::instance();
        QCOMPARE(edit->parentWidget(), static_cast<QWidget *>(f));
        QVERIFY(QTest::qWaitForWindowActive(edit));
        edit->Combo2->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), edit->Combo2);
        gRepFractionBase = QStringLiteral("marker");
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmRep::isLoaded());
        QVERIFY(edit.isNull());
        QCOMPARE(gRepFractionBase, QStringLiteral("marker"));
        QVERIFY(m_gui->answers.messages.isEmpty());
    }

    // "Create PV" opens the payment voucher of an issued row, "Create RV" the
    // receipt voucher of a received one, each modeless and owned by the register.
    void createVoucherOpensTheRowsVoucher()
    {
        frmRep *f = m_gui->openReports();
        m_gui->showPeriod(f, RegisterFixture::from, RegisterFixture::to);
        const auto rowOf = [f](qint64 key) {
            for (int r = 1; r <= f->model()->dataRowCount(); ++r)
                if (f->model()->rowAt(r)->CAutokey == key)
                    return r;
            return -1;
        };
        ui::clickCell(f->FG, rowOf(m_gui->fx->receivedFeb5), reg::ColPayee);
        ui::click(f->command12);
        QCOMPARE(m_gui->answers.messages.size(), 1); // "Amount is Zero,Select a valid entry"
        QVERIFY(!frmPV::isLoaded());
        ui::click(f->Command2);
        QVERIFY(frmRV::isLoaded());
        QVERIFY(frmRV::instance()->isVisible());
        QVERIFY(!frmRV::instance()->isModal());
        QCOMPARE(frmRV::instance()->lblRef->text(), QString::number(m_gui->fx->receivedFeb5));
        QCOMPARE(frmRV::instance()->parentWidget(), static_cast<QWidget *>(f));

        ui::clickCell(f->FG, rowOf(m_gui->fx->issuedFeb1), reg::ColPayee);
        ui::clickCell(f->FG, rowOf(m_gui->fx->issuedFeb1), reg::ColPayee); // unmarked again
        ui::click(f->command12);
        QVERIFY(frmPV::isLoaded());
        QVERIFY(frmPV::instance()->isVisible());
        QCOMPARE(frmPV::instance()->lblRef->text(), QString::number(m_gui->fx->issuedFeb1));
        QCOMPARE(frmPV::instance()->parentWidget(), static_cast<QWidget *>(f));
        QCOMPARE(m_gui->answers.messages.size(), 1);

        // Closing the register with a typed, unsaved line in the voucher asks
        // first: Cancel keeps both open with the line, No closes both.
        QPointer<frmPV> pv = frmPV::instance();
        QVERIFY(ui::typeInto(pv->txtBeing, QStringLiteral("rent")));
        QVERIFY(pv->hasUnsavedChanges());
        m_gui->answers.answer(dialogs::Answer::Cancel);
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_gui->answers.messages.size(), 2);
        QCOMPARE(m_gui->answers.messages.last().text,
                 QStringLiteral("The payment voucher of cheque %1 has changes that are not saved.\n"
                                "Save them before the register closes?")
                     .arg(pv->lblCno->text()));
        QVERIFY(frmRep::isLoaded());
        QVERIFY(!pv.isNull());
        QCOMPARE(pv->txtBeing->text(), QStringLiteral("rent"));
        m_gui->answers.answer(dialogs::Answer::No);
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_gui->answers.messages.size(), 3);
        QVERIFY(!frmRep::isLoaded());
        QVERIFY(pv.isNull());
    }

    void deleteAsksAndRefreshes()
    {
        frmRep *f = m_gui->openReports();
        m_gui->showPeriod(f, RegisterFixture::from, RegisterFixture::to);
        ui::clickCell(f->FG, 2, reg::ColPayee); // all, 12.125
        m_gui->answers.answer(dialogs::Answer::Yes);
        ui::click(f->Command3);
        QVERIFY(!m_gui->stored(m_gui->fx->allPayee, "party").isValid());
        QCOMPARE(f->model()->dataRowCount(), 3);
        // On the total row nothing is asked and nothing goes; the tab refreshes.
        ui::clickCell(f->FG, f->model()->totalRow(), reg::ColPayee);
        const int before = int(m_gui->answers.messages.size());
        ui::click(f->Command3);
        QCOMPARE(m_gui->answers.messages.size(), before);
        QCOMPARE(f->model()->dataRowCount(), 3);
    }

    // A refresh leaves what the user copied on the clipboard.
    void refreshLeavesTheClipboard()
    {
        frmRep *f = m_gui->openReports();
        QApplication::clipboard()->setText(QStringLiteral("copied by the user"));
        m_gui->showPeriod(f, RegisterFixture::from, RegisterFixture::to);
        ui::clickTab(f->FrameTab1, 0);
        ui::click(f->cmd1);
        QCOMPARE(QApplication::clipboard()->text(), QString("copied by the user"));
    }

    // A query the database refuses is reported; the grid keeps what it showed.
    void failedQueryIsReported()
    {
        frmRep *f = m_gui->openReports();
        m_gui->showPeriod(f, RegisterFixture::from, RegisterFixture::to);
        const QStringList before = column(f, reg::ColPayee);
        m_gui->fx->db.con().execute(QStringLiteral("ALTER TABLE tblLogin RENAME TO tblLoginGone"));
        ui::click(f->cmd2);
        QCOMPARE(m_gui->answers.messages.size(), 1);
        QVERIFY2(m_gui->answers.lastText().contains("tblLogin"), qPrintable(m_gui->answers.lastText()));
        QCOMPARE(m_gui->answers.messages[0].icon, dialogs::Icon::Critical);
        QCOMPARE(column(f, reg::ColPayee), before);
    }

    void widthsComeBackAndArabicReadsRightToLeft()
    {
        frmRep *f = m_gui->openReports();
        f->FG->horizontalHeader()->resizeSection(reg::ColPayee, 321);
        ui::click(f->Command4); // Close
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmRep::isLoaded());
        QCOMPARE(settings::read("SaveFlexWidths", "frmRep", "Col3").toInt(),
                 qRound(321 * 1440 / QApplication::primaryScreen()->logicalDotsPerInchX()));
        gLangName = QStringLiteral("Arabic");
        f = m_gui->openReports();
        QTRY_COMPARE(f->FG->layoutDirection(), Qt::RightToLeft);
        QVERIFY(qAbs(f->FG->columnWidth(reg::ColPayee) - 321) <= 1);
        QVERIFY(f->FG->columnWidth(reg::ColKey) >= 1);
        gLangName.clear();
    }

    // Every caption of the register and its tabs fits its control.
    void captionsFit()
    {
        frmRep *f = m_gui->openReports();
        for (int i = 0; i < 5; ++i) {
            f->FrameTab1->setCurrentIndex(i);
            QCoreApplication::processEvents();
            QCOMPARE(RegisterGui::cutCaptions(f).join(u';'), QString());
        }
    }
};

VELLUMO_TEST(TstRegisterWindow)
#include "TstRegisterWindow.moc"
