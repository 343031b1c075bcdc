// Writes the words of the same 100,000 amounts with each of our number-word
// routines and with ICU's spell-out rules for the same language, then prints
// how many times faster ours is. Our routines get the texts the Words command
// hands them (whole part, or the whole amount for the routines that word the
// fraction as well); ICU gets the whole part as a number. ICU's formatters are
// made once, outside the timing. The ratio is the median of three paired
// rounds. Each timed pass begins with a fixed sample of amounts for every
// language whose words are known (the answers the words tests hold, or
// written from the same rules); a routine that gives no words, or other words
// than the known ones for a sample amount, fails the program by name.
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

Amount amountOf(const QString &text)
{
    Amount a;
    a.amountText = text;
    a.wholeText = text.section(u'.', 0, 0);
    a.whole = a.wholeText.toLongLong();
    return a;
}

// An amount whose words are known, as the routine is handed it.
struct Sample {
    const char *amount;
    QString words;
};

struct Language {
    const char *name;    // shown in the report
    const char *routine; // our routine
    const char *locale;  // ICU's locale
    std::function<words::WordsResult(const Amount &)> ours;
    std::vector<Sample> samples;
    size_t firstSample = 0; // where its samples stand in the timed list
};

// Every language's routine, the arguments the Words command hands it, and its
// sample. The whole-number routines are handed the whole part only.
std::vector<Language> makeLanguages()
{
    std::vector<Language> list = {
        {"English", "GetFigures", "en", [](const Amount &a) { return words::GetFigures(a.wholeText); },
         {{"1234", QStringLiteral(" One Thousand Two Hundred Thirty Four ")},
          {"1001", QStringLiteral(" One Thousand One ")},
          {"100000", QStringLiteral(" One Hundred Thousand ")},
          {"1000001", QStringLiteral(" One Million One ")},
          {"20000000", QStringLiteral(" Twenty Million ")},
          {"105", QStringLiteral(" One Hundred Five ")},
          {"99", QStringLiteral(" Ninety Nine ")},
          {"19", QStringLiteral(" Nineteen ")}}},
        {"English (India)", "RupeesInWords", "en_IN", [](const Amount &a) { return words::RupeesInWords(a.amountText); },
         {{"1234.50", QStringLiteral("Rupees One Thousand Two Hundred Thirty Four  and Fifty  Paisas Only")},
          {"1.01", QStringLiteral("One Rupee and One Paisa Only")},
          {"2.05", QStringLiteral("Rupees Two  and Five Paisas Only")},
          {"101", QStringLiteral("Rupees One Hundred And One  Only")},
          {"11001", QStringLiteral("Rupees Eleven Thousand And One  Only")},
          {"105000", QStringLiteral("Rupees One Lakh And Five Thousand  Only")},
          {"123456789",
           QStringLiteral("Rupees Twelve Crore Thirty Four Lakh Fifty Six Thousand Seven Hundred Eighty Nine  Only")},
          {"5.00", QStringLiteral("Rupees Five  Only")}}},
        {"French", "FrenchAmountWords", "fr", [](const Amount &a) { return words::FrenchAmountWords(a.wholeText); },
         {{"21", QStringLiteral("Vingt Un  ")},
          {"71", QStringLiteral("Soixante-dix Un  ")},
          {"80", QStringLiteral("Quatre-vingts  ")},
          {"99", QStringLiteral("Quatre-vingt-dix Neuf  ")},
          {"200", QStringLiteral("Deux Cent  ")},
          {"1001", QStringLiteral("Un Mille Un  ")},
          {"1250300", QStringLiteral("Un Million Deux Cent Cinquante Mille Trois Cent  ")},
          {"12000000", QStringLiteral("Douze Million ")}}},
        {"German", "GermanAmountWords", "de", [](const Amount &a) { return words::GermanAmountWords(a.wholeText); },
         {{"5", QStringLiteral(u"Fünf  ")},
          {"17", QStringLiteral("Siebzehn  ")},
          {"21", QStringLiteral("Zwanzig Eins  ")},
          {"100", QStringLiteral("Eins Hundert  ")},
          {"1000", QStringLiteral("Eins Tausend ")},
          {"30000", QStringLiteral(u"Dreißig Tausend ")},
          {"12000000", QStringLiteral(u"Zwölf Million ")}}},
        {"Spanish", "SpanishAmountWords", "es",
         [](const Amount &a) { return words::SpanishAmountWords(a.wholeText, QString()); },
         {{"45", QStringLiteral("Cuarenta y Cinco   ")},
          {"101", QStringLiteral("Ciento Un   ")},
          {"1001", QStringLiteral("Mil  Un   ")},
          {"2500", QStringLiteral("Dos Mil Quinientos    ")},
          {"250000", QStringLiteral("Doscientos Cincuenta Mil     ")},
          {"1500000", QStringLiteral(u"Un Millón Quinientos  Mil     ")},
          {"21000000", QStringLiteral("Veintiun Millones       ")},
          {"123456789", QStringLiteral("Ciento Veintitres Millones Cuatrocientos Cincuenta y Seis Mil Setecientos "
                                       "Ochenta y Nueve   ")}}},
        // No currency names, as the Words command hands them: the words, a
        // blank and the (empty) name.
        {"Portuguese", "PortugueseAmountWords", "pt",
         [](const Amount &a) { return words::PortugueseAmountWords(a.wholeText, QString(), QString()); },
         {{"21", QStringLiteral("Vinte e Um ")},
          {"101", QStringLiteral("Cento e Um ")},
          {"600", QStringLiteral("Seiscentos ")},
          {"1234", QStringLiteral(" Mil, Duzentos e Trinta e Quatro ")},
          {"1250", QStringLiteral(" Mil, Duzentos e Cinquenta ")},
          {"2000", QStringLiteral("Dois Mil ")},
          {"1000001", QStringLiteral(u"Um Milhão e Um ")},
          {"2500000", QStringLiteral(u"Dois Milhões, Quinhentos Mil ")}}},
        {"Russian", "RussianAmountWords", "ru",
         [](const Amount &a) { return words::RussianAmountWords(a.amountText, QStringLiteral(u"руб")); },
         {{"1234.56", QStringLiteral(u"Одна тысяча двести тридцать четыре рубля 56 копеек")},
          {"21000", QStringLiteral(u"Двадцать одна тысяча рублей 00 копеек")},
          {"2000", QStringLiteral(u"Две тысячи рублей 00 копеек")},
          {"5000", QStringLiteral(u"Пять тысяч рублей 00 копеек")},
          {"112", QStringLiteral(u"Сто двенадцать рублей 00 копеек")},
          {"14", QStringLiteral(u"Четырнадцать рублей 00 копеек")},
          {"21", QStringLiteral(u"Двадцать один рубль 00 копеек")},
          {"10000000", QStringLiteral(u"Десять миллионов рублей 00 копеек")}}},
        // A fraction base of 100 and no names: "درهم" and "فلس", and "فقط لا
        // غير" after them (a blank after the fraction's name).
        {"Arabic", "ArabicAmountWords", "ar",
         [](const Amount &a) { return words::ArabicAmountWords(a.amountText, QStringLiteral("100")); },
         {{"1.00", QStringLiteral(u"واحد درهم فقط لا غير")},
          {"2.25", QStringLiteral(u"اثنان درهم وخمسة وعشرون فلس فقط لا غير ")},
          {"1234.50", QStringLiteral(u"الف ومئتان واربعة وثلاثون درهم وخمسون فلس فقط لا غير ")},
          {"105.00", QStringLiteral(u"مائة وخمسة درهم فقط لا غير")},
          {"999.00", QStringLiteral(u"تسعمائة وتسعة وتسعون درهم فقط لا غير")},
          {"3000.00", QStringLiteral(u"ثلاثة آلاف درهم فقط لا غير")},
          {"11000000.00", QStringLiteral(u"احدى عشر مليون درهم فقط لا غير")}}},
    };
    size_t first = 0;
    for (Language &lang : list) {
        lang.firstSample = first;
        first += lang.samples.size();
    }
    return list;
}

