/*
 * Keeps one process-wide table of callbacks through which the shell reaches the entry screen.
 * currentAccount, window and load test their callback before calling it, so they can run before
 * the table is filled.
 */
#include "shell/EntryScreenLink.h"

namespace entryscreen {

Link &link()
{
    static Link theLink;
    return theLink;
}

// Returns the slot itself, so callers can assign it too; calling an empty one throws
// std::bad_function_call.
std::function<void()> &handler(toolbar::Command command)
{
    Link &l = link();
    using toolbar::Command;
    switch (command) {
    case Command::SelectBank: return l.selectBankMenu;
    case Command::AddParty: return l.addParty;
    case Command::Settings: return l.settings;
    case Command::NewDesign: return l.newDesign;
    case Command::CreateAccounts: return l.createAccounts;
    case Command::BatchPrint: return l.batchPrintMenu;
    case Command::ChangeDateFormat: return l.changeDateFormat;
    case Command::Reports: return l.reports;
    case Command::AddUser: return l.addUser;
    case Command::Exit: return l.exit;
    }
    // Reached only by a value outside the cases above.
    return l.exit;
}

qint64 currentAccount()
{
    const Link &l = link();
    return l.currentAccount ? l.currentAccount() : 0;
}

QWidget *window()
{
    const Link &l = link();
    return l.window ? l.window() : nullptr;
}

QWidget *load()
{
    const Link &l = link();
    return l.load ? l.load() : nullptr;
}

} // namespace entryscreen
