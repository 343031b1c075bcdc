#include "platform/printqueue/PrintQueue.h"

#include <QByteArray>
#include <cups/cups.h>

namespace printqueue {

namespace {

// The print system's words for its last answer to this thread.
QString lastAnswer() { return QString::fromUtf8(cupsLastErrorString()); }

bool lastAnswerFailed() { return cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE; }

} // namespace

QString queueRefusal(const QString &name)
{
    // A printer's instance is "queue/instance"; the queue takes the jobs.
    const QByteArray queue = name.section(u'/', 0, 0).toUtf8();
    const QByteArray instance = name.section(u'/', 1).toUtf8();
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest) {
        if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND || !lastAnswerFailed())
            return QStringLiteral("The print system has no printer of that name.");
        return QStringLiteral("The print system cannot be reached (%1).").arg(lastAnswer());
    }
    const char *accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool refuses = accepting && qstrcmp(accepting, "false") == 0;
    cupsFreeDests(1, dest);
    if (refuses)
        return QStringLiteral("The printer is not accepting jobs.");
    return {};
}

QString handOverFailure(const QString &name)
{
    if (!lastAnswerFailed())
        return {};
    const QString answer = lastAnswer();
    // The queue's state says it best when the queue refuses or went away;
    // else the print system's own words.
    const QString refusal = queueRefusal(name);
    return refusal.isEmpty() ? answer : refusal;
}

} // namespace printqueue
