// Workbooks as a user may pick them. Reading never crashes, never throws
// anything but a WorkbookError, and every sheet's used range is either
// refused or has rows of its stated width.
//
// An input that starts like a zip package is read as the file itself. Any
// other input describes a package part by part, so that the mutations land
// in the XML the reader parses rather than in compressed bytes: the text up
// to the first line "@@<part name>" replaces the sheet
// xl/worksheets/sheet1.xml, and each "@@<part name>" line starts the content
// of that part (see workbook.dict). Parts not given are those of a small
// good package (tests/support/CraftedWorkbook.h).
//
// Compound files (.xls) are read by the separate vellumo-xlsread program,
// which this target does not build; they are skipped unless FUZZ_XLS=1 (then
// they fail at once for want of that program, which exercises the error path).
#include "CraftedWorkbook.h"
#include "platform/workbook/Workbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

QMap<QString, QByteArray> partsOf(const QByteArray &input)
{
    // Pieces between the markers; the first is the sheet itself.
    QList<QByteArray> pieces;
    const QByteArray text = '\n' + input;
    qsizetype from = 1;
    for (;;) {
        const qsizetype marker = text.indexOf("\n@@", from - 1);
        pieces << text.mid(from, marker < 0 ? -1 : std::max<qsizetype>(0, marker - from));
        if (marker < 0 || pieces.size() > 16)
            break;
        from = marker + 3;
    }
    QMap<QString, QByteArray> parts;
    if (!pieces.first().isEmpty())
        parts[QStringLiteral("xl/worksheets/sheet1.xml")] = pieces.first();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const qsizetype eol = pieces[i].indexOf('\n');
        const QString name = QString::fromUtf8(pieces[i].left(std::min<qsizetype>(eol < 0 ? pieces[i].size() : eol, 100)));
        if (!name.isEmpty())
            parts[name] = eol < 0 ? QByteArray() : pieces[i].mid(eol + 1);
    }
    return parts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool withXls = qEnvironmentVariableIntValue("FUZZ_XLS") == 1;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!withXls && input.startsWith("\xD0\xCF\x11\xE0"))
        return 0;
    static QTemporaryDir dir;
    QString path;
    if (input.startsWith("PK\x03\x04") || input.startsWith("\xD0\xCF\x11\xE0")) {
        path = dir.filePath(QStringLiteral("input"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(input);
        f.close();
    } else {
        path = craftedWorkbook(dir, partsOf(input), true);
        if (path.isEmpty())
            return 0;
    }
    workbook::Limits limits;
    limits.maxCells = 100000;
    limits.maxPartBytes = 8 << 20;
    limits.maxAllTextChars = 4 << 20;
    try {
        auto wb = workbook::Workbook::open(path, limits);
        for (int i = 0; i < wb->sheetNames().size(); ++i) {
            try {
                const workbook::Range r = wb->usedRange(i);
                for (const QStringList &row : r.rows)
                    if (row.size() != r.columnCount)
                        std::abort();
            } catch (const workbook::WorkbookError &) {
            }
        }
    } catch (const workbook::WorkbookError &) {
    }
    return 0;
}
