#include "platform/printqueue/PrintQueue.h"

#include <QFile>
#include <cups/cups.h>
#include <memory>
#include <vector>

namespace printqueue {

namespace {

// Why the print system did not take the job, from its answer to the call
// that failed.
QString cause(ipp_status_t status, const char *said)
{
    QString words = QString::fromUtf8(said ? said : "");
    if (words.isEmpty())
        words = QString::fromUtf8(ippErrorString(status));
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("The printer is not accepting jobs.");
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("The print system has no printer of that name.");
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return QStringLiteral("The print system cannot be reached (%1).").arg(words);
    default:
        return QStringLiteral("The print system did not take the job (%1).").arg(words);
    }
}

QString lastCause() { return cause(cupsLastError(), cupsLastErrorString()); }

struct Connection {
    void operator()(http_t *http) const { httpClose(http); }
};
struct Dest {
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};
struct DestInfo {
    void operator()(cups_dinfo_t *info) const { cupsFreeDestInfo(info); }
};

} // namespace

QString printFile(const QString &name, const QString &file, const QString &title, const Options &options)
{
    QFile document(file);
    if (!document.open(QIODevice::ReadOnly))
        return QStringLiteral("The document could not be read (%1).").arg(document.errorString());

    // Each step's answer is read at once, before another call of this thread
    // can replace it.
    const std::unique_ptr<http_t, Connection> http(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr));
    if (!http)
        return lastCause();
    // Of "queue/instance", the queue takes the jobs.
    const QByteArray queue = name.section(u'/', 0, 0).toUtf8();
    const std::unique_ptr<cups_dest_t, Dest> dest(cupsGetNamedDest(http.get(), queue.constData(), nullptr));
    if (!dest)
        return lastCause();
    const std::unique_ptr<cups_dinfo_t, DestInfo> info(cupsCopyDestInfo(http.get(), dest.get()));
    if (!info)
        return lastCause();

    std::vector<cups_option_t> list;
    for (const auto &[option, value] : options)
        list.push_back({const_cast<char *>(option.constData()), const_cast<char *>(value.constData())});
    int job = 0;
    const ipp_status_t created = cupsCreateDestJob(http.get(), dest.get(), info.get(), &job, title.toUtf8().constData(),
                                                   int(list.size()), list.empty() ? nullptr : list.data());
    if (created > IPP_STATUS_OK_EVENTS_COMPLETE || job <= 0)
        return cause(created, cupsLastErrorString());

    // The job is made: it gets the document, or it is cancelled.
    const QByteArray docName = file.section(u'/', -1).toUtf8();
    QString failed;
    if (cupsStartDestDocument(http.get(), dest.get(), info.get(), job, docName.constData(), CUPS_FORMAT_PDF, 0,
                              nullptr, 1)
        != HTTP_STATUS_CONTINUE) {
        failed = lastCause();
    } else {
        while (failed.isEmpty() && !document.atEnd()) {
            const QByteArray chunk = document.read(64 * 1024);
            if (chunk.isEmpty())
                failed = QStringLiteral("The document could not be read (%1).").arg(document.errorString());
            else if (cupsWriteRequestData(http.get(), chunk.constData(), size_t(chunk.size())) != HTTP_STATUS_CONTINUE)
                failed = lastCause();
        }
        // The print system's answer to the document (also after a write
        // that broke off: it says why).
        const ipp_status_t finished = cupsFinishDestDocument(http.get(), dest.get(), info.get());
        if (finished > IPP_STATUS_OK_EVENTS_COMPLETE)
            failed = cause(finished, cupsLastErrorString());
    }
    if (!failed.isEmpty())
        cupsCancelDestJob(http.get(), dest.get(), job);
    return failed;
}

} // namespace printqueue
