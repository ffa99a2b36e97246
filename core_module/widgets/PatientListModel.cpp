#include "core_module/widgets/PatientListModel.h"

#include "core_module/data/PatientExData.h"

namespace core {

CPatientListModel::CPatientListModel(QObject *parent) : QAbstractTableModel(parent)
{ }

void CPatientListModel::SetPatients(QList<const Ctable_patient *> patients)
{
    beginResetModel();
    m_patients = std::move(patients);
    endResetModel();
}

const Ctable_patient *CPatientListModel::Patient(int row) const
{
    return row >= 0 && row < m_patients.size() ? m_patients[row] : nullptr;
}

void CPatientListModel::RefreshRow(int row)
{
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

int CPatientListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_patients.size());
}

int CPatientListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CPatientListModel::data(const QModelIndex &index, int role) const
{
    const Ctable_patient *patient = Patient(index.row());
    if (!patient)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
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
