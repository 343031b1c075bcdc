#pragma once
// What every benchmark program shares: its benchmarks registered in paired
// rounds, a console reporter that keeps the wall and CPU seconds of each run
// and every check that failed, the median of the rounds' ratios, and the
// program's exit status.
//
// A comparison runs its benchmarks in rounds, one after the other within a
// round (a#1 b#1 a#2 b#2 a#3 b#3), so that the two runs of a round meet the
// same load of a shared machine; its figure is the median of the rounds'
// ratios. Before the rounds every benchmark runs once more, untimed
// (a#warm-up b#warm-up): caches, the heap and the page cache settle there,
// and its checks count like any round's. A benchmark whose own check fails
// (SkipWithError), or whose body throws, fails the program with its name,
// whatever its comparisons show; so does a comparison that a filter or an
// argument left without one of its sides. For the checks alone
// (BenchChecks.h) the targets are judged only against a gross slow-down, in
// CPU time: grossGuard.
#include "BenchChecks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Three rounds, for the checks alone too: the best of three is what their
// gross guard judges.
constexpr int rounds = 3;

// The round before the timed ones, whose figures are not counted.
constexpr int warmUp = 0;

// The name of a benchmark's run in one round: "name#2", "name#warm-up".
inline std::string inRound(const std::string &name, int round)
{
    return name + "#" + (round == warmUp ? std::string("warm-up") : std::to_string(round));
}

using Body = std::function<void(benchmark::State &)>;

// The body, with what it throws turned into its failed check: a set-up that
// cannot be made fails by the benchmark's name instead of ending the program.
inline Body guarded(Body body)
{
    return [body = std::move(body)](benchmark::State &state) {
        try {
            body(state);
        } catch (const std::exception &e) {
            state.SkipWithError((std::string("stopped by an error: ") + e.what()).c_str());
        } catch (...) {
            state.SkipWithError("stopped by an error");
        }
    };
}

// Registers an untimed warm-up round and then `rounds` rounds of the
// benchmarks, in the listed order within each round; `setUp` sets the unit,
// iterations and the like of each. For the checks alone every benchmark's CPU
// time is the whole process's (all its threads).
inline void registerRounds(const std::vector<std::pair<std::string, Body>> &benchmarks,
                           const std::function<void(benchmark::internal::Benchmark *)> &setUp = {})
{
    for (int r = warmUp; r <= rounds; ++r)
        for (const auto &[name, body] : benchmarks) {
            benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(inRound(name, r).c_str(), guarded(body));
            if (checksOnly())
                b->MeasureProcessCPUTime();
            if (setUp)
                setUp(b);
        }
}

// The counter in which a benchmark timed by hand (UseManualTime) hands on the
// CPU seconds of what it timed: the library's own CPU time of such a
// benchmark covers its whole iteration, checks and set-up included.
inline const char *const timedCpu = "timed CPU s";

// Runs `work` as the timed part of an iteration of a benchmark timed by hand:
// its wall seconds are the iteration's time, its CPU seconds (cpuSeconds)
// go to timedCpu.
inline void timeSpan(benchmark::State &state, const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    work();
    const double cpu = cpuSeconds() - cpuStart;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    benchmark::Counter &c = state.counters[timedCpu];
    c.value += cpu;
    c.flags = benchmark::Counter::kAvgIterations;
}

// Hands the program's arguments to the benchmark library; false when one is
// not the library's. For the checks alone each benchmark that sets no count
// of iterations runs for a moment (--benchmark_min_time=0.01, which an
// argument given may replace).
inline bool initialize(int &argc, char **&argv)
{
    static std::vector<char *> args;
    static char briefly[] = "--benchmark_min_time=0.01";
    if (checksOnly()) {
        args.assign(argv, argv + argc);
        args.insert(args.begin() + (argc > 0 ? 1 : 0), briefly);
        args.push_back(nullptr);
        argc = int(args.size()) - 1;
        argv = args.data();
    }
    benchmark::Initialize(&argc, argv);
    return !benchmark::ReportUnrecognizedArguments(argc, argv);
}

class Report : public benchmark::ConsoleReporter {
public:
    struct Seconds {
        double wall = 0;
        double cpu = 0;
    };
    // Seconds per iteration of every run that completed, by the run's name.
    std::map<std::string, Seconds> runs;
    // Every check that failed: "name: message".
    std::vector<std::string> failures;
    // Every run reported, its check failed or not.
    std::set<std::string> reported;

    // Records a failed check that is not a benchmark's own (a set-up in the
    // program, a comparison of the program's).
    void fail(const std::string &name, const std::string &message) { failures.push_back(name + ": " + message); }

    // Runs a set-up of the program's; what it throws is a failed check by
    // that name. False when it threw.
    bool setUp(const std::string &name, const std::function<void()> &make)
    {
        try {
            make();
            return true;
        } catch (const std::exception &e) {
            fail(name, std::string("set-up failed: ") + e.what());
        } catch (...) {
            fail(name, "set-up failed");
        }
        return false;
    }

