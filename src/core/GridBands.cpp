/*
 * Walks the rows after the header once, filling a band until the next row would break a limit,
 * then starts the next band at that row. Offsets start below the header rows, whose height is also
 * charged to every page.
 */
#include "core/GridBands.h"

#include <algorithm>

namespace gridprint {

std::vector<Band> bands(const std::vector<int> &rowHeights, int pageHeight, int topMargin,
                        int rowsPerPage, int headerRows)
{
    std::vector<Band> out;
    const int last = int(rowHeights.size()) - 1;
    // With at least as many header rows as rows, nothing is left to print and the result is empty.
    const int first = std::clamp(headerRows, 0, int(rowHeights.size()));
    long long headerHeight = 0;
    for (int r = 0; r < first; ++r)
        headerHeight += rowHeights[r];

    int start = first;
    long long offset = headerHeight;
    while (start <= last) {
        Band band;
        band.firstRow = start;
        band.offset = int(offset);
        long long height = 0;
        int row = start;
        while (row <= last) {
            const long long withRow = height + rowHeights[row];
            // Tested before the row is counted: with rowsPerPage 2, counts 0, 1 and 2 still pass,
            // so the band takes three rows.
            const bool tooMany = rowsPerPage != -1 && band.rowCount > rowsPerPage;
            // With a page of 2000, a margin of 500 and a header of 300, one row of 400 makes 1700
            // and fits; a second makes 2100 and opens a new band.
            const bool tooHigh = 2LL * topMargin + headerHeight + withRow > pageHeight;
            if ((tooMany || tooHigh) && band.rowCount > 0)
                break;
            height = withRow;
            ++band.rowCount;
            ++row;
            if (tooMany || tooHigh)
                break; // a row that fits no page stands alone
        }
        band.height = int(height);
        out.push_back(band);
        start = row;
        offset += height;
    }
    return out;
}

} // namespace gridprint
