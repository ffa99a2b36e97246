/*
 * Moves one medical record between a copy, m_record, and the controls that edit it, and sets how
 * far those controls may be edited. ShowRecord fills the controls from the copy and ReadRecord
 * does the reverse, also handing the department and doctor to the list cache. A host supplies the
 * drop-down lists separately; filling a list empties its box, so the lists belong before
 * SetRecord. RefuseTooLongName is a separate check to run before the record is read, because
 * ReadRecord does not look at lengths.
 */
#include "core_module/widgets/RecordInfoDlgImp.h"

#include "common/DialogUnits.h"
#include "common/MessageBox.h"
#include "common/MultiLineEdit.h"
#include "core_module/data/DataContext.h"
#include "core_module/texts/CoreTexts.h"
#include "core_module/widgets/EverydayTexts.h"
#include "core_module/widgets/PanelIds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace core {

namespace {

// A drop-down list with an edit field whose typed text is never added to the list.
QComboBox *NewNameBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// The tabs that have the widget as a page, which they keep in a stack of their own; null when it
// is no tab's page.
QTabWidget *TabsOf(QWidget *page)
{
    QWidget *stack = page->parentWidget();
    auto *tabs = qobject_cast<QTabWidget *>(stack ? stack->parentWidget() : nullptr);
    // The grandparent may be a tab widget by chance, so indexOf confirms that the widget really is
    // one of its pages.
    return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

QString RecordCountText(qsizetype count)
{
    return QStringLiteral("找到%1个记录").arg(count);
}

// Empties the box, its edit field included, and lists the names with none selected.
void FillNameBox(QComboBox *box, const QStringList &names)
{
    box->clear();
    box->addItems(names);
    // Qt selects the first entry when items are added to an empty box; without this line the first
    // name would appear as if it had been chosen.
    box->setCurrentIndex(-1);
}

} // namespace

CRecordInfoDlgImp::CRecordInfoDlgImp(QWidget *parent) : CDlgImp(parent)
{
    SET_CONTROL_ID(this, IDD_RECORD_INFO);
    BuildControls();
    ShowRecord();
    ApplyMode();

    // activated reports only a choice made by the user, so the setCurrentIndex calls in
    // SetRecordNames and FillNameBox do not emit recordSelected.
    connect(m_recordName, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            emit recordSelected(m_recordName->itemText(index));
    });
}

void CRecordInfoDlgImp::BuildControls()
{
    m_recordName = NewNameBox(this);
    SET_CONTROL_ID(m_recordName, IDC_RECORD_NAME);
    m_department = NewNameBox(this);
    SET_CONTROL_ID(m_department, IDC_DEPARTMENT);
    m_doctor = NewNameBox(this);
    SET_CONTROL_ID(m_doctor, IDC_DOCTOR);
    m_diagnosis = new CMultiLineEdit(this);
    SET_CONTROL_ID(m_diagnosis, IDC_DIAGNOSIS);
    m_problem = new CMultiLineEdit(this);
    SET_CONTROL_ID(m_problem, IDC_PROBLEM);
    m_assessmentTarget = new CMultiLineEdit(this);
    SET_CONTROL_ID(m_assessmentTarget, IDC_ASSESSMENT_TARGET);
    m_doctorAdvice = new CMultiLineEdit(this);
    SET_CONTROL_ID(m_doctorAdvice, IDC_DOCTOR_ADVICE);
    m_recordCount = new QLabel(this);
    SET_CONTROL_ID(m_recordCount, IDC_RECORD_COUNT);

    auto *grid = new QGridLayout(this);
    const auto label = [this](const char *text) { return new QLabel(QString::fromUtf8(text), this); };
    grid->addWidget(label("评测名称:"), 0, 0);
    grid->addWidget(m_recordName, 0, 1, 1, 3);
    grid->addWidget(m_recordCount, 0, 4);
    grid->addWidget(label("科    室:"), 1, 0);
    grid->addWidget(m_department, 1, 1);
    grid->addWidget(label("医    生:"), 1, 2);
    grid->addWidget(m_doctor, 1, 3);
    // The four texts widen with the panel and keep their height.
    const int textHeight = DialogUnits(this, 0, 36).height();
    int row = 2;
    for (auto [text, edit] : {std::pair{"初步诊断:", m_diagnosis}, std::pair{"主要问题:", m_problem},
                              std::pair{"治疗目的:", m_assessmentTarget}, std::pair{"医    嘱:", m_doctorAdvice}}) {
        // The height is fixed, so spare height has to go elsewhere: to the stretch row below.
        edit->setFixedHeight(textHeight);
        grid->addWidget(label(text), row, 0, Qt::AlignTop);
        grid->addWidget(edit, row, 1, 1, 4);
        ++row;
    }
    for (QComboBox *box : {m_department, m_doctor})
        SetDialogUnitsWidth(box, 60, kLongestName);
    // Reserves room for a count of three digits, so the label fits its text up to 999 records.
    SetDialogUnitsWidth(m_recordCount, 0, RecordCountText(999));
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // The loop used rows 2 to 5, so row is now 6: an empty row that takes the spare height and
    // keeps the controls at the top.
    grid->setRowStretch(row, 1);
}

