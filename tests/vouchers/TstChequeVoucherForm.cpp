// "Create Cheque+PV", opened from the entry screen's menu link, with a stand-in
// for the entry screen's lists.
#include "GuiInput.h"
#include "RealInput.h"
#include "TestRegistry.h"
#include "VoucherFixture.h"
#include "core/SharedState.h"
#include "entry/EntryLinks.h"
#include "printing/EntryDriver.h"
#include "shell/MODThm.h"
#include "vouchers/BillGrid.h"
#include "vouchers/frmPVCh.h"
#include "vouchers/frmRP.h"
#include "vouchers/frmReport.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace vouchers;

namespace {

class ListsOnly : public printing::EntryDriver {
public:
    QList<printing::BankItem> banks;
    QString current;
    bool designing() const override { return false; }
    qint64 currentAccount() const override { return 0; }
    qint64 shownAccount() const override { return 0; }
    QString accountLabel() const override { return current; }
    QString noAccountText() const override { return {}; }
    QStringList payeeNames() const override { return {QStringLiteral("Acme Traders"), QStringLiteral("O'Brien & Sons")}; }
    QList<printing::BankItem> bankItems() const override { return banks; }
    qint64 loaded = 0;
    QList<printing::ChequeEntry> filled;
    QList<std::pair<bool, bool>> modesAtPrint; // gBatchMode, gAddToReport
    void loadLayout(qint64 acc) override { loaded = acc; }
    void fill(const printing::ChequeEntry &e) override { filled << e; }
    void setSecurity(bool) override {}
    QString chequeNoText() const override { return {}; }
    bool words() override { return true; }
    printing::PrintOutcome print() override
    {
        modesAtPrint.push_back({gBatchMode, gAddToReport});
        return printing::PrintOutcome::Printed;
    }
};

QString cell(QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

class TstChequeVoucherForm : public QObject {
    Q_OBJECT
    std::unique_ptr<VoucherFixture> fx;
    ListsOnly m_screen;

    frmPVCh *open()
    {
        entry::showChequeAndVoucher();
        frmPVCh *f = frmPVCh::instance();
        if (!gui::activate(f))
            qWarning("the window did not become active");
        return f;
    }
    void paste(const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        gui::click(frmPVCh::instance()->Command10);
    }
    [[nodiscard]] bool typeInto(QWidget *box, const QString &text)
    {
        gui::click(box);
        return inputcheck::waitForFocus(box) && realinput::type(text);
    }

private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<VoucherFixture>();
        m_screen.banks = {{QStringLiteral("HSBC-001122"), fx->account}, {QStringLiteral("NBK-777"), fx->threeDecimals}};
        m_screen.current = QStringLiteral("HSBC-001122");
        printing::setEntryDriver(&m_screen);
        fx->issued(fx->account, 10, 500); // the account's last cheque number
    }
    void cleanup()
    {
        frmPVCh::unload();
        frmRP::unload();
        frmReport::unload();
        settle();
        printing::setEntryDriver(nullptr);
        fx.reset();
    }

    // The lists come from the entry screen; the window opens on its account
    // with the account's next cheque number and the next voucher number.
    void opensWithTheScreensLists()
    {
        frmPVCh *f = open();
        QCOMPARE(f->windowTitle(), QStringLiteral("Create Cheque+PV"));
        QCOMPARE(f->txtPay->count(), 2);
        QCOMPARE(f->lblBank->count(), 2);
        QCOMPARE(f->lblBank->currentText(), QStringLiteral("HSBC-001122"));
        QCOMPARE(f->lblCNo->text(), QStringLiteral("000501"));
        QCOMPARE(f->txtNo->text(), QStringLiteral("00001"));
        QVERIFY(!f->txtNo->isEnabled());
        QCOMPARE(f->FG->rowCount(), 0);
        QCOMPARE(f->txtAmount->text(), QStringLiteral("0.00"));
        QCOMPARE(f->lblDate->date(), QDate::currentDate());
        QCOMPARE(gui::cutCaptions(f), QStringList());
        // Another account: its number, its decimals.
        f->lblBank->setCurrentIndex(1);
        QCOMPARE(f->lblCNo->text(), QStringLiteral("000001"));
        QCOMPARE(f->txtAmount->text(), QStringLiteral("0.000"));
    }

    // At every activation ">>", "Add Row" and "Rem Row" take the window's
    // colour and Save the bottom bar's, whatever the theme.
    void activationColours()
    {
        frmPVCh *f = open();
        QWidget elsewhere;
        for (const char *theme : {"Blue", "Classic"}) {
            QVERIFY(gui::activate(&elsewhere));
            ApplyTheme(f, f->Picture1, QString::fromLatin1(theme), QString());
            QVERIFY(gui::activate(f));
            const QColor window = f->palette().color(QPalette::Window);
            for (QWidget *b : {static_cast<QWidget *>(f->Command4), static_cast<QWidget *>(f->Command6),
                               static_cast<QWidget *>(f->Command7)})
                QCOMPARE(b->palette().color(QPalette::Button), window);
            QCOMPARE(f->cmd->palette().color(QPalette::Button), f->Picture1->palette().color(QPalette::Window));
        }
    }

    // Pasted bill lines: read, checked, numbered, totalled; lines that do not
    // read are listed and the grid stays as it was.
    void paste()
    {
        frmPVCh *f = open();
        paste(QStringLiteral("A1\t2024-03-12\tRent\t1250.5\r\n"));
        QCOMPARE(f->FG->rowCount(), 1);
        const QStringList row{cell(f->FG, 0, 0), cell(f->FG, 0, 1), cell(f->FG, 0, 2), cell(f->FG, 0, 3), cell(f->FG, 0, 4)};
        QCOMPARE(row, (QStringList{"1", "A1", "12-03-2024", "Rent", "1250.50"}));
        QCOMPARE(f->txtAmount->text(), QStringLiteral("1250.50"));
        QCOMPARE(f->lblTotal->text(), QStringLiteral("1250.50"));

        paste(QStringLiteral("B1\tsoon\tTea\t5\nB2\t\tCake\tfive"));
        QCOMPARE(fx->answers.lastText(), QStringLiteral("Nothing was pasted: these lines are not bill lines.\n"
                                                        "Line 1: the date \"soon\" is not a date\n"
                                                        "Line 2: the amount \"five\" is not a number"));
        QCOMPARE(f->FG->rowCount(), 1);
        QCOMPARE(cell(f->FG, 0, 1), QStringLiteral("A1"));

        paste(QStringLiteral("B1\t\tTea\t5\nB2\t\tCake\t1,000")); // no break after the last line
        QCOMPARE(f->FG->rowCount(), 2);
        QCOMPARE(f->txtAmount->text(), QStringLiteral("1005.00"));
        QCOMPARE(f->Text2->toPlainText(), QStringLiteral("B1\t\tTea\t5\nB2\t\tCake\t1,000"));
        paste(QString());
        QCOMPARE(f->FG->rowCount(), 0);
        QCOMPARE(f->txtAmount->text(), QStringLiteral("0.00"));
    }

    // Pasted amounts read as the entry screen reads them, with the chosen
    // account's symbol ("KD") and blanks left out; a line whose amount is
    // still no number is refused and the grid stays as it was.
    void pastedAmountsReadAsOnTheEntryScreen()
    {
        frmPVCh *f = open();
        f->lblBank->setCurrentIndex(1);
        paste(QStringLiteral("A1\t\t\t1 000\nA2\t\t\t1\u00a0000\nA3\t\t\tKD5\n"));
        QCOMPARE((QStringList{cell(f->FG, 0, 4), cell(f->FG, 1, 4), cell(f->FG, 2, 4)}),
                 (QStringList{"1000.000", "1000.000", "5.000"}));
        QCOMPARE(f->lblTotal->text(), QStringLiteral("2005.000"));
        paste(QStringLiteral("B1\t\t\tKD 5 x"));
        QCOMPARE(fx->answers.lastText(), QStringLiteral("Nothing was pasted: these lines are not bill lines.\n"
                                                        "Line 1: the amount \"KD 5 x\" is not a number"));
        QCOMPARE(f->FG->rowCount(), 3);
    }

    // The checks of Save, in their order, each leaving nothing written.
    void saveChecks()
    {
        frmPVCh *f = open();
        gui::click(f->cmd);
        QCOMPARE(fx->answers.lastText(), QStringLiteral("Cannot Save. Amount is Zero"));
        paste(QStringLiteral("B1\t\tTea\t5\n"));
        gui::click(f->cmd);
        QCOMPARE(fx->answers.lastText(), QStringLiteral("Please select bank name and Party Name"));
        QVERIFY(typeInto(f->txtPay->lineEdit(), QStringLiteral("Northwind")));
        f->lblBank->setEditText(QStringLiteral("XYZ-1"));
        QCOMPARE(f->lblCNo->text(), QStringLiteral("000001"));
        gui::click(f->cmd);
        QCOMPARE(fx->answers.lastText(), QStringLiteral("Please select the bank name from the list."));
        f->lblBank->setCurrentIndex(0);
        f->lblCNo->setText(QStringLiteral("12a"));
        gui::click(f->cmd);
        QCOMPARE(fx->answers.lastText(), QStringLiteral("Cannot Save. Cheque Number Should be numeric"));
        f->lblCNo->setText(QStringLiteral("000777"));
        gui::click(f->Command6); // a row without an amount
        gui::click(f->cmd);
        QCOMPARE(fx->answers.lastText(), QStringLiteral("Cannot Save. Amount Should be numeric"));
        QCOMPARE(fx->count("SELECT count(*) FROM tblChequeDet"), 1);
        QCOMPARE(fx->count("SELECT count(*) FROM tblPV"), 0);
        QVERIFY(frmPVCh::isLoaded());
        QVERIFY(!gChequePV);
    }

    // The cheque's amount is the bills' total: a bill typed above the
    // largest amount, or bills that add up past it, are refused by naming
    // the largest, and nothing is written; bills that add up to the largest
    // store it to the cent.
    void largestAmount()
    {
        frmPVCh *f = open();
        QVERIFY(typeInto(f->txtPay->lineEdit(), QStringLiteral("Northwind")));
        const QString refusal = QStringLiteral("The amount is too large: the largest amount is 999,999,999,999.99.");
        const auto typeBill = [&](int row, const QString &amount) {
            gui::clickCell(f->FG, row, 4);
            QVERIFY(realinput::type(amount));
            QVERIFY(realinput::press(Qt::Key_Return));
        };
        gui::click(f->Command6);
        typeBill(0, QStringLiteral("1000000000000"));
        QCOMPARE(cell(f->FG, 0, 4), QStringLiteral("1000000000000")); // kept as typed, not made zero
        gui::click(f->cmd);
        QCOMPARE(fx->answers.lastText(), refusal);

        typeBill(0, QStringLiteral("999999999999.98"));
        gui::click(f->Command6);
        typeBill(1, QStringLiteral("0.02"));
        QCOMPARE(f->txtAmount->text(), QStringLiteral("1000000000000.00"));
        gui::click(f->cmd);
        QCOMPARE(fx->answers.lastText(), refusal);
        QCOMPARE(fx->count("SELECT count(*) FROM tblChequeDet"), 1);
        QCOMPARE(fx->count("SELECT count(*) FROM tblPV"), 0);

        typeBill(1, QStringLiteral("0.01"));
        QCOMPARE(f->txtAmount->text(), QStringLiteral("999999999999.99"));
        gui::click(f->cmd);
        settle();
        QCOMPARE(fx->answers.lastText(), QStringLiteral("Saved"));
        const auto thousandths = [&](const char *sql) { return fx->db->con().scalar(sql).toLongLong(); };
        QCOMPARE(thousandths("SELECT CAST(round(amt * 1000) AS INTEGER) FROM tblChequeDet ORDER BY CAutokey DESC"),
                 999'999'999'999'990LL);
        QCOMPARE(thousandths("SELECT CAST(round(amt * 1000) AS INTEGER) FROM tblPV"), 999'999'999'999'990LL);
    }

    // Bills of a three-decimal account add up to the thousandth; past the
    // largest amount, that total is the cheque's amount that Save refuses.
    void billTotalToTheThousandth()
    {
        frmPVCh *f = open();
        QVERIFY(typeInto(f->txtPay->lineEdit(), QStringLiteral("Northwind")));
        f->lblBank->setCurrentIndex(1);
        QCOMPARE(f->lblBank->currentText(), QStringLiteral("NBK-777"));
        QString lines;
        for (const QString &amount : billsPastTheLargest)
            lines += QStringLiteral("\t\t\t%1\n").arg(amount);
        paste(lines);
        QCOMPARE(f->FG->rowCount(), 6);
        QCOMPARE(f->lblTotal->text(), billsPastTheLargestTotal);
        QCOMPARE(f->txtAmount->text(), billsPastTheLargestTotal);
        gui::click(f->cmd);
        QCOMPARE(fx->answers.lastText(),
                 QStringLiteral("The amount is too large: the largest amount is 999,999,999,999.999."));
        QCOMPARE(fx->count("SELECT count(*) FROM tblChequeDet"), 1);
        QCOMPARE(fx->count("SELECT count(*) FROM tblPV"), 0);
    }

    // Save writes the "Prepared" cheque, its voucher and the bill rows;
    // a bill number stored before asks first; "Saved" and the window closes.
    void rowsWritten()
    {
        QVERIFY(saveVoucher(fx->db->con(), fx->draft(Kind::Payment, fx->issued(fx->account, 1, 600), {bill("INV-7", "1")})).ok());
        frmPVCh *f = open();
        QVERIFY(typeInto(f->txtPay->lineEdit(), QStringLiteral("O'B")));
        QCOMPARE(f->txtPay->currentText(), QStringLiteral("O'Brien & Sons"));
        QVERIFY(typeInto(f->txtBeing, QStringLiteral("April bills")));
        paste(QStringLiteral("INV-7\t2024-04-01\tPaper\t100\nINV-8\t\tInk\t25.25\n"));
        fx->answers.answer(dialogs::Answer::No);
        gui::click(f->cmd);
        QCOMPARE(fx->answers.lastText(), QStringLiteral("INV-7 Duplicate Entry. Continue"));
        QCOMPARE(fx->count("SELECT count(*) FROM tblChequeDet"), 2);

        fx->answers.answer(dialogs::Answer::Yes);
        gui::click(f->cmd);
        settle();
        QCOMPARE(fx->answers.lastText(), QStringLiteral("Saved"));
        QVERIFY(!frmPVCh::isLoaded());
        QVERIFY(!gChequePV);
        db::Statement st = fx->db->con().query("SELECT * FROM tblChequeDet ORDER BY CAutokey DESC LIMIT 1");
        QVERIFY(st.next());
        const qint64 key = st.value("CAutokey").toLongLong();
        QCOMPARE(st.text("status"), QStringLiteral("Prepared"));
        QCOMPARE(st.text("party"), QStringLiteral("O'Brien & Sons"));
        QCOMPARE(st.text("bank"), QStringLiteral("HSBC-001122"));
        QCOMPARE(st.value("AccAutokey").toLongLong(), fx->account);
        QCOMPARE(st.value("cno").toLongLong(), 601);
        QCOMPARE(st.value("amt").toDouble(), 125.25);
        QCOMPARE(st.text("ref"), QStringLiteral("April bills"));
        QCOMPARE(st.text("cdate"), QDate::currentDate().toString(Qt::ISODate));
        const std::optional<Voucher> v = findVoucher(fx->db->con(), Kind::Payment, key);
        QVERIFY(v);
        QCOMPARE(v->number, 2); // after the voucher stored before
        QCOMPARE(v->bank, QStringLiteral("HSBC-001122"));
        QCOMPARE(v->amount.format(2), QStringLiteral("125.25"));
        const QList<Bill> bills = readBills(fx->db->con(), Kind::Payment, key);
        QCOMPARE(bills.size(), 2);
        QCOMPARE(bills[0], (Bill{"INV-7", QDate(2024, 4, 1), "Paper", Money::fromWhole(100)}));
    }

    // A save that fails leaves no cheque row, says so, and the window stays.
    void failedSaveLeavesNoCheque()
    {
        fx->db->con().execute("CREATE TRIGGER no_bills BEFORE INSERT ON tblPVDet BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        frmPVCh *f = open();
        QVERIFY(typeInto(f->txtPay->lineEdit(), QStringLiteral("Northwind")));
        paste(QStringLiteral("B1\t\tTea\t5\n"));
        gui::click(f->cmd);
        QVERIFY2(fx->answers.lastText().startsWith(QStringLiteral("The cheque and its voucher were not saved:")),
                 qPrintable(fx->answers.lastText()));
        QVERIFY(!fx->answers.texts().contains(QStringLiteral("Saved")));
        QCOMPARE(fx->count("SELECT count(*) FROM tblChequeDet"), 1);
        QCOMPARE(fx->count("SELECT count(*) FROM tblPV"), 0);
        QVERIFY(frmPVCh::isLoaded());
        QVERIFY(f->lblNew->text().isEmpty());
        QVERIFY(!gChequePV);
    }

    // printPV shows the saved voucher in the maximised report preview and
    // closes the window; without a saved voucher it says so and stays.
    void printPVOpensThePreview()
    {
        ChequeDraft c;
        c.accAutokey = fx->account;
        c.company = fx->company;
        c.amount = Money::fromWhole(30);
        const SaveOutcome saved =
            saveChequeWithVoucher(fx->db->con(), c, fx->draft(Kind::Payment, 0, {bill("P1", "10"), bill("P2", "20")}));
        QVERIFY(saved.ok());
        frmPVCh *f = open();
        f->lblNew->setText(QString::number(fx->issued(fx->account, 1)));
        f->printPV();
        QCOMPARE(fx->answers.lastText(), QStringLiteral("No payment voucher is stored for this cheque."));
        QVERIFY(frmPVCh::isLoaded());

        f->lblNew->setText(QString::number(saved.chequeKey));
        f->printPV();
        settle();
        QVERIFY(!frmPVCh::isLoaded());
        QVERIFY(frmReport::isLoaded());
        frmReport *report = frmReport::instance();
        QVERIFY(report->isVisible());
        QVERIFY(report->isMaximized());
        QCOMPARE(report->windowTitle(), QStringLiteral("Cheque Report"));
        QVERIFY(report->CViewer);
        QCOMPARE(report->CViewer->objectName(), QStringLiteral("CViewer"));
        QCOMPARE(report->report().grid.rows.size(), 2);
        QCOMPARE(report->report().find(u"lblVno")->text, QStringLiteral("Voucher No. 00001"));
        QTRY_COMPARE(report->CViewer->pageCount(), 1);

        // printPV1 fills the payment print-out from the window, kept hidden,
        // opens the same report and leaves the window open.
        frmReport::unload();
        settle();
        f = open();
        paste(QStringLiteral("P1\t\t\t1234.5\n"));
        f->lblNew->setText(QString::number(saved.chequeKey));
        f->printPV1();
        QVERIFY(frmPVCh::isLoaded());
        QVERIFY(frmRP::isLoaded());
        QVERIFY(!frmRP::instance()->isVisible());
        QCOMPARE(frmRP::instance()->page().find(u"txtWords")->text,
                 QStringLiteral(" One Thousand Two Hundred Thirty Four  50/100 Only"));
        QCOMPARE(frmRP::instance()->page().find(u"lblAmt")->text, QStringLiteral("1,234.50 "));
        QVERIFY(frmReport::instance()->isVisible());
    }

    // printCheque, which nothing on the window calls: the screen prints the
    // window's cheque in batch mode without recording it, the flags come
    // back as they were, then the report of the voucher opens.
    void printChequeDrivesTheScreen()
    {
        ChequeDraft c;
        c.accAutokey = fx->threeDecimals;
        c.company = fx->company;
        c.amount = Money::fromWhole(30);
        const SaveOutcome saved = saveChequeWithVoucher(fx->db->con(), c, fx->draft(Kind::Payment, 0, {bill("P1", "30")}));
        frmPVCh *f = open();
        f->lblBank->setCurrentIndex(1);
        f->txtPay->setEditText(QStringLiteral("Globex"));
        paste(QStringLiteral("P1\t\t\t30\n"));
        f->lblNew->setText(QString::number(saved.chequeKey));
        gAddToReport = true;
        f->printCheque();
        QCOMPARE(m_screen.loaded, fx->threeDecimals);
        QCOMPARE(m_screen.filled.size(), 1);
        QCOMPARE(m_screen.filled[0].payee, QStringLiteral("Globex"));
        QCOMPARE(m_screen.filled[0].amount, QStringLiteral("30.000"));
        QCOMPARE(m_screen.filled[0].chequeNo.value_or(QString()), f->lblCNo->text());
        QCOMPARE(m_screen.modesAtPrint, (QList<std::pair<bool, bool>>{{true, false}}));
        QVERIFY(!gBatchMode);
        QVERIFY(gAddToReport);
        gAddToReport = false;
        settle();
        QVERIFY(frmReport::isLoaded());
    }
};

VELLUMO_TEST(TstChequeVoucherForm)
#include "TstChequeVoucherForm.moc"
