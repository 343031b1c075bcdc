#pragma once
// Every benchmark program runs in a process prepared as the program prepares
// its own (shell::prepareProcess: the number format, the memory kept for
// reuse, the forms' fonts, the keys' hand-back), so that what it times and
// writes is what the program does. Its first line in main:
//
//     bench::Application app(argc, argv);
//
// No window of it shows on a desktop: it runs on the offscreen platform
// unless one is set.
#include "shell/Startup.h"

#include <QApplication>

namespace bench {

namespace detail {
struct OffscreenUnlessSet {
    OffscreenUnlessSet()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};
} // namespace detail

class Application : detail::OffscreenUnlessSet, public QApplication {
public:
    Application(int &argc, char **argv) : QApplication(argc, argv) { shell::prepareProcess(); }
};

} // namespace bench
