#pragma once
// Checks the benchmark programs share: what a timed pass produced, compared
// value by value with what it was given, and a message that names the first
// value that differs; and the run for the checks alone, at a small size.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace bench {

// The run for the checks alone (the tests run every benchmark program so):
// on when the environment variable VELLUMO_BENCH_CHECKS_ONLY is 1. A program
// then works at its small size, runs its warm-up and three rounds, each
// benchmark for a moment instead of its usual time, and every check of what
// it computed counts as in a full run; its figures are printed, and its
// targets of time are judged only against a gross slow-down (grossMargin),
// those of memory (which a small run does not show) not at all.
inline bool checksOnly()
{
    static const bool on = qEnvironmentVariableIntValue("VELLUMO_BENCH_CHECKS_ONLY") == 1;
    return on;
}

// The CPU seconds the process has spent so far, all its threads and every
// child it has waited for (a helper program) included. A busy machine
// lengthens a wall time by whatever it gives to others; the CPU time of the
// same work hardly moves.
inline double cpuSeconds()
{
    timespec own{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &own);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return double(own.tv_sec) + own.tv_nsec / 1e9 + seconds(children.ru_utime) + seconds(children.ru_stime);
}

// For the checks alone a target is judged only against a gross slow-down,
// which no load of a shared machine makes: the subject's CPU seconds against
// its baseline's, each side's least over the rounds (which alternate the
// two), past grossMargin times the target (a target of 1.25x fails past
// 3.75x; one of at most 2x past 6x). The timed run's targets
// (scripts/bench) stay as they are.
constexpr double grossMargin = 3.0;

// Whether times mean anything in this build: an optimised one without the
// sanitizers. A build for the sanitizers (scripts/sanitize: unoptimised and
// instrumented, the baselines' libraries not) judges no time, only what the
// benchmarks compute.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr bool timesJudged = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
constexpr bool timesJudged = false;
#else
constexpr bool timesJudged = true;
#endif
#else
constexpr bool timesJudged = true;
#endif

// What a gross slow-down of `ratio` (the subject's CPU seconds against the
// baseline's) past the target `atMost` shows, e.g. "4.60 times in CPU time,
// past 3 times the target of 1.25x"; nothing when it is within.
inline std::optional<QString> grossSlowDown(double ratio, double atMost)
{
    if (!timesJudged || ratio <= grossMargin * atMost)
        return std::nullopt;
    return QStringLiteral("%1 times in CPU time, past %2 times the target of %3x")
        .arg(ratio, 0, 'f', 2)
        .arg(grossMargin, 0, 'g', 3)
        .arg(atMost, 0, 'g', 3);
}

// A benchmark's size: `full` in a timed run, `small` for the checks alone.
inline int sized(int full, int small) { return checksOnly() ? small : full; }

// The sizes among the program's arguments (plain numbers), which replace
// `full` (or `small`, for the checks alone); the other arguments stay, in
// order, for the benchmark library.
inline std::vector<int> takeSizes(int &argc, char **argv, const std::vector<int> &full, const std::vector<int> &small)
{
    std::vector<int> sizes;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        char *end = nullptr;
        const long n = std::strtol(argv[i], &end, 10);
        if (*argv[i] && !*end && n > 0 && n <= 100'000'000)
            sizes.push_back(int(n));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (sizes.empty())
        sizes = checksOnly() ? small : full;
    return sizes;
}

// Rows of values, each value as text.
using Rows = QList<QStringList>;

// Nothing when `got` holds the same rows as `want`, value by value and in the
// same order; else what differs first, e.g. "row 17 amt is "12.5", expected
// "12.25"" or "3 rows, expected 4". `columns` names the values of a row.
inline std::optional<QString> firstDifference(const Rows &got, const Rows &want, const QStringList &columns = {})
{
    const qsizetype common = std::min(got.size(), want.size());
    for (qsizetype r = 0; r < common; ++r) {
        const QStringList &g = got.at(r), &w = want.at(r);
        for (qsizetype c = 0; c < std::max(g.size(), w.size()); ++c) {
            const QString gv = g.value(c), wv = w.value(c);
            if (c >= g.size() || c >= w.size() || gv != wv)
                return QStringLiteral("row %1 %2 is \"%3\", expected \"%4\"")
                    .arg(r + 1)
                    .arg(columns.value(c, QStringLiteral("value %1").arg(c + 1)), gv, wv);
        }
    }
    if (got.size() != want.size())
        return QStringLiteral("%1 rows, expected %2").arg(got.size()).arg(want.size());
    return std::nullopt;
}

// The same for one value a row.
inline std::optional<QString> firstDifference(const QStringList &got, const QStringList &want, const QString &column)
{
    Rows g, w;
    g.reserve(got.size());
    w.reserve(want.size());
    for (const QString &v : got)
        g.push_back({v});
    for (const QString &v : want)
        w.push_back({v});
    return firstDifference(g, w, {column});
}

// An amount in thousandths as its shortest decimal figure: "1234.567",
// "0.105", "12.5", "12".
inline QString decimalFigure(qint64 thousandths)
{
    const quint64 mag = thousandths < 0 ? quint64(0) - quint64(thousandths) : quint64(thousandths);
    QString figure = QString::number(mag / 1000);
    if (const quint64 part = mag % 1000; part != 0) {
        QString digits = QStringLiteral("%1").arg(part, 3, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        figure += QLatin1Char('.') + digits;
    }
    return (thousandths < 0 ? QStringLiteral("-") : QString()) + figure;
}

// A stored double as the shortest decimal figure that reads back as it: the
// amount's decimalFigure exactly when the double is the one nearest that
// amount (a value that went through a float, or lost a digit, shows).
inline QString storedFigure(double value) { return QString::number(value, 'f', QLocale::FloatingPointShortest); }

// Fails the benchmark with "<check>: <what differs>" when there is a
// difference; true when the check passed. Called while the timing runs: a
// benchmark failed while its timing is paused cannot resume it (the library
// ends the program).
inline bool check(benchmark::State &state, const char *name, const std::optional<QString> &difference)
{
    if (!difference)
        return true;
    state.SkipWithError((std::string(name) + ": " + difference->toStdString()).c_str());
    return false;
}

} // namespace bench
