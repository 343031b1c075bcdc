/*
 * Shows a menu through a replaceable handler, or with QMenu::exec at the pointer when none is
 * installed.
 */
#include "entry/MenuPopup.h"

#include <QCursor>
#include <QMenu>

namespace entry {

namespace {
MenuPopupHandler &handler()
{
    // Built on first use, so static initialisation order does not matter.
    static MenuPopupHandler h;
    return h;
}
} // namespace

void popupMenu(QMenu *menu)
{
    if (!menu)
        return;
    if (handler())
        handler()(menu);
    else
        menu->exec(QCursor::pos());
}

MenuPopupHandler setMenuPopupHandler(MenuPopupHandler h)
{
    MenuPopupHandler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

} // namespace entry
