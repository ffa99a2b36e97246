#include "core_module/wizard/WizzardPageFinishNewAssessment.h"

#include "common/ControlId.h"
#include "common/MessageBox.h"
#include "common/MultiLineEdit.h"
#include "core_module/CoreTexts.h"
#include "core_module/data/DataContext.h"
#include "core_module/wizard/NewAssessmentWizzardSheet.h"

#include <QLabel>
#include <QVBoxLayout>

namespace core {

CWizzardPageFinishNewAssessment::CWizzardPageFinishNewAssessment(CNewAssessmentWizzardSheet *sheet)
    : CWizzardPage(sheet, QStringLiteral("确认"))
{
    SET_CONTROL_ID(this, IDD_WIZZARD_FINISH);
    m_summaryEdit = new CMultiLineEdit(this);
    SET_CONTROL_ID(m_summaryEdit, IDC_WIZZARD_SUMMARY);
    m_summaryEdit->setReadOnly(true);
    auto *column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("确认下面的信息准确无误后单击完成按钮:"), this));
    column->addWidget(m_summaryEdit, 1);
}

void CWizzardPageFinishNewAssessment::OnSetActive()
{
    m_summary = Sheet()->GetSummaryText();
    m_summaryEdit->SetText(m_summary);
}

bool CWizzardPageFinishNewAssessment::validatePage()
{
    if (!CreateAssessment()) {
        ShowMessageBox(this, kOperationFailedText, kHintCaption, QMessageBox::Ok, QMessageBox::Critical);
        return false;
    }
    GetDataContext().IncrementPatientCounter();
    return true;
}

bool CWizzardPageFinishNewAssessment::CreateAssessment()
{
    const int kind = Sheet()->GetPatientType();
    if (kind != CNewAssessmentWizzardSheet::CurrentPatient && kind != CNewAssessmentWizzardSheet::ExistingPatient
        && kind != CNewAssessmentWizzardSheet::NewPatient)
        return false;
    const QString number = Sheet()->GetPatient().PatientNumber;
    const QString name = Sheet()->GetRecord().RecordName;
    if (kind == CNewAssessmentWizzardSheet::NewPatient && !WritePatient())
        return false;
    if (!WriteRecord(number, name))
        return false;
    CDataContext &context = GetDataContext();
    return context.SetCurrentPatient(number) && context.GetCurrentPatient()->SetCurrentRecord(name, true, true);
}

bool CWizzardPageFinishNewAssessment::WritePatient()
{
    CDataContext &context = GetDataContext();
    Ctable_patient &patient = Sheet()->GetPatient();
    // Added by a Finish that failed later on: the row is there, take the edits since into it.
    if (!m_addedPatientNumber.isEmpty() && patient.PatientNumber == m_addedPatientNumber)
        return context.UpdatePatient(patient.PatientNumber, patient);
    if (!context.AddPatient(patient))
        return false;
    m_addedPatientNumber = patient.PatientNumber;
    return true;
}

bool CWizzardPageFinishNewAssessment::WriteRecord(const QString &number, const QString &name)
{
    CPatientExData patient;
    if (!LoadPatientWithRecords(number, &patient) || !patient.SetCurrentRecord(name, true, true))
        return false;
    CMedicalRecord *record = patient.GetCurrentRecord();
    *record = Sheet()->GetRecord();
    // The row and every one of its columns must be stored, or the Finish has failed.
    return record->SaveRow() && record->SaveDiagnosisInfo() && record->SaveScaleSet() && record->SaveAnswerSheet();
}

} // namespace core
