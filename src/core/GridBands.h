#pragma once
// Cutting a grid into page-high bands of whole rows for printing. All
// measures are twips.
#include <vector>

namespace gridprint {

// A run of consecutive grid rows printed on one page.
struct Band {
    int firstRow = 0;
    int rowCount = 0;
    int offset = 0; // top of the first row within the picture of all rows
    int height = 0; // sum of the rows' heights

    bool operator==(const Band &) const = default;
};

// Splits the rows after the first `headerRows` rows into bands. A band takes
// rows while it holds no more than rowsPerPage + 1 rows (rowsPerPage -1: no
// bound) and twice the top margin, the header rows' height and its own
// height together fit in the page height. A row too tall for any page gets
// a band of its own, so every row is printed exactly once.
std::vector<Band> bands(const std::vector<int> &rowHeights, int pageHeight, int topMargin,
                        int rowsPerPage, int headerRows = 0);

} // namespace gridprint
