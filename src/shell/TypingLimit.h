#pragma once
// A text box whose typing is limited to a number of characters while the
// texts the program puts into it keep all of theirs (a cheque number past
// 999999 in a box that takes six typed digits).
#include <QString>

class QLineEdit;

namespace shell {

// What the user types, pastes, drops or composes into `box` may leave at most
// `typed` characters in it; an edit that would leave more is refused whole.
// A text the program put in with setProgramText stays as it is: the user may
// delete from it but not add to it while it is longer than the limit.
void limitTyping(QLineEdit *box, int typed);

// Puts the program's own text into a box limited by limitTyping, all its
// characters kept (a box without the limit simply gets the text).
void setProgramText(QLineEdit *box, const QString &text);

} // namespace shell
