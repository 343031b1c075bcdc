#include "shell/ComboBoxes.h"

#include "core/Autocomplete.h"
#include "core/SortedNames.h"
#include "platform/twips/Twips.h"
#include "shell/WindowReturn.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QStringListModel>
#include <QWindow>

namespace {

const char *const filterName = "vellumo_autocomplete";

class AutoCompleteFilter : public QObject {
public:
    AutoCompleteFilter(QComboBox *box, std::function<void(int)> onKey)
        : QObject(box), m_box(box), m_onKey(std::move(onKey))
    {
        setObjectName(QLatin1String(filterName));
    }

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // Only typing and presses concern the box. Other events come also
        // while the box is being taken down (its list's parts leaving it),
        // when the box is no longer whole: they do not touch it.
        const QEvent::Type type = e->type();
        if (type != QEvent::KeyPress && type != QEvent::InputMethod && type != QEvent::MouseButtonPress)
            return false;
        if (!m_box || !m_box->lineEdit())
            return false;
        // Letters that dead keys, compose or an input method put together
        // arrive as its text, also while the list is dropped down (where
        // the list would take them for its own search).
        if (e->type() == QEvent::InputMethod) {
            const QString typed = static_cast<QInputMethodEvent *>(e)->commitString();
            if (typed.isEmpty())
                return false;
            AutoCompleteText(m_box, typed);
            if (m_onKey)
                m_onKey(0);
            return true;
        }
        if (e->type() == QEvent::MouseButtonPress && watched == m_box->view()->parentWidget())
            return pressOutsideList(static_cast<QMouseEvent *>(e));
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(e);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && m_box->view()->isVisible()) {
            // Tab leaves the box as from any box, with the completed name.
            m_box->hidePopup();
            m_box->setFocus(Qt::PopupFocusReason);
            QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(m_box, &again);
            return true;
        }
        const int code = keyCodeOf(key);
        if (code < 0)
            return false;
        // A typed character is the event's text, whole: a key press may
        // carry more than one code unit, and letters without a key of
        // their own come with no key code.
        // Whether the key came to a dropped list: the list itself may
        // already be hidden by the time its key gets here.
        const bool dropped = m_box->view()->isVisible() || watched == m_box->view()
            || watched == m_box->view()->parentWidget();
        int result = 0;
        if (code >= 32)
            AutoCompleteText(m_box, key->text());
        else
            result = AutoCompleteComboBox(m_box, code);
        // Enter and Escape close a dropped list; the key goes no further.
        if ((code == autocomplete::keyEnter || code == 27) && dropped)
            m_box->hidePopup();
        if (m_onKey)
            m_onKey(result);
        // Escape never reaches the box, but with no list to close it is
        // still the window's: its cancel button answers it as from any
        // other control.
        if (code == 27 && !dropped && m_box)
            passToWindow(key);
        return true;
    }

private:
    // Hands a key on to the box's parents, up to its window, as a key the
    // box did not take goes on.
    void passToWindow(const QKeyEvent *key)
    {
        QWidget *parent = m_box->parentWidget();
        if (!parent)
            return;
        QKeyEvent onward(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                         ushort(key->count()));
        QCoreApplication::sendEvent(parent, &onward);
    }

    // A press outside the dropped list closes it and goes on to the widget
    // under the point, as on any other part of the window: the box is left
    // for it with the completed name.
    bool pressOutsideList(QMouseEvent *e)
    {
        QWidget *list = m_box->view()->parentWidget();
        if (list->rect().contains(e->position().toPoint()))
            return false;
        const QPointF global = e->globalPosition();
        // The press is passed on here, not replayed by the list.
        list->setAttribute(Qt::WA_NoMouseReplay);
        m_box->hidePopup();
        list->setAttribute(Qt::WA_NoMouseReplay, false);
        QWidget *under = QApplication::widgetAt(global.toPoint());
        if (!under || under == m_box || m_box->isAncestorOf(under))
            return true;
        QWidget *window = under->window();
        if (QApplication::activeWindow() != window)
            shell::activate(window);
        QWindow *handle = window->windowHandle();
        if (!handle)
            return true;
        // Delivered at once, so that its release, which may already wait in
        // the queue, follows it to the same widget.
        const QPointF local = handle->mapFromGlobal(global);
        QMouseEvent press(QEvent::MouseButtonPress, local, local, global, e->button(), e->buttons(), e->modifiers(),
                          e->pointingDevice());
        press.setTimestamp(e->timestamp());
        QCoreApplication::sendEvent(handle, &press);
        return true;
    }

    QPointer<QComboBox> m_box;
    std::function<void(int)> m_onKey;
};

} // namespace

int keyCodeOf(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Backspace:
        return autocomplete::keyBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return autocomplete::keyEnter;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    const Qt::KeyboardModifiers mods = e->modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        // Select all is the box's own: it types nothing.
        if (e->key() == Qt::Key_A)
            return -1;
        if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
            return e->key() - Qt::Key_A + 1;
        return -1;
    }
    const QString text = e->text();
    if (text.isEmpty())
        return -1;
    const char16_t c = text.at(0).unicode();
    if (c < 32 || c == 127)
        return -1;
    return c;
}

void ShowDropDown(QComboBox *box)
{
    if (box && !box->view()->isVisible())
        box->showPopup();
}

