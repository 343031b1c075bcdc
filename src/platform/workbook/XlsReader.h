#pragma once
// The `.xls` side of the workbook reader. freexl, which reads the binary
// format, can be brought down by a damaged file (out-of-bounds accesses, leaks
// on failed opens), so it never runs inside the program: Workbook::open starts
// the small helper program `vellumo-xlsread` beside the program, which reads
// the file with freexl and hands every sheet back on its standard output.
// The same helper reads an .xlsx package (with the program's own reader)
// when a window waits for it, so that the window stays painted and can
// cancel.
// Whatever happens to the helper (a crash, a hang, a refusal, output cut
// short), the program sees a WorkbookError and nothing else.
//
// The helper is called as
//     vellumo-xlsread MAX_CELLS MAX_BYTES PATH
// with the two Limits, and exits with ExitRead after writing the frame below,
// or with ExitRefused and one line of explanation on its standard error.
//
// The frame (QDataStream, Qt 6.0 format, big-endian):
//     quint32 frameMagic, quint16 frameVersion
//     quint32 sheet count, then each sheet name (QString)
//     for every sheet, in order, one quint8:
//         SheetRange:   qint32 firstRow, firstColumn, rowCount, columnCount,
//                       then rowCount x columnCount cell texts, row by row
//         SheetRefused: QString, the reason the sheet cannot be read
//     quint32 frameEnd
// The sheet texts of all ranges together are held to Limits::maxPartBytes
// (a sheet beyond that is refused); the program stops reading the helper once
// its output passes outputCap().
#include "platform/process/HelperRun.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;

namespace workbook {
class Workbook;
struct Limits;
} // namespace workbook

namespace workbook::xls {

inline constexpr char toolName[] = "vellumo-xlsread";
inline constexpr int timeoutMs = 60'000;

inline constexpr quint32 frameMagic = 0x56584C53; // "VXLS"
inline constexpr quint16 frameVersion = 1;
inline constexpr quint32 frameEnd = 0x2E454E44; // ".END"
enum SheetKind : quint8 { SheetRange = 0, SheetRefused = 1 };

// The most the program reads from the helper: the texts plus room for the
// names, the refusals and the framing.
qint64 outputCap(const Limits &limits);

// In the helper: reads the workbook at `path` (an .xls with freexl, an .xlsx
// package with the program's reader) in this process and
// writes the frame to `out`. Throws WorkbookError when the file cannot be
// read at all; a sheet that cannot be read is refused within the frame.
void writeFrame(const QString &path, const Limits &limits, QIODevice &out);

// In the program: the workbook a frame describes. Throws WorkbookError when
// the frame is malformed, cut short or beyond the limits.
std::unique_ptr<Workbook> readFrame(const QByteArray &frame, const Limits &limits);

// Runs the helper `tool` on `path` and reads its frame, letting it run at
// most `timeout` milliseconds; `wait` waits for it (blocking when empty).
// Throws WorkbookError for every failure, WorkbookCancelled when the wait
// was cancelled.
std::unique_ptr<Workbook> openWith(const QString &tool, const QString &path, const Limits &limits,
                                   int timeout = timeoutMs, const helper::Waiter &wait = {});

// The helper beside the running program (or the one set for tests).
QString toolPath();
void setToolPathForTests(const QString &tool); // empty text: the one beside the program

} // namespace workbook::xls
