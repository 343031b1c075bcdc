/*
 * Ends the process only after a Yes; otherwise nothing is closed and the caller simply carries on.
 */
#include "shell/ProgramExit.h"

#include "core/SharedState.h"
#include "platform/dialogs/Dialogs.h"

namespace shell {

bool exitWithQuestion(const QString &question)
{
    if (dialogs::msgBox(question, dialogs::Buttons::YesNo) != dialogs::Answer::Yes)
        return false;
    gImgCon.close();
    gCon.close();
    dialogs::endProgram(0);
    return true;
}

} // namespace shell
