/*
 * Reads a saved voucher back from the database into the input that buildVoucherPage takes. The
 * voucher is looked up first, and a missing one ends the work with nothing. After that, the
 * fraction base from the cheque's settings fixes the decimals for the amount, the bill rows and
 * their total alike. The words line stays unset, so the page builder derives it from the amount
 * text.
 */
#include "core/vouchers/VoucherReport.h"

#include "core/vouchers/BillLines.h"

namespace vouchers {

std::optional<VoucherPrintInput> storedVoucherInput(db::Connection &con, Kind kind, qint64 chequeKey,
                                                    qint64 company, const PrintOptions &options)
{
    const std::optional<Voucher> v = findVoucher(con, kind, chequeKey);
    if (!v)
        return std::nullopt;
    const QString base = amountSettingsOfCheque(con, chequeKey).fractionBase;
    const int decimals = Money::decimalsForBase(base);
    const CompanyLines lines = companyLines(con, company);
    const std::optional<ChequeInfo> cheque = readCheque(con, chequeKey);

    VoucherPrintInput in;
    in.kind = kind;
    in.companyName = lines.name;
    in.companyAddress = lines.address;
    in.logo = options.logo;
    in.hideCompany = options.hideCompany;
    in.cash = options.cash;
    in.number = formatNumber(v->number);
    in.voucherDate = v->vdate;
    in.payee = v->party;
    in.being = v->ref;
    in.cno = formatChequeNo(v->cno);
    in.cdate = showDate(v->cdate);
    in.bank = v->bank;
    in.amountText = v->amount.format(decimals);
    in.fractionBase = base;
    in.amtLang = options.amtLang;
    // Without a cheque record the Arabic names keep their default value.
    if (cheque)
        in.arabic = arabicNamesOfAccount(con, cheque->accAutokey);
    in.descr = v->descr;
    in.headers = options.headers;
    in.widths = options.widths;
    const QList<BillCells> cells = cellsFromBills(readBills(con, kind, chequeKey), decimals);
    // Taken from the same cells as the printed rows.
    in.total = billTotalText(cells, decimals);
    for (int i = 0; i < cells.size(); ++i)
        in.rows.push_back({QString::number(i + 1), cells[i].billNo, cells[i].date, cells[i].descr, cells[i].amount});
    in.langName = options.langName;
    return in;
}

} // namespace vouchers
