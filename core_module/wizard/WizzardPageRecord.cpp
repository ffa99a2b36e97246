/*
 * Prepares the record's name, department, doctor and texts for editing and checks the name on
 * Next. OnSetActive reads the lists from the database and fills the panel; validatePage compares
 * the typed name with the names read then.
 */
#include "core_module/wizard/WizzardPageRecord.h"

#include "common/ControlId.h"
#include "common/MessageBox.h"
#include "core_module/data/ListLoads.h"
#include "core_module/data/SqlLiteral.h"
#include "core_module/texts/CoreTexts.h"
#include "core_module/widgets/RecordInfoDlgImp.h"
#include "core_module/wizard/NewAssessmentWizzardSheet.h"

#include <QDate>
#include <QVBoxLayout>

namespace core {

QString DefaultRecordName(const QStringList &recordNames)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (recordNames.isEmpty())
        return QStringLiteral("初次评测[%1]").arg(today);
    // With two records left, one of them "评测3[today]", n starts at 3, finds that name taken and
    // gives 4. The list is finite, so a free name is reached.
    for (qsizetype n = recordNames.size() + 1;; ++n) {
        const QString name = QStringLiteral("评测%1[%2]").arg(n).arg(today);
        if (!recordNames.contains(name))
            return name;
    }
}

CWizzardPageRecord::CWizzardPageRecord(CNewAssessmentWizzardSheet *sheet)
    : CWizzardPage(sheet, QStringLiteral("编辑评测信息"))
{
    SET_CONTROL_ID(this, IDD_WIZZARD_RECORD);
    m_panel = new CRecordInfoDlgImp(this);
    m_panel->SetMode(CRecordInfoDlgImp::EditMode);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_panel);
}

void CWizzardPageRecord::OnSetActive()
{
    CMedicalRecord &record = Sheet()->GetRecord();
    // Taken anew on each visit, since the user may have gone back and chosen another patient.
    record.PatientNumber = Sheet()->GetPatient().PatientNumber;

    CListLoads loads;
    const auto where = PatientNumberCondition(record.PatientNumber);
    const auto names =
        where ? loads.Names(QStringLiteral("评测记录"), *where, &Ctable_medicalrecord::RecordName) : std::nullopt;
    // Without a list the earlier names and the record's name stay. With one, the proposal replaces
    // even a name typed on an earlier visit.
    if (names) {
        m_recordNames = *names;
        record.RecordName = DefaultRecordName(m_recordNames);
        m_panel->SetRecordNames(m_recordNames, -1);
    }
    if (const auto doctors = loads.Names(QStringLiteral("医生"), QString(), &Ctable_doctor::DoctorName))
        m_panel->SetDoctors(*doctors);
    if (const auto departments = loads.Names(QStringLiteral("科室"), QString(), &Ctable_department::DeptName))
        m_panel->SetDepartments(*departments);
    // Must follow the proposal above, which the record carries into the panel.
    m_panel->SetRecord(record);
    // One message covers the failures of all the loads above.
    const QString unread = loads.FailureMessage();
    if (!unread.isEmpty())
        ShowMessageBox(this, unread, kHintCaption, QMessageBox::Ok, QMessageBox::Warning);
}

bool CWizzardPageRecord::validatePage()
{
    // Before the panel is read: reading it adds the department and doctor to their lists.
    if (m_panel->RefuseTooLongName())
        return false;
    CMedicalRecord &record = Sheet()->GetRecord();
    m_panel->GetRecord(record);
    if (record.RecordName.isEmpty()) {
        ShowMessageBox(this, QStringLiteral("请输入评测名称"), kHintCaption, QMessageBox::Ok, QMessageBox::Critical);
        return false;
    }
    // An exact, case-sensitive comparison with the list read when the page opened; the finish page
    // checks the database again before it writes.
    if (m_recordNames.contains(record.RecordName)) {
        ShowMessageBox(this, kRecordNameUsedText.arg(record.RecordName), kHintCaption, QMessageBox::Ok,
                       QMessageBox::Critical);
        return false;
    }
    return true;
}

} // namespace core
