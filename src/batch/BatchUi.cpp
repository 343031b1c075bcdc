#include "batch/BatchUi.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/entry/ChequeInput.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/Dialogs.h"
#include "printing/EntryDriver.h"
#include "shell/FormUtil.h"
#include "shell/GridWidths.h"
#include "shell/ProgressWait.h"
#include "shell/WindowReturn.h"

#include <QFrame>
#include <QTableWidget>

namespace batch::ui {

QFrame *bottomBar(QWidget *form, int formWidthTwips, int formHeightTwips, int heightTwips)
{
    auto *bar = formutil::make<QFrame>(form, QStringLiteral("Picture1"));
    bar->setAutoFillBackground(true);
    QPalette grey = bar->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    bar->setPalette(grey);
    formutil::setTwips(bar, 0, formHeightTwips - heightTwips, formWidthTwips, heightTwips);
    auto *strip = formutil::make<QFrame>(bar, QStringLiteral("Image1"));
    strip->setFrameShape(QFrame::HLine);
    strip->setFrameShadow(QFrame::Sunken);
    formutil::setTwips(strip, 0, 0, formWidthTwips, 30);
    return bar;
}

void formColoured(QWidget *form, const QList<QWidget *> &controls)
{
    const QColor back = form->palette().color(QPalette::Window);
    const QColor text = form->palette().color(QPalette::WindowText);
    for (QWidget *w : controls) {
        QPalette p = w->palette();
        p.setColor(QPalette::Button, back);
        p.setColor(QPalette::Window, back);
        p.setColor(QPalette::ButtonText, text);
        p.setColor(QPalette::WindowText, text);
        w->setPalette(p);
    }
}

bool tryDb(const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const db::DbError &e) {
        dialogs::msgBox(e.message(), dialogs::Buttons::Ok, dialogs::Icon::Critical);
    }
    return false;
}

namespace {

const QString readingWorkbookText = QStringLiteral("Reading the workbook...");

void workbookFailed(const QString &reason)
{
    dialogs::msgBox(reason, dialogs::Buttons::Ok, dialogs::Icon::Critical);
}

} // namespace

std::unique_ptr<workbook::Workbook> readWorkbook(const QString &path)
{
    try {
        return workbook::Workbook::open(path, workbook::Limits(),
                                        shell::progressWaiter(shell::keysHolder(), readingWorkbookText));
    } catch (const workbook::WorkbookCancelled &) {
        // Cancelled by the user: nothing read, nothing to say.
    } catch (const workbook::WorkbookError &e) {
        workbookFailed(e.message());
    } catch (const std::exception &) {
        workbookFailed(QStringLiteral("The workbook could not be read: it is too large."));
    }
    return nullptr;
}

std::optional<workbook::Range> readSheet(const QString &path, const QString &sheet)
{
    const std::unique_ptr<workbook::Workbook> wb = readWorkbook(path);
    if (!wb)
        return std::nullopt;
    try {
        return wb->usedRange(sheet);
    } catch (const workbook::WorkbookError &e) {
        workbookFailed(e.message());
    } catch (const std::exception &) {
        workbookFailed(QStringLiteral("The workbook could not be read: it is too large."));
    }
    return std::nullopt;
}

Row gridRow(const QTableWidget *grid, int index)
{
    QStringList cells;
    for (int c = 0; c < columnCount; ++c) {
        const QTableWidgetItem *item = grid->item(index, c);
        cells << (item ? item->text() : QString());
    }
    return Row::fromCells(cells);
}

QList<Row> gridRows(const QTableWidget *grid)
{
    QList<Row> rows;
    rows.reserve(grid->rowCount());
    for (int r = 0; r < grid->rowCount(); ++r)
        rows.push_back(gridRow(grid, r));
    return rows;
}

namespace {

void putRow(QTableWidget *grid, int index, const Row &row)
{
    const QStringList cells = row.cells();
    for (int c = 0; c < columnCount && c < grid->columnCount(); ++c) {
        QTableWidgetItem *item = grid->item(index, c);
        if (!item) {
            item = new QTableWidgetItem;
            grid->setItem(index, c, item);
        }
        item->setText(cells.at(c));
        if (c == ColAmount || c == ColChequeNo)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

} // namespace

void setGridRow(QTableWidget *grid, int index, const Row &row)
{
    putRow(grid, index, row);
    fitColumnsToContents(grid, index, 1);
}

void setGridRows(QTableWidget *grid, const QList<Row> &rows)
{
    const bool sorting = grid->isSortingEnabled();
    grid->setSortingEnabled(false);
    grid->setUpdatesEnabled(false);
    grid->setRowCount(0);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        putRow(grid, r, rows.at(r));
    fitColumnsToContents(grid);
    grid->setUpdatesEnabled(true);
    grid->setSortingEnabled(sorting);
}

qint64 screenAccount()
{
    const printing::EntryDriver *d = printing::entryDriver();
    return d ? d->currentAccount() : 0;
}

QString screenAccountText()
{
    const printing::EntryDriver *d = printing::entryDriver();
    return d && d->currentAccount() != 0 ? d->accountLabel() : QString();
}

QString noAccountText()
{
    const printing::EntryDriver *d = printing::entryDriver();
    const QString text = d ? d->noAccountText() : QString();
    return text.isEmpty() ? QStringLiteral("Please select a bank account first.") : text;
}

QStringList screenPayees()
{
    const printing::EntryDriver *d = printing::entryDriver();
    return d ? d->payeeNames() : QStringList();
}

QString nextChequeNo()
{
    const qint64 acc = screenAccount();
    qint64 next = 1;
    try {
        if (acc != 0)
            next = entry::nextChequeNo(gCon, acc);
    } catch (const db::DbError &) {
    }
    return entry::formatChequeNo(next);
}

QString withDetails(const QString &message, const QString &details)
{
    if (details.isEmpty())
        return message;
    return message + QStringLiteral("\n\n") + details;
}

} // namespace batch::ui
