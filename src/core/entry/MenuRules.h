#pragma once
// Rules of the cheque screen's pop-up menu "Bank": which items a user may
// use, which items a pop-up enables or disables, and which account items the
// screen picks again at start.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QList>

namespace entry {

// The user type that has every right. Compared exactly, letter case included.
inline const QString adminType = QStringLiteral("Admin");
bool isAdmin(const QString &userType);

// Items enabled at load only for an administrator, in menu order:
// "addUser", "newbank", "upData", "mnuSettings", "chkAutoformat".
const QStringList &adminMenuItems();
// Whether the item of that name is enabled at load for the user type.
bool itemEnabledAtLoad(const QString &itemName, const QString &userType);
// "Company Details" opens only for an administrator.
bool mayOpenCompanyDetails(const QString &userType);

// Where the menu is popped up from.
enum class PopupTrigger {
    MenuButton,  // the "Menu" button
    Background,  // right button on the screen's background
    BottomBar,   // right button on the bottom bar
    Stamp,       // right button on the stamp on the cheque
    HiddenStamp, // right button on the hidden Account Payee picture
    Tray,        // right button on the tray icon
    CtrlM,       // Ctrl+M
    TitleStrip,  // right button on the title strip
};

// The items whose state the pop-ups change.
struct MenuEnables {
    bool ext = true;         // "Exit"
    bool sssss = true;       // "Select Bank"
    bool mnuSettings = true; // "Settings"
    bool operator==(const MenuEnables &) const = default;
};

// The states just before the menu shows.
MenuEnables beforePopup(PopupTrigger trigger, MenuEnables current);
// The states once the menu has closed. `designing`: the design item carries
// its design-mode caption. "Menu" and a right click on the background enable
// "Select Bank" and "Settings" for every user outside design mode, as the
// tool-bar window's Settings button opens the dialog for every user.
MenuEnables afterPopup(PopupTrigger trigger, MenuEnables current, bool designing);

// The account items to pick at start, in order: every item from index 2 on
// whose caption equals the remembered one; with nothing remembered the first
// account item (index 2) when there is one. `items` maps item index to caption.
QList<int> getBankChoice(const QString &remembered, const QMap<int, QString> &items);

} // namespace entry
