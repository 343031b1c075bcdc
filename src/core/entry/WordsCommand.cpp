/*
 * Builds everything the Words command writes, as one value and without touching the screen.
 * wordsCommand checks the language and reads the amount, numberWords gets the language's words,
 * and the command then adds currency, fraction and closing stars, wraps the text and finishes the
 * figure. A check that fails returns an output holding just the refusal, so a caller must look at
 * ok() before using the other fields.
 */
#include "core/entry/WordsCommand.h"

#include "core/entry/AmountText.h"
#include "core/entry/ChequeNumber.h"
#include "core/words/Words.h"

namespace entry {

namespace {

const QString endMark = QStringLiteral("****");

// Exact, case-sensitive match. numberWords relies on it: its last return takes whatever language
// is left as Arabic.
bool isWordsLanguage(const QString &lang)
{
    for (const QString *known : {&langArabic, &langEnglish, &langFrench, &langGerman, &langPortuguese,
                                 &langRussian, &langSpanish}) {
        if (lang == *known)
            return true;
    }
    return false;
}

// The number words of the language: the whole part for most languages, the
// complete amount line for Russian and Arabic.
words::WordsResult numberWords(const WordsInput &in, const Money &amount, int decimals)
{
    const QString whole = amount.wholeText(decimals);
    const QString plain = amount.format(decimals);
    if (in.language == langEnglish)
        return words::GetFigures(whole);
    if (in.language == langFrench)
        return words::FrenchAmountWords(whole);
    if (in.language == langGerman)
        return words::GermanAmountWords(whole);
    if (in.language == langRussian)
        return words::RussianAmountWords(plain, in.russianStem, decimals);
    if (in.language == langPortuguese)
        return words::PortugueseAmountWords(whole, QString(), QString());
    if (in.language == langSpanish)
        return words::SpanishAmountWords(whole, QString());
    return words::ArabicAmountWords(plain, in.fractionBase, {QString(), in.arabicCurrency, in.arabicFraction});
}

} // namespace

WordsOutput wordsCommand(const WordsInput &in)
{
    // For refusals after out has begun to fill: a fresh output carries the reason alone, without
    // the amount or words already set.
    const auto refused = [](const QString &why) {
        WordsOutput r;
        r.refusal = why;
        return r;
    };
    WordsOutput out;
    if (!isWordsLanguage(in.language)) {
        out.refusal = QStringLiteral("Choose the language of the amount in words in the title strip.");
        return out;
    }
    const bool base1000 = in.fractionBase == QLatin1String("1000");
    const int decimals = base1000 ? 3 : 2;

    const MoneyParse parsed = readAmount(in.amount, in.symbol, decimals);
    if (!parsed.ok()) {
        out.refusal = parsed.message;
        return out;
    }
    const Money amount = *parsed.value;
    if (amount <= Money()) {
        out.refusal = amountNotAboveZeroMessage;
        return out;
    }
    const words::WordsResult w = numberWords(in, amount, decimals);
    if (!w.ok()) {
        out.refusal = w.error;
        return out;
    }

    out.normalised = amount.format(decimals);
    out.amount = amount;
    QString figure = in.symbol + amount.figure(decimals);

    out.fractionName = in.fractionName;
    if (out.fractionName == QLatin1String("Automatic") || out.fractionName == QLatin1String("00/100"))
        out.fractionName = QStringLiteral("Fils");

    QString text;
    if (in.language == langArabic) {
        text = w.text;
    } else {
        const QString f = amount.fractionText(decimals);
        const bool fraction = f != (base1000 ? QLatin1String("000") : QLatin1String("00"));
        if (in.language == langEnglish) {
            // The pieces are joined without separators, so the number words are expected to bring
            // their own closing blank. With 12.50 the line is the words for 12, "and", the words
            // for 50, the fraction name and "Only ***".
            if (fraction)
                text = w.text + QStringLiteral("and ") + words::GetFigures(f).text + out.fractionName
                       + (base1000 ? QStringLiteral(" Only***") : QStringLiteral(" Only ***"));
            else
                text = w.text + QStringLiteral("Only ***");
        } else if (in.language == langRussian) {
            // The Russian words already include the fraction; the three stars are added only when
            // it is zero.
            text = fraction ? w.text : w.text + QStringLiteral("***");
        } else if (fraction) {
            // The remaining languages show the fraction in digits: 12.50 ends in -50/100 ***, and
            // 12.500 in -500/1000 ***.
            text = w.text + u'-' + f + (base1000 ? QStringLiteral("/1000 ***") : QStringLiteral("/100 ***"));
        } else {
            text = w.text + QStringLiteral("***");
        }
        // Arabic skips this branch and so gets neither currency name, capitals nor end mark here.
        // Capitals come after the name is joined, so they cover it too.
        text = in.currencyName + text;
        if (in.caps == 1)
            text = text.toUpper();
        text += endMark;
    }
    out.wordsText = text;
    TwoLines lines{text + u' ', QString()};
    if (in.wordsMeasurer) {
        const WordsBox line1{in.wordsMeasurer, in.wordsWidth};
        const WordsBox line2 = in.words2Measurer ? WordsBox{in.words2Measurer, in.words2Width} : line1;
        const WordsLines laid = wordsLines(text, line1, line2);
        if (!laid.fits)
            return refused(wordsTooLongMessage);
        lines = laid.lines;
    }

    // A figure of $5.00 becomes $5$ and $5.50 becomes $5.50$. The .00 test cannot catch a .000
    // ending, whose last three characters are all zeros.
    if (in.block == QLatin1String("1")) {
        if (figure.endsWith(QLatin1String(".00")))
            figure = figure.chopped(3) + in.symbol;
        else if (figure.endsWith(QLatin1String(".000")))
            figure = figure.chopped(4) + in.symbol;
        else
            figure += in.symbol;
    }

    if (!in.addToReport) {
        out.chequeNo = in.nextChequeNo;
        out.chequeNoText = formatChequeNo(*out.chequeNo);
    }

    // Commas go before the width test, so the text measured is the one written to the box.
    if (in.style == QLatin1String("A"))
        figure.remove(u',');
    if (in.amountMeasurer && in.amountMeasurer->widthTwips(figure) > in.amountWidth)
        return refused(figureTooWideMessage);
    out.words1 = lines.first;
    out.words2 = lines.second;
    out.figure = figure;
    if (in.alignRight && in.amountMeasurer)
        out.spread = spreadFigure(figure, *in.amountMeasurer, in.amountWidth);
    return out;
}

} // namespace entry
