#include "core_module/wizard/WizzardPageFinishNewAssessment.h"

#include "common/ControlId.h"
#include "common/MessageBox.h"
#include "common/MultiLineEdit.h"
#include "core_module/data/DataContext.h"
#include "core_module/data/DbTransaction.h"
#include "core_module/data/PatientNumber.h"
#include "core_module/texts/CoreTexts.h"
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
    ShowSummary();
}

void CWizzardPageFinishNewAssessment::ShowSummary()
{
    m_summary = Sheet()->GetSummaryText();
    m_summaryEdit->SetText(m_summary);
}

bool CWizzardPageFinishNewAssessment::validatePage()
{
    if (!CreateAssessment()) {
        ShowMessageBox(this, FailureText(kOperationFailedText), kHintCaption, QMessageBox::Ok, QMessageBox::Critical);
        return false;
    }
    if (!m_renumbered) {
        GetDataContext().IncrementPatientCounter();
        return true;
    }
    const QString number = Sheet()->GetPatient().PatientNumber;
    AdvancePatientCounterPast(number);
    ShowMessageBox(this, QStringLiteral("原病人编号已被其他工作站使用,新病人的编号为: %1").arg(number), kPromptCaption,
                   QMessageBox::Ok, QMessageBox::Information);
    return true;
}

bool CWizzardPageFinishNewAssessment::CreateAssessment()
{
    const int kind = Sheet()->GetPatientType();
    if (kind != CNewAssessmentWizzardSheet::CurrentPatient && kind != CNewAssessmentWizzardSheet::ExistingPatient
        && kind != CNewAssessmentWizzardSheet::NewPatient)
        return false;
    const bool newPatient = kind == CNewAssessmentWizzardSheet::NewPatient;
    const bool adding = newPatient && !IsAddedPatient();
    CDataContext &context = GetDataContext();
    // The patient as stored (with its ID and registration time) reaches the wizard only once the
    // transaction has been kept.
    Ctable_patient stored;
    {
        CDbTransaction transaction;
        if (!transaction.IsOpen() || (adding && !TakeFreeNumber()))
            return false;
        stored = Sheet()->GetPatient();
        if ((newPatient && !WritePatient(stored)) || !WriteRecord(stored.PatientNumber, Sheet()->GetRecord().RecordName)
            || !transaction.Commit())
            return false;
    }
    const QString number = stored.PatientNumber;
    if (adding) {
        Sheet()->GetPatient() = stored;
        context.GetListCache().ListPatient(stored);
        m_addedPatientNumber = number;
    }
    return context.SetCurrentPatient(number)
        && context.GetCurrentPatient()->SetCurrentRecord(Sheet()->GetRecord().RecordName, true, true);
}

bool CWizzardPageFinishNewAssessment::IsAddedPatient()
{
    return !m_addedPatientNumber.isEmpty() && Sheet()->GetPatient().PatientNumber == m_addedPatientNumber;
}

bool CWizzardPageFinishNewAssessment::TakeFreeNumber()
{
    Ctable_patient &patient = Sheet()->GetPatient();
    const std::optional<bool> taken = IsPatientNumberTaken(patient.PatientNumber);
    if (!taken)
        return false;
    if (!*taken)
        return true;
    // Another workstation stored a patient under this number since it was proposed. The
    // transaction keeps others from writing meanwhile, so the next free number stays free.
    patient.PatientNumber = GetDataContext().NewPatientNumber();
    Sheet()->GetRecord().PatientNumber = patient.PatientNumber;
    m_renumbered = true;
    ShowSummary();
    return true;
}

bool CWizzardPageFinishNewAssessment::WritePatient(Ctable_patient &patient)
{
    CDataContext &context = GetDataContext();
    // Stored by a Finish that failed after it had been kept: take the edits since into the row.
    if (IsAddedPatient())
        return context.UpdatePatient(patient.PatientNumber, patient);
    return context.GetListCache().StorePatient(patient);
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
