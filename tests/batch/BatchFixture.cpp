/*
 * Prepares a complete program state for batch printing tests and takes it down again. The
 * constructor fills a database, makes it the program's, sets the globals and settings, and shows
 * the entry screen; JobHost turns each print job into a numbered PDF. Tests then drive the windows
 * through the userpath helpers, which click and type as a user would and return false when a
 * control cannot be reached, and compare the register rows, the PDF text and the grid with what
 * they expect.
 */
#include "BatchFixture.h"
#include "InputCheck.h"

#include "EntryFixture.h"
#include "PdfWords.h"
#include "RealInput.h"
#include "batch/BatchRun.h"
#include "batch/frmAmount.h"
#include "batch/frmBPrint.h"
#include "batch/frmBatch.h"
#include "batch/frmExtra.h"
#include "batch/frmManual.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "entry/frmFoil.h"
#include "entry/frmMain.h"
#include "platform/settings/Settings.h"
#include "printing/ChequeScreen.h"
#include "printing/frmPrev.h"
#include "printing/frmPrevew.h"
#include "shell/frmMdi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QTableWidget>
#include <QTest>

// Jobs count from 1, and a job meant to fail uses up its number too. The callback runs before
// failAt is read, so a change it makes there counts for this same job. Job 3 normally writes
// job-0003.pdf; when failAt is 3, the path goes through a subfolder "missing" that is not created
// here, so the file cannot be opened.
void JobHost::select(QPrinter &printer, const QString &)
{
    const int job = ++jobs;
    if (onJob)
        onJob(job);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString folder = job == failAt ? m_folder + QStringLiteral("/missing") : m_folder;
    printer.setOutputFileName(QStringLiteral("%1/job-%2.pdf").arg(folder).arg(job, 4, 10, QLatin1Char('0')));
}

// The four-digit padding makes the order by name the order of printing, up to job 9999.
QStringList JobHost::files() const
{
    QStringList out;
    const QDir dir(m_folder);
    for (const QString &name : dir.entryList({QStringLiteral("job-*.pdf")}, QDir::Files, QDir::Name))
        out << dir.filePath(name);
    return out;
}

// Qt Test prints this text when a comparison of rows fails and frees it with delete[], hence
// qstrdup.
char *toString(const RegisterRow &r)
{
    return qstrdup(QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                       .arg(r.acc)
                       .arg(r.party, r.cdate)
                       .arg(r.amt)
                       .arg(r.cno)
                       .arg(r.status, r.sec)
                       .toUtf8()
                       .constData());
}

// Without an account the database gets no bank account, the bankname setting is empty and the
// entry screen is left as it opens. The payees are added either way.
BatchFixture::BatchFixture(bool withAccount)
{
    db = std::make_unique<FixtureDb>();
    if (withAccount) {
        account = db->addAccount(db->firstCompany(), QStringLiteral("HSBC"), QStringLiteral("HSBC Bank"),
                                 QStringLiteral("001122"));
        account2 = db->addAccount(db->firstCompany(), QStringLiteral("ABC"), QStringLiteral("Alpha Bank"),
                                  QStringLiteral("9"));
        for (const qint64 acc : {account, account2}) {
            entryfixture::addDesign(db->con(), acc);
            entryfixture::addSettings(db->con(), acc, {{"symbol", "$"}});
        }
    }
    // The entry screen's payee list: two of the company's and one of all companies.
    for (const auto &[comp, name] : {std::pair{db->firstCompany(), QStringLiteral("ACME LTD")},
                                     std::pair{db->firstCompany(), QStringLiteral("O'Brien & Sons")},
                                     std::pair{qint64(0), QStringLiteral("Zoë & Söhne")}})
        db->con().exec(QStringLiteral("INSERT INTO tblPartyName (compAutokey, partyname, active) VALUES (?, ?, '1')"),
                       comp, name);
    db->useAsProgram();
    OpenCon();
    gCompAutokey = db->firstCompany();
    gUserAutokey = db->firstUser();
    gUserType = QStringLiteral("Admin");
    gLangIndex = -1;
    gAmtLang = QStringLiteral("English");
    host = std::make_unique<JobHost>(out.path());
    // The program gets a plain pointer; the fixture stays the owner and must withdraw it before
    // the host is freed.
    printing::setPrinterHost(host.get());
    printing::resetCurrentPrinter();
    settings::save(QStringLiteral("Settings"), QStringLiteral("Printer"), QStringLiteral("Cheque PDF"));
    settings::save(QStringLiteral("Settings"), QStringLiteral("Orintation"), QStringLiteral("Portrait"));
    settings::save(QStringLiteral("vellumo"), QStringLiteral("sec"), QStringLiteral("ask"), QStringLiteral("0"));
    // The setting joins the first account's short name and number: HSBC and 001122 give
    // HSBC-001122.
    settings::save(QStringLiteral("Settings"), QStringLiteral("bankname"),
                   withAccount ? QStringLiteral("HSBC-001122") : QString());
    batch::setPacingMs(0);
    // The screen is created last, so whatever it reads while opening is already this fixture's
    // database, globals and settings.
    frmMain *screen = frmMain::instance();
    screen->show();
    if (withAccount)
        showAccount(account);
}

// The windows go first, while the database and the printer host still exist: members are destroyed
// only after this body. The globals outlive the fixture, so they are put back for the next test.
BatchFixture::~BatchFixture()
{
    frmBPrint::unload();
    frmManual::unload();
    frmBatch::unload();
    frmAmount::unload();
    frmExtra::unload();
    frmPrevew::unload();
    frmPrev::unload();
    frmFoil::unload();
    frmMain::unload();
    frmMdi::unload();
    // Objects waiting on deleteLater are destroyed here rather than in the middle of the next
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    printing::setChequeScreen(nullptr);
    printing::setPrinterHost(nullptr);
    printing::resetCurrentPrinter();
    batch::setPacingMs(1000);
    gBatchMode = gAddToReport = gReprint = gChequePV = gSecCheque = false;
    gUserType.clear();
    gCompAutokey = 0;
    QApplication::clipboard()->clear();
}

