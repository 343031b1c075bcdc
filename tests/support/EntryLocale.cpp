/*
 * Takes a snapshot of the process's locale settings, describes how two snapshots differ and puts
 * one back. The settings are process-wide, so a snapshot must be taken before a test changes them
 * for the later comparison and restoring to mean anything. A separate check compares the locale
 * named in the environment with what the C library and Qt really use.
 */
#include "EntryLocale.h"

#include <QGuiApplication>
#include <QStringList>
#include <clocale>

namespace testsupport {

namespace {

// Every snapshot walks this list in order, which lets localeChange compare two of them by index.
const char *const localeVariables[] = {"LANG",        "LANGUAGE", "LC_ALL",      "LC_CTYPE",
                                       "LC_NUMERIC",  "LC_TIME",  "LC_COLLATE",  "LC_MONETARY",
                                       "LC_MESSAGES", "LC_PAPER", "LC_MEASUREMENT"};

QString shown(const QLocale &l)
{
    return l.name() + (l == QLocale::system() ? QStringLiteral(" (the system's)") : QStringLiteral(" (set)"));
}

QString shown(const LocaleVariable &v)
{
    return v.set ? QStringLiteral("\"%1\"").arg(QString::fromLocal8Bit(v.value)) : QStringLiteral("unset");
}

QString shown(Qt::LayoutDirection d)
{
    return d == Qt::RightToLeft ? QStringLiteral("right to left") : QStringLiteral("left to right");
}

} // namespace

LocaleState currentLocale()
{
    LocaleState s;
    s.qt = QLocale();
    // setlocale returns a pointer to storage that a later call may overwrite; the QByteArray keeps
    // a copy.
    s.c = std::setlocale(LC_ALL, nullptr);
    // qgetenv gives an empty value both for an unset variable and for one set to nothing, so being
    // set is recorded apart.
    for (const char *name : localeVariables)
        s.environment.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    s.direction = QGuiApplication::layoutDirection();
    return s;
}

QString localeChange(const LocaleState &found, const LocaleState &now)
{
    QStringList changes;
    if (!(now.qt == found.qt))
        changes << QStringLiteral("Qt's default locale is %1, not %2").arg(shown(now.qt), shown(found.qt));
    if (now.c != found.c)
        changes << QStringLiteral("the C library's locale is \"%1\", not \"%2\"")
                       .arg(QString::fromLocal8Bit(now.c), QString::fromLocal8Bit(found.c));
    for (qsizetype i = 0; i < found.environment.size() && i < now.environment.size(); ++i) {
        const LocaleVariable &f = found.environment.at(i), &n = now.environment.at(i);
        // A variable that went from unset to empty counts as a change, though both values are
        // empty.
        if (f.set != n.set || f.value != n.value)
            changes << QStringLiteral("%1 is %2, not %3").arg(QString::fromLatin1(f.name), shown(n), shown(f));
    }
    if (now.direction != found.direction)
        changes << QStringLiteral("the layout direction is %1, not %2").arg(shown(now.direction), shown(found.direction));
    return changes.join(QStringLiteral("; "));
}

void restoreLocale(const LocaleState &found)
{
    for (const LocaleVariable &v : found.environment) {
        if (v.set)
            qputenv(v.name.constData(), v.value);
        else
            qunsetenv(v.name.constData());
    }
    // When the categories differ, the saved string names them all, and setlocale takes it back in
    // that form.
    std::setlocale(LC_ALL, found.c.constData());
    QLocale::setDefault(found.qt);
    QGuiApplication::setLayoutDirection(found.direction);
}

QString localeNotTaken()
{
    // LC_ALL outranks LANG, and an empty value counts as not given, as in the C library.
    QByteArray named = qgetenv("LC_ALL");
    if (named.isEmpty())
        named = qgetenv("LANG");
    if (named.isEmpty())
        return QString();
    // The categories the program does not set for itself (it keeps numbers
    // in the C form: NumberFormat.h).
    const QByteArray taken = std::setlocale(LC_CTYPE, nullptr);
    if (taken != named)
        return QStringLiteral("%1 is not available: the C library runs under %2 (scripts/setup makes it)")
            .arg(QString::fromLocal8Bit(named), QString::fromLocal8Bit(taken));
    const QString qtName = QLocale::system().name();
    // Qt's name has no encoding part, so "de_DE.UTF-8" is cut at the dot to "de_DE" before the two
    // are compared.
    const QString namedName = QString::fromLocal8Bit(named).section(QLatin1Char('.'), 0, 0);
    if (qtName != namedName)
        return QStringLiteral("Qt takes the system's locale for %1, not %2").arg(qtName, namedName);
    return QString();
}

} // namespace testsupport