void CRecordInfoDlgImp::SetRecord(const CMedicalRecord &record)
{
    m_record = record;
    ShowRecord();
}

void CRecordInfoDlgImp::GetRecord(CMedicalRecord &out)
{
    // The controls are read first, so out holds what they show now and not what SetRecord brought.
    ReadRecord();
    out = m_record;
}

void CRecordInfoDlgImp::ShowRecord()
{
    // The three names are set as edit text, so they show even when the lists do not contain them.
    // No list index changes.
    m_recordName->setEditText(m_record.RecordName);
    m_department->setEditText(m_record.Department);
    m_doctor->setEditText(m_record.Doctor);
    m_diagnosis->SetText(m_record.GetDiagnosis());
    m_problem->SetText(m_record.GetProblem());
    m_assessmentTarget->SetText(m_record.GetAssessmentTarget());
    m_doctorAdvice->SetText(m_record.GetDoctorAdvice());
}

void CRecordInfoDlgImp::ReadRecord()
{
    CDbListCache &lists = GetDataContext().GetListCache();
    // Typed and picked names both arrive through the edit text. Unlike the department and the
    // doctor, the record name is not passed to the list cache.
    m_record.RecordName = m_recordName->currentText();
    m_record.Department = m_department->currentText();
    lists.AddDepartment(m_record.Department);
    m_record.Doctor = m_doctor->currentText();
    lists.AddDoctor(m_record.Doctor);
    m_record.SetDiagnosis(m_diagnosis->GetText());
    m_record.SetProblem(m_problem->GetText());
    m_record.SetAssessmentTarget(m_assessmentTarget->GetText());
    m_record.SetDoctorAdvice(m_doctorAdvice->GetText());
}

void CRecordInfoDlgImp::SetMode(int mode)
{
    m_mode = mode;
    ApplyMode();
}

void CRecordInfoDlgImp::ApplyMode()
{
    // An unknown mode leaves the controls as the last known mode set them.
    if (m_mode != EditMode && m_mode != BrowseMode && m_mode != ReadOnlyMode)
        return;
    const bool editing = m_mode == EditMode;
    // Outside EditMode the name cannot be typed, but in BrowseMode the box stays enabled so that
    // another record can be picked from its list. ReadOnlyMode disables the box altogether.
    m_recordName->lineEdit()->setReadOnly(!editing);
    m_recordName->setEnabled(m_mode != ReadOnlyMode);
    m_department->setEnabled(editing);
    m_doctor->setEnabled(editing);
    // The long texts become read-only instead of disabled, so they can still be scrolled and
    // selected.
    for (CMultiLineEdit *edit : {m_diagnosis, m_problem, m_assessmentTarget, m_doctorAdvice})
        edit->setReadOnly(!editing);
}

bool CRecordInfoDlgImp::RefuseTooLongName()
{
    // Checks the boxes in this order and reports only the first that is too long; true tells the
    // caller to stop.
    for (auto [box, name] :
         {std::pair{m_recordName, "评测名称"}, std::pair{m_department, "科室"}, std::pair{m_doctor, "医生"}}) {
        // Counts UTF-16 units, so a character outside the basic plane counts as two. A name of
        // exactly kMaxRecordNameLength passes.
        const qsizetype length = box->currentText().size();
        if (length <= kMaxRecordNameLength)
            continue;
        // When the panel is a tab page, it is brought to the front before the focus moves, so the
        // user sees the box that the message is about.
        if (QTabWidget *tabs = TabsOf(this))
            tabs->setCurrentWidget(this);
        box->setFocus();
        ShowMessageBox(this, kNameTooLongText.arg(QString::fromUtf8(name)).arg(length).arg(kMaxRecordNameLength),
                       kHintCaption, QMessageBox::Ok, QMessageBox::Warning);
        return true;
    }
    return false;
}

void CRecordInfoDlgImp::SetRecordNames(const QStringList &names, int selection)
{
    FillNameBox(m_recordName, names);
    m_recordCount->setText(RecordCountText(names.size()));
    // Any selection outside the list, such as -1, leaves the box empty with nothing selected.
    if (selection >= 0 && selection < names.size())
        m_recordName->setCurrentIndex(selection);
}

void CRecordInfoDlgImp::SetDepartments(const QStringList &names)
{
    // This also clears a department already shown; ReadRecord would then store an empty one, so
    // show the record afterwards.
    FillNameBox(m_department, names);
}

void CRecordInfoDlgImp::SetDoctors(const QStringList &names)
{
    FillNameBox(m_doctor, names);
}

} // namespace core
