#pragma once
// What the desktop's print system (CUPS) says of a printer's queue and of a
// document handed to it.
//
// Qt's printer hands the finished document to the print system when its
// painter ends, and does not look at the answer: a queue that refuses jobs,
// or one that went away, ends the painter as well as one that printed. So a
// print asks the queue before it starts (queueRefusal), and reads the print
// system's answer to the hand-over after the painter ended
// (handOverFailure). The hand-over's answer is the last one the print
// system gave this thread: the question before the print makes sure that
// an older answer is not taken for it. A queue that is only paused takes
// the job and holds it until it is resumed: that is no refusal.
#include <QString>

namespace printqueue {

// Why the queue of printer `name` does not take a job now, as a sentence
// for a message; empty when it takes one.
QString queueRefusal(const QString &name);

// Why the print system did not take the document this thread last handed
// to the printer `name`, as a sentence for a message; empty when it took it.
QString handOverFailure(const QString &name);

} // namespace printqueue
