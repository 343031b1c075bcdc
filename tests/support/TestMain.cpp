#include "EntryLocale.h"
#include "Patience.h"
#include "TestRegistry.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTest>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <memory>

namespace testsupport {
std::vector<TestEntry> &registry()
{
    static std::vector<TestEntry> entries;
    return entries;
}
} // namespace testsupport

// Runs every registered test class. Arguments: an optional class name to run
// alone, then the usual Qt Test options.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's own settings and files are never touched by a test.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
    // ODBC data sources go to files of the test's own, never the machine's.
    qputenv("ODBCINI", (home.path() + "/.odbc.ini").toUtf8());
    QDir(home.path()).mkpath("odbcsys");
    qputenv("ODBCSYSINI", (home.path() + "/odbcsys").toUtf8());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    // A fatal error (a crash, a test function past its time limit) ends the
    // program at once with the function named: Qt Test's crash handler would
    // first run gdb over the process, which can hold it for minutes on a busy
    // machine and fails where tracing is not allowed. QTEST_DISABLE_STACK_DUMP=0
    // in the environment brings the stack back.
    if (!qEnvironmentVariableIsSet("QTEST_DISABLE_STACK_DUMP"))
        qputenv("QTEST_DISABLE_STACK_DUMP", "1");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // The process as the program prepares it: its number format, its faces,
    // the keys' hand-back. Message boxes are answered by each test.
    shell::prepareProcess();
    // A test function that outlives its patience fails by name, and the
    // windows it waits on in a loop of their own are closed; one that
    // outlives its limit ends the program, named.
    testsupport::PatienceWatch watch;

    QString only;
    QStringList args;
    args << QString::fromLocal8Bit(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (only.isEmpty() && !a.startsWith('-') && i == 1)
            only = a;
        else
            args << a;
    }

    // The locale the entry names, from here to the end (EntryLocale.h).
    if (const QString notTaken = testsupport::localeNotTaken(); !notTaken.isEmpty()) {
        std::printf("FAIL!  : the entry's locale: %s\n", qPrintable(notTaken));
        return 1;
    }
    const testsupport::LocaleState entryLocale = testsupport::currentLocale();

    int failed = 0;
    int ran = 0;
    for (const auto &entry : testsupport::registry()) {
        if (!only.isEmpty() && only != QLatin1String(entry.name))
            continue;
        testsupport::PatienceWatch::newClass();
        std::unique_ptr<QObject> obj(entry.make());
        ++ran;
        // An exception that leaves a test function ends its class: Qt Test
        // fails that function by name ("Caught unhandled exception") and
        // throws on. The classes after it still run.
        try {
            if (QTest::qExec(obj.get(), args) != 0)
                ++failed;
        } catch (const std::exception &e) {
            std::printf("%s stopped by an exception: %s\n", entry.name, e.what());
            ++failed;
        } catch (...) {
            std::printf("%s stopped by an exception\n", entry.name);
            ++failed;
        }
        // A class that leaves another locale behind fails by name; the
        // classes after it run under the entry's own.
        const QString changed = testsupport::localeChange(entryLocale, testsupport::currentLocale());
        if (!changed.isEmpty()) {
            std::printf("FAIL!  : %s left another locale behind: %s\n", entry.name, qPrintable(changed));
            testsupport::restoreLocale(entryLocale);
            ++failed;
        }
    }
    std::printf("%d test classes run, %d failed\n", ran, failed);
    return failed == 0 && ran > 0 ? 0 : 1;
}
