#pragma once
// What the batch form tests share: a database with two designed accounts of
// the first company and three payees ("ACME LTD" and "O'Brien & Sons" of the
// company, "Zoë & Söhne" of all companies), the entry screen loaded on the
// first account, a printer host
// that prints each job into a PDF file (and can fail one job or act when a
// job starts), unpaced runs, and the user's input path.
#include "DialogAnswerer.h"
#include "FixtureDb.h"
#include "Patience.h"
#include "core/batch/BatchRows.h"
#include "printing/PrinterHost.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QTableWidget;
class QWidget;

// Jobs print into "<folder>/job-<n>.pdf". The job numbered `failAt` (from 1)
// writes into a folder that does not exist, so it cannot start; `onJob`
// runs as each job is given its printer, before it prints.
class JobHost : public printing::PrinterHost {
public:
    explicit JobHost(const QString &folder) : m_folder(folder) {}
    int jobs = 0;
    int failAt = 0;
    std::function<void(int job)> onJob;

    Installed installedPrinters() override { return {{QStringLiteral("Cheque PDF")}, {}}; }
    void select(QPrinter &printer, const QString &name) override;
    bool chooseInDialog(QPrinter &, QWidget *) override { return false; }
    // The PDF files printed, in job order.
    QStringList files() const;

private:
    QString m_folder;
};

// A register row as the tests compare it.
struct RegisterRow {
    qint64 acc = 0;
    QString party;
    QString cdate; // ISO
    double amt = 0;
    qint64 cno = 0;
    QString status;
    QString sec; // "<null>" when not set
    bool operator==(const RegisterRow &) const = default;
};
char *toString(const RegisterRow &row);

class BatchFixture {
public:
    // The entry screen is loaded on the first account unless `withAccount`
    // is false (then the company has no designed account).
    explicit BatchFixture(bool withAccount = true);
    ~BatchFixture();

    std::unique_ptr<FixtureDb> db;
    QTemporaryDir out;
    std::unique_ptr<JobHost> host;
    DialogAnswerer answers;
    qint64 account = 0;  // "HSBC-001122", shown on the entry screen
    qint64 account2 = 0; // "ABC-9"

    QList<RegisterRow> registerRows();
    // The payee printed on each PDF, in job order (the words of the payee field).
    QStringList printedPayees(const testsupport::Patience &patience);
    // Makes the entry screen show the other account.
    void showAccount(qint64 acc);
};

namespace userpath {

// Each helper returns whether it could act as a user would (the control not
// covered, its window active, the focus where the keys go, each waited for a
// few seconds); callers check it: QVERIFY(userpath::click(f->Command1)).

// Presses and releases the left button at the centre of `target`, on the
// widget under that point (a covered control cannot be clicked).
[[nodiscard]] bool click(QWidget *target);
void doubleClick(QWidget *target);
// A grid cell: its centre on the grid's viewport.
[[nodiscard]] bool clickCell(QTableWidget *grid, int row, int column, bool twice = false);
// Gives the window the focus, then the control (as a click or Tab would).
[[nodiscard]] bool focus(QWidget *control);
// (Keys and the choice of a list item: RealInput.h.)
// Empties the focused text box and types `text` into it.
[[nodiscard]] bool retype(QWidget *control, const QString &text);

} // namespace userpath

// The data rows of a grid as "serial|payee|date|number|ref|amount".
QStringList gridSummary(QTableWidget *grid);
