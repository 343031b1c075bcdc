/*
 * Runs the ruler library through its whole life as the program sees it: registered in a class
 * registry file, looked up by class name, loaded, asked for a control and unregistered. Each test
 * points an environment variable at its own empty registry in a temporary directory, and the
 * library's entry points, the host functions and the register tool meet in that file.
 * Registrations are made by the library itself, by the tool, or written by hand where a test needs
 * one that is foreign or wrong.
 */
#include "Patience.h"
#include "TestRegistry.h"
#include "platform/ruler/RulerHost.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// The program's side of the ruler: the class registry, loading the library
// by its registered path and creating the control by class name.
class TstRulerHost : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_registry;

    static QString libraryFile() { return QStringLiteral(VELLUMO_BIN_DIR "/libtessibar.so"); }

    // Resolving loads the library if it is not loaded yet, and the QLibrary going out of scope
    // does not unload it, so the library's state lasts from one call to the next. A missing entry
    // gives -100, which differs from the 0 and 1 the tests expect, so it fails the comparison.
    int callEntry(const char *name)
    {
        QLibrary lib(libraryFile());
        auto entry = reinterpret_cast<int (*)()>(lib.resolve(name));
        return entry ? entry() : -100;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_registry = m_dir.filePath(QStringLiteral("classes.ini"));
        // The directory lives as long as the test object, so a registry left by the previous test
        // has to go.
        QFile::remove(m_registry);
        qputenv("VELLUMO_CLASS_REGISTRY", m_registry.toUtf8());
    }
    void cleanup() { qunsetenv("VELLUMO_CLASS_REGISTRY"); }

    void registerCreateMoveUnregister()
    {
        QWidget host;
        QString error;
        QVERIFY(!ruler::createControl(ruler::tessimarkClass, &host, {}, &error));
        QVERIFY2(error.contains("not registered"), qPrintable(error));

        QCOMPARE(callEntry("DllRegisterServer"), 0);
        QCOMPARE(ruler::classRegistryFile(), m_registry);
        const QString canonical = QFileInfo(libraryFile()).canonicalFilePath();
        // The class name is spelt in another case on purpose: the lookup must not depend on it.
        QCOMPARE(ruler::registeredLibrary(QStringLiteral("VB6TESSIMARK.tessimark")), canonical);

        // The vertical ruler of design mode, with its stored values in lower case.
        const QVariantMap stored{{"orientation", 1}, {"backcolor", 16777215}, {"forecolor", 9358725}};
        QObject *made = ruler::createControl(ruler::tessimarkClass, &host, stored, &error);
        QVERIFY2(made, qPrintable(error));
        QCOMPARE(made->parent(), &host);
        QVERIFY(qobject_cast<QWidget *>(made));
        QCOMPARE(made->property("Orientation").toInt(), 1);
        // The stored values hold no border style, so this 2 is the control's own default.
        QCOMPARE(made->property("BorderStyle").toInt(), 2);
        QCOMPARE(made->property("ForeColor").toUInt(), 9358725u);

        ruler::RulerControl control(made);
        control.MouseMoved(600.f);
        QCOMPARE(control.property("MarkerPos").toFloat(), 600.f);
        QVERIFY(control.setProperty("RulerMode", 1));
        QCOMPARE(control.property("UnitLength").toInt(), 1440);

        QCOMPARE(callEntry("DllCanUnloadNow"), 1); // a control is alive
        // The host widget is the parent, but a child deleted first takes itself off the parent's
        // list, so it is not deleted again with the host.
        delete made;
        QVERIFY(control.isNull());
        control.MouseMoved(10.f); // a freed control is left alone
        QCOMPARE(callEntry("DllCanUnloadNow"), 0);

        QCOMPARE(callEntry("DllUnregisterServer"), 0);
        QVERIFY(ruler::registeredLibrary(ruler::tessimarkClass).isEmpty());
        QVERIFY(!ruler::createControl(ruler::tessimarkClass, &host, {}, &error));
        QVERIFY(error.contains("not registered"));
    }

    // Unregistering leaves a registration made by another copy of the library.
    void unregisterKeepsAnotherCopy()
    {
        {
            // The inner block matters: QSettings writes its changes to the file at the latest when
            // it is destroyed, and the entry point called next must find them there.
            QSettings registry(m_registry, QSettings::IniFormat);
            registry.setValue(QStringLiteral("Classes/vb6Tessimark.Tessimark"), "/opt/other/libtessibar.so");
        }
        // Finding nothing of its own to remove still counts as success.
        QCOMPARE(callEntry("DllUnregisterServer"), 0);
        QCOMPARE(ruler::registeredLibrary(ruler::tessimarkClass), QString("/opt/other/libtessibar.so"));
    }

    void failuresAreExplained_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("says");
        QTest::newRow("missing file") << "/nonexistent/libtessibar.so" << "vb6Tessimark.Tessimark"
                                      << "cannot be loaded";
        // QT_CORE and TESSIBAR are placeholders that the test replaces with real paths. The rows
        // fail at successive stages: loading the file, recognising it as a control library,
        // creating the class.
        QTest::newRow("not a control library") << "QT_CORE" << "vb6Tessimark.Tessimark"
                                               << "is not a control library";
        QTest::newRow("class of another library") << "TESSIBAR" << "vb6Other.Control"
                                                  << "cannot create";
    }
    void failuresAreExplained()
    {
        QFETCH(QString, library);
        QFETCH(QString, className);
        QFETCH(QString, says);
        if (library == "QT_CORE") {
            QLibrary core(QStringLiteral("Qt6Core"), 6);
            QVERIFY(core.load());
            // Once loaded, the QLibrary names the file it actually found, which is what the
            // registry entry needs.
            library = core.fileName();
        }
        if (library == "TESSIBAR")
            library = libraryFile();
        {
            QSettings registry(m_registry, QSettings::IniFormat);
            registry.setValue(QStringLiteral("Classes/") + className, library);
        }
        QWidget host;
        QString error;
        QVERIFY(!ruler::createControl(className, &host, {}, &error));
        QVERIFY2(error.contains(says), qPrintable(error));
        // A failed creation must leave no half-made child under the host.
        QVERIFY(host.children().isEmpty());
    }

    // The register tool run by the README's run command.
    void registerTool()
    {
        const QString tool = QStringLiteral(VELLUMO_BIN_DIR "/tessibar-register");
        if (!QFileInfo(tool).isExecutable())
            QSKIP("tessibar-register is not built");
        const testsupport::Patience patience;
        QProcess run;
        // The child process inherits the environment, so the tool writes to this test's registry
        // and not to the user's.
        run.start(tool, {});
        QVERIFY(run.waitForFinished(patience.leftMs()));
        QCOMPARE(run.exitCode(), 0);
        QCOMPARE(ruler::registeredLibrary(ruler::tessimarkClass),
                 QFileInfo(libraryFile()).canonicalFilePath());
        run.start(tool, {QStringLiteral("--unregister")});
        QVERIFY(run.waitForFinished(patience.leftMs()));
        QCOMPARE(run.exitCode(), 0);
        QVERIFY(ruler::registeredLibrary(ruler::tessimarkClass).isEmpty());
    }
};

VELLUMO_TEST(TstRulerHost)
#include "TstRulerHost.moc"
