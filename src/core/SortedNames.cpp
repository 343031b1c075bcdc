#include "core/SortedNames.h"

#include "platform/locale/NameOrder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace names {

// The database compares in the same order (COLLATE NOCASE_U).
bool lessIgnoringCase(const QString &a, const QString &b) { return nameorder::less(a, b); }

namespace {

// The names in a form that sorts fast: each name's sort key is made once,
// all of them in one block, and two names compare by their keys' bytes; the
// first eight bytes of each key, held beside its place as one number,
// settle most comparisons without a look into the block. Equal names keep
// the order given.
class Keys {
public:
    Keys(qsizetype count, const std::function<const QString &(qsizetype)> &nameAt)
    {
        m_entries.reserve(size_t(count));
        // Most names' keys fit in this; the block grows for longer ones.
        m_keys.reserve(size_t(count) * 48);
        for (qsizetype k = 0; k < count; ++k) {
            const size_t at = nameorder::appendKey(nameAt(k), m_keys);
            m_entries.push_back({0, at, std::uint32_t(k)});
        }
        // The heads, once the block stands where it stays.
        for (Entry &e : m_entries) {
            const char *key = m_keys.data() + e.key;
            std::uint64_t head = 0;
            bool ended = false;
            for (int i = 0; i < 8; ++i) {
                const unsigned char byte = ended ? 0 : static_cast<unsigned char>(key[i]);
                ended = ended || byte == 0;
                head = (head << 8) | byte;
            }
            e.head = head;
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
        std::uint64_t head;  // the key's first eight bytes, big-endian, zeros after its end
        size_t key;          // where the key starts in the block
        std::uint32_t place; // in the list given
    };

    bool less(const Entry &a, const Entry &b) const
    {
        if (a.head != b.head)
            return a.head < b.head;
        // The same eight bytes: a key that ends among them ends both (a key
        // holds no zero byte before its end), and the names are equal.
        int c = 0;
        if ((a.head & 0xFF) != 0)
            c = std::strcmp(m_keys.data() + a.key + 8, m_keys.data() + b.key + 8);
        return c != 0 ? c < 0 : a.place < b.place;
    }

    std::string m_keys;
    std::vector<Entry> m_entries;
};

} // namespace

bool isSortedIgnoringCase(const QStringList &names)
{
    for (qsizetype i = 1; i < names.size(); ++i)
        if (nameorder::compare(names.at(i - 1), names.at(i)) > 0)
            return false;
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
