#pragma once
// The Words command of the cheque screen without the screen: from the amount
// box's text and the account's settings it gives the figure for the amount
// box, the amount in words over the two words lines and the next cheque
// number, or a refusal that leaves every field as it was.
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

    // Words line 1: the measure of its font and its width (twips).
    const TextMeasurer *wordsMeasurer = nullptr;
    double wordsWidth = 0;

    // Right alignment of the figure (gAmtRight) with the amount box's
    // measure and width; without a measurer the figure is not spread.
    bool alignRight = false;
    const TextMeasurer *amountMeasurer = nullptr;
    double amountWidth = 0;

    // The caller keeps its own cheque number (gAddToReport); otherwise the
    // next number is the account's last one plus one.
    bool addToReport = false;
    qint64 lastChequeNo = 0;
};

struct WordsOutput {
    QString refusal;        // for the user; empty when the words were written

    QString normalised;     // the amount as a plain number ("1234.50")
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

} // namespace entry
