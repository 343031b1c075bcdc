/*
 * Turns a table model into a spreadsheet sheet in two steps. gridOf copies texts, colours, fonts
 * and sizes into a Grid, with the header as a fixed first row; buildSheet then writes the visible
 * rows and columns as cells, styles, merged ranges and column widths. A size of zero means hidden
 * throughout, and the sheet is numbered by visible position, not by grid position. Colours travel
 * as OleColour and become QRgb only when a style is filled in. GridPalette separately gathers a
 * grid's distinct colours.
 */
#include "core/register/ExportGrid.h"

#include "core/register/NumberText.h"

#include <QHash>
#include <algorithm>

namespace exportgrid {

namespace {

// The desktop's default system colours (RGB), by index.
constexpr QRgb systemColours[] = {
    0xC8C8C8, // 0 scroll bar
    0x000000, // 1 desktop
    0x99B4D1, // 2 active caption
    0xBFCDDB, // 3 inactive caption
    0xF0F0F0, // 4 menu
    0xFFFFFF, // 5 window
    0x646464, // 6 window frame
    0x000000, // 7 menu text
    0x000000, // 8 window text
    0x000000, // 9 caption text
    0xB4B4B4, // 10 active border
    0xF4F7FC, // 11 inactive border
    0xABABAB, // 12 application workspace
    0x0078D7, // 13 highlight
    0xFFFFFF, // 14 highlighted text
    0xF0F0F0, // 15 button face
    0xA0A0A0, // 16 button shadow
    0x6D6D6D, // 17 grey text
    0x000000, // 18 button text
    0x000000, // 19 inactive caption text
    0xFFFFFF, // 20 button highlight
    0x696969, // 21 3D dark shadow
    0xE3E3E3, // 22 3D light
    0x000000, // 23 tool tip text
    0xFFFFE1, // 24 tool tip
};

// "dd-MM-yyyy", read exactly.
QDate gridDate(const QString &t)
{
    // The length is tested first, which makes the fixed character positions below valid to read.
    if (t.size() != 10 || t[2] != u'-' || t[5] != u'-')
        return {};
    auto digits = [&](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            // Accepts only 0 to 9, so signs, blanks and digits of other scripts make the text no
            // date. -1 can't be confused with a value, since the digits read are never negative.
            if (t[i] < u'0' || t[i] > u'9')
                return -1;
            v = v * 10 + (t[i].unicode() - u'0');
        }
        return v;
    };
    const int d = digits(0, 2), m = digits(3, 2), y = digits(6, 4);
    if (d < 0 || m < 0 || y < 0)
        return {};
    // QDate rejects impossible days, so "31-02-2024" comes back invalid and the cell stays text.
    return QDate(y, m, d);
}

// Gives the grid indexes with a size above zero, in rising order: sizes 80, 0, 60 give 0 and 2. An
// index beyond the end of sizes counts as hidden.
std::vector<int> visible(const std::vector<int> &sizes, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        if (size_t(i) < sizes.size() && sizes[size_t(i)] > 0)
            out.push_back(i);
    return out;
}

std::optional<QRgb> colourOf(OleColour c) { return rgbOf(ToRgbColor(c)); }

// One style index per distinct style.
class Styles {
public:
    // Keeps a reference to the caller's list, which must outlive this object. Entries are only
    // appended, so an index already handed out stays valid.
    explicit Styles(std::vector<xlsx::Style> &out) : m_out(out) {}
    int indexOf(const xlsx::Style &s)
    {
        // Neighbouring cells often look alike, so the last style is compared first and the hash
        // lookup is skipped when it matches.
        if (m_last >= 0 && m_out[size_t(m_last)] == s)
            return m_last;
        auto it = m_index.constFind(s);
        if (it == m_index.constEnd()) {
            m_out.push_back(s);
            it = m_index.insert(s, int(m_out.size() - 1));
        }
        m_last = it.value();
        return m_last;
    }

private:
    std::vector<xlsx::Style> &m_out;
    QHash<xlsx::Style, int> m_index;
    int m_last = -1;
};

// Runs of equal texts along visible positions: each run of two or more
// becomes one merged range.
template <class Text, class Add>
void mergeRuns(const std::vector<int> &positions, int from, Text text, Add addRange)
{
    // Passes over the positions before `from`, so fixed cells don't join a run of ordinary ones.
    size_t i = 0;
    while (i < positions.size() && positions[i] < from)
        ++i;
    while (i < positions.size()) {
        size_t j = i;
        // Neighbours in the grid (no hidden one between) with the same text.
        while (j + 1 < positions.size() && positions[j + 1] == positions[j] + 1
               && text(positions[j + 1]) == text(positions[i]))
            ++j;
        // i and j index the visible list and not the grid. With positions 1, 2, 4 and equal texts,
        // the range is 0 to 1; position 4 stays alone because 3 is hidden. Equal empty texts form
        // a run too.
        if (j > i)
            addRange(i, j);
        i = j + 1;
    }
}

} // namespace

