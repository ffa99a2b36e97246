#pragma once

#include "assessment_db/include/MorvelRecords.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace core {

class CPatientInfoDlgImp;
class CSelectPatientDlgImp;

inline constexpr int IDD_MANAGER_PATIENT = 4024;
inline constexpr int IDC_MANAGER_PATIENT_SAVE = 4051;

// Patient management: the patient-search panel on the left chooses a patient, the patient
// panel on the right edits it, "保存" writes it. Patients are neither created nor deleted here.
class CManagerPatientDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CManagerPatientDlg(QWidget *parent = nullptr);
    ~CManagerPatientDlg() override;

    // Writes the edited patient's changes not yet saved, the fields changed in the panel, onto the
    // patient as stored now, first asking "是否保存修改" when ask is set (No discards them). False
    // when the write failed: the edits then stay in the panel, still marked unsaved, and the user
    // has been told.
    bool SaveIfModified(bool ask);

    CSelectPatientDlgImp *GetSearchPanel() const { return m_searchPanel; }
    CPatientInfoDlgImp *GetPatientPanel() const { return m_patientPanel; }

public slots:
    // Escape and the close box: the changes are saved or discarded as the user says; a failed
    // save keeps the dialog open.
    void reject() override;

private:
    // CSelectPatientDlgImp::patientSelected from the search panel: the chosen patient, as stored
    // now, replaces the edited one, once the edited one's changes are dealt with.
    void OnPatientSelected(const QString &number);

    CSelectPatientDlgImp *m_searchPanel = nullptr;
    CPatientInfoDlgImp *m_patientPanel = nullptr;
    // The edited patient as it was read when chosen, or as stored by the latest save: the panel's
    // changes are those against it. None before a patient was read.
    std::unique_ptr<Ctable_patient> m_edited;
};

} // namespace core
