/*
 * Builds, fills and reads the grids of the master-data forms, refuses over-long texts and ties an
 * editor's hiding to a refresh of its list. setupGrid fixes the columns first, since appendRow and
 * fillRows drop cells beyond them. Callers count rows from 1 while Qt counts from 0; selectedRow,
 * cellText and highlightRow convert between the two, so a row number from one of them can go
 * straight into another.
 */
#include "masters/MasterUtil.h"

#include "core/masters/Masters.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/twips/Twips.h"
#include "shell/GridWidths.h"
#include "shell/WindowReturn.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTextEdit>

namespace masters::ui {

QStringList headerTexts(const QString &format)
{
    // Empty parts are kept, so each title stays at the index of its column: "Key|No.|" gives three
    // titles, the last one empty.
    QStringList titles = format.split(QLatin1Char('|'));
    for (QString &t : titles) {
        if (t.startsWith(QLatin1Char('<')) || t.startsWith(QLatin1Char('^')) || t.startsWith(QLatin1Char('>')))
            t.remove(0, 1);
    }
    return titles;
}

void setupGrid(QTableWidget *grid, const QString &format, const QList<int> &widthsTwips, int headerTwips)
{
    // clear() removes the cells and titles but keeps the row count, so the rows have to go
    // separately.
    grid->clear();
    grid->setRowCount(0);
    grid->setColumnCount(int(widthsTwips.size()));
    const QStringList titles = headerTexts(format);
    QStringList labels;
    // The widths decide the number of columns. A missing title becomes an empty one and surplus
    // titles are ignored.
    for (int i = 0; i < widthsTwips.size(); ++i)
        labels << titles.value(i);
    grid->setHorizontalHeaderLabels(labels);
    styleGrid(grid, widthsTwips, headerTwips);
}

void styleGrid(QTableView *grid, const QList<int> &widthsTwips, int headerTwips)
{
    // setupGrid comes here while the grid has no rows, so a negative width is then measured from
    // the title alone.
    for (int i = 0; i < widthsTwips.size(); ++i) {
        // A width of -1: as wide as its title needs.
        if (widthsTwips[i] < 0)
            grid->resizeColumnToContents(i);
        else
            grid->setColumnWidth(i, twips::toPixelsX(widthsTwips[i]));
    }
    fitColumnTitles(grid);
    grid->horizontalHeader()->setFixedHeight(twips::toPixelsY(headerTwips));
    grid->verticalHeader()->hide();
    grid->setWordWrap(false);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Base, Qt::white);
    grid->setPalette(pal);
}

void appendRow(QTableWidget *grid, const QStringList &cells)
{
    const int row = grid->rowCount();
    grid->insertRow(row);
    for (int c = 0; c < cells.size() && c < grid->columnCount(); ++c)
        grid->setItem(row, c, new QTableWidgetItem(cells.at(c)));
}

void fillRows(QTableWidget *grid, qsizetype count, const std::function<QStringList(qsizetype)> &cellsOf)
{
    grid->setUpdatesEnabled(false);
    // Existing rows stay: with 3 rows present and a count of 2, the new texts go into model rows 3
    // and 4.
    const int first = grid->rowCount();
    // This has to stay outside the signal blocker below, because the view learns of new rows
    // through the model's signals.
    grid->setRowCount(first + int(count));
    const int columns = grid->columnCount();
    {
        // The new rows are announced; each cell's own change notice would
        // only have the view repaint a cell not painted yet.
        const QSignalBlocker quiet(grid->model());
        for (qsizetype r = 0; r < count; ++r) {
            const QStringList cells = cellsOf(r);
            for (int c = 0; c < cells.size() && c < columns; ++c)
                grid->setItem(first + int(r), c, new QTableWidgetItem(cells.at(c)));
        }
    }
    grid->setUpdatesEnabled(true);
    // The blocked cell signals asked for no repaint, so the whole viewport is redrawn once here.
    grid->viewport()->update();
}

int selectedRow(QTableView *grid)
{
    // Whole rows are selected one at a time, so the indexes found here are the cells of a single
    // row. Model row 2 is returned as 3.
    const QModelIndexList selected = grid->selectionModel() ? grid->selectionModel()->selectedIndexes()
                                                            : QModelIndexList();
    if (selected.isEmpty())
        return 0;
    return selected.last().row() + 1;
}

