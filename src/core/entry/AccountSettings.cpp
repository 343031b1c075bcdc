/*
 * Translates stored settings texts into what the cheque screen uses. applyBankSettings splits a
 * row two ways: some values go to the shared g variables, the rest into the returned
 * ScreenSettings. The shared state after a call can still hold values from before it, because a
 * few are replaced only when the row has them.
 */
#include "core/entry/AccountSettings.h"

#include "core/SharedState.h"

#include <QDir>

namespace entry {

FontStyleFlags fontStyleFor(const std::optional<QString> &fontStyle)
{
    const QString s = fontStyle.value_or(QString());
    if (s == QLatin1String("Normal"))
        return {false, false, false};
    if (s == QLatin1String("Bold"))
        return {true, false, true};
    if (s == QLatin1String("Italic"))
        return {false, true, std::nullopt};
    return {true, true, std::nullopt};
}

StampChoice stampChoiceFor(const QString &apy)
{
    if (apy == QLatin1String("A"))
        return {Stamp::Unchanged, false, false};
    if (apy == QLatin1String("B"))
        return {Stamp::AccountPayee, true, false};
    if (apy == QLatin1String("C"))
        return {Stamp::NonNegotiable, false, true};
    // Unlike "A", which clears both ticks, an unknown choice carries no tick values at all.
    return {};
}

ScreenSettings applyBankSettings(const BankSettingsRow &row)
{
    ScreenSettings s;
    s.fontName = row.fontName;
    gSymbol.clear();
    gAr1.clear();
    gAr2.clear();
    if (row.orient)
        gDateFormat = *row.orient;
    gSymbol = row.symbol.value_or(QString());
    s.dollar = row.curname.value_or(QString());
    s.block = row.block.value_or(QString());
    gAr1 = row.ar1.value_or(QString());
    gAr2 = row.ar2.value_or(QString());
    // The match is exact: "right" and a missing value both give false. The logo's "Yes" below is
    // compared the same way.
    gAmtRight = row.amtAlign.value_or(QString()) == QLatin1String("Right");
    s.amountRight = gAmtRight;
    if (row.decName)
        gFractionName = *row.decName;
    if (row.ar)
        gFractionBase = *row.ar;
    s.showLogo = row.logo.value_or(QString()) == QLatin1String("Yes");
    // A missing value counts as empty and takes the "E" branch, so row.lng is dereferenced only
    // when it is set.
    gLng = row.lng.value_or(QString()).isEmpty() ? QStringLiteral("E") : *row.lng;
    gLngCopy = gLng;
    s.style = fontStyleFor(row.fontStyle);
    return s;
}

// ar1 and ar2 stay unset, which applyBankSettings turns into empty texts.
BankSettingsRow builtInTemplate()
{
    BankSettingsRow r;
    r.fontName = QStringLiteral("Arial");
    r.fontStyle = QStringLiteral("Normal");
    r.orient = QStringLiteral("dd-MM-yyyy");
    r.decName = QStringLiteral("Cents");
    r.logo = QStringLiteral("No");
    r.amtAlign = QStringLiteral("Left");
    r.lng = QStringLiteral("E");
    r.ar = QStringLiteral("100");
    r.symbol = QStringLiteral("#");
    r.curname = QString();
    r.block = QStringLiteral("0");
    return r;
}

// Only builds the path, without looking whether the file exists: key 7 gives "Files/Logo/7.jpg"
// under the data folder.
QString logoFile(const QString &dataFolder, qint64 accAutokey)
{
    return QDir(dataFolder).filePath(QStringLiteral("Files/Logo/%1.jpg").arg(accAutokey));
}

} // namespace entry
