#pragma once

#include "core_module/data/PatientExData.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace core {

class CRecordInfoDlgImp;
class CSelectPatientDlgImp;

inline constexpr int IDD_QUERY_RECORD = 4031;
inline constexpr int IDC_QUERY_HINT = 4058;
inline constexpr int IDC_QUERY_VIEW = 4059;

// The record query: the patient-search panel on the left chooses any patient, the record panel
// on the right (browse mode) shows one of that patient's records and switches between them,
// "查看" opens the record's analysis read-only. The query has a patient of its own; the
// assessment being worked on is not touched, and nothing is written to the database.
class CQueryRecordDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CQueryRecordDlg(QWidget *parent = nullptr);
    ~CQueryRecordDlg() override;

    // CSelectPatientDlgImp::patientSelected: reads the patient and lists its records, showing
    // the last.
    void ShowPatientRecords(const QString &number);
    // CRecordInfoDlgImp::recordSelected: shows the patient's record of that name (none for an
    // empty one).
    void ShowRecord(const QString &name);

    CSelectPatientDlgImp *GetSearchPanel() const { return m_searchPanel; }
    CRecordInfoDlgImp *GetRecordPanel() const { return m_recordPanel; }
    const CPatientExData &GetQueriedPatient() const { return m_patient; }

private:
    void OnView();

    CRecordInfoDlgImp *m_recordPanel = nullptr;
    CSelectPatientDlgImp *m_searchPanel = nullptr;
    QLabel *m_hint = nullptr;
    CPatientExData m_patient;
};

} // namespace core
