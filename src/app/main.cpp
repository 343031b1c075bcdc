#include "entry/frmMain.h"
#include "shell/Startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Forms place windows next to each other, which needs X11 (XWayland too).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    shell::prepareProcess();
    // Start-up ends on the cheque entry screen, which the shell reaches
    // through its link.
    entry::linkShell();
    if (!shell::Main())
        return 1;
    return app.exec();
}
