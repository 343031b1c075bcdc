// The program's reading of the older-database helper's output on any bytes:
// a damaged or hostile frame is refused, never read past or over-reserved,
// and the frame reads the same whether it arrives whole or in pieces.
#include "platform/mdb/MdbFrame.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The tables read, or an empty list for a refused frame.
QList<mdb::Table> read(const QByteArray &frame, const mdb::Limits &limits, qsizetype piece)
{
    mdb::FrameReader reader(limits);
    for (qsizetype at = 0; at < frame.size(); at += piece)
        reader.feed(frame.mid(at, piece));
    try {
        return reader.finish();
    } catch (const mdb::MdbError &) {
        return {};
    }
}

bool same(const QList<mdb::Table> &a, const QList<mdb::Table> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const mdb::Table &x = a.at(i);
        const mdb::Table &y = b.at(i);
        if (x.name != y.name || x.kind != y.kind || x.refusal != y.refusal || x.columns != y.columns
            || x.types != y.types || x.rows.size() != y.rows.size())
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    mdb::Limits limits;
    limits.maxRows = 10000;
    limits.maxBytes = 1 << 20;
    const QByteArray frame(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<mdb::Table> whole = read(frame, limits, qMax<qsizetype>(frame.size(), 1));
    if (!same(whole, read(frame, limits, 13)))
        std::abort();
    return 0;
}
