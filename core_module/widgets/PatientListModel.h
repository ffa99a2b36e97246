#pragma once

#include "assessment_db/include/MorvelRecords.h"

#include <QAbstractTableModel>
#include <QList>

#include <optional>

namespace core {

class CPatientStore;

// The rows of the patient-search result list: number, name, sex and age of patients of the
// lookup list. A row holds the place of the cached patient, never a copy, so a long list costs
// one number a row and shows each patient's data as the cache holds it now.
class CPatientListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { NumberColumn, NameColumn, SexColumn, AgeColumn, ColumnCount };

    explicit CPatientListModel(QObject *parent = nullptr);

    // Replaces every row: the patients at these places of the store.
    void SetPatients(const CPatientStore *store, QList<int> places);
    // The place of a row's patient in the store; -1 outside the rows.
    int PatientPlace(int row) const;
    // The patient of a row as the cache holds it now; nothing outside the rows.
    std::optional<Ctable_patient> Patient(int row) const;
    // Shows the row again from the patient it holds.
    void RefreshRow(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const CPatientStore *m_store = nullptr;
    QList<int> m_places;
};

} // namespace core
