// Writes the words of the same 100,000 amounts with each of our number-word
// routines and with ICU's spell-out rules for the same language, then prints
// how many times faster ours is. Our routines get the texts the Words command
// hands them (whole part, or the whole amount for the routines that word the
// fraction as well); ICU gets the whole part as a number. ICU's formatters are
// made once, outside the timing.
#include "core/words/Words.h"

#include <benchmark/benchmark.h>
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <QString>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int amountCount = 100000;
constexpr double target = 3.0;

struct Amount {
    qint64 whole;
    QString wholeText;  // "123456"
    QString amountText; // "123456.78"
};

// Whole parts of 1 to 9 digits (every routine's range, no zero), equally many of each
// length, with random hundredths.
const std::vector<Amount> &amounts()
{
    static const std::vector<Amount> list = [] {
        std::mt19937_64 random(20240601);
        std::vector<Amount> out;
        out.reserve(amountCount);
        for (int i = 0; i < amountCount; ++i) {
            const int digits = 1 + i % 9;
            qint64 low = 1;
            for (int d = 1; d < digits; ++d)
                low *= 10;
            const qint64 high = low * 10 - 1;
            std::uniform_int_distribution<qint64> wholeDist(low, high);
            std::uniform_int_distribution<int> centsDist(0, 99);
            Amount a;
            a.whole = wholeDist(random);
            a.wholeText = QString::number(a.whole);
            const int cents = centsDist(random);
            a.amountText = a.wholeText + u'.' + QString::number(cents).rightJustified(2, u'0');
            out.push_back(std::move(a));
        }
        return out;
    }();
    return list;
}

struct Language {
    const char *name;    // shown in the report
    const char *routine; // our routine
    const char *locale;  // ICU's locale
    std::function<words::WordsResult(const Amount &)> ours;
};

const std::vector<Language> &languages()
{
    static const std::vector<Language> list = {
        {"English", "GetFigures", "en", [](const Amount &a) { return words::GetFigures(a.wholeText); }},
        {"English (India)", "RupeesInWords", "en_IN",
         [](const Amount &a) { return words::RupeesInWords(a.amountText); }},
        {"French", "FrenchAmountWords", "fr", [](const Amount &a) { return words::FrenchAmountWords(a.wholeText); }},
        {"German", "GermanAmountWords", "de", [](const Amount &a) { return words::GermanAmountWords(a.wholeText); }},
        {"Spanish", "SpanishAmountWords", "es",
         [](const Amount &a) { return words::SpanishAmountWords(a.wholeText, QString()); }},
        {"Portuguese", "PortugueseAmountWords", "pt",
         [](const Amount &a) { return words::PortugueseAmountWords(a.wholeText, QString(), QString()); }},
        {"Russian", "RussianAmountWords", "ru",
         [](const Amount &a) { return words::RussianAmountWords(a.amountText, QStringLiteral(u"руб")); }},
        {"Arabic", "ArabicAmountWords", "ar",
         [](const Amount &a) { return words::ArabicAmountWords(a.amountText, QStringLiteral("100")); }},
    };
    return list;
}

std::unique_ptr<icu::RuleBasedNumberFormat> icuFormatter(const char *locale)
{
    UErrorCode status = U_ZERO_ERROR;
    auto f = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_SPELLOUT, icu::Locale(locale), status);
    if (U_FAILURE(status))
        return nullptr;
    return f;
}

void runOurs(benchmark::State &state, const Language &lang)
{
    const auto &list = amounts();
    for (auto _ : state) {
        for (const Amount &a : list) {
            words::WordsResult r = lang.ours(a);
            if (!r.ok() || r.text.isEmpty()) {
                state.SkipWithError("a routine gave no words");
                return;
            }
            benchmark::DoNotOptimize(r);
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(list.size()));
}

void runIcu(benchmark::State &state, const Language &lang)
{
    const auto formatter = icuFormatter(lang.locale);
    if (!formatter) {
        state.SkipWithError("ICU has no spell-out rules for this locale");
        return;
    }
    const auto &list = amounts();
    for (auto _ : state) {
        for (const Amount &a : list) {
            icu::UnicodeString s;
            formatter->format(int64_t(a.whole), s);
            benchmark::DoNotOptimize(s);
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(list.size()));
}

// Keeps the time of one pass over the amounts for every benchmark it reports.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> secondsPerPass;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                secondsPerPass[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    amounts(); // made before any timing
    for (const Language &lang : languages()) {
        benchmark::RegisterBenchmark((std::string(lang.name) + "/ours").c_str(), runOurs, lang)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(lang.name) + "/ICU").c_str(), runIcu, lang)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nWords of %d amounts, one pass (ms); ratio = ICU time / our time (target %.0fx)\n",
                amountCount, target);
    std::printf("%-16s %-22s %10s %10s %8s\n", "language", "routine", "ours", "ICU", "ratio");
    bool allMet = true;
    bool any = false;
    for (const Language &lang : languages()) {
        const auto ours = reporter.secondsPerPass.find(std::string(lang.name) + "/ours");
        const auto icu = reporter.secondsPerPass.find(std::string(lang.name) + "/ICU");
        if (ours == reporter.secondsPerPass.end() || icu == reporter.secondsPerPass.end())
            continue; // filtered out or failed
        any = true;
        const double ratio = icu->second / ours->second;
        allMet = allMet && ratio >= target;
        std::printf("%-16s %-22s %10.1f %10.1f %7.1fx%s\n", lang.name, lang.routine, ours->second * 1e3,
                    icu->second * 1e3, ratio, ratio >= target ? "" : "  below target");
    }
    if (!any)
        return 0;
    std::printf(allMet ? "Every routine is at least %.0fx faster than ICU.\n"
                       : "Some routine is less than %.0fx faster than ICU.\n",
                target);
    return allMet ? 0 : 1;
}
