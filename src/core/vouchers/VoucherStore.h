#pragma once
// Payment and receipt vouchers of the register's cheques: tblPV / tblRV (one
// voucher per cheque, numbered per company) and their bill rows tblPVDet /
// tblRVDet, which belong to the cheque's key.
//
// Numbers never repeat: the number a form shows on opening is a proposal,
// and a save settles it inside one write transaction. A proposal that
// another program took meanwhile becomes the next free number (the save
// says which); a number the user typed that is in use is refused, and so is
// a second voucher for one cheque. Each save (voucher row, old bill rows
// out, new bill rows in) is one transaction: a failure leaves what was
// stored as it was.
#include "core/vouchers/Bill.h"
#include "core/words/Arabic.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

namespace vouchers {

// A stored voucher.
struct Voucher {
    qint64 key = 0;    // pvAutokey / rvAutokey
    qint64 number = 0; // pvno / rvno
    QString bank;
    QString descr;
    qint64 cno = 0;
    Money amount;
    QString party;
    QString ref;
    QDate cdate;
    QDate vdate;
    qint64 chequeKey = 0;
    qint64 company = 0;
};

// The register row that a new voucher starts from.
struct ChequeInfo {
    qint64 key = 0;
    qint64 accAutokey = 0;
    qint64 cno = 0;
    QDate cdate;
    QString party;
    Money amt;
    Money amtRec;
    QString ref;
};

// "00042"; a number of more digits keeps them all.
QString formatNumber(qint64 number);
// "000123".
QString formatChequeNo(qint64 cno);
// Reads a number box: a whole number above 0 (blanks around allowed).
std::optional<qint64> parseNumber(const QString &text);

// How an account's amounts read on its vouchers, from its settings row: the
// fraction base ("1000", or "100" for any other value) and the symbol; "100"
// and no symbol when the account or its settings row cannot be found.
struct AmountSettings {
    QString fractionBase = QStringLiteral("100");
    QString symbol;
};
AmountSettings amountSettingsOfAccount(db::Connection &con, qint64 accAutokey);
// The same for the cheque's account (the defaults when there is no such cheque).
AmountSettings amountSettingsOfCheque(db::Connection &con, qint64 chequeKey);

std::optional<ChequeInfo> readCheque(db::Connection &con, qint64 chequeKey);
std::optional<Voucher> findVoucher(db::Connection &con, Kind kind, qint64 chequeKey);
// The cheque's bill rows in the order they were stored.
QList<Bill> readBills(db::Connection &con, Kind kind, qint64 chequeKey);

// The company's next number: its highest number plus one, 1 for its first.
qint64 getVno(db::Connection &con, Kind kind, qint64 company);

// True when a payment-voucher bill row of any company has this bill number.
bool billNoStored(db::Connection &con, const QString &billNo);

// What a voucher form hands to Save.
struct VoucherDraft {
    Kind kind = Kind::Payment;
    qint64 chequeKey = 0;
    qint64 company = 0;
    bool stored = false;       // the form shows a stored voucher (it is updated)
    QString numberText;        // the number box
    qint64 proposed = 0;       // the number proposed on opening a new voucher
    QString bank;
    QString descr;
    qint64 cno = 0;
    Money amount;
    int decimals = 2;          // of the cheque's account: the amount is stored rounded to them
    QString party;
    QString ref;
    QDate cdate;
    QDate vdate;
    QList<Bill> bills;
};

// A cheque that is stored with its payment voucher as "Prepared".
struct ChequeDraft {
    qint64 accAutokey = 0;
    qint64 company = 0;
    qint64 user = 0;
    QString party;
    QDate odate;
    QDate cdate;
    Money amount;
    QString bank; // the account's display key
    QString ref;
    qint64 cno = 0;
};

// The steps of a save. Each runs inside the caller's write transaction
// (db::Transaction) and throws db::DbError when the database fails, or
// SaveRefused when the rules refuse the voucher: the caller's transaction
// then rolls everything back.
class SaveRefused : public std::runtime_error {
public:
    explicit SaveRefused(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

struct WrittenVoucher {
    qint64 key = 0;    // the voucher row's key
    qint64 number = 0; // the number stored
    QString note;      // says so when the proposed number was taken meanwhile
};

// The number a save stores for the draft, settled by the rules below;
// throws SaveRefused for a number that cannot be stored.
WrittenVoucher settleNumber(db::Connection &con, const VoucherDraft &draft, qint64 company);
// A new voucher row for the draft's cheque; refused when the cheque has a
// voucher of that kind, or for a number that is not a whole number above 0
// or is in use (a proposal in use becomes the next free number).
WrittenVoucher addVoucher(db::Connection &con, const VoucherDraft &draft);
// Rewrites the cheque's stored voucher row (its cheque and company stay);
// refused when it is gone or the number is another voucher's.
WrittenVoucher updateVoucher(db::Connection &con, const VoucherDraft &draft);
// Deletes the cheque's bill rows.
void delGrid(db::Connection &con, Kind kind, qint64 chequeKey);
// Replaces the cheque's bill rows with these, in their order.
void saveGrid(db::Connection &con, Kind kind, qint64 chequeKey, const QList<Bill> &bills, int decimals);
// Adds the "Prepared" cheque row; its key.
qint64 addPreparedCheque(db::Connection &con, const ChequeDraft &cheque, int decimals);

// Whole saves, each in one transaction.
struct SaveOutcome {
    enum Status { Saved, Refused, Failed };
    Status status = Failed;
    QString message;       // why it was refused or failed; on Saved, a changed number
    qint64 voucherKey = 0; // the row's key (tmpVno)
    qint64 chequeKey = 0;  // the cheque's key (a new one for saveChequeWithVoucher)
    qint64 number = 0;     // the number stored
    bool ok() const { return status == Saved; }
};

// The draft's voucher (added, or updated when draft.stored) and its bill rows.
SaveOutcome saveVoucher(db::Connection &con, const VoucherDraft &draft);
// The cheque, then its voucher for the new cheque key, then the bill rows.
// The draft's chequeKey and stored are not read.
SaveOutcome saveChequeWithVoucher(db::Connection &con, const ChequeDraft &cheque, const VoucherDraft &draft);

// Deletes the cheque's voucher and its bill rows; false when none was stored.
// Throws db::DbError when the database cannot be written (nothing is deleted).
bool deleteVoucher(db::Connection &con, Kind kind, qint64 chequeKey);

// The account's amount symbol and Arabic currency and fraction names, which
// the Arabic words of its vouchers use (empty when it has no settings row).
words::ArabicNames arabicNamesOfAccount(db::Connection &con, qint64 accAutokey);

// The company's name and address for the print-out (empty when none).
struct CompanyLines {
    QString name;
    QString address;
};
CompanyLines companyLines(db::Connection &con, qint64 company);

} // namespace vouchers
