#pragma once

#include <QAbstractTableModel>
#include <QList>

class Ctable_patient; // assessment_db/

namespace core {

// The rows of the patient-search result list: number, name, sex and age of patients of the
// lookup list. A row holds the address of the cached patient, never a copy, so a long list costs
// one pointer a row and shows each patient's data as the cache holds it now.
class CPatientListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { NumberColumn, NameColumn, SexColumn, AgeColumn, ColumnCount };

    explicit CPatientListModel(QObject *parent = nullptr);

    // Replaces every row.
    void SetPatients(QList<const Ctable_patient *> patients);
    // The patient of a row; null outside the rows.
    const Ctable_patient *Patient(int row) const;
    // Shows the row again from the patient it holds.
    void RefreshRow(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<const Ctable_patient *> m_patients;
};

} // namespace core
