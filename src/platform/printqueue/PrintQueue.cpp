#include "platform/printqueue/PrintQueue.h"

#include <QFile>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <cups/cups.h>
#include <mutex>
#include <thread>
#include <vector>

namespace printqueue {

namespace {

using Clock = std::chrono::steady_clock;

std::mutex s_hookMutex;
std::function<void(Step)> s_hook;

void reached(Step step)
{
    std::function<void(Step)> hook;
    {
        const std::lock_guard lock(s_hookMutex);
        hook = s_hook;
    }
    if (hook)
        hook(step);
}

// Where the print system is, as the calling thread names it.
struct Server {
    QByteArray host = cupsServer();
    int port = ippPort();
    http_encryption_t encryption = cupsEncryption();
};

// The bound of the wait that runs on a connection, and whether Cancel ends
// it: libcups asks keepWaiting() every tenth of a second while it waits.
struct Wait {
    std::function<bool()> cancelled;
    Clock::time_point deadline;
    int boundMs = 0;
    bool timedOut = false;
    bool wasCancelled = false;

    void arm(int ms)
    {
        boundMs = ms;
        deadline = Clock::now() + std::chrono::milliseconds(ms);
    }
};

int keepWaiting(http_t *, void *data)
{
    auto *wait = static_cast<Wait *>(data);
    if (wait->cancelled && wait->cancelled()) {
        wait->wasCancelled = true;
        return 0;
    }
    if (Clock::now() >= wait->deadline) {
        wait->timedOut = true;
        return 0;
    }
    return 1;
}

struct Connection {
    void operator()(http_t *http) const { httpClose(http); }
};
using Http = std::unique_ptr<http_t, Connection>;
struct Dest {
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};
struct DestInfo {
    void operator()(cups_dinfo_t *info) const { cupsFreeDestInfo(info); }
};
struct Answer {
    void operator()(ipp_t *ipp) const { ippDelete(ipp); }
};

// A connection whose every wait `wait` bounds; null (with cupsLastError())
// when the print system cannot be reached within its bound.
Http connect(const Server &server, Wait &wait)
{
    wait.arm(wait.boundMs);
    Http http(httpConnect2(server.host.constData(), server.port, nullptr, AF_UNSPEC, server.encryption, 1,
                           wait.boundMs, nullptr));
    if (http)
        httpSetTimeout(http.get(), 0.1, keepWaiting, &wait);
    return http;
}

// Why a request that the print system answered was refused.
QString refusal(ipp_status_t status, const char *said, const char *what)
{
    QString words = QString::fromUtf8(said ? said : "");
    if (words.isEmpty())
        words = QString::fromUtf8(ippErrorString(status));
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("The printer is not accepting jobs.");
    case IPP_STATUS_ERROR_NOT_FOUND:
        if (std::strcmp(what, "job") == 0)
            return QStringLiteral("The print system has no printer of that name.");
        break;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return QStringLiteral("The print system cannot be reached (%1).").arg(words);
    default:
        break;
    }
    return QStringLiteral("The print system did not take the %1 (%2).").arg(QLatin1String(what), words);
}

// Why the last request on `http` failed: Cancel, no answer within the
// bound, a connection that broke off, or the print system's refusal. A
// request that got no answer is never read as a refusal: libcups then
// reports whatever it last had ("Success", "not found").
QString failure(const Wait &wait, http_t *http, const char *what)
{
    if (wait.wasCancelled)
        return QStringLiteral("Printing was cancelled.");
    if (wait.timedOut)
        return QStringLiteral("The print system did not answer within %1 seconds.").arg(wait.boundMs / 1000);
    const int error = http ? httpError(http) : 0;
    if (error != 0)
        return QStringLiteral("The print system broke off the connection (%1).")
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    const ipp_status_t status = cupsLastError();
    if (status <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return QStringLiteral("The print system broke off the connection.");
    return refusal(status, cupsLastErrorString(), what);
}

bool done(ipp_t *answer) { return answer && ippGetStatusCode(answer) <= IPP_STATUS_OK_EVENTS_COMPLETE; }

// Cancels job `job` on a connection of its own (the one that failed may be
// in any state), within the answer's bound, whatever Cancel says: true when
// the print system confirmed it.
bool cancelJob(const Server &server, cups_dest_t *dest, int job, int boundMs)
{
    Wait wait;
    wait.boundMs = boundMs;
    const Http http = connect(server, wait);
    if (!http)
        return false;
    wait.arm(boundMs);
    return cupsCancelDestJob(http.get(), dest, job) <= IPP_STATUS_OK_EVENTS_COMPLETE && !wait.timedOut;
}

Result handOver(const Server &server, const QString &name, const QString &file, const QString &title,
                const Options &options, const Bounds &bounds, const std::function<bool()> &cancelled)
{
    reached(Step::Started);
    Result result;
    QFile document(file);
    if (!document.open(QIODevice::ReadOnly)) {
        result.cause = QStringLiteral("The document could not be read (%1).").arg(document.errorString());
        return result;
    }
    Wait wait;
    wait.cancelled = cancelled;
    wait.boundMs = bounds.answerMs;
    const auto notPrinted = [&](QString cause) {
        result.cause = std::move(cause);
        result.cancelled = wait.wasCancelled;
        return result;
    };

    // Each step's answer is read at once, before another call of this thread
    // can replace it.
    const Http http = connect(server, wait);
    if (!http)
        return notPrinted(wait.cancelled && wait.cancelled() ? QStringLiteral("Printing was cancelled.")
                                                             : refusal(cupsLastError(), cupsLastErrorString(), "job"));
    // Of "queue/instance", the queue takes the jobs.
    const QByteArray queue = name.section(u'/', 0, 0).toUtf8();
    // The queue as a destination of this connection's print system, made
    // here: libcups's own lookup asks for the default printer on a
    // connection of its own, which no bound of ours reaches.
    cups_dest_t *made = nullptr;
    cupsAddDest(queue.constData(), nullptr, 0, &made);
    const std::unique_ptr<cups_dest_t, Dest> dest(made);
    if (!dest)
        return notPrinted(QStringLiteral("The print system has no printer of that name."));
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", server.port, "/printers/%s",
                     queue.constData());
    dest->num_options = cupsAddOption("printer-uri-supported", uri, dest->num_options, &dest->options);
    wait.arm(bounds.answerMs);
    const std::unique_ptr<cups_dinfo_t, DestInfo> info(cupsCopyDestInfo(http.get(), dest.get()));
    if (!info)
        return notPrinted(failure(wait, http.get(), "job"));

    std::vector<cups_option_t> list;
    for (const auto &[option, value] : options)
        list.push_back({const_cast<char *>(option.constData()), const_cast<char *>(value.constData())});
    int job = 0;
    wait.arm(bounds.answerMs);
    const ipp_status_t created = cupsCreateDestJob(http.get(), dest.get(), info.get(), &job, title.toUtf8().constData(),
                                                   int(list.size()), list.empty() ? nullptr : list.data());
    if (created > IPP_STATUS_OK_EVENTS_COMPLETE || job <= 0 || wait.timedOut || wait.wasCancelled)
        return notPrinted(failure(wait, http.get(), "job"));
    reached(Step::JobMade);

    // The job is made: it gets the document, or it is cancelled.
    const QByteArray docName = file.section(u'/', -1).toUtf8();
    const QByteArray resource = "/printers/" + queue;
    QString failed;
    bool refused = false;
    wait.arm(bounds.transferMs);
    if (cupsStartDestDocument(http.get(), dest.get(), info.get(), job, docName.constData(), CUPS_FORMAT_PDF, 0,
                              nullptr, 1)
        != HTTP_STATUS_CONTINUE) {
        failed = failure(wait, http.get(), "document");
    } else {
        bool written = true;
        while (written && !document.atEnd()) {
            const QByteArray chunk = document.read(64 * 1024);
            if (chunk.isEmpty()) {
                failed = QStringLiteral("The document could not be read (%1).").arg(document.errorString());
                written = false;
            } else if (cupsWriteRequestData(http.get(), chunk.constData(), size_t(chunk.size()))
                       != HTTP_STATUS_CONTINUE) {
                written = false;
            }
        }
        if (written)
            reached(Step::DocumentSent);
        // The print system's answer to the document (also after a write it
        // broke off: it says why), unless the wait has run out already.
        if (!wait.timedOut && !wait.wasCancelled) {
            wait.arm(bounds.answerMs);
            const std::unique_ptr<ipp_t, Answer> answer(cupsGetResponse(http.get(), resource.constData()));
            if (done(answer.get()) && written && failed.isEmpty())
                return result = {Result::Outcome::Printed, {}, false};
            // The print system said that it did not take the document.
            refused = answer != nullptr;
        }
        if (failed.isEmpty())
            failed = failure(wait, http.get(), "document");
    }
    result.cancelled = wait.wasCancelled;
    result.cause = failed;
    const bool cancelConfirmed = cancelJob(server, dest.get(), job, bounds.answerMs);
    result.outcome = refused || cancelConfirmed ? Result::Outcome::NotPrinted : Result::Outcome::Unknown;
    return result;
}

PrinterNames askPrinters(const Server &server, const Bounds &bounds, const std::function<bool()> &cancelled)
{
    reached(Step::PrintersAsked);
    PrinterNames answer;
    Wait wait;
    wait.cancelled = cancelled;
    wait.boundMs = bounds.answerMs;
    const Http http = connect(server, wait);
    if (!http) {
        if (wait.cancelled && wait.cancelled()) {
            answer.answer = PrinterNames::Answer::Unanswered;
            answer.cancelled = true;
            answer.cause = QStringLiteral("Printing was cancelled.");
        }
        return answer;
    }
    wait.arm(bounds.answerMs);
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(http.get(), &dests);
    const std::unique_ptr<cups_dest_t, std::function<void(cups_dest_t *)>> held(
        dests, [count](cups_dest_t *d) { cupsFreeDests(count, d); });
    // A print system with no printer says "not found"; one that broke off
    // or went silent said nothing.
    const ipp_status_t status = cupsLastError();
    if (wait.timedOut || wait.wasCancelled || httpError(http.get()) != 0
        || (count == 0 && status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND)) {
        answer.answer = PrinterNames::Answer::Unanswered;
        answer.cancelled = wait.wasCancelled;
        answer.cause = failure(wait, http.get(), "request");
        return answer;
    }
    answer.answer = PrinterNames::Answer::Named;
    for (int i = 0; i < count; ++i) {
        QString name = QString::fromUtf8(dests[i].name);
        if (dests[i].instance)
            name += u'/' + QString::fromUtf8(dests[i].instance);
        answer.names.append(name);
    }
    return answer;
}

} // namespace

