#include "entry/EntryLinks.h"

#include "batch/frmBPrint.h"
#include "batch/frmBatch.h"
#include "batch/frmManual.h"
#include "core/maintenance/UpgradeLink.h"
#include "designs/frmAutoFormat.h"
#include "designs/frmPSeries.h"
#include "masters/frmAccList.h"
#include "masters/frmCompLst.h"
#include "masters/frmPChange.h"
#include "masters/frmPartyLst.h"
#include "maintenance/frmBackup.h"
#include "maintenance/frmUpgrade.h"
#include "masters/EntryHooks.h"
#include "masters/frmUser.h"
#include "register/frmRep.h"
#include "shell/frmDate.h"
#include "shell/frmReg.h"
#include "vouchers/frmPVCh.h"

#include <QWidget>

namespace entry {

// The windows below join the program with their own parts; until a window is
// part of the program its function leaves the screen as it is.

void showPartyList(QWidget *owner) { frmPartyLst::showForm(owner); }
void showAccountList(QWidget *owner) { frmAccList::openManaging(owner); }
void showCompanyList() { frmCompLst::showForm(); }
void showUserList() { frmUser::showForm(); }
void showPasswordChange() { frmPChange::showForm(); }
void showDateFormat(QWidget *owner) { frmDate::showModal(owner); }
void showAbout(QWidget *owner) { frmReg::showModal(owner); }
void showRegister(QWidget *owner) { frmRep::showRegister(owner); }
void showReminder(int days, QWidget *owner) { frmRep::showReminder(days, owner); }
void showChequeAndVoucher() { frmPVCh::showForm(); }
void showUpgrade()
{
    // The upgrade form's hidden label opens the design library's copy form.
    maintenance::upgradeLink().showAutoFormat = [] { frmAutoFormat::showForm(); };
    frmUpgrade::showForm();
}
bool showBackup(QWidget *owner) { return frmBackup::showModal(owner); }
void showBatches(QWidget *owner) { frmBatch::showModal(owner); }
void showBatchPrint(QWidget *owner) { frmBPrint::showForm(owner); }
void showManualBatch() { frmManual::showForm(); }
void showDesignLibrary()
{
    // Closing the library by "&Close" lists an account that has just got its
    // first design under "Select Bank".
    frmPSeries::showForm(masters::entry::callAdmenu);
}

} // namespace entry
