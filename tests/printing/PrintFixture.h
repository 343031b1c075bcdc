#pragma once
// What the print form tests share: a stand-in for the entry screen, a
// printer host that prints to PDF files, and a database with the settings of
// one cheque printer.
#include "ChequeSample.h"
#include "DialogAnswerer.h"
#include "FixtureDb.h"
#include "printing/ChequeScreen.h"
#include "PdfHost.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class FakeScreen : public printing::ChequeScreen {
public:
    ScreenCheque screen = sampleScreenCheque();
    QString label = QStringLiteral("HSBC-001122");
    bool security = false;
    int changeAligns = 0, stampsCleared = 0, focusMoves = 0, clears = 0, datesReset = 0, secondLinesCleared = 0;

    QWidget *window() override { return nullptr; }
    void changeAlign() override { ++changeAligns; }
    bool securityTicked() const override { return security; }
    QString accountLabel() const override { return label; }
    QString payeeText() const override { return screen.payee.text; }
    QString amountText() const override { return screen.amount.text; }
    printing::HandOffTexts messages() const override
    {
        return {QStringLiteral("Please enter the payee."), QStringLiteral("Please select a bank account."),
                QStringLiteral("Check the cheque in the preview.")};
    }
    std::optional<Money> wordedAmount() const override { return screen.wordedAmount; }
    bool payeeFits() const override { return payeeInBox; }
    bool payeeInBox = true;
    void clearStamp() override
    {
        ++stampsCleared;
        screen.stamp = QImage();
    }
    ScreenCheque cheque() const override { return screen; }
    void focusPayee() override { ++focusMoves; }
    void clr1() override { ++clears; }
    void setDateToday() override { ++datesReset; }
    void clearSecondPayeeLine() override { ++secondLinesCleared; }
    void popupBankMenu(const QPoint &) override {}
};

class PrintFixture {
public:
    PrintFixture();
    ~PrintFixture();

    std::unique_ptr<FixtureDb> db;
    QTemporaryDir out;
    std::unique_ptr<PdfHost> host;
    FakeScreen screen;
    DialogAnswerer answers;
    qint64 account = 0;

    int printedRows();
    // Prints interactively: Print on the screen, then Enter in the preview.
    void printAndEnter();
};

// The real entry screen printing into PDF files: the fixture's first user of
// its first company logged in as "Admin", the printer "Cheque PDF" in the
// portrait feed. Its end closes the entry screen's windows and the preview.
class EntryPrintSession {
public:
    explicit EntryPrintSession(FixtureDb &db);
    ~EntryPrintSession();
    EntryPrintSession(const EntryPrintSession &) = delete;
    EntryPrintSession &operator=(const EntryPrintSession &) = delete;

    QStringList files() const { return host->files(); }

    QTemporaryDir out;
    std::unique_ptr<PdfHost> host;
};
