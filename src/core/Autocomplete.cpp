/*
 * Works out what an editable combo box's edit field holds after a key, from the field's present
 * state alone. complete() settles control codes itself and hands characters to type(), which takes
 * the first list item that fits. No state is kept between calls.
 */
#include "core/Autocomplete.h"

namespace autocomplete {

Step complete(const QStringList &items, const EditState &edit, int keyCode)
{
    Step step;
    step.edit = edit;
    EditState &out = step.edit;
    const int start = qBound(0, edit.selStart, int(edit.text.size()));
    const bool hasSelection = edit.selLength != 0;

    if (keyCode < 32) {
        out.selLength = 0;
        if (keyCode == keyBackspace) {
            // After "ba" was completed to "Bank" with "nk" selected, this leaves "Ba". An empty
            // field stays empty.
            if (hasSelection)
                out.text = edit.text.left(start);
            else if (!out.text.isEmpty())
                out.text.chop(1);
            out.selStart = int(out.text.size());
        } else if (keyCode == keyEnter) {
            out.selStart = int(out.text.size());
            step.result = keyEnter;
        }
        return step;
    }

    return type(items, edit, QString(QChar(char16_t(keyCode))));
}

Step type(const QStringList &items, const EditState &edit, const QString &typed)
{
    Step step;
    step.edit = edit;
    EditState &out = step.edit;
    const int start = qBound(0, edit.selStart, int(edit.text.size()));
    const bool hasSelection = edit.selLength != 0;
    const QString search = (hasSelection ? edit.text.left(start) : edit.text) + typed;
    step.dropDown = true;
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).startsWith(search, Qt::CaseInsensitive)) {
            step.found = i;
            break;
        }
    }
    if (step.found < 0) {
        out.text = search;
        out.selStart = int(search.size());
        out.selLength = 0;
    } else {
        // The item's own spelling replaces the typed one: "ba" against "Bank" gives "Bank", caret
        // at 2, two characters selected. The next key then searches from the text before the
        // caret, so typing goes on as if nothing had been filled in.
        out.text = items.at(step.found);
        out.selStart = int(search.size());
        out.selLength = int(out.text.size()) - out.selStart;
    }
    return step;
}

} // namespace autocomplete
