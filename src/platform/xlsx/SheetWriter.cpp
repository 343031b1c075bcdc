/*
 * Writes one sheet of cells, styles, merges and column widths to a new .xlsx file through
 * libxlsxwriter. The workbook is built under a temporary name beside the target and renamed only
 * once it has been closed without error, so a failure before that leaves nothing at the target
 * path. Styles become library formats first, then come the cells, the merges and the widths. A
 * failure is thrown as a WriteError holding a message, a code (the library's, or 0 where the
 * library was not involved) and the step reached.
 */
#include "platform/xlsx/SheetWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <xlsxwriter.h>

namespace xlsx {

namespace {

enum Step { Open = 1, AddSheet, Cells, Merges, Widths, Close, Rename };

QString reason(lxw_error e) { return QString::fromUtf8(lxw_strerror(e)); }

// Properties the style leaves unset keep the library's defaults. The format belongs to the
// workbook and is freed when that closes, so callers must not free it. Null means out of memory.
lxw_format *makeFormat(lxw_workbook *wb, const Style &s)
{
    lxw_format *f = workbook_add_format(wb);
    if (!f)
        return nullptr;
    // The mask drops everything above the 24 colour bits: 0xFF112233 becomes 0x112233.
    if (s.fontColour)
        format_set_font_color(f, lxw_color_t(*s.fontColour & 0xFFFFFF));
    if (s.fillColour) {
        // A background colour shows only in a cell that has a fill pattern.
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, lxw_color_t(*s.fillColour & 0xFFFFFF));
    }
    if (s.bold)
        format_set_bold(f);
    if (!s.fontName.isEmpty())
        format_set_font_name(f, s.fontName.toUtf8().constData());
    if (s.fontSize > 0)
        format_set_font_size(f, s.fontSize);
    if (s.date)
        format_set_num_format(f, "dd-mm-yyyy");
    if (s.centreVertically)
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    return f;
}

// Writes everything into the open workbook; closing is the caller's.
void fill(lxw_workbook *wb, const Sheet &sheet)
{
    const QByteArray name = sheet.name.toUtf8();
    // A null name lets the library number the sheet itself, as in "Sheet1".
    lxw_worksheet *ws = workbook_add_worksheet(wb, sheet.name.isEmpty() ? nullptr : name.constData());
    if (!ws) // a name the workbook cannot take: the sheet keeps its own
        ws = workbook_add_worksheet(wb, nullptr);
    if (!ws)
        throw WriteError(QStringLiteral("Out of memory."), LXW_ERROR_MEMORY_MALLOC_FAILED, AddSheet);

    // Kept in the order of sheet.styles, because a cell's style number is an index into this list.
    std::vector<lxw_format *> formats;
    formats.reserve(sheet.styles.size());
    for (const Style &s : sheet.styles) {
        lxw_format *f = makeFormat(wb, s);
        if (!f)
            throw WriteError(QStringLiteral("Out of memory."), LXW_ERROR_MEMORY_MALLOC_FAILED, Cells);
        formats.push_back(f);
    }
    // With three styles, 0 to 2 find a format; -1 or 3 gives null, which means default formatting.
    auto formatOf = [&](int style) { return style >= 0 && size_t(style) < formats.size() ? formats[size_t(style)] : nullptr; };

    for (int r = 0; r < sheet.rowCount; ++r) {
        for (int c = 0; c < sheet.columnCount; ++c) {
            const Cell &cell = sheet.cell(r, c);
            lxw_format *f = formatOf(cell.style);
            lxw_error e = LXW_NO_ERROR;
            // A valid date wins over the cell's text. It is stored as a serial number, so without
            // a date format it shows as a plain number, 45292 for 1 January 2024.
            if (cell.date.isValid()) {
                lxw_datetime dt{cell.date.year(), cell.date.month(), cell.date.day(), 0, 0, 0};
                e = worksheet_write_datetime(ws, lxw_row_t(r), lxw_col_t(c), &dt, f);
            } else if (!cell.text.isEmpty()) {
                e = worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), cell.text.toUtf8().constData(), f);
            } else if (f) {
                // An empty cell is written only to carry its format; one without a format leaves
                // no entry.
                e = worksheet_write_blank(ws, lxw_row_t(r), lxw_col_t(c), f);
            }
            if (e != LXW_NO_ERROR)
                throw WriteError(reason(e), int(e), Cells);
        }
    }
    // Merges follow the cells because the library writes the whole rectangle again: the text in
    // the top left cell, formatted blanks in the others. It refuses a merge of a single cell.
    for (const Merge &m : sheet.merges) {
        const Cell &first = sheet.cell(m.firstRow, m.firstColumn);
        const lxw_error e = worksheet_merge_range(ws, lxw_row_t(m.firstRow), lxw_col_t(m.firstColumn),
                                                  lxw_row_t(m.lastRow), lxw_col_t(m.lastColumn),
                                                  first.text.toUtf8().constData(), formatOf(first.style));
        if (e != LXW_NO_ERROR)
            throw WriteError(reason(e), int(e), Merges);
    }
    for (size_t c = 0; c < sheet.columnWidths.size(); ++c) {
        // A negative width leaves the column at its default.
        if (sheet.columnWidths[c] < 0)
            continue;
        const lxw_error e = worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), sheet.columnWidths[c], nullptr);
        if (e != LXW_NO_ERROR)
            throw WriteError(reason(e), int(e), Widths);
    }
}

} // namespace

void writeWorkbook(const QString &path, const Sheet &sheet)
{
    const QFileInfo target(path);
    if (target.exists())
        throw WriteError(QStringLiteral("The file %1 exists already.").arg(path), 0, Open);
    // The same directory keeps the rename within one file system.
    QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".") + target.fileName()
                                                      + QStringLiteral(".XXXXXX")));
    if (!temp.open())
        throw WriteError(QStringLiteral("%1: %2").arg(target.absolutePath(), temp.errorString()), 0, Open);
    temp.close(); // the library writes the file when the workbook closes

    lxw_workbook *wb = workbook_new(QFile::encodeName(temp.fileName()).constData());
    if (!wb)
        throw WriteError(QStringLiteral("Out of memory."), LXW_ERROR_MEMORY_MALLOC_FAILED, Open);
    try {
        fill(wb, sheet);
    } catch (...) {
        workbook_close(wb); // frees it; the temporary file goes with `temp`
        throw;
    }
    // The package is written to disk here, so a full disk shows up only now. The workbook is freed
    // even on failure and must not be used again.
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR)
        throw WriteError(reason(e), int(e), Close);
    // The temporary is private to its owner; the saved workbook gets the
    // access of any new document of the user.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(temp.fileName()).constData(), 0666 & ~mask);
    // QFile::rename does not replace an existing file, so a target created since the check above
    // makes this fail.
    if (!QFile::rename(temp.fileName(), path))
        throw WriteError(QStringLiteral("The workbook cannot be saved as %1.").arg(path), 0, Rename);
    temp.setAutoRemove(false); // renamed: nothing of it is left to remove
}

} // namespace xlsx
