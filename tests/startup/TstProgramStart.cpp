// The program's own executable, started as a clerk starts it, on a fresh
// database and home of the test's own, on the offscreen platform and under
// the locale of the test's entry. A probe loaded into it (fixtures/
// startprobe) reports what its start-up set once the login window shows.
#include "Patience.h"
#include "Sanitizers.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <unistd.h>

class TstProgramStart : public QObject {
    Q_OBJECT

    // The program in a folder of its own, where it makes its database: the
    // built executable linked there (copied where no link can be made), and
    // the language files beside it.
    static QString placeProgram(const QString &folder)
    {
        const QString program = QDir(folder).filePath(QStringLiteral("Vellumo"));
        if (::link(VELLUMO_PROGRAM, QFile::encodeName(program).constData()) != 0
            && !QFile::copy(QStringLiteral(VELLUMO_PROGRAM), program))
            return QString();
        if (!QFile::link(QStringLiteral(VELLUMO_BIN_DIR "/LNG"), QDir(folder).filePath(QStringLiteral("LNG"))))
            return QString();
        return program;
    }

private Q_SLOTS:
    // Its login window shows with the start-up done: the C library writes
    // numbers in the C locale's form (files the same under every locale),
    // the forms' faces are the tests' own, a window that closes hands the
    // keys back to its owner, and a question shows in a message box.
    void startUpRunsInTheProgram()
    {
        const testsupport::Patience patience;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("program")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("home/odbcsys")));
        const QString program = placeProgram(dir.filePath(QStringLiteral("program")));
        QVERIFY2(!program.isEmpty(), "the program could not be placed in the test's folder");
        const QString home = dir.filePath(QStringLiteral("home"));
        const QString reportFile = dir.filePath(QStringLiteral("report.txt"));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("ODBCINI"), home + QStringLiteral("/.odbc.ini"));
        env.insert(QStringLiteral("ODBCSYSINI"), home + QStringLiteral("/odbcsys"));
        env.insert(QStringLiteral("VELLUMO_CLASS_REGISTRY"), home + QStringLiteral("/classes.ini"));
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VELLUMO_START_PROBE));
        env.insert(QStringLiteral("VELLUMO_START_REPORT"), reportFile);
        env.insert(QStringLiteral("VELLUMO_START_PATIENCE_MS"), QString::number(patience.tryMs()));
        if (sanitizers::addressSanitizer) // the probe comes before the sanitizer's library
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));

        QProcess run;
        run.setProcessEnvironment(env);
        run.setWorkingDirectory(home);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.setStandardInputFile(QProcess::nullDevice());
        run.start(program, {});
        QVERIFY2(run.waitForStarted(patience.leftMs()), qPrintable(run.errorString()));
        const bool ended = run.waitForFinished(patience.leftMs());
        if (!ended) {
            run.kill();
            run.waitForFinished(patience.leftMs());
        }
        QFile file(reportFile);
        const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        const QByteArray output = run.readAll();
        const QByteArray said = "report:\n" + text + "\nthe program's output:\n" + output;
        QVERIFY2(ended, ("the program did not end: " + said).constData());
        QMap<QByteArray, QString> report;
        for (const QByteArray &line : text.split('\n'))
            if (const int at = line.indexOf('='); at > 0)
                report.insert(line.left(at), QString::fromUtf8(line.mid(at + 1)));

        QVERIFY2(report.value("windows").split(u',').contains(QStringLiteral("frmLogin")),
                 ("no login window: " + said).constData());
        // The desktop's locale is the program's for texts, not for numbers.
        QCOMPARE(report.value("ctype"), QString::fromLatin1(std::setlocale(LC_CTYPE, nullptr)));
        QCOMPARE(report.value("numeric"), QStringLiteral("C"));
        QCOMPARE(report.value("printf"), QStringLiteral("1.5"));
        QCOMPARE(report.value("font"), QApplication::font().family());
        QCOMPARE(report.value("arial"), QFont::substitutes(QStringLiteral("Arial")).join(u','));
        QCOMPARE(report.value("handback"), QStringLiteral("frmLogin"));
        QVERIFY2(report.value("question").startsWith(QStringLiteral("QMessageBox ")), said.constData());
        QCOMPARE(report.value("end"), QStringLiteral("1"));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QVERIFY2(run.exitCode() == 0, said.constData());
    }
};

VELLUMO_TEST(TstProgramStart)
#include "TstProgramStart.moc"
