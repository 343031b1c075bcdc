#pragma once
// The stored properties of a control, as its host keeps them: name -> value,
// names compared without regard to case, a value equal to its default left out.
#include "TessibarExport.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace tessibar {

class TESSIBAR_EXPORT PropertyBag {
public:
    PropertyBag() = default;
    explicit PropertyBag(const QVariantMap &values);

    // The stored value, or defaultValue when the name is not stored.
    QVariant ReadProperty(const QString &name, const QVariant &defaultValue = {}) const;

    // Stores value under name, replacing a value stored under any spelling of
    // the name. A value equal to defaultValue is not stored (and removes one
    // stored before), so that a missing name reads back as the default.
    void WriteProperty(const QString &name, const QVariant &value,
                       const QVariant &defaultValue = {});

    bool contains(const QString &name) const;
    bool isEmpty() const { return m_items.isEmpty(); }
    QStringList names() const; // in the order written
    QVariantMap toMap() const;

private:
    qsizetype indexOf(const QString &name) const;

    QList<QPair<QString, QVariant>> m_items;
};

} // namespace tessibar
