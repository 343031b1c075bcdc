// Writes the words of 100,000 amounts (a language's known answers, then the
// same random amounts for every language) with each of our number-word
// routines and with ICU's spell-out rules for the same language, then prints
// how many times faster ours is. Our routines get the texts the Words command
// hands them (whole part, or the whole amount for the routines that word the
// fraction as well); ICU gets the whole part as a number. ICU's formatters are
// made once, outside the timing. The ratio is the median of three paired
// rounds. Each timed pass begins with the known answers of the words tests
// for every language (tests/core/WordsAnswers.h), which together reach every
// word of the language's tables: each unit, teen, tens, hundreds and scale
// word and each form of the currency and its fraction. A routine that gives
// no words, or other words than the known ones for any of them, fails the
// program by name.
#include "core/words/Words.h"

#include "BenchProcess.h"
#include "BenchReport.h"
#include "WordsAnswers.h"

#include <benchmark/benchmark.h>
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <QString>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace {

const int amountCount = bench::sized(100'000, 2'000);
constexpr double target = 3.0;

using wordsanswers::WordsAnswer;

struct Amount {
    qint64 whole;
    QString wholeText;  // "123456"
    QString amountText; // "123456.78"
    QString name;       // Russian: the currency text of a known answer (empty: "руб")
    int decimals = 2;   // Russian: the account's decimals
};

// A known answer's amount: the routine is handed its text as it stands.
Amount amountOf(const WordsAnswer &answer)
{
    Amount a;
    a.amountText = a.wholeText = QString::fromLatin1(answer.amount);
    a.whole = a.amountText.section(u'.', 0, 0).toLongLong();
    a.name = QString::fromUtf16(answer.name);
    a.decimals = answer.decimals;
    return a;
}

struct Language {
    const char *name;    // shown in the report
    const char *routine; // our routine
    const char *locale;  // ICU's locale
    std::function<words::WordsResult(const Amount &)> ours;
    std::span<const WordsAnswer> answers;
};

// Every language's routine, the arguments the Words command hands it, and its
// known answers. The whole-number routines are handed the whole part only.
std::vector<Language> makeLanguages()
{
    using namespace wordsanswers;
    std::vector<Language> list = {
        {"English", "GetFigures", "en", [](const Amount &a) { return words::GetFigures(a.wholeText); },
         englishAnswers},
        {"English (India)", "RupeesInWords", "en_IN", [](const Amount &a) { return words::RupeesInWords(a.amountText); },
         indianAnswers},
        {"French", "FrenchAmountWords", "fr", [](const Amount &a) { return words::FrenchAmountWords(a.wholeText); },
         frenchAnswers},
        {"German", "GermanAmountWords", "de", [](const Amount &a) { return words::GermanAmountWords(a.wholeText); },
         germanAnswers},
        {"Spanish", "SpanishAmountWords", "es",
         [](const Amount &a) { return words::SpanishAmountWords(a.wholeText, QString()); }, spanishAnswers},
        // No currency names, as the Words command hands them: the words, a
        // blank and the (empty) name.
        {"Portuguese", "PortugueseAmountWords", "pt",
         [](const Amount &a) { return words::PortugueseAmountWords(a.wholeText, QString(), QString()); },
         portugueseAnswers},
        {"Russian", "RussianAmountWords", "ru",
         [](const Amount &a) {
             static const QString rouble = QStringLiteral(u"руб");
             return words::RussianAmountWords(a.amountText, a.name.isEmpty() ? rouble : a.name, a.decimals);
         },
         russianAnswers},
        // A fraction base of 100 and no names: "درهم" and "فلس", and "فقط لا
        // غير" after them (a blank after the fraction's name).
        {"Arabic", "ArabicAmountWords", "ar",
         [](const Amount &a) { return words::ArabicAmountWords(a.amountText, QStringLiteral("100")); },
         arabicAnswers},
    };
    return list;
}

const std::vector<Language> &languages()
{
    static const std::vector<Language> list = makeLanguages();
    return list;
}

// Whole parts of 1 to 9 digits (every routine's range, no zero), equally
// many of each length, with random hundredths: amountCount in all.
const std::vector<Amount> &randomAmounts()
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

// What a language's pass words, ours and ICU's alike: its known answers
// first, then the random amounts, amountCount in all.
const std::vector<Amount> &amounts(const Language &lang)
{
    static const std::vector<std::vector<Amount>> lists = [] {
        std::vector<std::vector<Amount>> out;
        for (const Language &l : languages()) {
            std::vector<Amount> list;
            list.reserve(amountCount);
            for (const WordsAnswer &answer : l.answers)
                list.push_back(amountOf(answer));
            const auto &random = randomAmounts();
            list.insert(list.end(), random.begin(), random.end() - qsizetype(list.size()));
            out.push_back(std::move(list));
        }
        return out;
    }();
    return lists[size_t(&lang - languages().data())];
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
    const auto &list = amounts(lang);
    const size_t answers = lang.answers.size();
    std::vector<QString> timed(answers); // the words of the known answers, as the timed pass gave them
    for (auto _ : state) {
        for (size_t i = 0; i < list.size(); ++i) {
            words::WordsResult r = lang.ours(list[i]);
            if (!r.ok() || r.text.isEmpty()) {
                state.SkipWithError(("no words for " + list[i].amountText.toStdString()).c_str());
                return;
            }
            if (i < answers)
                timed[i] = r.text;
            benchmark::DoNotOptimize(r);
        }
    }
    for (size_t k = 0; k < lang.answers.size(); ++k) {
        const WordsAnswer &answer = lang.answers[k];
        const QString known = QString::fromUtf16(answer.words);
        const QString &got = timed[k];
        if (got != known) {
            const QString name = QString::fromUtf16(answer.name);
            state.SkipWithError(QStringLiteral("wrong words for %1%2: \"%3\", known \"%4\"")
                                    .arg(QLatin1String(answer.amount), name.isEmpty() ? QString() : u' ' + name,
                                         got, known)
                                    .toStdString()
                                    .c_str());
            return;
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
    const auto &list = amounts(lang);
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
    bench::Application app(argc, argv);
    for (const Language &lang : languages())
        amounts(lang); // made before any timing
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
                    *report.median(icu) * 1e3, *ratio,
                    *ratio >= target || bench::checksOnly() ? "" : "  below target");
    }
    // Ours at most a third of ICU's time: past ICU's own, a gross slow-down.
    for (const Language &lang : languages())
        report.grossGuard(std::string(lang.name) + " words against ICU's", std::string(lang.name) + "/ours",
                          std::string(lang.name) + "/ICU", 1 / target);
    return report.status(allMet);
}
