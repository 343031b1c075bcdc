/*
 * Takes a cheque print from the orientation setting to positions on paper. The orientation text
 * becomes a Feed, and the Feed then selects both the entry method name and the LandscapeMethod,
 * whose offset is worked out from the page and leaf sizes. The bitmap methods have their own
 * placement, which doesn't depend on the Feed. The functions keep no state: results depend on the
 * arguments alone, and page sizes are expected in the twips that wholeTwips produces.
 */
#include "core/printing/Feeds.h"

#include <cmath>

namespace printing {

Feed feedFor(const QString &orientation)
{
    if (orientation == u"Portrait")
        return Feed::Portrait;
    if (orientation == u"Vista Landscape")
        return Feed::VistaLandscape;
    if (orientation == u"Landscape")
        return Feed::Landscape;
    if (orientation == u"Ex-Landscape Center")
        return Feed::ExLandscapeCenter;
    // A misspelt or differently cased text ends here too, so "portrait" gives a landscape feed and
    // not Feed::Portrait.
    return Feed::LandscapeCenter;
}

bool isLandscape(Feed feed) { return feed != Feed::Portrait; }

QString entryMethodFor(Feed feed)
{
    switch (feed) {
    case Feed::Portrait:
        return QString();
    case Feed::VistaLandscape:
        return QStringLiteral("redy3");
    case Feed::Landscape:
        return QStringLiteral("redy2");
    case Feed::ExLandscapeCenter:
        return QStringLiteral("redyE");
    case Feed::LandscapeCenter:
        break;
    }
    return QStringLiteral("redy");
}

LandscapeMethod methodFor(Feed feed)
{
    switch (feed) {
    case Feed::VistaLandscape:
        return LandscapeMethod::PrintELand2;
    case Feed::Landscape:
        return LandscapeMethod::PrintLand;
    case Feed::ExLandscapeCenter:
        return LandscapeMethod::PrintExLand;
    // Portrait shares the centre method, so the result can't tell the two feeds apart; isLandscape
    // can.
    case Feed::Portrait:
    case Feed::LandscapeCenter:
        break;
    }
    return LandscapeMethod::PrintLandCenter;
}

const char *methodName(LandscapeMethod method)
{
    switch (method) {
    case LandscapeMethod::PrintLandCenter: return "PrintLandCenter";
    case LandscapeMethod::PrintLand: return "PrintLand";
    case LandscapeMethod::PrintExLand: return "PrintExLand";
    case LandscapeMethod::PrintELand2: return "PrintELand2";
    case LandscapeMethod::PrintELand: return "PrintELand";
    case LandscapeMethod::PrintLandMid: return "PrintLandMid";
    }
    return "";
}

QPointF landscapeOffset(LandscapeMethod method, QSizeF page, QSizeF surface, double pictureHeight)
{
    const double pw = page.width(), ph = page.height();
    const double sw = surface.width(), sh = surface.height();
    switch (method) {
    case LandscapeMethod::PrintLandCenter:
        // Right-aligned, and 100 twips above the middle. A 10000 x 5000 leaf on a 16838 x 11906
        // page goes to x = 6838, y = 3453 - 100 = 3353.
        return {pw - sw, (ph - sh) / 2 - 100};
    case LandscapeMethod::PrintLand:
    case LandscapeMethod::PrintELand2:
        return {0, ph - sh};
    case LandscapeMethod::PrintExLand:
        return {0, (ph - sh) / 2};
    case LandscapeMethod::PrintELand:
        return {pw - sw, (ph - sh) / 2};
    case LandscapeMethod::PrintLandMid:
        // Centres by the picture's height and not the leaf's, so a caller that leaves
        // pictureHeight at 0 gets ph / 2 - 300.
        return {0, (ph - pictureHeight) / 2 - 300};
    }
    return {};
}

const char *methodName(BitmapMethod method)
{
    switch (method) {
    case BitmapMethod::PrintMethod2: return "PrintMethod2";
    case BitmapMethod::PrintMethod22: return "PrintMethod22";
    case BitmapMethod::PrintMethod222: return "PrintMethod222";
    }
    return "";
}

QPointF bitmapPlace(BitmapMethod method, QSizeF page, QSizeF picture)
{
    const double pw = page.width(), ph = page.height();
    const double w = picture.width(), h = picture.height();
    switch (method) {
    case BitmapMethod::PrintMethod2:
        return {pw - w, (ph - h) / 2};
    case BitmapMethod::PrintMethod22:
        return {0, ph - h};
    case BitmapMethod::PrintMethod222:
        return {pw - w, ph - h};
    }
    return {};
}

QSizeF wholeTwips(QSizeF points)
{
    // A point is 20 twips. lround goes to the nearest whole number, so 595.28 points (11905.6
    // twips) become 11906.
    return {double(std::lround(points.width() * 20)), double(std::lround(points.height() * 20))};
}

RecordStep recordStep(bool batchMode, bool addToReport, bool reprint, int printCount, int printCopies)
{
    // Batch mode is tested first, so the reprint flag and the copy counts have no effect in a
    // batch.
    if (batchMode)
        return addToReport ? RecordStep::Record : RecordStep::Nothing;
    if (reprint)
        return RecordStep::Nothing;
    // With three copies, counts 1 and 2 do nothing and count 3 asks. The test is for equality, so
    // a count past the number of copies doesn't ask again.
    return printCount == printCopies ? RecordStep::Ask : RecordStep::Nothing;
}

} // namespace printing
