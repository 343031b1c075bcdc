#pragma once
// A console reporter that also keeps the seconds one iteration of each
// benchmark took, for the comparisons a benchmark program prints at its end.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RunSeconds : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
    }

    // Runs the registered benchmarks with the program's arguments; false when
    // an argument is not one of the library's.
    bool run(int &argc, char **argv)
    {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return false;
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::Shutdown();
        return true;
    }
};
