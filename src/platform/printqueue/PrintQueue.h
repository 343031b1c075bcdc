#pragma once
// Hands a finished document to the desktop's print system (CUPS) and reads
// its answer.
//
// The print system answers the hand-over with the number of the job it made
// of the document, or with why it made none: the queue refuses jobs, the
// printer has gone, the print system cannot be reached. A queue that is
// only paused takes the job and holds it until it is resumed: that is no
// refusal. The print system is the one the desktop names (CUPS_SERVER, the
// client settings), as for every other program.
#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace printqueue {

// The job's options, by the print system's names: ("copies", "2"),
// ("media", "A4"), ("landscape", "").
using Options = QList<std::pair<QByteArray, QByteArray>>;

// Hands the PDF file `file` to printer `name` as one job titled `title`
// (a printer's instance, "queue/instance", prints on its queue). Returns
// why the print system did not take it, as a sentence for a message; empty
// when it took it.
QString printFile(const QString &name, const QString &file, const QString &title, const Options &options);

} // namespace printqueue
