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
        if (m_recordNameTaken) {
            // The record page lists the patient's records again, that one among them, and
            // proposes a name that none of them has.
            const QString name = Sheet()->GetRecord().RecordName;
            Sheet()->ReturnToPage(CNewAssessmentWizzardSheet::RecordPage);
            ShowMessageBox(this, kRecordNameUsedText.arg(name), kHintCaption, QMessageBox::Ok, QMessageBox::Critical);
            return false;
        }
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
    m_recordNameTaken = false;
    CDataContext &context = GetDataContext();
    // The patient as stored (with its ID and registration time) reaches the wizard only once the
    // transaction has been kept.
    Ctable_patient stored;
    qint32 recordId = 0;
    {
        CDbTransaction transaction;
        if (!transaction.IsOpen() || (adding && !TakeFreeNumber()))
            return false;
        stored = Sheet()->GetPatient();
        if ((newPatient && !WritePatient(stored))
            || !WriteRecord(stored.PatientNumber, Sheet()->GetRecord().RecordName, recordId) || !transaction.Commit())
            return false;
    }
    m_addedRecordId = recordId;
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
    // Another workstation stored a patient under this number since it was proposed. On the
    // embedded database the transaction keeps others from writing meanwhile, so the next free
    // number stays free.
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

bool CWizzardPageFinishNewAssessment::IsNameOfAnotherRecord(const CPatientExData &patient, const QString &name) const
{
    for (int i = 0; i < patient.GetRecordCount(); ++i) {
        const CMedicalRecord *record = patient.GetRecord(i);
        if (record->RecordName == name && record->ID != m_addedRecordId)
            return true;
    }
    return false;
}

bool CWizzardPageFinishNewAssessment::WriteRecord(const QString &number, const QString &name, qint32 &id)
{
    CPatientExData patient;
    if (!LoadPatientWithRecords(number, &patient))
        return false;
    // Another workstation may have stored a record of this name since the record page listed the
    // patient's records. On the embedded database the transaction keeps others from writing
    // meanwhile, so a name found free here stays free until the record is kept.
    if (IsNameOfAnotherRecord(patient, name)) {
        m_recordNameTaken = true;
        return false;
    }
    if (!patient.SetCurrentRecord(name, true, true))
        return false;
    CMedicalRecord *record = patient.GetCurrentRecord();
    id = record->ID;
    *record = Sheet()->GetRecord();
    // The row and every one of its columns must be stored, or the Finish has failed.
    return record->SaveRow() && record->SaveDiagnosisInfo() && record->SaveScaleSet() && record->SaveAnswerSheet();
}

} // namespace core
