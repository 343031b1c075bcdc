#include "shell/ComboBoxes.h"

#include "core/Autocomplete.h"
#include "platform/twips/Twips.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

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
        if (e->type() != QEvent::KeyPress || !m_box || !m_box->lineEdit())
            return false;
        const int code = keyCodeOf(static_cast<QKeyEvent *>(e));
        if (code < 0)
            return false;
        Q_UNUSED(watched);
        const int result = AutoCompleteComboBox(m_box, code);
        // Enter and Escape close a dropped list; the key goes no further.
        if ((code == autocomplete::keyEnter || code == 27) && m_box->view()->isVisible())
            m_box->hidePopup();
        if (m_onKey)
            m_onKey(result);
        return true;
    }

private:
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

int AutoCompleteComboBox(QComboBox *box, int keyCode)
{
    if (!box || !box->lineEdit())
        return keyCode;
    QLineEdit *edit = box->lineEdit();
    autocomplete::EditState state;
    state.text = edit->text();
    if (edit->hasSelectedText()) {
        state.selStart = edit->selectionStart();
        state.selLength = int(edit->selectedText().size());
    } else {
        state.selStart = edit->cursorPosition();
    }
    QStringList items;
    items.reserve(box->count());
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);

    const autocomplete::Step step = autocomplete::complete(items, state, keyCode);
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
    const auto show = [edit, e = step.edit] {
        edit->setText(e.text);
        if (e.selLength > 0)
            edit->setSelection(e.selStart, e.selLength);
        else
            edit->setCursorPosition(e.selStart);
    };
    show();
    // Opening the list moves the keyboard focus into it, and the edit field
    // drops its selection once that move has run its course: it is shown
    // again then, unless a later key has changed the text meanwhile.
    if (opens)
        QMetaObject::invokeMethod(
            edit,
            [edit, show, text = step.edit.text] {
                if (edit->text() == text)
                    show();
            },
            Qt::QueuedConnection);
    return step.result;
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
    // later run first).
    box->view()->installEventFilter(filter);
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