QList<RegisterRow> BatchFixture::registerRows()
{
    QList<RegisterRow> rows;
    db::Statement st = db->con().query(
        QStringLiteral("SELECT AccAutokey, party, cdate, amt, cno, status, sec FROM tblChequeDet ORDER BY CAutokey"));
    // A NULL sec becomes "<null>", so that a test can tell it from an empty text.
    while (st.next())
        rows.push_back({st.value(0).toLongLong(), st.text(1), st.text(2), st.value(3).toDouble(),
                        st.value(4).toLongLong(), st.text(5), st.isNull(6) ? QStringLiteral("<null>") : st.text(6)});
    return rows;
}

// Gives one entry per PDF in job order. A file that cannot be read contributes its error text,
// which keeps the entries in step with the jobs and shows the reason in a failed comparison.
QStringList BatchFixture::printedPayees(const testsupport::Patience &patience)
{
    QStringList out;
    for (const QString &file : host->files()) {
        const PdfText pdf = readPdfWords(file, patience);
        out << (pdf.ok ? pdf.pageText() : pdf.error);
    }
    return out;
}

// The search starts at index 2, so the first two entries of the bank list are never matched. QFAIL
// records the failure and leaves just this function; the caller carries on.
void BatchFixture::showAccount(qint64 acc)
{
    frmMain *screen = frmMain::instance();
    for (int i = 2; i < screen->banknameCount(); ++i) {
        if (screen->banknameKey(i) == acc) {
            screen->bankname[i]->trigger();
            return;
        }
    }
    QFAIL("no such account on the entry screen");
}

namespace userpath {

namespace {

// Finds the widget that a real click at the target's centre would hit, and gives the point in that
// widget's own coordinates. Where no child lies there, the window itself is the answer.
QWidget *under(QWidget *target, QPoint &at)
{
    QWidget *win = target->window();
    const QPoint inWin = target->mapTo(win, target->rect().center());
    QWidget *w = win->childAt(inWin);
    if (!w)
        w = win;
    at = w->mapFrom(win, inWin);
    return w;
}

// The window is the active one, as a window manager makes the window that
// a user clicks (or the owner of a dialog that closed) active.
bool ensureActive(QWidget *w)
{
    // A dialog that closed goes first (its going may leave no window active).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return inputcheck::waitForActive(w);
}

} // namespace

// Check boxes and option buttons are hit near their left edge: at x 8 when 200 wide, at x 5 when
// 10 wide.
bool click(QWidget *target)
{
    INPUT_CHECK(ensureActive(target));
    QPoint at;
    QWidget *w = under(target, at);
    // A check box or an option button is clicked on its box.
    if (w == target && (qobject_cast<QCheckBox *>(target) || qobject_cast<QRadioButton *>(target)))
        at = QPoint(qMin(8, target->width() / 2), target->height() / 2);
    // A child of the target, such as the edit field inside a combo box, is a fair hit; any other
    // widget on top means a user could not click the target.
    if (w != target && !target->isAncestorOf(w)) {
        inputcheck::complain(__FILE__, __LINE__,
                             QStringLiteral("%1 is covered by %2").arg(target->objectName(), w->objectName()));
        return false;
    }
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

// Neither activates the window nor checks for a covering widget, so the target should already be
// active and in view.
void doubleClick(QWidget *target)
{
    QPoint at;
    QWidget *w = under(target, at);
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, at);
}

// The click must land on the grid's viewport itself. A cell scrolled out of view or one with an
// open editor over it fails this test and returns false.
bool clickCell(QTableWidget *grid, int row, int column, bool twice)
{
    INPUT_CHECK(ensureActive(grid));
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QWidget *port = grid->viewport();
    QWidget *win = grid->window();
    const QPoint inWin = port->mapTo(win, cell.center());
    QWidget *w = win->childAt(inWin);
    if (w != port) {
        inputcheck::complain(__FILE__, __LINE__,
                             QStringLiteral("the cell is covered by %1").arg(inputcheck::describe(w)));
        return false;
    }
    QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, cell.center());
    if (twice)
        QTest::mouseDClick(port, Qt::LeftButton, Qt::NoModifier, cell.center());
    return true;
}

bool focus(QWidget *control)
{
    INPUT_CHECK(click(control));
    return inputcheck::waitForFocus(control);
}

// Selecting everything first makes the typed text replace the old one. An empty text types nothing
// and would leave the old content selected but in place, so Delete removes it.
bool retype(QWidget *control, const QString &text)
{
    INPUT_CHECK(focus(control));
    INPUT_CHECK(realinput::press(Qt::Key_A, Qt::ControlModifier));
    if (text.isEmpty())
        return realinput::press(Qt::Key_Delete);
    return realinput::type(text);
}

} // namespace userpath

// A cell without an item counts as empty, so each row keeps its six fields; a row with no items
// reads "|||||".
QStringList gridSummary(QTableWidget *grid)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (const int c : {batch::ColSerial, batch::ColPayee, batch::ColChequeDate, batch::ColChequeNo,
                            batch::ColReference, batch::ColAmount}) {
            const QTableWidgetItem *item = grid->item(r, c);
            cells << (item ? item->text() : QString());
        }
        out << cells.join(u'|');
    }
    return out;
}
