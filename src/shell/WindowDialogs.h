#pragma once

namespace shell {

// Routes message boxes, input boxes and the end of the program to real
// windows. Called once by the entry procedure.
void installWindowDialogs();

// Maps the stored font names (Arial, Tahoma, ...) to installed faces of the
// same metrics.
void installFontSubstitutions();

} // namespace shell
