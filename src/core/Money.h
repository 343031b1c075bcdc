#pragma once
// An amount of money held as integer thousandths: parsed and formatted with
// "." before the decimals and "," between thousands, rounded half away from
// zero; never through floating point or the system locale.
#include <QMetaType>
#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

struct MoneyParse;

class Money {
public:
    // The largest amount the program takes: 999,999,999,999.999. Every
    // amount up to it (below 2^50 thousandths), kept in a REAL column of the
    // database, reads back as the same thousandths, and SQLite's own text of
    // it (15 significant digits) is exact to the last decimal. Totals are
    // added as whole thousandths, never as REALs.
    static constexpr qint64 maxThousandths = 999'999'999'999'999LL;
    // The largest amount with the given decimals (999,999,999,999.99 for 2),
    // and the message that refuses a larger one by naming it.
    static Money largest(int decimals);
    static QString tooLargeMessage(int decimals);
    // Whether the program takes the amount: its magnitude is at most the
    // largest. Every amount typed, pasted or read from a file passes here
    // (parse checks it) before it is stored.
    constexpr bool isCarried() const
    {
        return m_thousandths <= maxThousandths && m_thousandths >= -maxThousandths;
    }

    constexpr Money() = default;
    static constexpr Money fromThousandths(qint64 t) { return Money(t); }
    static Money fromWhole(qint64 whole) { return Money(whole * 1000); }

    // Decimals of an account's fraction base: 3 for "1000", 2 for any other.
    static int decimalsForBase(QStringView fractionBase);

    // Reads an amount text the way the Words command normalises it: every ","
    // and every occurrence of symbol (when not empty) are removed, " . " reads
    // as ".", blanks around are ignored; then an optional sign, digits and an
    // optional point with decimals, rounded to `decimals` (0 to 3) half away
    // from zero. Refuses an empty text, anything else that is not a number
    // (exponents included) and an amount above the largest once rounded.
    static MoneyParse parse(const QString &text, const QString &symbol = {}, int decimals = 2);

    constexpr qint64 thousandths() const { return m_thousandths; }
    constexpr bool isNegative() const { return m_thousandths < 0; }
    constexpr bool isZero() const { return m_thousandths == 0; }

    // Rounded to 0 to 3 decimals, half away from zero.
    Money rounded(int decimals) const;

    // "1234.50" ("0.00"), "1234.500" ("0.000"): no thousands separators, at
    // least one digit before the point, a "-" in front of a negative amount.
    QString format(int decimals) const;
    // "1,234.50": a comma between thousands.
    QString formatGrouped(int decimals) const;
    // The cheque figure without the symbol: grouped when above 999.99,
    // otherwise plain.
    QString figure(int decimals) const;

    // Whole part, cut toward zero (-12.5 gives -12).
    constexpr qint64 wholePart() const { return m_thousandths / 1000; }
    // The whole part as the words routines receive it: format(decimals) less
    // its point and decimals ("-12" for -12.50, "-0" for -0.50).
    QString wholeText(int decimals) const;
    // Fraction of the magnitude in hundredths (decimals 2) or thousandths (3),
    // cut (not rounded) to those decimals.
    int fractionPart(int decimals) const;
    // The fraction digits as they stand after the point of format(decimals):
    // "05", "250".
    QString fractionText(int decimals) const;

    friend constexpr bool operator==(Money a, Money b) = default;
    friend constexpr auto operator<=>(Money a, Money b) = default;

private:
    constexpr explicit Money(qint64 t) : m_thousandths(t) {}
    qint64 m_thousandths = 0;
};

enum class MoneyError { None, Empty, NotANumber, TooLarge };

struct MoneyParse {
    std::optional<Money> value;
    MoneyError error = MoneyError::None;
    QString message; // for the user when the text is refused
    bool ok() const { return value.has_value(); }
};

Q_DECLARE_METATYPE(Money)
