#pragma once
// How a cheque is laid on the page: the feed chosen by the orientation
// setting, where each landscape method puts the leaf, where the bitmap
// methods put the picture, and what the print dispatcher records.
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace printing {

enum class Feed { Portrait, LandscapeCenter, Landscape, ExLandscapeCenter, VistaLandscape };

// The feed of an orientation text, compared exactly (case included) with
// "Portrait", "Vista Landscape", "Landscape" and "Ex-Landscape Center" in
// that order; any other text is the "Landscape Center" feed.
Feed feedFor(const QString &orientation);
bool isLandscape(Feed feed);
// The print surface's entry method that prints a landscape feed: "redy",
// "redy2", "redyE" or "redy3" (empty for the portrait feed).
QString entryMethodFor(Feed feed);

// The field-by-field methods of the capture form.
enum class LandscapeMethod { PrintLandCenter, PrintLand, PrintExLand, PrintELand2, PrintELand, PrintLandMid };
// The method a landscape feed prints with (PrintLandCenter for the portrait feed).
LandscapeMethod methodFor(Feed feed);
const char *methodName(LandscapeMethod method);

// Where the leaf's top-left corner goes on the landscape page, in twips from
// the drawing origin. page: the page's width and height in whole twips (width
// the long side); surface: the cheque's size; pictureHeight: the height of
// the rendered picture (read by PrintLandMid only). Nothing is rounded or
// clamped: a half twip stays and a leaf larger than the page gives a negative
// offset.
QPointF landscapeOffset(LandscapeMethod method, QSizeF page, QSizeF surface, double pictureHeight = 0);

// The bitmap methods of the capture form, which print the rendered picture of
// the surface at its own size.
enum class BitmapMethod { PrintMethod2, PrintMethod22, PrintMethod222 };
const char *methodName(BitmapMethod method);
// Where the picture's top-left corner goes: against the right edge and centred
// in height (PrintMethod2), in the bottom-left (PrintMethod22) or the
// bottom-right corner (PrintMethod222).
QPointF bitmapPlace(BitmapMethod method, QSizeF page, QSizeF picture);

// The page size in whole twips, from a size in points.
QSizeF wholeTwips(QSizeF points);

// The record step after a printed copy.
enum class RecordStep { Record, Nothing, Ask };
// Batch printing with "Add to Report" records every cheque; batch printing
// without it and reprints record nothing; an interactive print asks after
// its last copy (count == copies) and otherwise does nothing.
RecordStep recordStep(bool batchMode, bool addToReport, bool reprint, int printCount, int printCopies);

} // namespace printing
