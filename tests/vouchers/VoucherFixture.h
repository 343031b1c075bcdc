#pragma once
// What the voucher tests share: a database with two companies, a two- and a
// three-decimal account and cheques of the register; a printer host whose
// printers write PDF files.
#include "DialogAnswerer.h"
#include "FixtureDb.h"
#include "core/vouchers/VoucherStore.h"
#include "printing/PrinterHost.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Installed printers write one PDF file per job into a folder ("Broken"
// cannot start); the dialog chooses "Dialog PDF" when it accepts.
class VoucherPdfHost : public printing::PrinterHost {
public:
    explicit VoucherPdfHost(const QString &folder) : m_folder(folder) {}
    QStringList installed{QStringLiteral("Voucher PDF"), QStringLiteral("Other PDF"), QStringLiteral("Broken")};
    bool dialogAccepts = false;
    int dialogsShown = 0;

    Installed installedPrinters() override { return {installed, {}}; }
    void select(QPrinter &printer, const QString &name) override;
    bool chooseInDialog(QPrinter &printer, QWidget *) override;
    // The files written, in job order.
    QStringList files() const;

private:
    QString m_folder;
    int m_jobs = 0;
};

class VoucherFixture {
public:
    VoucherFixture();
    ~VoucherFixture();

    DialogAnswerer answers;
    std::unique_ptr<QTemporaryDir> store; // the settings store
    std::unique_ptr<FixtureDb> db;
    QTemporaryDir out;
    std::unique_ptr<VoucherPdfHost> host;
    qint64 company = 0;
    qint64 otherCompany = 0;
    qint64 account = 0;      // "HSBC-001122", two decimals
    qint64 threeDecimals = 0; // "NBK-777", fraction base 1000

    // An issued cheque of the account (amt) and a received one (amtRec).
    qint64 issued(qint64 acc, double amt, qint64 cno = 123, const QString &party = QStringLiteral("Acme Traders"));
    qint64 received(qint64 acc, double amtRec, qint64 cno = 456);

    int count(const char *sql);
    // A draft of a new voucher for the cheque, numbered as a form proposes.
    vouchers::VoucherDraft draft(vouchers::Kind kind, qint64 chequeKey, QList<vouchers::Bill> bills = {});
};

vouchers::Bill bill(const QString &no, const char *amount, const QDate &date = QDate(2024, 3, 12));

// Six bills of a three-decimal account that add up past the largest amount,
// to 3,579,896,402,230.370: added as doubles, they come to ….369.
inline const QStringList billsPastTheLargest{"788,569,784,708.601", "770890326372.566", "634,079,098,672.278",
                                             "275541113343.634",    "717,313,710,963.742", "393502368169.549"};
inline const QString billsPastTheLargestTotal = QStringLiteral("3579896402230.370");
