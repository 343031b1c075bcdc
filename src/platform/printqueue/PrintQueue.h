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
//
// Every wait is bounded: a print system that works answers each request at
// once, so one that is silent for answerMs is given up; the document itself
// has transferMs to be sent. A hand-over runs on a thread of its own, so
// that a window can stay painted (and offer Cancel) while it waits.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

namespace printqueue {

// The job's options, by the print system's names: ("copies", "2"),
// ("media", "A4"), ("landscape", "").
using Options = QList<std::pair<QByteArray, QByteArray>>;

// How long the hand-over waits: for the answer to each request (the
// connection, the printer, the job, the answer to the document, a cancel),
// and for the whole document to be sent.
struct Bounds {
    int answerMs = 5000;
    int transferMs = 30000;
};

struct Result {
    enum class Outcome {
        Printed,    // the job was made and its document taken
        NotPrinted, // no job holds the document: refused, unanswered or cancelled before a job was made, the
                    // document refused, or the job cancelled for sure
        Unknown,    // a job may hold the document, and its end was not confirmed
    };
    Outcome outcome = Outcome::NotPrinted;
    // Why it did not print (or may not have), as a sentence for a message;
    // empty when printed.
    QString cause;
    bool cancelled = false; // Cancel ended the hand-over
};

// Hands the PDF file `file` to printer `name` as one job titled `title`
// (a printer's instance, "queue/instance", prints on its queue), waiting on
// the calling thread. `cancelled` (may be null) is read while it waits: once
// true, the hand-over ends, and a job it made is cancelled.
Result printFile(const QString &name, const QString &file, const QString &title, const Options &options,
                 const Bounds &bounds = {}, const std::function<bool()> &cancelled = {});

// What the print system answers when asked for its printers.
struct PrinterNames {
    enum class Answer {
        Named,       // it answered: `names` holds its printers ("queue/instance" for an instance)
        Unreachable, // no print system listens where the desktop names it
        Unanswered,  // it took the connection and did not answer within the bound, or Cancel ended the wait
    };
    Answer answer = Answer::Unreachable;
    QStringList names;
    QString cause; // for Unanswered, as a sentence for a message
    bool cancelled = false; // Unanswered because Cancel ended the wait
};

// Asks the print system that the calling thread names for its printers,
// each wait bounded by answerMs; `cancelled` as for printFile.
PrinterNames printerNames(const Bounds &bounds = {}, const std::function<bool()> &cancelled = {});

// One printFile on a thread of its own. The print system that the calling
// thread names is the one used.
class Handover {
public:
    Handover(const QString &name, const QString &file, const QString &title, const Options &options,
             const Bounds &bounds = {});
    // Any other work with the print system on a thread of its own, the same
    // way: `work` reads `cancelled` while it waits.
    using Work = std::function<Result(const std::function<bool()> &cancelled)>;
    explicit Handover(Work work);
    ~Handover(); // cancels a hand-over that still runs and waits for it
    Handover(const Handover &) = delete;
    Handover &operator=(const Handover &) = delete;

    void start();
    bool isDone() const;
    // Called once, on the hand-over's thread, when it is done (at once when
    // it is done already). Replaced or cleared with an empty function.
    void onDone(std::function<void()> callback);
    void cancel();
    // Blocks until it is done.
    void waitForDone();
    Result result() const; // once done

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// The steps at which a test may act on the print system (on the asking
// thread): the printers are asked for; a hand-over starts; its job was made;
// its document was sent.
enum class Step { PrintersAsked, Started, JobMade, DocumentSent };
void setStepHook(std::function<void(Step)> hook);

} // namespace printqueue
