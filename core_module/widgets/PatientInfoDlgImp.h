#pragma once

#include "assessment_db/include/MorvelRecords.h"
#include "core_module/widgets/DlgImp.h"

class CMultiLineEdit; // common/
class QComboBox;
class QLineEdit;

namespace core {

// The patient panel: edits one patient row (name, number shown read-only, birth year, sex,
// career, contact information and remark). The panel keeps its own copy of the patient; a host
// hands one in with SetPatient and takes the edited copy back with GetPatient. Reading the
// controls gives the career text to the career list, which adds a name not listed yet.
class CPatientInfoDlgImp : public CDlgImp
{
    Q_OBJECT
public:
    explicit CPatientInfoDlgImp(QWidget *parent = nullptr);

    // Copies the row into the panel and shows it.
    void SetPatient(const Ctable_patient &patient);
    // Reads the controls into the panel's patient and copies it to out.
    void GetPatient(Ctable_patient &out);
    // Something was changed in the controls since the patient was last shown or read.
    bool IsModified() const { return m_modified; }
    // Marks what the controls hold as changed: a host whose save of the read patient failed keeps
    // the edits unsaved.
    void SetModified() { m_modified = true; }

    // Moves the panel's patient into the controls, and back. Members that have no control (ID,
    // RegDate) keep what SetPatient brought.
    void ShowPatient();
    void ReadPatient();

protected:
    void OnOK() override;

private:
    void BuildControls();
    void FillLists();

    Ctable_patient m_patient;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_number = nullptr;
    QComboBox *m_birthYear = nullptr;
    QComboBox *m_sex = nullptr;
    QComboBox *m_career = nullptr;
    CMultiLineEdit *m_contactInfo = nullptr;
    CMultiLineEdit *m_remark = nullptr;
    bool m_modified = false;
};

} // namespace core
