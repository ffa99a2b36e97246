/*
 * Builds the pages of the new-assessment wizard, decides their order and holds the patient and
 * record that they fill in. Pages edit that shared state through the references from GetPatient
 * and GetRecord, so what one page stores the next one reads. Next runs the page's validatePage
 * first and asks nextId afterwards, so the kind set there by SetPatientType already steers the
 * choice. Each change of page ends in OnPageActivated, which lets the page refresh itself from the
 * shared state.
 */
#include "core_module/wizard/NewAssessmentWizzardSheet.h"

#include "common/DialogUnits.h"
#include "core_module/data/DataContext.h"
#include "core_module/texts/CoreTexts.h"
#include "core_module/wizard/WizzardPageFinishNewAssessment.h"
#include "core_module/wizard/WizzardPageNewPatient.h"
#include "core_module/wizard/WizzardPagePatientType.h"
#include "core_module/wizard/WizzardPageRecord.h"
#include "core_module/wizard/WizzardPageScales.h"
#include "core_module/wizard/WizzardPageSelectPatient.h"
#include "scale_model/include/ScaleIndexNodes.h"

namespace core {

CNewAssessmentWizzardSheet::CNewAssessmentWizzardSheet(const QString &caption, QWidget *parent, int firstPage)
    : QWizard(parent)
{
    setWindowTitle(caption);
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage, true);
    setOption(QWizard::HaveHelpButton, false);
    m_record.Department = QStringLiteral("");
    m_record.Doctor = QStringLiteral("");
    m_record.RecordName = QStringLiteral("");
    ApplyFont();

    m_patientTypePage = new CWizzardPagePatientType(this);
    m_newPatientPage = new CWizzardPageNewPatient(this);
    m_selectPatientPage = new CWizzardPageSelectPatient(this);
    m_recordPage = new CWizzardPageRecord(this);
    m_scalesPage = new CWizzardPageScales(this);
    m_finishPage = new CWizzardPageFinishNewAssessment(this);
    // The pages were created without a parent widget; setPage hands them to the wizard, which owns
    // them from here on.
    setPage(PatientTypePage, m_patientTypePage);
    setPage(NewPatientPage, m_newPatientPage);
    setPage(SelectPatientPage, m_selectPatientPage);
    setPage(RecordPage, m_recordPage);
    setPage(ScalesPage, m_scalesPage);
    setPage(FinishPage, m_finishPage);
    // As the pages of a property sheet, every page takes the room of the largest, so that the
    // sheet keeps its size from page to page.
    QSize largest;
    for (int id : pageIds())
        largest = largest.expandedTo(page(id)->minimumSizeHint());
    for (int id : pageIds())
        page(id)->setMinimumSize(largest);
    // A start after PatientTypePage skips the choice of kind, so the caller must use
    // SetPatientType itself: without a kind the summary is empty and Finish fails.
    setStartId(firstPage);
    // Connected before the wizard is shown, because showing it makes the start page current and
    // that page needs its OnSetActive too.
    connect(this, &QWizard::currentIdChanged, this, &CNewAssessmentWizzardSheet::OnPageActivated);
    resize(DialogUnits(this, 360, 300));
}

void CNewAssessmentWizzardSheet::ApplyFont()
{
    // 14 pixels high at 96 dots per inch, given in points so that the wizard's page titles,
    // which it sizes in points from this font, stay readable.
    m_font = QFont(QStringLiteral("宋体"));
    // 14 * 72 / 96 gives 10.5 points.
    m_font.setPointSizeF(14 * 72.0 / 96.0);
    m_font.setWeight(QFont::Normal);
    setFont(m_font);
}

int CNewAssessmentWizzardSheet::nextId() const
{
    switch (currentId()) {
    case PatientTypePage:
        if (m_patientType == NewPatient)
            return NewPatientPage;
        if (m_patientType == ExistingPatient)
            return SelectPatientPage;
        // CurrentPatient needs no patient page. NoPatientType, the state before the first Next,
        // also ends here, so the page has a successor and offers Next.
        return RecordPage;
    case NewPatientPage:
    case SelectPatientPage:
        return RecordPage;
    case RecordPage:
        return ScalesPage;
    case ScalesPage:
        return FinishPage;
    default:
        // -1 tells QWizard that no page follows, which makes FinishPage the final one.
        return -1;
    }
}

void CNewAssessmentWizzardSheet::ReturnToPage(int id)
{
    // back() does nothing on the start page, so the loop below would never end for a page that was
    // not visited.
    if (!visitedIds().contains(id))
        return;
    while (currentId() != id)
        back();
}

void CNewAssessmentWizzardSheet::OnPageActivated(int id)
{
    // The cast gives null when the id has no page, as with -1 after a reset.
    if (auto *activated = qobject_cast<CWizzardPage *>(page(id)))
        activated->OnSetActive();
}

void CNewAssessmentWizzardSheet::SetPatientType(int kind)
{
    if (kind == m_patientType)
        return;
    m_patientType = kind;
    switch (kind) {
    case CurrentPatient:
        if (const CPatientExData *current = GetDataContext().GetCurrentPatient())
            m_patient = *current;
        break;
    case ExistingPatient:
        // Drops what another kind left here, such as the proposed number of a new patient.
        m_patient = Ctable_patient();
        break;
    case NewPatient: {
        Ctable_patient patient;
        // Only a proposal: the finish page checks the number again inside its transaction and may
        // replace it.
        patient.PatientNumber = GetDataContext().NewPatientNumber();
        patient.PatientName = QStringLiteral("未命名");
        patient.BirthDay = filetime::FromCalendar(2000, 1, 1);
        patient.sex = 1;
        patient.Career = kUnknownCareerText;
        patient.ContactInfo = QStringLiteral("");
        patient.Remark = QStringLiteral("");
        m_patient = patient;
        break;
    }
    default:
        break;
    }
}

QString CNewAssessmentWizzardSheet::GetSummaryText()
{
    if (m_patientType != CurrentPatient && m_patientType != ExistingPatient && m_patientType != NewPatient)
        return QString();
    // One arg call with all the texts fills the places in a single pass, so a patient name
    // containing "%5" is shown as typed. The count comes from the record, so it appears even when
    // there is no tree to list names from.
    QString text =
        QStringLiteral("病人基本信息:\r\n    编号:  %1\r\n    姓名:  %2\r\n    性别:  %3\r\n    年龄:  %4\r\n"
                       "\r\n\r\n评测名称: %5\r\n\r\n\r\n评测项目(共%6项):\r\n")
            .arg(m_patient.PatientNumber, m_patient.PatientName, GetSexText(m_patient),
                 QString::number(GetAge(m_patient)), m_record.RecordName, QString::number(m_record.GetScaleCount()));
    if (CScaleIndex_RootNode *tree = m_record.GetScaleTree(GetDataContext().GetScaleIndex())) {
        QList<CNodeData *> items;
        tree->CollectByTag(items, QStringLiteral("indexitem"));
        for (const CNodeData *item : std::as_const(items))
            text += QStringLiteral("    ") + item->GetName() + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace core
