#include "core/SortedNames.h"

#include "platform/db/Connection.h"

#include <algorithm>
#include <string>
#include <vector>

namespace names {

// The database sorts its lists the same way (COLLATE NOCASE_U).
bool lessIgnoringCase(const QString &a, const QString &b) { return db::compareNoCase(a, b) < 0; }

bool isSortedIgnoringCase(const QStringList &names)
{
    return std::is_sorted(names.cbegin(), names.cend(), lessIgnoringCase);
}

namespace {

// A name of ASCII letters alone carries its lower-case bytes: two such names
// compare as those bytes do, as lessIgnoringCase compares them, without
// folding every letter again at each comparison. Others compare as they are.
struct Keyed {
    std::string key;
    qsizetype index;
    bool ascii;
};

Keyed keyed(const QString &name, qsizetype index)
{
    Keyed k{std::string(size_t(name.size()), '\0'), index, true};
    for (qsizetype c = 0; c < name.size(); ++c) {
        const char16_t u = name.at(c).unicode();
        if (u >= 0x80) {
            k.key.clear();
            k.ascii = false;
            break;
        }
        k.key[size_t(c)] = char(u >= u'A' && u <= u'Z' ? u + (u'a' - u'A') : u);
    }
    return k;
}

} // namespace

QStringList sortedIgnoringCase(QStringList names)
{
    if (isSortedIgnoringCase(names))
        return names;
    std::vector<Keyed> order;
    order.reserve(size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i)
        order.push_back(keyed(names.at(i), i));
    std::stable_sort(order.begin(), order.end(), [&names](const Keyed &a, const Keyed &b) {
        if (a.ascii && b.ascii)
            return a.key < b.key;
        return lessIgnoringCase(names.at(a.index), names.at(b.index));
    });
    QStringList out;
    out.reserve(names.size());
    for (const Keyed &k : order)
        out << names.at(k.index);
    return out;
}

void insertFirstAmongEquals(QStringList &sorted, const QString &name)
{
    const auto at = std::lower_bound(sorted.cbegin(), sorted.cend(), name, lessIgnoringCase);
    sorted.insert(at - sorted.cbegin(), name);
}

} // namespace names
