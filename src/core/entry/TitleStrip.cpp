/*
 * Turns the title strip's texts into values and holds its fixed choice lists, built on first use
 * and then handed out by reference.
 */
#include "core/entry/TitleStrip.h"

#include <QRegularExpression>
#include <cmath>

namespace entry {

std::optional<int> copiesFromText(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    // The range is tested after rounding, so 32767.4 gives 32767 while 32767.5 goes to the even
    // 32768 and is refused.
    const double r = std::nearbyint(d); // halves to the even neighbour
    if (r < -32768 || r > 32767)
        return std::nullopt;
    return int(r);
}

bool isArabicWords(const QString &language) { return language == QLatin1String("Arabic"); }
bool showsRussianStem(const QString &language) { return language == QLatin1String("Russian"); }

const QStringList &wordsLanguages()
{
    static const QStringList list = {
        QStringLiteral("Arabic"), QStringLiteral("English"), QStringLiteral("French"),
        QStringLiteral("German"), QStringLiteral("Portuguese"), QStringLiteral("Russian"),
        QStringLiteral("Spanish"),
    };
    return list;
}

const QStringList &russianStems()
{
    static const QStringList list = {
        QString::fromUtf8("\xd1\x80\xd1\x83\xd0\xb1"),         // руб
        QString::fromUtf8("\xd0\xb4\xd0\xbe\xd0\xbb"),         // дол
        QString::fromUtf8("\xd0\xb5\xd0\xb2\xd1\x80"),         // евр
        QString::fromUtf8("\xd0\xb3\xd1\x80\xd0\xb8\xd0\xb2"), // грив
    };
    return list;
}

const QStringList &civilTitles()
{
    static const QStringList list = {
        QString(), QStringLiteral("Mr"), QStringLiteral("Mrs"), QStringLiteral("Miss"), QStringLiteral("M/S"),
    };
    return list;
}

bool tickFromText(const QString &text)
{
    // Read as a whole number, so 01 and blanks around the 1 also tick, while 1.0 does not convert
    // and stays unticked.
    bool ok = false;
    return text.trimmed().toInt(&ok) == 1 && ok;
}

} // namespace entry
