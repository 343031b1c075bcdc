#pragma once
// The payee workbook the payee benchmarks import: `count` names in column A
// of a sheet "Payees" (shared strings, as Excel writes them).
#include <xlsxwriter.h>

#include <QFile>
#include <QString>

#include <functional>

namespace bench {

// False when the workbook cannot be written.
inline bool writeNameWorkbook(const QString &path, int count, const std::function<QString(int)> &nameOf)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    if (!wb)
        return false;
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Payees");
    bool ok = ws != nullptr;
    for (int i = 0; ok && i < count; ++i)
        ok = worksheet_write_string(ws, lxw_row_t(i), 0, nameOf(i).toUtf8().constData(), nullptr) == LXW_NO_ERROR;
    return workbook_close(wb) == LXW_NO_ERROR && ok;
}

} // namespace bench
