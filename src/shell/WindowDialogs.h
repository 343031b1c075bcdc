#pragma once

namespace shell {

// Routes message boxes, input boxes and the end of the program to real
// windows. Called once by the entry procedure.
void installWindowDialogs();

// Maps the stored font names (Arial, Tahoma, ...) to installed faces of the
// same metrics, loading Wine's Tahoma and MS Sans Serif where fonts-wine has
// them; faces without such a twin fall back to wider ones (DejaVu Sans).
void installFontSubstitutions();

} // namespace shell
