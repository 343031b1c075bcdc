/*
 * Sets up the surroundings of a voucher test and takes them down again: a temporary settings
 * store, a database with companies and accounts, a printer host and the program's globals. The
 * host turns each selected printer into a numbered PDF file, and files() finds those files again
 * in job order. The helpers add cheques to the database and build drafts on them, which a test
 * then saves or changes. Host and globals are shared with the whole program, so the destructor has
 * to undo them.
 */
#include "VoucherFixture.h"

#include "EntryFixture.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "platform/settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QPrinter>

// The counter rises with each selection, printed or not, so numbers may have gaps but do not
// repeat. The first selection of "Voucher PDF" gives job-01-Voucher PDF.pdf; two digits keep name
// order equal to job order up to 99.
void VoucherPdfHost::select(QPrinter &printer, const QString &name)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // "Broken" writes into a folder that does not exist: it cannot start.
    const QString folder = name == u"Broken" ? m_folder + QStringLiteral("/missing") : m_folder;
    printer.setOutputFileName(QStringLiteral("%1/job-%2-%3.pdf").arg(folder).arg(++m_jobs, 2, 10, QChar(u'0')).arg(name));
}

// A declined dialog is counted too, but leaves the printer as it was.
bool VoucherPdfHost::chooseInDialog(QPrinter &printer, QWidget *)
{
    ++dialogsShown;
    if (dialogAccepts)
        select(printer, QStringLiteral("Dialog PDF"));
    return dialogAccepts;
}

QStringList VoucherPdfHost::files() const
{
    QStringList names = QDir(m_folder).entryList({QStringLiteral("job-*.pdf")}, QDir::Files, QDir::Name);
    for (QString &n : names)
        n = QDir(m_folder).filePath(n);
    return names;
}

VoucherFixture::VoucherFixture()
{
    store = std::make_unique<QTemporaryDir>();
    // Comes before the first save of a setting, so that the test writes to its temporary store.
    settings::setStoreFolder(store->path());
    db = std::make_unique<FixtureDb>();
    company = db->firstCompany();
    otherCompany = db->addCompany(QStringLiteral("Other Company"));
    db->con().exec(QStringLiteral("UPDATE tblCompMain SET address = ? WHERE compAutokey = ?"),
                   QStringLiteral("12 Harbour Road\nDubai"), company);
    account = db->addAccount(company, QStringLiteral("HSBC"), QStringLiteral("HSBC Bank"), QStringLiteral("001122"));
    threeDecimals = db->addAccount(company, QStringLiteral("NBK"), QStringLiteral("National Bank"), QStringLiteral("777"));
    entryfixture::addSettings(db->con(), account, {{"ar", "100"}});
    entryfixture::addSettings(db->con(), threeDecimals, {{"ar", "1000"}, {"symbol", "KD"}});
    db->useAsProgram();
    OpenCon();
    host = std::make_unique<VoucherPdfHost>(out.path());
    // The host stays owned by the fixture; the program only gets a pointer, which the destructor
    // must take back before the host goes.
    printing::setPrinterHost(host.get());
    printing::resetCurrentPrinter();
    settings::save(QStringLiteral("Settings"), QStringLiteral("Printer1"), QStringLiteral("Voucher PDF"));
    gCompAutokey = company;
    gUserAutokey = db->firstUser();
    gAmtLang = QStringLiteral("English");
    gLangName = QStringLiteral("English");
    gLangIndex = -1;
    gBatchMode = gAddToReport = gReprint = gChequePV = false;
}

VoucherFixture::~VoucherFixture()
{
    // Windows waiting for deletion go first, while the database and the printer host still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    printing::setPrinterHost(nullptr);
    printing::resetCurrentPrinter();
    db.reset();
    settings::setStoreFolder(QString());
    gCompAutokey = gUserAutokey = 0;
    gBatchMode = gAddToReport = gReprint = gChequePV = false;
}

qint64 VoucherFixture::issued(qint64 acc, double amt, qint64 cno, const QString &party)
{
    return db->addCheque({.acc = acc, .cno = cno, .amt = amt, .party = party, .cdate = QDate(2024, 3, 15),
                          .ref = QStringLiteral("March rent")});
}

qint64 VoucherFixture::received(qint64 acc, double amtRec, qint64 cno)
{
    return db->addCheque({.acc = acc, .cno = cno, .amtRec = amtRec, .party = QStringLiteral("Globex"),
                          .cdate = QDate(2024, 4, 2), .status = QStringLiteral("Received"),
                          .ref = QStringLiteral("Invoice 9")});
}

// Takes the first column of the first row; an empty result gives 0.
int VoucherFixture::count(const char *sql) { return db->con().scalar(QString::fromLatin1(sql)).toInt(); }

vouchers::VoucherDraft VoucherFixture::draft(vouchers::Kind kind, qint64 chequeKey, QList<vouchers::Bill> bills)
{
    vouchers::VoucherDraft d;
    d.kind = kind;
    d.chequeKey = chequeKey;
    d.company = company;
    // Read when the draft is made, not when it is saved: two drafts made before either is saved
    // propose the same number, such as 1, shown as 00001. The amount is 100 whatever the cheque or
    // the bills say, so tests that depend on it set their own.
    d.proposed = vouchers::getVno(db->con(), kind, company);
    d.numberText = vouchers::formatNumber(d.proposed);
    d.bank = QStringLiteral("HSBC Bank");
    d.cno = 123;
    d.amount = Money::fromWhole(100);
    d.party = QStringLiteral("Acme Traders");
    d.ref = QStringLiteral("March rent");
    d.cdate = QDate(2024, 3, 15);
    d.vdate = QDate(2024, 3, 16);
    d.bills = std::move(bills);
    return d;
}

vouchers::Bill bill(const QString &no, const char *amount, const QDate &date)
{
    // Parsed with three decimals, so "1.235" arrives unrounded and any rounding is left to the
    // store. The text must be a valid amount, as the result is used unchecked.
    return {no, date, QStringLiteral("Bill ") + no, *Money::parse(QString::fromLatin1(amount), QString(), 3).value};
}
