#pragma once
// The windows of other parts of the program that the cheque screen opens
// from its menu and buttons. Each function opens its window when the program
// has that window and does nothing otherwise. An owner of null means that the
// window floats free.
#include <QString>

class QWidget;

namespace entry {

// The settings dialog for an account (its display text and key; "Default"
// and 0 when no account is shown), modeless, owned by `owner`.
bool hasSettingsDialog();
void showSettingsDialog(QWidget *owner, const QString &accountText, qint64 accAutokey);

void showPartyList(QWidget *owner);   // payee list, modeless
void showAccountList(QWidget *owner); // account list with its Select button disabled, modeless
void showCompanyList();               // modeless
void showUserList();                  // modeless
void showPasswordChange();            // modeless
void showDateFormat(QWidget *owner);  // modal
void showAbout(QWidget *owner);       // modal
void showRegister(QWidget *owner);    // modeless
void showReminder(int days, QWidget *owner); // the register's post-dated-cheque reminder, modal
void showChequeAndVoucher();          // cheque with payment voucher, modeless
void showUpgrade();                   // data upgrade, modeless
bool showBackup(QWidget *owner);      // modal; true when a restore replaced the data
void showBatches(QWidget *owner);     // batch definitions, modal
void showBatchPrint(QWidget *owner);  // modeless
void showManualBatch();               // modeless
void showDesignLibrary();             // modeless

} // namespace entry
