#pragma once
// The Words command of the cheque screen without the screen: from the amount
// box's text and the account's settings it gives the figure for the amount
// box, the amount in words over the two words lines and the next cheque
// number, or a refusal that leaves every field as it was.
#include "core/Money.h"
#include "core/TextMeasurer.h"
#include "core/entry/ChequeLayout.h"

#include <QString>
#include <optional>

namespace entry {

// The words languages of the title strip.
inline const QString langArabic = QStringLiteral("Arabic");
inline const QString langEnglish = QStringLiteral("English");
inline const QString langFrench = QStringLiteral("French");
inline const QString langGerman = QStringLiteral("German");
inline const QString langPortuguese = QStringLiteral("Portuguese");
inline const QString langRussian = QStringLiteral("Russian");
inline const QString langSpanish = QStringLiteral("Spanish");

struct WordsInput {
    QString amount;          // the amount box as it stands
    QString language;        // words language of the title strip (gAmtLang)
    QString symbol;          // gSymbol
    QString fractionBase;    // gFractionBase: "1000" three decimals, else two
    QString fractionName;    // gFractionName
    QString currencyName;    // frmMain.dollar, written before the words
    QString block;           // frmMain.block: "1" writes the symbol after the figure too
    QString style;           // gLng: "A" writes the figure without commas
    int caps = 0;            // gCaps: 1 writes the words in capitals
    QString russianStem;     // the title strip's Russian currency stem
    QString arabicCurrency;  // gAr1
    QString arabicFraction;  // gAr2

    // Words line 1 and words line 2: the measure of each line's font and its
    // width (twips). Without a measure of its own line 2 is measured like
    // line 1 and has line 1's width. Words that need more than the two lines
    // are refused.
    const TextMeasurer *wordsMeasurer = nullptr;
    double wordsWidth = 0;
    const TextMeasurer *words2Measurer = nullptr;
    double words2Width = 0;

    // The amount box's measure and width: a figure wider than the box is
    // refused. Right alignment of the figure (gAmtRight) spreads it in the
    // box; without a measurer the figure is neither checked nor spread.
    bool alignRight = false;
    const TextMeasurer *amountMeasurer = nullptr;
    double amountWidth = 0;

    // The caller keeps its own cheque number (gAddToReport); otherwise the
    // number box gets the account's next number (entry::nextChequeNo).
    bool addToReport = false;
    qint64 nextChequeNo = 1;
};

struct WordsOutput {
    QString refusal;        // for the user; empty when the words were written

    QString normalised;     // the amount as a plain number ("1234.50")
    Money amount;           // the amount the figure and the words stand for
    QString figure;         // the amount box
    QString words1;         // words line 1
    QString words2;         // words line 2
    QString fractionName;   // gFractionName afterwards ("Automatic", "00/100" become "Fils")
    QString wordsText;      // the whole text that was wrapped (end mark included)
    SpreadFigure spread;    // when alignRight: the amount box text and separator line
    std::optional<qint64> chequeNo; // the next number; none with addToReport
    QString chequeNoText;   // the number box ("000124")

    bool ok() const { return refusal.isEmpty(); }
};

WordsOutput wordsCommand(const WordsInput &in);

// The refusal of an amount of zero or less (Print says the same).
inline const QString amountNotAboveZeroMessage = QStringLiteral("The amount must be more than zero.");

// The refusals for words and a figure that do not fit their boxes.
inline const QString wordsTooLongMessage =
    QStringLiteral("The amount in words does not fit on the cheque's two words lines.\n"
                   "Make the words lines wider or their font smaller in the cheque design, then press Words again.");
inline const QString figureTooWideMessage =
    QStringLiteral("The amount in figures is wider than its box on the cheque.\n"
                   "Make the amount box wider or its font smaller in the cheque design, then press Words again.");

} // namespace entry