// Red goes in the lowest byte, the reverse of QRgb: red 0x11, green 0x22, blue 0x33 give 0x332211.
OleColour oleOf(const QColor &c) { return OleColour(c.red()) | (OleColour(c.green()) << 8) | (OleColour(c.blue()) << 16); }

QRgb rgbOf(OleColour c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

Grid gridOf(const QAbstractItemModel &model, const GridLook &look)
{
    Grid g;
    const bool header = look.headerHeight > 0;
    const int modelRows = model.rowCount();
    g.rows = modelRows + (header ? 1 : 0);
    g.cols = model.columnCount();
    g.fixedRows = header ? 1 : 0;
    g.colWidth = look.colWidth;
    // Cuts or pads the widths to the column count; a column without a given width gets 0 and so is
    // hidden.
    g.colWidth.resize(size_t(g.cols), 0);
    g.rowHeight.assign(size_t(g.rows), look.rowHeight);
    if (header)
        g.rowHeight[0] = look.headerHeight;
    // Hidden rows are numbered as in the model, so they shift down by one when there is a header.
    // Numbers outside the model are passed over.
    for (int r : look.hiddenRows)
        if (r >= 0 && r < modelRows)
            g.rowHeight[size_t(r + g.fixedRows)] = 0;
    g.backColor = look.backColor;
    g.backColorFixed = look.backColorFixed;
    g.foreColorFixed = look.foreColorFixed;
    g.cells.resize(size_t(g.rows) * size_t(g.cols));
    auto colourOfRole = [](const QVariant &v) -> OleColour {
        if (v.canConvert<QColor>()) {
            const QColor c = v.value<QColor>();
            if (c.isValid())
                return oleOf(c);
        }
        // 0 stands for "no colour of its own"; GridPalette and buildSheet test for values above 0.
        return 0;
    };
    for (int c = 0; c < g.cols; ++c) {
        if (!header)
            break;
        GridCell &cell = g.cells[size_t(c)];
        cell.text = model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        cell.fontName = look.headerFontName;
        cell.fontSize = look.headerFontSize;
        cell.fontBold = look.headerFontBold;
    }
    for (int r = 0; r < modelRows; ++r) {
        for (int c = 0; c < g.cols; ++c) {
            const QModelIndex index = model.index(r, c);
            // Cells lie row after row. With a header and 5 columns, model row 2, column 3 is cell
            // (2 + 1) * 5 + 3 = 18.
            GridCell &cell = g.cells[size_t(r + g.fixedRows) * size_t(g.cols) + size_t(c)];
            cell.text = model.data(index, Qt::DisplayRole).toString();
            cell.backColor = colourOfRole(model.data(index, Qt::BackgroundRole));
            cell.foreColor = colourOfRole(model.data(index, Qt::ForegroundRole));
            cell.fontName = look.fontName;
            cell.fontSize = look.fontSize;
            cell.fontBold = look.fontBold;
        }
    }
    return g;
}

QString CleanSheetName(const QString &title)
{
    QString name = title;
    // Takes out characters that spreadsheets don't accept in a sheet name, and the double quote as
    // well. The cut to 31 below is the longest name Excel takes.
    for (QChar c : QStringLiteral("\\/[]?*:\""))
        name.remove(c);
    return name.trimmed().left(31);
}

void AddPaletteColor(Palette &palette, OleColour colour)
{
    if (!palette.colours.contains(colour))
        palette.colours.append(colour);
}

QList<OleColour> GridPalette(const Grid &grid)
{
    Palette p;
    AddPaletteColor(p, ToRgbColor(grid.backColor));
    AddPaletteColor(p, ToRgbColor(grid.backColorFixed));
    AddPaletteColor(p, ToRgbColor(grid.foreColorFixed));
    for (int r = grid.fixedRows; r < grid.rows; ++r) {
        for (int c = grid.fixedCols; c < grid.cols; ++c) {
            const GridCell &cell = grid.cell(r, c);
            // Compared with the grid's colour before conversion, so a cell that merely repeats it
            // is skipped without a lookup.
            if (cell.foreColor > 0 && cell.foreColor != grid.foreColorFixed)
                AddPaletteColor(p, ToRgbColor(cell.foreColor));
            if (cell.backColor > 0 && cell.backColor != grid.backColor)
                AddPaletteColor(p, ToRgbColor(cell.backColor));
        }
    }
    // Colours stand in the order they were found, so the grid's own three survive the cut to 56
    // and later cell colours drop out first.
    return p.colours.mid(0, 56);
}

OleColour ToRgbColor(OleColour colour, qint64)
{
    const quint32 v = quint32(colour);
    // The top byte tells the kind of colour. 0x02112233 gives 0x112233; 0x8000000D is system
    // colour 13, RGB 0x0078D7, and comes back as 0xD77800 with red lowest.
    switch (v >> 24) {
    case 0x00: // a plain colour
    case 0x02: // a colour by value
        return v & 0xFFFFFF;
    case 0x80: {
        const quint32 index = v & 0xFFFFFF;
        // An index past the table comes back unchanged rather than reading beyond its end.
        if (index >= std::size(systemColours))
            return colour;
        return oleOf(QColor::fromRgb(systemColours[index]));
    }
    default: // a palette index: no palette to look it up in
        return colour;
    }
}

bool IsNumericText(const QString &text) { return reg::readsAsNumber(text); }

int visibleColumns(const Grid &grid) { return int(visible(grid.colWidth, grid.cols).size()); }

xlsx::Sheet buildSheet(const Grid &grid, const QString &title, bool copyFormats, bool autoFit)
{
    // rows[i] and cols[j] lead from a sheet position back to the grid, so i and j address the
    // sheet while r and c address the grid.
    const std::vector<int> rows = visible(grid.rowHeight, grid.rows);
    const std::vector<int> cols = visible(grid.colWidth, grid.cols);
    xlsx::Sheet sheet;
    if (!title.isEmpty())
        sheet.name = CleanSheetName(title);
    sheet.rowCount = int(rows.size());
    sheet.columnCount = int(cols.size());
    sheet.cells.resize(rows.size() * cols.size());
    Styles styles(sheet.styles);
    std::vector<int> longest(cols.size(), 0);

    const std::optional<QRgb> fixedBack = colourOf(grid.backColorFixed);
    const std::optional<QRgb> fixedFore = colourOf(grid.foreColorFixed);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = rows[i];
        for (size_t j = 0; j < cols.size(); ++j) {
            const int c = cols[j];
            const GridCell &g = grid.cell(r, c);
            xlsx::Cell &out = sheet.cells[i * cols.size() + j];
            // A cell gets either a date or a text, never both. Text that reads as a number isn't
            // tried as a date.
            if (!IsNumericText(g.text))
                out.date = gridDate(g.text);
            if (!out.date.isValid())
                out.text = g.text;
            longest[j] = std::max(longest[j], int(g.text.size()));

            xlsx::Style s;
            s.date = out.date.isValid();
            if (copyFormats) {
                if (r < grid.fixedRows || c < grid.fixedCols) {
                    // Fixed cells take the common fixed background even when they have one of
                    // their own, while their own text colour comes first.
                    s.fillColour = fixedBack;
                    s.fontColour = g.foreColor > 0 ? colourOf(g.foreColor) : fixedFore;
                } else {
                    if (g.backColor > 0 && g.backColor != grid.backColor)
                        s.fillColour = colourOf(g.backColor);
                    if (g.foreColor > 0)
                        s.fontColour = colourOf(g.foreColor);
                }
                s.bold = g.fontBold;
                s.fontName = g.fontName;
                s.fontSize = g.fontSize;
            }
            // Without copied formats only dates need a style, to carry the date flag; other cells
            // keep the default style index.
            if (copyFormats || s.date)
                out.style = styles.indexOf(s);
        }
    }

    if (copyFormats) {
        // Across the columns in the fixed rows.
        for (size_t i = 0; i < rows.size() && rows[i] < grid.fixedRows; ++i) {
            // The visible rows are in rising order, so the loop can end at the first one that
            // isn't fixed.
            const int r = rows[i];
            if (!grid.merges(grid.mergeRow, r))
                continue;
            mergeRuns(cols, grid.fixedCols, [&](int c) { return grid.cell(r, c).text; },
                      [&](size_t a, size_t b) { sheet.merges.push_back({int(i), int(a), int(i), int(b)}); });
        }
        // Down the rows in the fixed columns, centred.
        for (size_t j = 0; j < cols.size() && cols[j] < grid.fixedCols; ++j) {
            const int c = cols[j];
            if (!grid.merges(grid.mergeCol, c))
                continue;
            mergeRuns(rows, grid.fixedRows, [&](int r) { return grid.cell(r, c).text; }, [&](size_t a, size_t b) {
                // The range is first row, first column, last row, last column, in sheet positions.
                sheet.merges.push_back({int(a), int(j), int(b), int(j)});
                xlsx::Cell &first = sheet.cells[a * cols.size() + j];
                // Worked on as a copy: other cells may share the stored style, and indexOf may
                // grow the list, which would leave a reference into it dangling.
                xlsx::Style s = first.style >= 0 ? sheet.styles[size_t(first.style)] : xlsx::Style();
                s.centreVertically = true;
                first.style = styles.indexOf(s);
            });
        }
    }

    if (autoFit) {
        sheet.columnWidths.resize(cols.size());
        // Longest text times 1.1 plus 2, so 20 characters give 24. From 230 characters on, the
        // width stays at 255, the widest column Excel allows. Dates count with the length of their
        // grid text.
        for (size_t j = 0; j < cols.size(); ++j)
            sheet.columnWidths[j] = std::min(255.0, double(longest[j]) * 1.1 + 2.0);
    }
    return sheet;
}

} // namespace exportgrid
