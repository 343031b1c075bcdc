#pragma once
// A form that is being destroyed loses its own part before its controls go;
// a control that loses the focus or empties its list on the way out still
// signals. Called from the form's destructor, this stops every signal of the
// form's controls (and of the forms it owns), so that no handler of the
// half-destroyed form runs.
class QObject;

namespace formutil {

void silenceForTeardown(QObject *form);

} // namespace formutil