    void ReportRuns(const std::vector<Run> &list) override
    {
        ConsoleReporter::ReportRuns(list);
        for (const Run &run : list) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const std::string &name = run.run_name.function_name;
            reported.insert(name);
            if (run.error_occurred)
                failures.push_back(name + ": " + run.error_message);
            else if (run.iterations > 0) {
                const auto timed = run.counters.find(timedCpu);
                runs[name] = {run.real_accumulated_time / double(run.iterations),
                              timed != run.counters.end() ? double(timed->second)
                                                          : run.cpu_accumulated_time / double(run.iterations)};
            }
        }
    }

    // Runs the registered benchmarks with the program's arguments; false when
    // an argument is not one of the library's.
    bool run(int &argc, char **&argv)
    {
        if (!initialize(argc, argv))
            return false;
        runRegistered();
        benchmark::Shutdown();
        return true;
    }
    // Runs the benchmarks registered since the last run (after Initialize).
    void runRegistered()
    {
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::ClearRegisteredBenchmarks();
    }

    // The median over the rounds of a benchmark's seconds (wall or CPU);
    // nothing when no round of it ran.
    std::optional<double> median(const std::string &name, bool cpu = false) const
    {
        return medianOf([&](int r) { return seconds(inRound(name, r), cpu); });
    }
    // The median over the rounds of a's seconds divided by b's of the same
    // round; nothing when no round has both. A comparison of which some run
    // was left out (by a filter, or the program's arguments) while others ran
    // is a failed check: a side missing is never a comparison skipped.
    std::optional<double> ratio(const std::string &a, const std::string &b, bool cpu = false)
    {
        std::string missing;
        bool any = false;
        for (int r = warmUp; r <= rounds; ++r)
            for (const std::string &side : {a, b}) {
                if (reported.count(inRound(side, r)))
                    any = true;
                else
                    missing += (missing.empty() ? "" : ", ") + inRound(side, r);
            }
        if (any && !missing.empty()) {
            fail(a + " against " + b, "did not run in full (left out: " + missing + ")");
            return std::nullopt;
        }
        return medianOf([&](int r) -> std::optional<double> {
            const auto x = seconds(inRound(a, r), cpu);
            const auto y = seconds(inRound(b, r), cpu);
            if (!x || !y || *y <= 0)
                return std::nullopt;
            return *x / *y;
        });
    }

    // For the checks alone: a gross slow-down of a against b (a's time at
    // most `atMost` times b's being the target) fails by `what`. The figure
    // is a's CPU seconds against b's, each side's least over the rounds: CPU
    // time leaves out what a busy machine gives to others, and the least of
    // three alternated rounds a spell that slowed one of them; it fails past
    // grossMargin times the target (BenchChecks.h). The figure is printed. A
    // timed run judges its targets itself: nothing here.
    void grossGuard(const std::string &what, const std::string &a, const std::string &b, double atMost)
    {
        if (!checksOnly())
            return;
        const auto x = least(a), y = least(b);
        if (!x || !y || *y <= 0)
            return; // a side that failed or was left out fails by its own name
        const double r = *x / *y;
        std::printf("gross guard, %s: %.2fx in CPU time, the best of %d rounds (fails past %.2fx, %g times the "
                    "target of %gx)\n",
                    what.c_str(), r, rounds, grossMargin * atMost, grossMargin, atMost);
        if (const auto slow = grossSlowDown(r, atMost))
            fail(what, "a gross slow-down: " + slow->toStdString());
    }
    // The same for a target of time alone: a's time at most `limit` seconds
    // (its CPU seconds, the least over the rounds).
    void grossGuardSeconds(const std::string &what, const std::string &a, double limit)
    {
        if (!checksOnly())
            return;
        const auto x = least(a);
        if (!x)
            return;
        std::printf("gross guard, %s: %.4f s in CPU time, the best of %d rounds (fails past %.4f s, %g times the "
                    "target of %g s)\n",
                    what.c_str(), *x, rounds, grossMargin * limit, grossMargin, limit);
        if (timesJudged && *x > grossMargin * limit)
            fail(what, QStringLiteral("a gross slow-down: %1 s in CPU time, past %2 times the target of %3 s")
                           .arg(*x, 0, 'f', 4)
                           .arg(grossMargin, 0, 'g', 3)
                           .arg(limit, 0, 'g', 3)
                           .toStdString());
    }

    // Prints the failed checks and returns the exit status: 1 when a check
    // failed (a gross guard's among them), no benchmark ran, or a target was
    // missed (for the checks alone only the gross guards judge), else 0.
    int status(bool targetsMet)
    {
        if (reported.empty())
            fail("benchmarks", "none ran (the filter or the arguments left out every one)");
        for (const std::string &f : failures)
            std::printf("FAILED check: %s\n", f.c_str());
        if (!failures.empty())
            std::printf("%zu benchmark check(s) failed: their figures do not count\n", failures.size());
        else if (checksOnly())
            std::printf("checks only (VELLUMO_BENCH_CHECKS_ONLY=1): every check passed; targets judged only against "
                        "a gross slow-down\n");
        return failures.empty() && (targetsMet || checksOnly()) ? 0 : 1;
    }

private:
    // The least CPU seconds of a benchmark over the rounds.
    std::optional<double> least(const std::string &name) const
    {
        std::optional<double> best;
        for (int r = 1; r <= rounds; ++r)
            if (const auto x = seconds(inRound(name, r), true); x && (!best || *x < *best))
                best = *x;
        return best;
    }
    std::optional<double> seconds(const std::string &name, bool cpu) const
    {
        const auto it = runs.find(name);
        if (it == runs.end())
            return std::nullopt;
        return cpu ? it->second.cpu : it->second.wall;
    }
    static std::optional<double> medianOf(const std::function<std::optional<double>(int)> &ofRound)
    {
        std::vector<double> v;
        for (int r = 1; r <= rounds; ++r)
            if (const auto x = ofRound(r))
                v.push_back(*x);
        if (v.empty())
            return std::nullopt;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
};

// "met" or "NOT met" for a printed comparison; for the checks alone "not
// judged" (their gross guard judges).
inline const char *verdict(bool met) { return checksOnly() ? "not judged" : met ? "met" : "NOT met"; }

} // namespace bench
