#include "entry/EntryLinks.h"

#include "masters/frmAccList.h"
#include "masters/frmCompLst.h"
#include "masters/frmPChange.h"
#include "masters/frmPartyLst.h"
#include "masters/frmUser.h"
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
void showRegister(QWidget *) {}
void showChequeAndVoucher() { frmPVCh::showForm(); }
void showUpgrade() {}
void showBackup(QWidget *) {}
void showBatches(QWidget *) {}
void showBatchPrint(QWidget *) {}
void showManualBatch() {}
void showDesignLibrary() {}

} // namespace entry
