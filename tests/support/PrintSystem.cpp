/*
 * Runs a cupsd of the test's own in a temporary folder, points libcups at its socket and lets a
 * test change a queue's state in the middle of a print. start() has to succeed before the other
 * calls make sense: it writes the configuration, launches the process and waits for the socket to
 * answer. set() then sends an administrative request or signals the process, and keeps the job
 * count in m_goneJobs where the queue can no longer be asked. SystemHost counts printer
 * selections, and ChequesQueue ties a state change to one of them or to a later step of the
 * hand-over.
 */
#include "PrintSystem.h"

#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <cups/cups.h>
#include <csignal>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/un.h>

namespace {

// True only when the whole text was taken; the count is in UTF-8 bytes, not in characters.
bool writeFile(const QString &path, const QString &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) == text.toUtf8().size();
}

QByteArray printerUri(const QString &queue)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue.toUtf8().constData());
    return uri;
}

} // namespace

// Each step that fails puts its reason in m_error and returns false. The environment of the test
// program is changed last, once the scheduler answers.
bool PrintSystem::start(const QStringList &queues, const testsupport::Patience &patience)
{
    // Kept because stop() and set() wait for the process long after this call has returned.
    m_patience = patience;
    // On the path, or where Debian puts it (a user's path lacks /usr/sbin).
    QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"));
    if (cupsd.isEmpty())
        cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"),
                                                                         QStringLiteral("/usr/local/sbin"),
                                                                         QStringLiteral("/sbin")});
    if (cupsd.isEmpty()) {
        m_error = QStringLiteral("the print scheduler cupsd is not installed (scripts/setup installs it)");
        return false;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder: %1").arg(m_dir.errorString());
        return false;
    }
    const QDir dir(m_dir.path());
    const QString socket = dir.filePath(QStringLiteral("cups.sock"));
    // The array must hold the closing zero as well, so a path exactly as long as the array is
    // refused. With the 108 bytes of Linux, 107 are the most that pass.
    if (socket.toLocal8Bit().size() >= qsizetype(sizeof(sockaddr_un::sun_path))) {
        m_error = QStringLiteral("the socket's path is too long: %1").arg(socket);
        return false;
    }
    // Made before the launch, since the process's own output already goes to a file in log.
    for (const char *sub : {"spool", "tmp", "cache", "state", "log", "ppd"})
        dir.mkdir(QString::fromLatin1(sub));

    // Every file the scheduler writes is in the folder; no port, no
    // browsing, no printcap of the machine's.
    const QString files = QStringLiteral("FileDevice Yes\n"
                                         "ServerRoot %1\n"
                                         "RequestRoot %1/spool\n"
                                         "TempDir %1/tmp\n"
                                         "CacheDir %1/cache\n"
                                         "StateDir %1/state\n"
                                         "AccessLog %1/log/access_log\n"
                                         "ErrorLog %1/log/error_log\n"
                                         "PageLog %1/log/page_log\n"
                                         "Printcap %1/printcap\n")
                              .arg(dir.path());
    // Anyone on the socket may print and administer: it is the test's own.
    const QString config = QStringLiteral("Listen %1\n"
                                          "Browsing Off\n"
                                          "BrowseLocalProtocols none\n"
                                          "DefaultAuthType None\n"
                                          "WebInterface No\n"
                                          "LogLevel info\n"
                                          "PreserveJobFiles Yes\n"
                                          "PreserveJobHistory Yes\n"
                                          "<Policy default>\n"
                                          "<Limit All>\n"
                                          "Order deny,allow\n"
                                          "</Limit>\n"
                                          "</Policy>\n")
                               .arg(socket);
    // Each queue starts idle and accepting. Its device is /dev/null, which "FileDevice Yes" above
    // permits, so jobs run through without a printer.
    QString printers;
    for (const QString &q : queues)
        printers += QStringLiteral("<Printer %1>\nDeviceURI file:///dev/null\nState Idle\nAccepting Yes\n</Printer>\n")
                        .arg(q);
    if (!writeFile(dir.filePath(QStringLiteral("cups-files.conf")), files)
        || !writeFile(dir.filePath(QStringLiteral("cupsd.conf")), config)
        || !writeFile(dir.filePath(QStringLiteral("printers.conf")), printers)) {
        m_error = QStringLiteral("the scheduler's configuration could not be written");
        return false;
    }

    m_cupsd.setProgram(cupsd);
    // With -f the scheduler stays in the foreground. Otherwise it would carry on in a process that
    // m_cupsd does not know, and the signals of set() and stop() would miss it.
    m_cupsd.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), dir.filePath(QStringLiteral("cupsd.conf")),
                          QStringLiteral("-s"), dir.filePath(QStringLiteral("cups-files.conf"))});
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    m_cupsd.setStandardOutputFile(dir.filePath(QStringLiteral("log/cupsd.out")));
    // A test that dies takes its scheduler with it.
    m_cupsd.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_cupsd.start();
    if (!m_cupsd.waitForStarted(patience.leftMs())) {
        m_error = QStringLiteral("cupsd did not start: %1").arg(m_cupsd.errorString());
        return false;
    }
    // Set before the wait below, so that stop() also ends a scheduler that was launched but never
    // answered.
    m_started = true;
    // Ready when it answers on its socket.
    for (;;) {
        // Each round tries a fresh socket, until one connects, the process has ended or the
        // patience is down to 1 ms, the least that leftMs() gives.
        QLocalSocket probe;
        probe.connectToServer(socket);
        if (probe.waitForConnected(patience.leftMs()))
            break;
        if (m_cupsd.state() != QProcess::Running || patience.leftMs() <= 1) {
            QFile log(dir.filePath(QStringLiteral("log/error_log")));
            log.open(QIODevice::ReadOnly);
            m_error = QStringLiteral("cupsd did not come up: %1").arg(QString::fromUtf8(log.readAll().right(2000)));
            return false;
        }
        QThread::msleep(20);
    }
    // Stays without a value when the variable was not set, which tells stop() to remove it rather
    // than set it to an empty text.
    if (qEnvironmentVariableIsSet("CUPS_SERVER"))
        m_oldServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    cupsSetServer(nullptr); // forget a server read before: the next call reads CUPS_SERVER
    return true;
}