const std::vector<Language> &languages()
{
    static const std::vector<Language> list = makeLanguages();
    return list;
}

// How many amounts at the start of the timed list are samples.
size_t sampleCount()
{
    const Language &last = languages().back();
    return last.firstSample + last.samples.size();
}

// Every language's sample, then whole parts of 1 to 9 digits (every
// routine's range, no zero), equally many of each length, with random
// hundredths: amountCount in all.
const std::vector<Amount> &amounts()
{
    static const std::vector<Amount> list = [] {
        std::mt19937_64 random(20240601);
        std::vector<Amount> out;
        out.reserve(amountCount);
        for (const Language &lang : languages())
            for (const Sample &s : lang.samples)
                out.push_back(amountOf(QString::fromLatin1(s.amount)));
        for (int i = int(out.size()); i < amountCount; ++i) {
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
    const size_t samples = sampleCount();
    std::vector<QString> timed(samples); // the words of the samples, as the timed pass gave them
    for (auto _ : state) {
        for (size_t i = 0; i < list.size(); ++i) {
            words::WordsResult r = lang.ours(list[i]);
            if (!r.ok() || r.text.isEmpty()) {
                state.SkipWithError(("no words for " + list[i].amountText.toStdString()).c_str());
                return;
            }
            if (i < samples)
                timed[i] = r.text;
            benchmark::DoNotOptimize(r);
        }
    }
    for (size_t k = 0; k < lang.samples.size(); ++k) {
        const Sample &s = lang.samples[k];
        const QString &got = timed[lang.firstSample + k];
        if (got != s.words) {
            state.SkipWithError(QStringLiteral("wrong words for %1: \"%2\", known \"%3\"")
                                    .arg(QLatin1String(s.amount), got, s.words)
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