namespace {

autocomplete::EditState editState(const QLineEdit *edit)
{
    autocomplete::EditState state;
    state.text = edit->text();
    if (edit->hasSelectedText()) {
        state.selStart = edit->selectionStart();
        state.selLength = int(edit->selectedText().size());
    } else {
        state.selStart = edit->cursorPosition();
    }
    return state;
}

// Shows a completion step in the box: its edit field, and the list dropped
// down on the item found.
int show(QComboBox *box, const autocomplete::Step &step)
{
    QLineEdit *edit = box->lineEdit();
    const bool opens = step.dropDown && !box->view()->isVisible();
    if (step.dropDown) {
        ShowDropDown(box);
        // The dropped list handles Enter on its own (it takes its current
        // item): the completion's filter is put back in front of it.
        if (auto *filter = box->findChild<QObject *>(QLatin1String(filterName), Qt::FindDirectChildrenOnly)) {
            box->view()->removeEventFilter(filter);
            box->view()->installEventFilter(filter);
        }
    }
    // The list's current item is the one completed, or none.
    if (box->view()->model() == box->model())
        box->view()->setCurrentIndex(step.found >= 0 ? box->model()->index(step.found, box->modelColumn(),
                                                                           box->rootModelIndex())
                                                     : QModelIndex());
    const auto showEdit = [edit, e = step.edit] {
        edit->setText(e.text);
        if (e.selLength > 0)
            edit->setSelection(e.selStart, e.selLength);
        else
            edit->setCursorPosition(e.selStart);
    };
    showEdit();
    // Opening the list moves the keyboard focus into it, and the edit field
    // drops its selection once that move has run its course: it is shown
    // again then, unless a later key has changed the text meanwhile.
    if (opens)
        QMetaObject::invokeMethod(
            edit,
            [edit, showEdit, text = step.edit.text] {
                if (edit->text() == text)
                    showEdit();
            },
            Qt::QueuedConnection);
    return step.result;
}

} // namespace

int AutoCompleteComboBox(QComboBox *box, int keyCode)
{
    if (!box || !box->lineEdit())
        return keyCode;
    return show(box, autocomplete::complete(listNames(box), editState(box->lineEdit()), keyCode));
}

void AutoCompleteText(QComboBox *box, const QString &typed)
{
    if (box && box->lineEdit() && !typed.isEmpty())
        show(box, autocomplete::type(listNames(box), editState(box->lineEdit()), typed));
}

void installAutoComplete(QComboBox *box, std::function<void(int result)> onKey)
{
    if (!box || !box->lineEdit())
        return;
    if (auto *old = box->findChild<QObject *>(QLatin1String(filterName), Qt::FindDirectChildrenOnly))
        delete old;
    // This completion replaces the box's own inline one.
    box->setCompleter(nullptr);
    auto *filter = new AutoCompleteFilter(box, std::move(onKey));
    // The box itself has the keyboard focus (its edit field hands the focus
    // on to it) and passes keys to the edit field without filters: the keys
    // are taken on the box. The edit field is watched too, for keys sent to
    // it directly.
    box->installEventFilter(filter);
    box->lineEdit()->installEventFilter(filter);
    // The dropped list takes the keyboard while it is down: it passes keys
    // through the same filter, ahead of its own handling (filters installed
    // later run first). Its frame takes the presses outside it.
    box->view()->installEventFilter(filter);
    box->view()->parentWidget()->installEventFilter(filter);
}

void SetComboHeight(QComboBox *box, int visibleItems, bool inTwipsContainer, int dropWidth)
{
    Q_UNUSED(inTwipsContainer);
    if (!box)
        return;
    if (visibleItems > 0)
        box->setMaxVisibleItems(visibleItems);
    if (dropWidth > 0)
        box->view()->setMinimumWidth(twips::toPixelsX(dropWidth));
}

namespace {

// The list model of a box filled by setListNames: its own, made on the first fill.
const char *const namesModelName = "vellumo_names";

QStringListModel *namesModel(const QComboBox *box)
{
    auto *model = qobject_cast<QStringListModel *>(box->model());
    return model && model->parent() == box && model->objectName() == QLatin1String(namesModelName) ? model
                                                                                                     : nullptr;
}

} // namespace

void setListNames(QComboBox *box, const QStringList &names)
{
    if (!box)
        return;
    QStringListModel *model = namesModel(box);
    if (!model) {
        model = new QStringListModel(box);
        model->setObjectName(QLatin1String(namesModelName));
        // The box takes the model as its own (the former one goes with it).
        box->setModel(model);
        // Every row of the dropped list is one line of the same font: its
        // rows are not measured one by one.
        if (auto *list = qobject_cast<QListView *>(box->view()))
            list->setUniformItemSizes(true);
    }
    // One reset of the list: the box takes the first name as its current
    // item, or none when there is none.
    model->setStringList(names);
}

void setSortedNames(QComboBox *box, const QStringList &list) { setListNames(box, names::sortedIgnoringCase(list)); }

bool holdsNameList(const QComboBox *box) { return box && namesModel(box); }

QStringList listNames(const QComboBox *box)
{
    if (!box)
        return {};
    if (const QStringListModel *model = namesModel(box))
        return model->stringList();
    QStringList items;
    items.reserve(box->count());
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}