QString cellText(QTableView *grid, int row, int column)
{
    const QAbstractItemModel *model = grid->model();
    // Rows run from 1 to rowCount(), but columns from 0 to columnCount() - 1. Row 0, which
    // selectedRow gives for no selection, therefore reads as empty text.
    if (!model || row < 1 || row > model->rowCount() || column < 0 || column >= model->columnCount())
        return {};
    return model->index(row - 1, column).data().toString();
}

void highlightRow(QTableView *grid, int row)
{
    const QAbstractItemModel *model = grid->model();
    if (!model || row < 1 || row > model->rowCount())
        return;
    const QModelIndex first = model->index(row - 1, 0);
    grid->setCurrentIndex(first);
    // Setting the current index may select by itself, so the selection is cleared and made again
    // explicitly. Clearing it leaves the current index in place.
    grid->clearSelection();
    grid->selectionModel()->select(first, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid->scrollTo(first, QAbstractItemView::PositionAtTop);
}

void clearSelection(QTableView *grid)
{
    // The view's clearSelection() keeps the current index, which the next step resets without
    // selecting anything.
    grid->clearSelection();
    if (grid->selectionModel())
        grid->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void plainLabels(QWidget *form)
{
    // The search goes through nested children too, but labels created after this call are not
    // covered. Call it once the form's labels exist.
    for (QLabel *l : form->findChildren<QLabel *>())
        l->setTextFormat(Qt::PlainText);
}

QLabel *addTooLongLabel(QWidget *form)
{
    auto *label = new QLabel(QStringLiteral("%1 may hold at most %2 characters."), form);
    label->setObjectName(QStringLiteral("lblLong"));
    label->setTextFormat(Qt::PlainText);
    label->hide();
    return label;
}

bool refuseTooLong(QLabel *message, std::initializer_list<std::pair<QLabel *, QWidget *>> fields)
{
    // Stops at the first box that is too long, so the order of the list decides which one is
    // reported. A text of exactly maxTextLength passes, and so does a box of another widget type,
    // whose text stays empty here.
    for (const auto &[caption, box] : fields) {
        QString text;
        if (auto *line = qobject_cast<QLineEdit *>(box))
            text = line->text();
        else if (auto *edit = qobject_cast<QTextEdit *>(box))
            text = edit->toPlainText();
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
            text = plain->toPlainText();
        if (text.size() <= maxTextLength)
            continue;
        QString name = caption ? caption->text() : QString();
        // The ampersand only marks the shortcut letter of a caption.
        name.remove(QLatin1Char('&'));
        QString shown = message->text();
        // The limit goes in before the caption, so that a "%2" inside a caption is not replaced as
        // well.
        shown.replace(QLatin1String("%2"), QString::number(maxTextLength));
        shown.replace(QLatin1String("%1"), name.trimmed());
        dialogs::msgBox(shown, dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
        box->setFocus();
        return true;
    }
    return false;
}

void setOwner(QWidget *form, QWidget *owner)
{
    // setParent() hides a window even when the parent is unchanged, so an unchanged owner is left
    // alone. For the same reason the form has to be shown after this call, not before.
    if (form->parentWidget() == owner)
        return;
    // Without its flags passed along, the form would lose its window type and become a child
    // widget inside the owner.
    const Qt::WindowFlags flags = form->windowFlags();
    form->setParent(owner, flags);
}

namespace {
// Lives with an editor and refreshes the list that last opened it.
class ListRefresher : public QObject {
public:
    using QObject::QObject;
    // Becomes null when the list is destroyed, so a later hide of the editor does not call
    // `refresh` for a list that is gone.
    QPointer<QWidget> list;
    std::function<void()> refresh;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // The event is only observed: the base filter lets it go on to the editor.
        if (e->type() == QEvent::Hide && list && list->isVisible() && refresh)
            refresh();
        return QObject::eventFilter(watched, e);
    }
};
} // namespace

void showEditor(QWidget *editor, QWidget *list, std::function<void()> refresh)
{
    ListRefresher *refresher = nullptr;
    // An editor keeps one refresher however often it is opened; a second one would refresh the
    // list twice per hide. The class has no Q_OBJECT, so dynamic_cast has to find it.
    for (QObject *child : editor->children())
        if (auto *r = dynamic_cast<ListRefresher *>(child))
            refresher = r;
    if (!refresher) {
        refresher = new ListRefresher(editor);
        editor->installEventFilter(refresher);
    }
    // Each opening replaces the list and callback of the one before.
    refresher->list = list;
    refresher->refresh = std::move(refresh);
    editor->show();
    shell::activate(editor);
}

} // namespace masters::ui
