#pragma once
// The payee list's rows as a table model: one row a payee, in the order
// given, each held once (its name shared with the lists made from it).
// Columns: 0 the key, 1 the row's number from 1, 2 the name, 3 "Yes" or "No"
// (active), and any further titled columns empty.
#include "core/masters/Payees.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace masters {

class PayeeRows : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PayeeRows(QObject *parent = nullptr);

    // The column titles, one column each.
    void setTitles(const QStringList &titles);
    // Replaces the rows in one step.
    void setPayees(QList<Payee> payees);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_titles;
    QList<Payee> m_payees;
};

} // namespace masters
