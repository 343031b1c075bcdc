#pragma once

namespace shell {

// Prepares the process as every program of ours runs: the program itself,
// each test program and each benchmark, right after its QApplication is made,
// and nothing else. The C library's numbers keep the C locale's form (files
// are written the same under every desktop locale), freed memory is kept for
// reuse, the stored font names map to installed faces and the controls get
// the forms' font, a window that closes hands the keys back, and closing the
// last window does not end the process (the program ends through its exit
// commands). The message boxes are not set here: they are the program's own
// (shell::Main), and tests answer them themselves.
void prepareProcess();

// The entry procedure's work, after prepareProcess: routes message boxes
// and input boxes to windows and shows the login window. Returns false when
// the program cannot go on.
bool Main();

} // namespace shell
