#pragma once
// Pop-up menus of the cheque screen and its title strip. The menu shows at
// the pointer and the call returns when it has closed; tests install a
// handler of their own so that nothing waits on a menu.
#include <functional>

class QMenu;

namespace entry {

using MenuPopupHandler = std::function<void(QMenu *menu)>;

void popupMenu(QMenu *menu);
// Installing returns the handler that was there before (empty: the real menu).
MenuPopupHandler setMenuPopupHandler(MenuPopupHandler handler);

} // namespace entry
