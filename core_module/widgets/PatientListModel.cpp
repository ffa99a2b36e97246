/*
 * Presents chosen patients of a store as a read-only table of four centred columns. SetPatients
 * supplies the store and the places to show; every later display request goes from row to place to
 * store, so nothing shown is cached here. When a patient's data changes, RefreshRow makes the
 * views ask again.
 */
#include "core_module/widgets/PatientListModel.h"

#include "core_module/data/PatientExData.h"
#include "core_module/data/PatientStore.h"

namespace core {

CPatientListModel::CPatientListModel(QObject *parent) : QAbstractTableModel(parent)
{ }

void CPatientListModel::SetPatients(const CPatientStore *store, QList<int> places)
{
    beginResetModel();
    // The store is not owned and has to outlive its use here. The places must be valid in it,
    // since Patient passes them on without checking them against the store.
    m_store = store;
    m_places = std::move(places);
    endResetModel();
}

int CPatientListModel::PatientPlace(int row) const
{
    return row >= 0 && row < m_places.size() ? m_places[row] : -1;
}

std::optional<Ctable_patient> CPatientListModel::Patient(int row) const
{
    const int place = PatientPlace(row);
    if (place < 0)
        return std::nullopt;
    return m_store->Patient(place);
}

void CPatientListModel::RefreshRow(int row)
{
    // Spans the row from the first to the last column, as any of the texts may have changed.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

int CPatientListModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_places.size());
}

int CPatientListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CPatientListModel::data(const QModelIndex &index, int role) const
{
    if (PatientPlace(index.row()) < 0)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    // Other roles are answered before the patient is fetched, so only text requests cost a store
    // lookup.
    if (role != Qt::DisplayRole)
        return QVariant();
    const std::optional<Ctable_patient> patient = Patient(index.row());
    switch (index.column()) {
    case NumberColumn:
        return patient->PatientNumber;
    case NameColumn:
        return patient->PatientName;
    case SexColumn:
        return GetSexText(*patient);
    case AgeColumn:
        return QString::number(GetAge(*patient));
    default:
        return QVariant();
    }
}

QVariant CPatientListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    static const char *const titles[ColumnCount] = {"编号", "姓名", "性别", "年龄"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titles[section]) : QVariant();
}

} // namespace core