PrinterNames printerNames(const Bounds &bounds, const std::function<bool()> &cancelled)
{
    return askPrinters(Server(), bounds, cancelled);
}

Result printFile(const QString &name, const QString &file, const QString &title, const Options &options,
                 const Bounds &bounds, const std::function<bool()> &cancelled)
{
    return handOver(Server(), name, file, title, options, bounds, cancelled);
}

void setStepHook(std::function<void(Step)> hook)
{
    const std::lock_guard lock(s_hookMutex);
    s_hook = std::move(hook);
}

struct Handover::State {
    Work work;
    std::atomic<bool> cancel{false};
    mutable std::mutex mutex;
    bool done = false;
    Result result;
    std::function<void()> onDone;
    std::thread thread;
};

Handover::Handover(const QString &name, const QString &file, const QString &title, const Options &options,
                   const Bounds &bounds)
    : Handover([server = Server(), name, file, title, options, bounds](const std::function<bool()> &cancelled) {
          return handOver(server, name, file, title, options, bounds, cancelled);
      })
{
}

Handover::Handover(Work work) : m_state(std::make_shared<State>())
{
    m_state->work = std::move(work);
}

Handover::~Handover()
{
    if (!m_state->thread.joinable())
        return;
    cancel();
    onDone({});
    m_state->thread.join();
}

void Handover::start()
{
    State *s = m_state.get();
    s->thread = std::thread([s] {
        // A print system that goes away while the document is written gives
        // the write an error, not the program the end of SIGPIPE.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        Result result = s->work([s] { return s->cancel.load(); });
        const std::lock_guard lock(s->mutex);
        s->result = std::move(result);
        s->done = true;
        if (s->onDone)
            s->onDone();
    });
}

bool Handover::isDone() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->done;
}

void Handover::onDone(std::function<void()> callback)
{
    const std::lock_guard lock(m_state->mutex);
    m_state->onDone = std::move(callback);
    if (m_state->done && m_state->onDone)
        m_state->onDone();
}

void Handover::cancel() { m_state->cancel = true; }

void Handover::waitForDone()
{
    if (m_state->thread.joinable())
        m_state->thread.join();
}

Result Handover::result() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->result;
}

} // namespace printqueue
