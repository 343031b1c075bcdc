/*
 * Derives menu rights from the user type and item states from the place a pop-up was opened.
 * beforePopup and afterPopup change only the copy they are given, so the caller has to keep the
 * returned states and apply them.
 */
#include "core/entry/MenuRules.h"

namespace entry {

bool isAdmin(const QString &userType) { return userType == adminType; }

const QStringList &adminMenuItems()
{
    static const QStringList items = {
        QStringLiteral("addUser"), QStringLiteral("newbank"), QStringLiteral("upData"),
        QStringLiteral("mnuSettings"), QStringLiteral("chkAutoformat"),
    };
    return items;
}

bool itemEnabledAtLoad(const QString &itemName, const QString &userType)
{
    // A name outside the admin list counts as enabled, a misspelt one too.
    return !adminMenuItems().contains(itemName) || isAdmin(userType);
}

bool mayOpenCompanyDetails(const QString &userType) { return isAdmin(userType); }

MenuEnables beforePopup(PopupTrigger trigger, MenuEnables current)
{
    switch (trigger) {
    case PopupTrigger::MenuButton:
    case PopupTrigger::Background:
    case PopupTrigger::BottomBar:
    case PopupTrigger::Stamp:
        current.ext = true;
        break;
    case PopupTrigger::Tray:
        current.ext = false;
        break;
    // These leave "Exit" as it was, so after a tray pop-up it stays disabled until one of the
    // first four triggers.
    case PopupTrigger::HiddenStamp:
    case PopupTrigger::CtrlM:
    case PopupTrigger::TitleStrip:
        break;
    }
    return current;
}

MenuEnables afterPopup(PopupTrigger trigger, MenuEnables current, bool designing)
{
    if (trigger == PopupTrigger::MenuButton || trigger == PopupTrigger::Background) {
        current.sssss = !designing;
        current.mnuSettings = !designing;
    }
    return current;
}

QList<int> getBankChoice(const QString &remembered, const QMap<int, QString> &items)
{
    QList<int> picks;
    if (remembered.isEmpty()) {
        if (items.contains(2))
            picks.append(2);
        return picks;
    }
    // QMap runs in key order, so the picks ascend: captions 2 "A", 3 "B", 4 "A" with "A"
    // remembered give 2 and 4.
    for (auto it = items.constBegin(); it != items.constEnd(); ++it) {
        if (it.key() >= 2 && it.value() == remembered)
            picks.append(it.key());
    }
    return picks;
}

} // namespace entry
