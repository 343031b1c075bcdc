#pragma once
// What the shell's windows use of the cheque entry screen (frmMain): the
// handlers behind the tool-bar window's buttons, the current account and
// the screen itself. The entry screen fills these in; until a handler is
// set its button does nothing, except where a default is named below.
#include "core/ToolbarLayout.h"

#include <QtGlobal>
#include <functional>

class QWidget;

namespace entryscreen {

struct Link {
    // The entry screen's handlers that the tool-bar buttons run.
    std::function<void()> selectBankMenu;   // pops up "Select Bank" (frmMain.sssss) at the pointer
    std::function<void()> addParty;         // frmMain.Command3 Click ("&Add Party")
    std::function<void()> settings;         // frmMain.mnuSettings Click
    std::function<void()> newDesign;        // frmMain.newbank Click ("New Cheque Design")
    std::function<void()> createAccounts;   // frmMain.createacc Click
    std::function<void()> batchPrintMenu;   // pops up "Batch Printing" (frmMain.bpr) at the pointer
    std::function<void()> changeDateFormat; // frmMain.chDate Click; unset: frmDate, modal
    std::function<void()> reports;          // frmMain.rpt Click
    std::function<void()> addUser;          // frmMain.addUser Click
    std::function<void()> exit;             // frmMain.ext Click; unset: shell::exitWithQuestion
                                            // with the tool-bar window's question

    // The entry screen itself.
    std::function<QWidget *()> load;        // loads the screen when it is not loaded, and gives it
    std::function<QWidget *()> window;      // the loaded screen (owner of its dialogs), or null
    std::function<qint64()> currentAccount; // frmMain.MBankauto, 0 while none is chosen
    std::function<void()> unload;           // unloads the screen (its unload handler runs)
};

// The one link of the run.
Link &link();

// The handler a tool-bar button runs (an empty function when unset).
std::function<void()> &handler(toolbar::Command command);

// frmMain.MBankauto, 0 while the entry screen is not there.
qint64 currentAccount();
// The entry screen when it is loaded, else null.
QWidget *window();
// The entry screen, loaded now when it was not; null while no screen is linked.
QWidget *load();

} // namespace entryscreen
