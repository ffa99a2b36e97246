#pragma once

#include "core_module/data/MedicalRecord.h"
#include "core_module/widgets/DlgImp.h"

#include <QStringList>

class CMultiLineEdit; // common/
class QComboBox;
class QLabel;

namespace core {

// The record panel: shows or edits one medical record's name, department, doctor and its four
// diagnosis texts. The panel keeps its own copy of the record (SetRecord, GetRecord). Reading
// the controls gives the department and doctor texts to their lookup lists.
class CRecordInfoDlgImp : public CDlgImp
{
    Q_OBJECT
public:
    // What the panel lets the user do.
    enum Mode {
        EditMode = 0, // everything can be edited
        BrowseMode = 1, // only another record name can be chosen from the list
        ReadOnlyMode = 2, // nothing can be changed
    };

    explicit CRecordInfoDlgImp(QWidget *parent = nullptr);

    // Copies the record into the panel and shows it.
    void SetRecord(const CMedicalRecord &record);
    // Reads the controls into the panel's record and copies it to out.
    void GetRecord(CMedicalRecord &out);
    // Stores the mode and applies it; a value that is no mode changes nothing on screen.
    void SetMode(int mode);
    int GetMode() const { return m_mode; }
    // The record names of the list, with the entry at selection selected (-1 none), and their
    // count in the count text.
    void SetRecordNames(const QStringList &names, int selection);
    void SetDepartments(const QStringList &names);
    void SetDoctors(const QStringList &names);
    // When the text of a name field (record name, department, doctor, looked at in this order)
    // is longer than a record takes (kMaxRecordNameLength): brings the panel to the front of the
    // tabs it is on, focuses the first such field, tells the user which field it is and how long
    // it may be, and returns true. False when every name fits. Nothing is read into the record,
    // so call it before GetRecord, which adds the department and doctor to their lists.
    bool RefuseTooLongName();

    void ShowRecord();
    void ReadRecord();

signals:
    // The user chose this record name in the list.
    void recordSelected(const QString &recordName);

private:
    void BuildControls();
    void ApplyMode();

    QComboBox *m_recordName = nullptr;
    QComboBox *m_department = nullptr;
    QComboBox *m_doctor = nullptr;
    CMultiLineEdit *m_diagnosis = nullptr;
    CMultiLineEdit *m_problem = nullptr;
    CMultiLineEdit *m_assessmentTarget = nullptr;
    CMultiLineEdit *m_doctorAdvice = nullptr;
    QLabel *m_recordCount = nullptr;
    CMedicalRecord m_record;
    int m_mode = EditMode;
};

} // namespace core
