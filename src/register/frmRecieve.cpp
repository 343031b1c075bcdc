#include "register/frmRecieve.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/register/RegisterQueries.h"
#include "register/Owners.h"
#include "shell/FormUtil.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>

namespace {

// Its Print Cheque is never shown; its account box does not complete.
const ChequeDialog::Params params{reg::ChequeSide::Received, QStringLiteral("frmRecieve"),
                                  QStringLiteral("Cheque Receive "), 6495, 4575, QStringLiteral("Deposit to Bank "),
                                  QStringLiteral("Received From"), 2280, 3600, 5040, false, false, false};

} // namespace

frmRecieve::frmRecieve()
    : ChequeDialog(params)
{
}

void frmRecieve::Form_Load()
{
    dts->setDate(QDate::currentDate());
    loadDialog();
}

void frmRecieve::openNew()
{
    if (QApplication::activeModalWidget())
        return;
    // While it is open for an edit, the edit comes forward.
    frmRecieve *f = instance();
    reg::showOwnedBy(f, f->key() ? f->parentWidget() : nullptr);
    formutil::centreOnScreen(f);
}

void frmRecieve::openEdit(qint64 key, QWidget *owner) { instance()->showEdit(key, owner); }

QString frmRecieve::unknownAccountText() const { return QStringLiteral("Enter a valid bank name"); }
QString frmRecieve::noStatusText() const { return QStringLiteral(" Cannot save Please select a Status"); }

// Amounts are written with the decimals of the account they are paid into.
QString frmRecieve::amountBase() const
{
    const qint64 acc = accountKey();
    if (acc == 0)
        return QStringLiteral("100");
    try {
        return reg::fractionBaseOf(gCon, acc);
    } catch (const db::DbError &) {
        return QStringLiteral("100");
    }
}
