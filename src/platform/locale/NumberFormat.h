#pragma once

namespace numbers {

// Called by the process's start-up (shell::prepareProcess), right after the
// application object is made, which the program, the test programs and the
// benchmarks all run. That object sets the
// C library's locale from the desktop's, so under de_DE or fr_FR every
// number a C library writes or reads through printf and strtod takes a
// comma for its decimal point: libxlsxwriter then writes column widths,
// margins and font sizes as "13,7109375", which no spreadsheet program reads
// as the number, and Google Benchmark refuses "--benchmark_min_time=0.01".
// This sets the C library's numbers back to the C locale's for the whole
// process; its other categories (texts, dates) stay the desktop's. The
// program's own numbers never go through the C library's locale: amounts
// have one fixed form (core/Money.h), and what the clerk sees in the
// desktop's form goes through QLocale, which this leaves alone.
void useFixedNumberFormat();

} // namespace numbers
