#pragma once
// Type-ahead completion of an editable combo box, without the box: given the
// list, the edit field (text, caret, selection) and the code of the key
// pressed, says what the edit field holds afterwards and what the key press
// gives back to the box's own handler.
#include <QString>
#include <QStringList>

namespace autocomplete {

// Key codes of a key press: 8 backspace, 13 Enter, 32 and up a character.
constexpr int keyBackspace = 8;
constexpr int keyEnter = 13;

// The edit field of the box: its text, the caret (selection start, in
// characters from 0) and the length of the selection.
struct EditState {
    QString text;
    int selStart = 0;
    int selLength = 0;

    bool operator==(const EditState &) const = default;
};

struct Step {
    EditState edit;
    // The key code handed back: 0 for every key handled here and for every
    // other control key (so it never reaches the box), 13 for Enter.
    int result = 0;
    // The list is dropped down (a character was typed).
    bool dropDown = false;
    // Index of the list item shown in the edit field, -1 when none matched.
    int found = -1;
};

// A character (code 32 and up) searches the list for the first item that
// begins with the search text, without regard to case: the text before the
// selection followed by the character when there is a selection, else the
// whole text followed by the character. A found item fills the edit field
// with its rest selected; otherwise the field holds the search text with the
// caret at its end. Backspace removes the selection, or else the last
// character, and puts the caret at the end. Enter puts the caret at the end
// and gives 13. Any other control key clears the selection and gives 0.
Step complete(const QStringList &items, const EditState &edit, int keyCode);
// The same for typed text of any length (a letter that takes two code units,
// a letter with a combining mark, an input method's word): the search text is
// the text before the selection, or the whole text, followed by `typed`.
Step type(const QStringList &items, const EditState &edit, const QString &typed);

} // namespace autocomplete
