// Writes the words of the same 100,000 amounts with each of our number-word
// routines and with ICU's spell-out rules for the same language, then prints
// how many times faster ours is. Our routines get the texts the Words command
// hands them (whole part, or the whole amount for the routines that word the
// fraction as well); ICU gets the whole part as a number. ICU's formatters are
// made once, outside the timing. The ratio is the median of three paired
// rounds; a routine that gives no words fails the program.
#include "core/words/Words.h"

#include "BenchReport.h"

#include <benchmark/benchmark.h>
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <QString>
#include <cstdio>
#include <functional>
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
                state.SkipWithError(("no words for " + a.amountText.toStdString()).c_str());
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

} // namespace

int main(int argc, char **argv)
{
    amounts(); // made before any timing
    std::vector<std::pair<std::string, bench::Body>> list;
    for (const Language &lang : languages()) {
        list.push_back({std::string(lang.name) + "/ours", [&lang](benchmark::State &s) { runOurs(s, lang); }});
        list.push_back({std::string(lang.name) + "/ICU", [&lang](benchmark::State &s) { runIcu(s, lang); }});
    }
    bench::registerRounds(list, [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); });
    bench::Report report;
    if (!report.run(argc, argv))
        return 2;

    std::printf("\nWords of %d amounts, one pass (ms, median of %d rounds); ratio = ICU time / our time (target "
                "%.0fx)\n",
                amountCount, bench::rounds, target);
    std::printf("%-16s %-22s %10s %10s %8s\n", "language", "routine", "ours", "ICU", "ratio");
    bool allMet = true;
    for (const Language &lang : languages()) {
        const std::string ours = std::string(lang.name) + "/ours", icu = std::string(lang.name) + "/ICU";
        const auto ratio = report.ratio(icu, ours);
        if (!ratio)
            continue; // filtered out or failed
        allMet = allMet && *ratio >= target;
        std::printf("%-16s %-22s %10.1f %10.1f %7.1fx%s\n", lang.name, lang.routine, *report.median(ours) * 1e3,
                    *report.median(icu) * 1e3, *ratio, *ratio >= target ? "" : "  below target");
    }
    return report.status(allMet);
}
