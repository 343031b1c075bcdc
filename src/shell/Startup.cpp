#include "shell/Startup.h"

#include "platform/locale/NumberFormat.h"
#include "platform/memory/Heap.h"
#include "shell/WindowDialogs.h"
#include "shell/WindowReturn.h"
#include "shell/frmLogin.h"

#include <QApplication>

namespace shell {

void prepareProcess()
{
    // The application object has just set the C library's locale from the
    // desktop's.
    numbers::useFixedNumberFormat();
    memory::keepFreedMemory();
    installFontSubstitutions();
    installWindowReturn();
    QApplication::setApplicationName(QStringLiteral("Vellumo"));
    QApplication::setQuitOnLastWindowClosed(false);
}

bool Main()
{
    installWindowDialogs();
    frmLogin *login = frmLogin::instance();
    if (!login->initialise())
        return false;
    login->show();
    // Some window managers give a utility window no keys as it maps.
    activate(login);
    return true;
}

} // namespace shell
