/*
 * Serves a list of payees to Qt's views as a flat, read-only table. The titles decide how many
 * columns there are and the payees how many rows; replacing either resets the model, so views drop
 * their indexes and read everything again.
 */
#include "core/masters/PayeeRows.h"

namespace masters {

PayeeRows::PayeeRows(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void PayeeRows::setTitles(const QStringList &titles)
{
    beginResetModel();
    m_titles = titles;
    endResetModel();
}

void PayeeRows::setPayees(QList<Payee> payees)
{
    beginResetModel();
    m_payees = std::move(payees);
    endResetModel();
}

// A valid parent is a cell, and cells have no children in a table.
int PayeeRows::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_payees.size()); }

int PayeeRows::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_titles.size()); }

QVariant PayeeRows::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // isValid() already rules out negative rows and columns, so only the upper ends are tested.
    if (!index.isValid() || index.row() >= m_payees.size() || index.column() >= m_titles.size())
        return {};
    const Payee &p = m_payees.at(index.row());
    switch (index.column()) {
    case 0:
        return QString::number(p.key);
    case 1:
        // Follows the place in the list, not the key: the first row is "1" whatever its key.
        return QString::number(index.row() + 1);
    case 2:
        return p.name;
    case 3:
        return p.active ? QStringLiteral("Yes") : QStringLiteral("No");
    default:
        return QString();
    }
}

QVariant PayeeRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
        return m_titles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace masters
