#pragma once

#include "core_module/data/ListLoads.h"

#include <QDialog>

class QPushButton;
class QTabWidget;

namespace core {

class CAnalyseRecordScalesDlg;
class CMedicalRecord;
class CPatientExData;
class CRecordInfoDlgImp;

// The analysis of a medical record: on the first tab the record's scales with their evaluated
// topics and the doctor's text per scale, on the second the record itself (name, department,
// doctor and the four diagnosis texts). In analysis mode everything is editable and the dialog
// ends with a submit that saves the record; in view mode everything is read-only and the report
// of the ticked scales can be previewed and printed.
//
// Only a submit that saved everything, Escape and the close box end the dialog; Enter never
// does. A submit whose writing fails says so and leaves the stored record as it was and the
// dialog open with everything typed.
class CAnalyseRecordDlg : public QDialog
{
    Q_OBJECT
public:
    enum Mode { AnalysisMode = 0, ViewMode = 1 };

    explicit CAnalyseRecordDlg(QWidget *parent = nullptr);
    ~CAnalyseRecordDlg() override;

    // False for no patient or a patient without a current record; otherwise the record's
    // diagnosis column is read again (one message says what could not be read of it and of the
    // doctor and department lists) and the pages show the patient's current record.
    bool SetPatient(CPatientExData *patient);
    CPatientExData *GetPatient() const { return m_patient; }
    // 0 analysis, 1 view; any other value is kept and changes nothing on screen.
    void SetMode(int mode);
    int GetMode() const { return m_mode; }

    CAnalyseRecordScalesDlg *GetScalesPage() const { return m_scalesPage; }
    CRecordInfoDlgImp *GetRecordPage() const { return m_recordPage; }
    QTabWidget *GetTabs() const { return m_tabs; }
    QPushButton *GetSubmitButton() const { return m_submit; }
    QPushButton *GetPrintPreviewButton() const { return m_printPreview; }

    // Stores the shown scale's text, refuses a name longer than the record takes and a record
    // name that another record of the patient has, asks, saves and ends the dialog with Accepted
    // when the save succeeded.
    void OnSubmit();
    // The print preview of the scales ticked on the scales page; on the record tab nothing.
    void OnPrintPreview();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FillLookupLists();
    // Writes what was changed in the two pages (shown: the record page's reading) onto the record
    // as stored: the row's columns, the diagnosis texts with the per-scale texts, and the answer
    // sheet, all or none. False, with a message, when nothing was written.
    bool Save(const CMedicalRecord &shown);
    // Says so and shows the record tab when the record name shown is another record's of the
    // patient; false when it is free.
    bool RefuseUsedRecordName(const QString &name);

    CPatientExData *m_patient = nullptr;
    CRecordInfoDlgImp *m_recordPage;
    CAnalyseRecordScalesDlg *m_scalesPage;
    QTabWidget *m_tabs;
    QPushButton *m_submit;
    QPushButton *m_printPreview;
    int m_mode = AnalysisMode;
    // The doctor and department lists read as the dialog was made, and those not read.
    CListLoads m_listLoads;
};

} // namespace core