PrintSystem::~PrintSystem() { stop(); }

// A second call does nothing, so a test may stop the scheduler early and leave the destructor to
// call this again.
void PrintSystem::stop()
{
    if (!m_started)
        return;
    m_started = false;
    if (m_oldServer)
        qputenv("CUPS_SERVER", *m_oldServer);
    else
        qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
    // A process held by SIGSTOP acts on SIGTERM only after it is continued; without this the wait
    // below would use up the whole patience.
    if (m_cupsd.state() == QProcess::Running)
        ::kill(pid_t(m_cupsd.processId()), SIGCONT); // a silent scheduler ends too
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(m_patience->leftMs())) {
        m_cupsd.kill();
        m_cupsd.waitForFinished(m_patience->leftMs());
    }
}

// Sends one request about a queue and waits for the answer. The caller sees only success or
// failure; the scheduler's reason goes to m_error.
bool PrintSystem::administer(int operation, const QString &queue)
{
    ipp_t *request = ippNewRequest(ipp_op_t(operation));
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(queue).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    // cupsDoRequest frees the request itself, so only the answer is deleted here.
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
    // The IPP success codes are the lowest ones and end with this one; anything above it is a
    // failure.
    if (cupsLastError() <= IPP_STATUS_OK_CONFLICTING)
        return true;
    m_error = QStringLiteral("%1 on %2: %3").arg(QString::fromUtf8(ippOpString(ipp_op_t(operation))), queue,
                                                QString::fromUtf8(cupsLastErrorString()));
    return false;
}

// The states of a queue go through administer(), while "silent", "resumed", "killed" and "stopped"
// act on the process and so touch all its queues. An unknown word is an error.
bool PrintSystem::set(const QString &queue, const QString &state)
{
    // Refusing jobs and being paused are separate switches of a queue, so both are turned back.
    if (state == u"accepting")
        return administer(IPP_OP_CUPS_ACCEPT_JOBS, queue) && administer(IPP_OP_RESUME_PRINTER, queue);
    if (state == u"refusing")
        return administer(IPP_OP_CUPS_REJECT_JOBS, queue);
    if (state == u"paused")
        return administer(IPP_OP_PAUSE_PRINTER, queue);
    if (state == u"gone") {
        // Counted while the queue still exists, but remembered only after the deletion has worked;
        // otherwise jobs() would go on giving an old number for a living queue.
        const int had = jobs(queue);
        if (!administer(IPP_OP_CUPS_DELETE_PRINTER, queue))
            return false;
        m_goneJobs[queue] = had;
        return true;
    }
    // A process held by SIGSTOP keeps its socket open but answers nothing, so a client waits
    // instead of being refused. SIGCONT lets it go on.
    if (state == u"silent" || state == u"resumed")
        return ::kill(pid_t(m_cupsd.processId()), state == u"silent" ? SIGSTOP : SIGCONT) == 0;
    if (state == u"killed") {
        // The count has to come before the signal, as nobody is left to ask afterwards. Only this
        // queue's count is kept.
        m_goneJobs[queue] = jobs(queue);
        return ::kill(pid_t(m_cupsd.processId()), SIGKILL) == 0;
    }
    if (state == u"stopped") {
        // Unlike "killed", this lets the scheduler shut down in its own way and returns only when
        // the process has ended.
        m_goneJobs[queue] = jobs(queue);
        m_cupsd.terminate();
        if (m_cupsd.waitForFinished(m_patience->leftMs()))
            return true;
        m_error = QStringLiteral("cupsd did not end");
        return false;
    }
    m_error = QStringLiteral("no queue state \"%1\"").arg(state);
    return false;
}

