#pragma once
// The end of the program, as the tool-bar window and the entry screen ask it.
#include <QString>

namespace shell {

// The entry screen's "Exit": asks the question with Yes and No; on Yes closes
// the image connection, then the main connection, and ends the program at
// once (no window's close or unload handler runs). False on any other answer.
bool exitWithQuestion(const QString &question);

} // namespace shell
