#include "core/SortedNames.h"

#include "platform/db/Connection.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace names {

// The database sorts its lists the same way (COLLATE NOCASE_U).
bool lessIgnoringCase(const QString &a, const QString &b) { return db::compareNoCase(a, b) < 0; }

namespace {

char16_t folded(char16_t u) { return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u; }

const char16_t *textOf(const QString &s) { return reinterpret_cast<const char16_t *>(s.constData()); }

// Compares two texts from character `from` on, ASCII letters with their case
// folded; false when a character outside ASCII differs first (the whole
// comparison is then lessIgnoringCase's).
bool compareFolded(const QString &a, const QString &b, qsizetype from, int &result)
{
    const char16_t *x = textOf(a), *y = textOf(b);
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = from; i < common; ++i) {
        if (x[i] == y[i])
            continue;
        if ((x[i] | y[i]) >= 0x80)
            return false;
        const char16_t fx = folded(x[i]), fy = folded(y[i]);
        if (fx != fy) {
            result = fx < fy ? -1 : 1;
            return true;
        }
    }
    result = a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    return true;
}

// The names in a form that sorts fast: each name carries its first sixteen
// characters, their case folded as lessIgnoringCase folds ASCII letters, as
// two numbers, which settle most comparisons; the rest of two names is
// compared character by character, and names with a character outside ASCII
// where they differ are compared by lessIgnoringCase itself. Equal names keep
// the order given.
class Keys {
public:
    Keys(qsizetype count, const std::function<const QString &(qsizetype)> &nameAt)
        : m_nameAt(nameAt)
    {
        m_entries.reserve(size_t(count));
        for (qsizetype k = 0; k < count; ++k) {
            const QString &n = nameAt(k);
            const char16_t *text = textOf(n);
            Entry e{{0, 0}, std::uint32_t(k), 1, std::uint32_t(n.size())};
            for (qsizetype i = 0; i < 16; ++i) {
                std::uint64_t byte = 0;
                if (i < n.size()) {
                    if (text[i] >= 0x80)
                        e.plain = 0;
                    byte = folded(text[i]) & 0xFF;
                }
                e.head[i / 8] = (e.head[i / 8] << 8) | byte;
            }
            m_entries.push_back(e);
        }
    }

    // The places in the order of a sorted list.
    std::vector<qsizetype> order()
    {
        std::sort(m_entries.begin(), m_entries.end(), [this](const Entry &a, const Entry &b) { return less(a, b); });
        std::vector<qsizetype> out;
        out.reserve(m_entries.size());
        for (const Entry &e : m_entries)
            out.push_back(qsizetype(e.place));
        return out;
    }

private:
    struct Entry {
        std::uint64_t head[2];     // folded characters 0-7 and 8-15, 0 past the end
        std::uint32_t place;       // in the list given
        std::uint32_t plain : 1;   // no character outside ASCII in its head
        std::uint32_t length : 31; // in characters (a name's length is far below 2^31)
    };

    bool less(const Entry &a, const Entry &b) const
    {
        int c = 0;
        if (!(a.plain && b.plain && compareAscii(a, b, c)))
            c = db::compareNoCase(m_nameAt(a.place), m_nameAt(b.place));
        return c != 0 ? c < 0 : a.place < b.place;
    }

    // Compares two names whose heads hold ASCII alone; false when a character
    // outside ASCII differs after them (the whole comparison is then needed).
    bool compareAscii(const Entry &a, const Entry &b, int &result) const
    {
        for (int h = 0; h < 2; ++h) {
            if (a.head[h] != b.head[h]) {
                result = a.head[h] < b.head[h] ? -1 : 1;
                return true;
            }
        }
        if (a.length <= 16 || b.length <= 16) {
            result = a.length == b.length ? 0 : (a.length < b.length ? -1 : 1);
            return true;
        }
        // Equal heads: the rest of the names decides.
        return compareFolded(m_nameAt(a.place), m_nameAt(b.place), 16, result);
    }

    const std::function<const QString &(qsizetype)> &m_nameAt;
    std::vector<Entry> m_entries;
};

} // namespace

bool isSortedIgnoringCase(const QStringList &names)
{
    for (qsizetype i = 1; i < names.size(); ++i) {
        int c = 0;
        if (!compareFolded(names.at(i - 1), names.at(i), 0, c))
            c = db::compareNoCase(names.at(i - 1), names.at(i));
        if (c > 0)
            return false;
    }
    return true;
}

std::vector<qsizetype> orderIgnoringCase(qsizetype count, const std::function<const QString &(qsizetype)> &nameAt)
{
    return Keys(count, nameAt).order();
}

std::vector<qsizetype> orderIgnoringCase(const QStringList &names)
{
    return orderIgnoringCase(names.size(), [&names](qsizetype i) -> const QString & { return names.at(i); });
}

QStringList sortedIgnoringCase(QStringList names)
{
    if (isSortedIgnoringCase(names))
        return names;
    QStringList out;
    out.reserve(names.size());
    for (const qsizetype i : orderIgnoringCase(names))
        out << names.at(i);
    return out;
}

void insertFirstAmongEquals(QStringList &sorted, const QString &name)
{
    const auto at = std::lower_bound(sorted.cbegin(), sorted.cend(), name, lessIgnoringCase);
    sorted.insert(at - sorted.cbegin(), name);
}

} // namespace names