QList<int> PrintSystem::jobIds(const QString &queue)
{
    cups_job_t *list = nullptr;
    // Asks for the jobs of all users, finished ones included. A failed request gives -1, so the
    // loop adds nothing and the list comes back empty.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    QList<int> ids;
    for (int i = 0; i < count; ++i) {
        if (list[i].state != IPP_JSTATE_CANCELED && list[i].state != IPP_JSTATE_ABORTED)
            ids << list[i].id;
    }
    cupsFreeJobs(count, list);
    // Ids rise as jobs are made, so this is the order of making, which documents() and the index
    // of jobOptions() follow.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Builds the path of each job's first document in the spool folder: job 7 gives
// "spool/d00007-001". Whether the file exists is not checked.
QStringList PrintSystem::documents(const QString &queue)
{
    QStringList files;
    for (const int id : jobIds(queue))
        files << QDir(m_dir.path()).filePath(QStringLiteral("spool/d%1-001").arg(id, 5, 10, QLatin1Char('0')));
    return files;
}

// A count kept by set() goes before asking the scheduler.
int PrintSystem::jobs(const QString &queue)
{
    return m_goneJobs.contains(queue) ? m_goneJobs.value(queue) : int(jobIds(queue).size());
}

// The index counts from 0 among the jobs of jobIds(), so cancelled and aborted ones are passed
// over. An index out of range gives an empty map.
QMap<QString, QString> PrintSystem::jobOptions(const QString &queue, int index)
{
    const QList<int> ids = jobIds(queue);
    if (index < 0 || index >= ids.size())
        return {};
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(queue).constData());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", ids[index]);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t *answer = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QMap<QString, QString> options;
    for (ipp_attribute_t *a = ippFirstAttribute(answer); a; a = ippNextAttribute(answer)) {
        // The answer starts with attributes about the operation itself, and separators between
        // groups have no name; neither is an option of the job.
        if (ippGetGroupTag(a) != IPP_TAG_JOB || !ippGetName(a))
            continue;
        char value[1024];
        // Writes any type of value as text, cut off where it would not fit the buffer.
        ippAttributeString(a, value, sizeof value);
        options.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
    }
    ippDelete(answer);
    return options;
}

// Keeps what setPrinterHost returns for the destructor to put back, so hosts that overlap must go
// in the reverse order of their making.
SystemHost::SystemHost() : m_old(printing::setPrinterHost(this)) { printing::resetCurrentPrinter(); }

SystemHost::~SystemHost()
{
    printing::setPrinterHost(m_old);
    printing::resetCurrentPrinter();
}

// The hook runs after the printer is set up and counted, so it gets 1 for the first selection and
// can change the queue before the caller goes on.
void SystemHost::select(QPrinter &printer, const QString &name)
{
    PrinterHost::select(printer, name);
    ++chosen;
    if (onSelect)
        onSelect(chosen);
}

// The setting is saved only when the scheduler runs; after a failure the reason is in
// system.error().
bool ChequesQueue::start(const testsupport::Patience &patience)
{
    if (!system.start({QStringLiteral("Cheques")}, patience))
        return false;
    settings::save(QStringLiteral("Settings"), QStringLiteral("Printer"), QStringLiteral("Cheques"));
    return true;
}

// The step hook is not a member, and one left in place would call into this object after its end.
ChequesQueue::~ChequesQueue() { printqueue::setStepHook({}); }

// With 2 and "paused after the job", the second selection sets a step hook, and the queue is
// paused when JobMade is reached. With plain "paused" the change happens within the second
// selection itself.
void ChequesQueue::changeAt(int at, const QString &state)
{
    // "STATE at the hand-over" / "STATE after the job" / "STATE after the
    // document": at that step of the hand-over, once.
    std::optional<printqueue::Step> step;
    QString now = state;
    for (const auto &[words, after] : {std::pair{u" at the hand-over", printqueue::Step::Started},
                                       std::pair{u" after the job", printqueue::Step::JobMade},
                                       std::pair{u" after the document", printqueue::Step::DocumentSent}}) {
        if (state.endsWith(QStringView(words))) {
            step = after;
            now.chop(QStringView(words).size());
        }
    }
    // Runs inside a callback that returns nothing, so a failure is left in `changed` for the test
    // to look at.
    const auto change = [this, now] {
        if (!system.set(QStringLiteral("Cheques"), now))
            changed = system.error();
    };
    host.onSelect = [at, step, change](int chosen) {
        if (chosen != at)
            return;
        if (!step) {
            change();
            return;
        }
        printqueue::setStepHook([step, change](printqueue::Step reached) {
            if (reached != *step)
                return;
            printqueue::setStepHook({});
            change();
        });
    };
}
