#pragma once
// The locale a test program's CTest entry names (LANG and LC_ALL), which it
// runs under from its start to its end: Qt's default locale, the C library's
// locale of every category, the locale variables of the environment and the
// application's layout direction, as the program's start-up leaves them. A
// test that changes any of them puts back what it found; the shared main
// checks after each test class that it did, fails the class by name when it
// did not, and puts the entry's own back for the classes after it.
#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <Qt>

namespace testsupport {

// One of the environment's locale variables (LANG, LANGUAGE, LC_*).
struct LocaleVariable {
    QByteArray name;
    bool set = false;
    QByteArray value;
};

struct LocaleState {
    QLocale qt;   // QLocale(): the default set, or the system's
    QByteArray c; // setlocale(LC_ALL, nullptr): every category's
    QList<LocaleVariable> environment;
    Qt::LayoutDirection direction = Qt::LeftToRight;
};

LocaleState currentLocale();

// What differs from `found` now, e.g. "Qt's default locale is C, not
// de_DE (the system's)"; empty when nothing does.
QString localeChange(const LocaleState &found, const LocaleState &now);

// Makes `found` the locale again.
void restoreLocale(const LocaleState &found);

// Empty when the C library and Qt took the locale the environment names
// (LC_ALL, else LANG); else why not, e.g. "de_DE.UTF-8 is not available: the
// C library runs under C (scripts/setup makes it)".
QString localeNotTaken();

} // namespace testsupport
