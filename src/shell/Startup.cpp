#include "shell/Startup.h"

#include "shell/WindowDialogs.h"
#include "shell/WindowReturn.h"
#include "shell/frmLogin.h"

namespace shell {

bool Main()
{
    installWindowDialogs();
    installWindowReturn();
    installFontSubstitutions();
    frmLogin *login = frmLogin::instance();
    if (!login->initialise())
        return false;
    login->show();
    // Some window managers give a utility window no keys as it maps.
    activate(login);
    return true;
}

} // namespace shell
