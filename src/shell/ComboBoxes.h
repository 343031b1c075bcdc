#pragma once
// Type-ahead completion and drop-down height of the editable combo boxes.
#include <functional>

#include <QStringList>

class QComboBox;
class QKeyEvent;

// Applies one key press to an editable combo box (see core/Autocomplete.h):
// fills in the first list item that begins with the typed text, with the
// rest selected, and drops the list down. Returns 0 for every key it handled
// and every other control key, 13 for Enter, and the key code unchanged when
// the box cannot be completed (not editable).
int AutoCompleteComboBox(QComboBox *box, int keyCode);

// The same for typed text of any length (a character that takes two code
// units, a letter with a combining mark, an input method's word).
void AutoCompleteText(QComboBox *box, const QString &typed);

// Drops the box's list down (nothing when it is already down).
void ShowDropDown(QComboBox *box);

// The key code of a key press as the completion counts it: 8 backspace,
// 13 Enter, 27 Escape, 1 to 26 for Ctrl with a letter, the character's code
// for a typed character; -1 for keys that are no key press of their own
// (arrows, Tab, Delete, function keys), which pass to the box untouched.
int keyCodeOf(const QKeyEvent *e);

// Runs AutoCompleteComboBox on every key press of the box, in the box (which
// holds the keyboard focus), its edit field and its dropped list, and keeps
// the key from the box; the box's own inline completion is switched off. onKey, when
// given, receives each result (13 for Enter: the caller's own action).
// Escape closes a dropped list; with none dropped it goes on to the box's
// window, so that a dialog's cancel button answers it.
// Installing twice on one box replaces the first.
void installAutoComplete(QComboBox *box, std::function<void(int result)> onKey = {});

// Lets the box's list show visibleItems items at once; a dropWidth above 0
// sets the width of the dropped list in twips. inTwipsContainer is kept for
// callers that pass it; sizes here do not depend on the container.
void SetComboHeight(QComboBox *box, int visibleItems, bool inTwipsContainer = false, int dropWidth = 0);

// Fills the box's list with `names` in the order given, in one step, in place
// of what it held. The list is kept as one list of texts (no item objects),
// shared with the list given: names handed on from box to box, or from a
// window to its boxes, are held once. The first name becomes the current item
// (none when the list is empty), as when the names are added to an empty box.
// Items are texts only; further items added one by one go into the same list.
void setListNames(QComboBox *box, const QStringList &names);

// The same for a sorted box: the names in the order of a sorted list (letter
// case ignored, equal names as given; core/SortedNames.h), sorted once.
void setSortedNames(QComboBox *box, const QStringList &names);

// Whether the box's list was filled by setListNames: a list of names (the
// clerk's data), not of the program's own choices.
bool holdsNameList(const QComboBox *box);

// The texts of the box's list, in order: the list itself (shared, not copied)
// when it was filled by setListNames.
QStringList listNames(const QComboBox *box);
