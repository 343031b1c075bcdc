// The payment and receipt voucher forms, opened as the register opens them
// (its voucher links with a cheque key) and driven as a user would.
#include "GuiInput.h"
#include "Patience.h"
#include "RealInput.h"
#include "PdfWords.h"
#include "TestRegistry.h"
#include "VoucherFixture.h"
#include "core/SharedState.h"
#include "core/Theme.h"
#include "register/VoucherLinks.h"
#include "shell/MODThm.h"
#include "vouchers/BillGrid.h"
#include "vouchers/frmPV.h"
#include "vouchers/frmRP.h"
#include "vouchers/frmRP2.h"
#include "vouchers/frmRV.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace vouchers;

namespace {

QString cell(QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

class TstVoucherForms : public QObject {
    Q_OBJECT
    std::unique_ptr<VoucherFixture> fx;

    // Types into a cell: a click on it, the text, then Enter.
    [[nodiscard]] bool typeCell(QTableWidget *grid, int row, int column, const QString &text,
                                Qt::Key end = Qt::Key_Return)
    {
        gui::clickCell(grid, row, column);
        INPUT_CHECK(realinput::type(text));
        return end == Qt::Key_unknown || realinput::press(end);
    }

    frmPV *openPV(qint64 cheque)
    {
        voucherlinks::openPaymentVoucher(cheque, nullptr);
        frmPV *f = frmPV::instance();
        if (!gui::activate(f))
            qWarning("the voucher form did not become active");
        return f;
    }

private Q_SLOTS:
    void init() { fx = std::make_unique<VoucherFixture>(); }
    void cleanup()
    {
        for (auto unload : {&frmPV::unload, &frmRV::unload, &frmRP::unload, &frmRP2::unload})
            unload();
        settle();
        fx.reset();
    }

    // A new voucher shows the cheque, the company's next number and an empty
    // grid; bills typed cell by cell are checked as each edit ends; Save
    // stores them, opens the print-out and closes the form; the print-out
    // prints on the voucher printer; the next opening shows the stored voucher.
    void typeSavePrintAndReopen()
    {
        VoucherDraft earlier = fx->draft(Kind::Payment, fx->issued(fx->account, 5));
        earlier.numberText = QStringLiteral("41");
        QVERIFY(saveVoucher(fx->db->con(), earlier).ok());
        const qint64 cheque = fx->issued(fx->account, 300.5);

        frmPV *f = openPV(cheque);
        QCOMPARE(f->windowTitle(), QStringLiteral("Payment Voucher"));
        QCOMPARE(f->txtNo->text(), QStringLiteral("00042"));
        QCOMPARE(f->dt->date(), QDate::currentDate());
        QCOMPARE(f->txtPay->text(), QStringLiteral("Acme Traders"));
        QCOMPARE(f->txtBeing->text(), QStringLiteral("March rent"));
        QCOMPARE(f->txtAmount->text(), QStringLiteral("300.50"));
        QCOMPARE(f->lblCno->text(), QStringLiteral("000123"));
        QCOMPARE(f->lblDate->text(), QStringLiteral("15-03-2024"));
        QCOMPARE(f->lblBank->text(), QStringLiteral("HSBC Bank"));
        QCOMPARE(f->FG->rowCount(), 1);
        QCOMPARE(f->lblTotal->text(), QStringLiteral("0.00"));
        QVERIFY(!f->Command5->isEnabled());
        QCOMPARE(f->FG->horizontalHeaderItem(4)->text(), QStringLiteral("Amount"));

        QVERIFY(typeCell(f->FG, 0, 1, QStringLiteral("O'Neil 1")));
        QTRY_COMPARE(gui::focused(), static_cast<QWidget *>(f->FG));
        QVERIFY(realinput::press(Qt::Key_Right));
        QVERIFY(realinput::type(QStringLiteral("2024-03-12")));
        QVERIFY(realinput::press(Qt::Key_Return));
        QCOMPARE(cell(f->FG, 0, 2), QStringLiteral("12-03-2024"));
        QVERIFY(typeCell(f->FG, 0, 3, QStringLiteral("Rent")));
        QVERIFY(typeCell(f->FG, 0, 4, QStringLiteral("100.5")));
        QCOMPARE(cell(f->FG, 0, 4), QStringLiteral("100.50"));
        QCOMPARE(f->lblTotal->text(), QStringLiteral("100.50"));

        // A second row: letters in the amount, left by a click on another
        // cell, become 0.00; a typed 1,250 counts 1250.
        gui::click(f->Command6);
        QCOMPARE(f->FG->rowCount(), 2);
        QVERIFY(typeCell(f->FG, 1, 4, QStringLiteral("abc"), Qt::Key_unknown));
        gui::clickCell(f->FG, 1, 1);
        QCOMPARE(cell(f->FG, 1, 4), QStringLiteral("0.00"));
        QCOMPARE(f->lblTotal->text(), QStringLiteral("100.50"));
        QVERIFY(typeCell(f->FG, 1, 4, QStringLiteral("1,250")));
        QCOMPARE(f->lblTotal->text(), QStringLiteral("1350.50"));
        // Esc drops an edit.
        QVERIFY(typeCell(f->FG, 1, 4, QStringLiteral("9"), Qt::Key_Escape));
        QCOMPARE(cell(f->FG, 1, 4), QStringLiteral("1250.00"));
        QVERIFY(frmPV::isLoaded());
        // A third row without an amount is not stored; Rem Row takes the
        // selected row and the total follows.
        gui::click(f->Command6);
        QVERIFY(typeCell(f->FG, 2, 4, QStringLiteral("7")));
        QCOMPARE(f->lblTotal->text(), QStringLiteral("1357.50"));
        gui::clickCell(f->FG, 2, 1);
        gui::click(f->Command7);
        QCOMPARE(f->FG->rowCount(), 2);
        QCOMPARE(f->lblTotal->text(), QStringLiteral("1350.50"));
        gui::click(f->Command6);
        gui::click(f->CheckCash, QPoint(6, f->CheckCash->height() / 2));

        gui::click(f->cmd);
        settle();
        QVERIFY(!frmPV::isLoaded());
        QVERIFY(fx->answers.messages.isEmpty());
        const std::optional<Voucher> v = findVoucher(fx->db->con(), Kind::Payment, cheque);
        QVERIFY(v);
        QCOMPARE(v->number, 42);
        QCOMPARE(v->amount.format(2), QStringLiteral("300.50"));
        QCOMPARE(v->cdate, QDate(2024, 3, 15));
        const QList<Bill> bills = readBills(fx->db->con(), Kind::Payment, cheque);
        QCOMPARE(bills.size(), 2);
        QCOMPARE(bills[0], (Bill{"O'Neil 1", QDate(2024, 3, 12), "Rent", Money::fromThousandths(100500)}));
        QCOMPARE(bills[1].amount, Money::fromWhole(1250));

        QVERIFY(frmRP::isLoaded());
        frmRP *layout = frmRP::instance();
        QVERIFY(layout->isVisible());
        QCOMPARE(layout->page().find(u"lblVno")->text, QStringLiteral("Voucher No. 00042"));
        QCOMPARE(layout->page().find(u"Label2(4)")->text, QStringLiteral("Payment Type : Cash"));
        QCOMPARE(layout->page().grid.rows.size(), 2);
        QCOMPARE(layout->page().find(u"lblTotal")->text, QStringLiteral("1350.50"));
        QVERIFY(gui::activate(layout));
        gui::click(layout->Command1);
        settle();
        QVERIFY(!frmRP::isLoaded());
        QCOMPARE(fx->host->files().size(), 1);
        const PdfText pdf = readPdfWords(fx->host->files()[0], testsupport::Patience());
        QVERIFY(pdf.pageText().contains(QStringLiteral("Voucher No. 00042")));
        QVERIFY(pdf.find(QStringLiteral("O'Neil")));

        // Opened again: the stored voucher.
        f = openPV(cheque);
        QCOMPARE(f->txtNo->text(), QStringLiteral("00042"));
        QCOMPARE(f->FG->rowCount(), 2);
        QCOMPARE(cell(f->FG, 1, 0), QStringLiteral("2"));
        QCOMPARE(cell(f->FG, 1, 4), QStringLiteral("1250.00"));
        QCOMPARE(f->lblTotal->text(), QStringLiteral("1350.50"));
        QVERIFY(f->Command5->isEnabled());
        QVERIFY(!f->CheckCash->isChecked());

        fx->answers.answer(dialogs::Answer::No);
        gui::click(f->Command5);
        QCOMPARE(fx->answers.lastText(), QStringLiteral("Do you want to Delete the Voucher "));
        QVERIFY(frmPV::isLoaded());
        QVERIFY(findVoucher(fx->db->con(), Kind::Payment, cheque));
        fx->answers.answer(dialogs::Answer::Yes);
        gui::click(f->Command5);
        settle();
        QVERIFY(!frmPV::isLoaded());
        QVERIFY(!findVoucher(fx->db->con(), Kind::Payment, cheque));
        QVERIFY(readBills(fx->db->con(), Kind::Payment, cheque).isEmpty());
    }

    // Opening cheque B's voucher while A's is open: a form with nothing
    // unsaved gives way at once; unsaved bill lines ask first, and B opens
    // fresh only once A's changes are saved or dropped.
    void openingBAfterA_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("amount"); // A's voucher amount, as typed
        QTest::addColumn<int>("answer");     // to the question, when asked
        QTest::addColumn<bool>("bOpens");
        QTest::addColumn<bool>("aStored");
        const int yes = int(dialogs::Answer::Yes), no = int(dialogs::Answer::No),
                  cancel = int(dialogs::Answer::Cancel);
        QTest::newRow("nothing typed") << false << "10.00" << -1 << true << false;
        QTest::newRow("save") << true << "10.00" << yes << true << true;
        QTest::newRow("save refused") << true << "ten" << yes << false << false;
        QTest::newRow("discard") << true << "10.00" << no << true << false;
        QTest::newRow("cancel") << true << "10.00" << cancel << false << false;
    }
    void openingBAfterA()
    {
        QFETCH(bool, typed);
        QFETCH(QString, amount);
        QFETCH(int, answer);
        QFETCH(bool, bOpens);
        QFETCH(bool, aStored);
        const qint64 a = fx->issued(fx->account, 10, 1, QStringLiteral("Alpha"));
        const qint64 b = fx->issued(fx->account, 20, 2, QStringLiteral("Beta"));
        frmPV *f = openPV(a);
        if (typed) {
            QVERIFY(typeCell(f->FG, 0, 1, QStringLiteral("B-7")));
            // The last cell still being edited counts too.
            QVERIFY(typeCell(f->FG, 0, 4, QStringLiteral("10"), Qt::Key_unknown));
            gui::click(f->txtAmount);
            f->txtAmount->selectAll();
            QVERIFY(realinput::type(amount));
        }
        if (answer >= 0)
            fx->answers.answer(dialogs::Answer(answer));
        const qsizetype before = fx->answers.messages.size();
        voucherlinks::openPaymentVoucher(b, nullptr);
        settle();
        if (answer < 0) {
            QCOMPARE(fx->answers.messages.size(), before);
        } else {
            QCOMPARE(fx->answers.messages.value(before).text,
                     QStringLiteral("The payment voucher of cheque 000001 has changes that are not saved.\n"
                                    "Save them before another voucher opens?"));
            QCOMPARE(fx->answers.messages.value(before).buttons, dialogs::Buttons::YesNoCancel);
        }
        QVERIFY(frmPV::isLoaded());
        f = frmPV::instance();
        QCOMPARE(f->lblRef->text(), QString::number(bOpens ? b : a));
        QCOMPARE(bool(findVoucher(fx->db->con(), Kind::Payment, a)), aStored);
        QCOMPARE(readBills(fx->db->con(), Kind::Payment, a).size(), aStored ? 1 : 0);
        QCOMPARE(frmRP::isLoaded(), aStored);
        if (bOpens) {
            // Nothing of A stays for B.
            QCOMPARE(f->txtPay->text(), QStringLiteral("Beta"));
            QCOMPARE(f->FG->rowCount(), 1);
            QCOMPARE(cell(f->FG, 0, 1), QString());
            QVERIFY(!f->hasUnsavedChanges());
        } else {
            // A stays as typed.
            QCOMPARE(cell(f->FG, 0, 1), QStringLiteral("B-7"));
            QCOMPARE(f->txtAmount->text(), amount);
            QVERIFY(f->hasUnsavedChanges());
        }
    }

    // At every activation the small buttons take the form's colour and Save
    // the bottom bar's (on receipts only the logo button), also after the
    // theme has changed while the form was open.
    void activationColours()
    {
        frmPV *pv = openPV(fx->issued(fx->account, 10));
        voucherlinks::openReceiptVoucher(fx->received(fx->account, 5), nullptr);
        frmRV *rv = frmRV::instance();
        const auto colour = [](QWidget *w, QPalette::ColorRole role = QPalette::Button) {
            return w->palette().color(role);
        };
        QWidget elsewhere;
        for (const char *theme : {"Olive", "Brown"}) {
            for (VoucherForm *f : {static_cast<VoucherForm *>(pv), static_cast<VoucherForm *>(rv)}) {
                QVERIFY(gui::activate(&elsewhere));
                ApplyTheme(f, f->Picture1, QString::fromLatin1(theme), QString());
                QVERIFY(gui::activate(f));
                const QColor form = colour(f, QPalette::Window), bar = colour(f->Picture1, QPalette::Window);
                QVERIFY(form != bar);
                QCOMPARE(colour(f->Command4), form);
                const bool pay = f == pv;
                QCOMPARE(colour(f->Command6) == form, pay);
                QCOMPARE(colour(f->Command7) == form, pay);
                if (pay)
                    QCOMPARE(colour(f->cmd), bar);
                // The text stays readable on the new colour.
                QCOMPARE(colour(f->Command6, QPalette::ButtonText), theme::readableTextOn(colour(f->Command6)));
            }
        }
    }

    // A three-decimal account, from the opening to the print-out.
    void threeDecimalsFromOpeningToPrint()
    {
        const qint64 cheque = fx->issued(fx->threeDecimals, 1.234);
        frmPV *f = openPV(cheque);
        QCOMPARE(f->txtAmount->text(), QStringLiteral("1.234"));
        QVERIFY(typeCell(f->FG, 0, 4, QStringLiteral("0.5")));
        QCOMPARE(cell(f->FG, 0, 4), QStringLiteral("0.500"));
        QCOMPARE(f->lblTotal->text(), QStringLiteral("0.500"));
        gui::click(f->cmd);
        settle();
        QCOMPARE(fx->db->con().scalar("SELECT amt FROM tblPV").toDouble(), 1.234);
        QCOMPARE(fx->db->con().scalar("SELECT amount FROM tblPVDet").toDouble(), 0.5);
        const VoucherPage &page = frmRP::instance()->page();
        QCOMPARE(page.find(u"lblAmt")->text, QStringLiteral("1.234 "));
        QVERIFY(page.find(u"txtWords")->text.endsWith(QStringLiteral(" One - 234/1000 ***")));
        QCOMPARE(page.grid.rows[0][4], QStringLiteral("0.500"));
        frmRP::unload();
        f = openPV(cheque);
        QCOMPARE(f->txtAmount->text(), QStringLiteral("1.234"));
        QCOMPARE(cell(f->FG, 0, 4), QStringLiteral("0.500"));
    }

    // A bill amount typed reads as the entry screen reads amounts: blanks (a
    // no-break space too) and the account's symbol ("KD") left out; a text
    // that is still no number becomes zero.
    void billAmountsReadAsOnTheEntryScreen_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("blank") << "1 000" << "1000.000";
        QTest::newRow("no-break space") << QStringLiteral("1\u00a0000") << "1000.000";
        QTest::newRow("symbol") << "KD5" << "5.000";
        QTest::newRow("no number") << "5 x" << "0.000";
    }
    void billAmountsReadAsOnTheEntryScreen()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        frmPV *f = openPV(fx->issued(fx->threeDecimals, 1));
        QVERIFY(typeCell(f->FG, 0, 4, typed));
        QCOMPARE(cell(f->FG, 0, 4), kept);
        QCOMPARE(f->lblTotal->text(), kept);
    }

    // The voucher's amount box reads what it is given as its bill cells do,
    // the account's symbol ("$" here, "KD" on the three-decimal account),
    // every "," and every blank left out; what is still no number is
    // refused at Save, naming the text, and nothing is stored. Typed as
    // keys and as text without key codes (an input method's).
    void amountBoxReadAsTheBillCells_data()
    {
        QTest::addColumn<bool>("three");     // the three-decimal account, else the "$" one
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("asText");
        QTest::addColumn<QString>("stored");  // the voucher's amount and the bill cell's; empty: refused
        QTest::addColumn<QString>("printed"); // the print-out's figure
        QTest::newRow("symbol and thousands") << false << "$1,234.50" << false << "1234.50" << "1,234.50";
        QTest::newRow("blank for thousands") << false << "1 234.50" << false << "1234.50" << "1,234.50";
        QTest::newRow("no-break space, as text") << false << QStringLiteral("1\u00a0234.5") << true << "1234.50"
                                                 << "1,234.50";
        QTest::newRow("symbol after, blanks around") << false << " 75 $ " << false << "75.00" << "75.00";
        QTest::newRow("KD, three decimals") << true << "KD 1,234.5" << false << "1234.500" << "1,234.500";
        QTest::newRow("rounded to the decimals") << true << "KD0.0005" << true << "0.001" << "0.001";
        QTest::newRow("no number") << false << "$12x" << false << "" << "";
        QTest::newRow("two points") << false << "1.234.50" << false << "" << "";
    }
    void amountBoxReadAsTheBillCells()
    {
        QFETCH(bool, three);
        QFETCH(QString, typed);
        QFETCH(bool, asText);
        QFETCH(QString, stored);
        QFETCH(QString, printed);
        fx->db->con().exec(QStringLiteral("UPDATE tblBankSettings SET symbol = '$' WHERE AccAutokey = ?"),
                           fx->account);
        frmPV *f = openPV(fx->issued(three ? fx->threeDecimals : fx->account, 10));
        QVERIFY(typeCell(f->FG, 0, 4, typed));
        QCOMPARE(cell(f->FG, 0, 4), stored.isEmpty() ? (three ? "0.000" : "0.00") : stored);
        QVERIFY(realinput::click(f->txtAmount));
        QVERIFY(inputcheck::waitForFocus(f->txtAmount));
        QVERIFY(realinput::press(Qt::Key_A, Qt::ControlModifier));
        QVERIFY(asText ? realinput::typeText(typed) : realinput::type(typed));
        QCOMPARE(f->txtAmount->text(), typed);
        gui::click(f->cmd);
        settle();
        if (stored.isEmpty()) {
            QCOMPARE(fx->answers.lastText(),
                     QStringLiteral("The voucher cannot be saved: the amount \"%1\" is not a number.").arg(typed));
            QVERIFY(frmPV::isLoaded());
            QCOMPARE(QApplication::focusWidget(), f->txtAmount);
            QCOMPARE(fx->count("SELECT count(*) FROM tblPV"), 0);
            return;
        }
        QVERIFY(!frmPV::isLoaded());
        const qint64 thousandths = fx->db->con().scalar("SELECT CAST(round(amt * 1000) AS INTEGER) FROM tblPV").toLongLong();
        QCOMPARE(Money::fromThousandths(thousandths).format(three ? 3 : 2), stored);
        QCOMPARE(frmRP::instance()->page().find(u"lblAmt")->text.trimmed(), printed);
    }

    // Bills of a three-decimal account that add up past the largest amount
    // show their total to the thousandth, on the form and the print-out, and
    // again when the voucher is opened anew.
    void billTotalToTheThousandth()
    {
        const qint64 cheque = fx->issued(fx->threeDecimals, 1.234);
        frmPV *f = openPV(cheque);
        for (int r = 0; r < billsPastTheLargest.size(); ++r) {
            if (r > 0)
                gui::click(f->Command6);
            QVERIFY(typeCell(f->FG, r, 4, billsPastTheLargest[r]));
        }
        QCOMPARE(f->lblTotal->text(), billsPastTheLargestTotal);
        gui::click(f->cmd);
        settle();
        QVERIFY(!frmPV::isLoaded());
        QCOMPARE(frmRP::instance()->page().find(u"lblTotal")->text, billsPastTheLargestTotal);
        frmRP::unload();
        settle();
        f = openPV(cheque);
        QCOMPARE(f->FG->rowCount(), 6);
        QCOMPARE(f->lblTotal->text(), billsPastTheLargestTotal);
    }

    // Save refuses what it cannot store, says why, and keeps the form open
    // with what was typed.
    void saveRefusals()
    {
        const qint64 cheque = fx->issued(fx->account, 10);
        frmPV *f = openPV(cheque);
        f->txtAmount->setText(QStringLiteral("ten"));
        gui::click(f->cmd);
        QCOMPARE(fx->answers.lastText(), QStringLiteral("The voucher cannot be saved: the amount \"ten\" is not a number."));
        f->txtAmount->setText(QStringLiteral("10"));
        f->txtNo->setText(QStringLiteral("0"));
        gui::click(f->cmd);
        QCOMPARE(fx->answers.lastText(), QStringLiteral("The voucher number must be a whole number above 0."));
        QVERIFY(frmPV::isLoaded());
        QCOMPARE(fx->count("SELECT count(*) FROM tblPV"), 0);
        QVERIFY(!frmRP::isLoaded());
    }

    // A voucher amount or a bill typed above the largest amount is refused by
    // naming the largest and nothing is stored; the largest is stored and
    // added to the cent.
    void largestAmount()
    {
        const qint64 cheque = fx->issued(fx->account, 10);
        frmPV *f = openPV(cheque);
        const QString refusal = QStringLiteral("The amount is too large: the largest amount is 999,999,999,999.99.");
        const auto typeAmount = [&](const QString &amount) {
            gui::click(f->txtAmount);
            QVERIFY(inputcheck::waitForFocus(f->txtAmount));
            QVERIFY(realinput::press(Qt::Key_A, Qt::ControlModifier));
            QVERIFY(realinput::type(amount));
        };
        typeAmount(QStringLiteral("1000000000000"));
        gui::click(f->cmd);
        QCOMPARE(fx->answers.lastText(), QStringLiteral("The voucher cannot be saved: ") + refusal);

        typeAmount(QStringLiteral("999,999,999,999.99"));
        QVERIFY(typeCell(f->FG, 0, 4, QStringLiteral("999999999999.995")));
        QCOMPARE(f->FG->item(0, 4)->text(), QStringLiteral("999999999999.995")); // kept as typed, not made zero
        gui::click(f->cmd);
        QCOMPARE(fx->answers.lastText(),
                 QStringLiteral("The voucher cannot be saved:\nRow 1: the amount \"999999999999.995\" is above the "
                                "largest amount, 999,999,999,999.99"));
        QVERIFY(frmPV::isLoaded());
        QCOMPARE(fx->count("SELECT count(*) FROM tblPV"), 0);

        QVERIFY(typeCell(f->FG, 0, 4, QStringLiteral("999999999999.99")));
        gui::click(f->Command6);
        QVERIFY(typeCell(f->FG, 1, 4, QStringLiteral("1234567.89")));
        QCOMPARE(f->lblTotal->text(), QStringLiteral("1000001234567.88"));
        gui::click(f->cmd);
        settle();
        QVERIFY(!frmPV::isLoaded());
        QCOMPARE(fx->db->con().scalar("SELECT CAST(round(amt * 1000) AS INTEGER) FROM tblPV").toLongLong(),
                 999'999'999'999'990LL);
        QCOMPARE(fx->db->con().scalar("SELECT sum(CAST(round(amount * 1000) AS INTEGER)) FROM tblPVDet").toLongLong(),
                 1'000'001'234'567'880LL);
    }

    // The receipt form: the received amount, its own table, Enter in a cell
    // keeps editing, "Delete" enabled from the start, the receipt print-out.
    void receiptVoucher()
    {
        const qint64 cheque = fx->received(fx->account, 50);
        voucherlinks::openReceiptVoucher(cheque, nullptr);
        frmRV *f = frmRV::instance();
        QVERIFY(gui::activate(f));
        QCOMPARE(f->windowTitle(), QStringLiteral("Receipt Voucher"));
        QCOMPARE(f->Label1[2]->text(), QStringLiteral("Received From"));
        QCOMPARE(f->txtNo->text(), QStringLiteral("00001"));
        QCOMPARE(f->txtAmount->text(), QStringLiteral("50.00"));
        QCOMPARE(f->txtPay->text(), QStringLiteral("Globex"));
        QCOMPARE(f->lblDate->text(), QStringLiteral("02-04-2024"));
        QVERIFY(f->Command5->isEnabled());
        QCOMPARE(f->lblTotal->objectName(), QStringLiteral("Label3"));

        QVERIFY(typeCell(f->FG, 0, 4, QStringLiteral("20")));
        QVERIFY(f->Text1->isVisible()); // Enter has no meaning of its own here
        gui::clickCell(f->FG, 0, 1);
        QCOMPARE(cell(f->FG, 0, 4), QStringLiteral("20.00"));
        QCOMPARE(f->lblTotal->text(), QStringLiteral("20.00"));
        gui::click(f->cmd);
        settle();
        QVERIFY(findVoucher(fx->db->con(), Kind::Receipt, cheque));
        QCOMPARE(readBills(fx->db->con(), Kind::Receipt, cheque).size(), 1);
        QCOMPARE(fx->count("SELECT count(*) FROM tblPV"), 0);
        QVERIFY(frmRP2::isLoaded());
        const VoucherPage &page = frmRP2::instance()->page();
        QCOMPARE(page.kind, Kind::Receipt);
        QVERIFY(!page.find(u"cbank")->visible);
        QCOMPARE(frmRP2::instance()->windowTitle(), QStringLiteral("RV Print."));
    }

    // The logo path: Delete clears it for the company ("None" on payments).
    void logoPath()
    {
        frmPV *f = openPV(fx->issued(fx->account, 10));
        QCOMPARE(f->txtPath->text(), QStringLiteral("None"));
        gui::click(f->txtPath);
        QVERIFY(realinput::press(Qt::Key_Delete));
        QCOMPARE(f->txtPath->text(), QStringLiteral("None"));
        frmPV::unload();
        voucherlinks::openReceiptVoucher(fx->received(fx->account, 5), nullptr);
        frmRV *r = frmRV::instance();
        QVERIFY(gui::activate(r));
        gui::click(r->txtPath);
        QVERIFY(realinput::press(Qt::Key_Delete));
        QCOMPARE(r->txtPath->text(), QString());
        f = openPV(fx->issued(fx->account, 11));
        QCOMPARE(f->txtPath->text(), QString());
    }

    void captionsFit()
    {
        frmPV *f = openPV(fx->issued(fx->account, 10));
        QCOMPARE(gui::cutCaptions(f), QStringList());
        voucherlinks::openReceiptVoucher(fx->received(fx->account, 5), nullptr);
        QCOMPARE(gui::cutCaptions(frmRV::instance()), QStringList());
        gui::click(f->cmd);
        settle();
        QCOMPARE(gui::cutCaptions(frmRP::instance()), QStringList());
    }
};

VELLUMO_TEST(TstVoucherForms)
#include "TstVoucherForms.moc"
