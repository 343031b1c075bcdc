#pragma once
// What the master-data lists ask of the cheque entry screen when they close.
// The entry screen sets these when it loads (and clears them when it
// unloads); while they are unset, closing a list rebuilds nothing.
#include <functional>

namespace masters::entry {

// frmMain.admenu: rebuilds the "Select Bank" menu from the current company's
// active accounts that have a cheque design (core/entry/EntryData.h,
// designedAccounts, gives the items).
inline std::function<void()> admenu;
// frmMain.adcmb: refills the payee box with the active payees of the current
// company and of all companies (core/masters/Payees.h, payeeBoxNames).
inline std::function<void()> adcmb;

inline void callAdmenu()
{
    if (admenu)
        admenu();
}
inline void callAdcmb()
{
    if (adcmb)
        adcmb();
}

} // namespace masters::entry
