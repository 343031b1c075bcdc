// tessibar-register: registers the ruler control library in the per-user
// class registry, or removes it with --unregister. The library is loaded at
// run time, the way the program loads it.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QTextStream>

// Returns 0 once the library's entry point reports success, 1 when the library cannot be loaded,
// lacks the entry point or reports a failure, and 2 when more than one library is named. The
// registry work itself is done inside the library.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessibar-register"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Registers the ruler control class vb6Tessimark.Tessimark of the tessibar library\n"
        "in the per-user class registry (VELLUMO_CLASS_REGISTRY names another registry file)."));
    parser.addHelpOption();
    const QCommandLineOption unregisterOption(QStringLiteral("unregister"),
                                              QStringLiteral("Remove the registration instead."));
    parser.addOption(unregisterOption);
    parser.addPositionalArgument(QStringLiteral("library"),
                                 QStringLiteral("The library file (default: tessibar beside this program)."),
                                 QStringLiteral("[library]"));
    // Ends the program by itself for --help or an unknown option, so the code below sees only
    // options that parsed.
    parser.process(app);

    QTextStream err(stderr);
    QTextStream out(stdout);
    const QStringList args = parser.positionalArguments();
    if (args.size() > 1) {
        err << "tessibar-register: one library at most\n";
        return 2;
    }
    // The default has no suffix because QLibrary tries the platform's own file names, such as
    // libtessibar.so. A given path is made absolute so that it is found from the current
    // directory, not by the system's library search.
    const QString library = args.isEmpty()
                                ? QCoreApplication::applicationDirPath() + QStringLiteral("/tessibar")
                                : QFileInfo(args.first()).absoluteFilePath();

    QLibrary lib(library);
    if (!lib.load()) {
        err << "tessibar-register: cannot load " << library << ": " << lib.errorString() << '\n';
        return 1;
    }
    const bool unregister = parser.isSet(unregisterOption);
    using Entry = int (*)();
    const char *entryName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    // The cast is unchecked: both entry points must be exported with unmangled names, take no
    // arguments and return int.
    auto entry = reinterpret_cast<Entry>(lib.resolve(entryName));
    if (!entry) {
        err << "tessibar-register: " << lib.fileName() << " has no entry point " << entryName << '\n';
        return 1;
    }
    if (entry() != 0) {
        err << "tessibar-register: " << entryName << " failed for " << lib.fileName() << '\n';
        return 1;
    }
    out << (unregister ? "Unregistered " : "Registered ") << lib.fileName() << '\n';
    return 0;
}
