/*
 * Keeps named values in a list and finds them by a linear search that ignores case. Reading,
 * writing and the containment test go through indexOf, so no two stored names differ only in case.
 * The map constructor writes entry by entry, so of two such keys the later one wins.
 */
#include "PropertyBag.h"

namespace tessibar {

PropertyBag::PropertyBag(const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        WriteProperty(it.key(), it.value());
}

qsizetype PropertyBag::indexOf(const QString &name) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant PropertyBag::ReadProperty(const QString &name, const QVariant &defaultValue) const
{
    const qsizetype i = indexOf(name);
    return i < 0 ? defaultValue : m_items[i].second;
}

void PropertyBag::WriteProperty(const QString &name, const QVariant &value,
                                const QVariant &defaultValue)
{
    const qsizetype i = indexOf(name);
    // Removing before the default check lets a default value erase an older one. A replaced name
    // moves to the end with its new spelling.
    if (i >= 0)
        m_items.removeAt(i);
    if (defaultValue.isValid() && value == defaultValue)
        return;
    m_items.append({name, value});
}

bool PropertyBag::contains(const QString &name) const { return indexOf(name) >= 0; }

QStringList PropertyBag::names() const
{
    QStringList out;
    for (const auto &item : m_items)
        out << item.first;
    return out;
}

QVariantMap PropertyBag::toMap() const
{
    QVariantMap out;
    for (const auto &item : m_items)
        out.insert(item.first, item.second);
    return out;
}

} // namespace tessibar
