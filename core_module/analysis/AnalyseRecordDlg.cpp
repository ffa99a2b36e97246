/*
 * Joins the scales page and the record page in one dialog and carries the changes made in them to
 * the patient's current record. The constructor reads the doctor and department lists, and
 * SetPatient reports what failed there together with what failed for the record. A submit first
 * stores the shown scale's text in the record, then reads the record page into a separate
 * CMedicalRecord, checks the name, asks, and lets Save hand that reading to the record. The
 * patient is only pointed to, so it must outlive its use here.
 */
#include "core_module/analysis/AnalyseRecordDlg.h"

#include "common/DialogUnits.h"
#include "common/MessageBox.h"
#include "core_module/analysis/AnalyseRecordScalesDlg.h"
#include "core_module/analysis/AnalysisIds.h"
#include "core_module/data/ListLoads.h"
#include "core_module/data/PatientExData.h"
#include "core_module/texts/CoreTexts.h"
#include "core_module/widgets/RecordInfoDlgImp.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace core {

namespace {

// The names of the patient's records as stored.
QStringList StoredRecordNames(const QString &patientNumber)
{
    // Loaded into an object of its own, so the patient shown and its current record stay
    // untouched. When the load fails the list is empty and RefuseUsedRecordName finds no name in
    // use.
    CPatientExData stored;
    stored.PatientNumber = patientNumber;
    QStringList names;
    if (stored.LoadRecords())
        stored.GetRecordNames(names);
    return names;
}

} // namespace

CAnalyseRecordDlg::CAnalyseRecordDlg(QWidget *parent)
    : QDialog(parent), m_recordPage(new CRecordInfoDlgImp), m_scalesPage(new CAnalyseRecordScalesDlg),
      m_tabs(new QTabWidget(this)), m_submit(new QPushButton(QStringLiteral("提交"), this)),
      m_printPreview(new QPushButton(QStringLiteral("打印预览"), this))
{
    SET_CONTROL_ID(this, IDD_ANALYSE_RECORD);
    SET_CONTROL_ID(m_tabs, IDC_ANALYSIS_TABS);
    SET_CONTROL_ID(m_submit, IDC_SUBMIT);
    SET_CONTROL_ID(m_printPreview, IDC_PRINT_PREVIEW);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // No button is pressed by Enter.
    m_submit->setAutoDefault(false);
    m_printPreview->setAutoDefault(false);

    FillLookupLists();
    // The pages were made without a parent; addTab gives them one, which then deletes them. The
    // scales page must stay at index 0, because OnPrintPreview goes by that index.
    m_tabs->addTab(m_scalesPage, QStringLiteral("评测项目分析"));
    m_tabs->addTab(m_recordPage, QStringLiteral("评测总结"));
    m_tabs->setCurrentIndex(0);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_submit);
    buttons->addWidget(m_printPreview);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    resize(DialogUnits(this, 653, 381));

    connect(m_submit, &QPushButton::clicked, this, &CAnalyseRecordDlg::OnSubmit);
    connect(m_printPreview, &QPushButton::clicked, this, &CAnalyseRecordDlg::OnPrintPreview);
    // Puts the pages, buttons and title into the starting mode, so the dialog is consistent even
    // if no caller sets one.
    SetMode(m_mode);
}

CAnalyseRecordDlg::~CAnalyseRecordDlg() = default;

void CAnalyseRecordDlg::FillLookupLists()
{
    // A list that could not be read is shown empty; m_listLoads keeps the failure until SetPatient
    // reports it.
    m_recordPage->SetDoctors(
        m_listLoads.Names(QStringLiteral("医生"), QString(), &Ctable_doctor::DoctorName).value_or(QStringList()));
    m_recordPage->SetDepartments(
        m_listLoads.Names(QStringLiteral("科室"), QString(), &Ctable_department::DeptName).value_or(QStringList()));
}

bool CAnalyseRecordDlg::SetPatient(CPatientExData *patient)
{
    // Checked before anything is assigned, so a refused call leaves the earlier patient in place.
    if (!patient || !patient->GetCurrentRecord())
        return false;
    m_patient = patient;
    // The diagnosis texts and scale results as they are stored now; what cannot be read of them
    // or of the lists is said in one message, and what the record holds is shown. Once the lists
    // found the database held by another workstation, the record is not waited for again.
    CMedicalRecord *record = patient->GetCurrentRecord();
    QString unread;
    if (m_listLoads.FoundBusy()) {
        unread = m_listLoads.FailureMessage(kRecordNotReadText);
    } else {
        record->LoadDiagnosisInfo();
        QStringList lines{m_listLoads.FailureMessage(), record->ReadFailureText()};
        // Empty texts go out before joining: with one failure the message is a single line, with
        // none it is empty and no box appears.
        lines.removeAll(QString());
        unread = lines.join(QLatin1Char('\n'));
    }
    if (!unread.isEmpty())
        ShowMessageBox(this, unread, kHintCaption, QMessageBox::Ok, QMessageBox::Warning);
    // Comes after LoadDiagnosisInfo, because filling the tree selects the first scale and shows
    // the text the record holds for it.
    m_scalesPage->SetPatient(patient);
    m_recordPage->SetRecord(*record);
    return true;
}

void CAnalyseRecordDlg::SetMode(int mode)
{
    m_mode = mode;
    // Each branch sets both pages and both buttons, so that switching from one mode to the other
    // leaves nothing behind.
    if (mode == AnalysisMode) {
        m_recordPage->SetMode(CRecordInfoDlgImp::EditMode);
        m_scalesPage->SetReadOnly(0);
        m_submit->show();
        m_printPreview->hide();
        setWindowTitle(QStringLiteral("分析总结"));
    } else if (mode == ViewMode) {
        m_recordPage->SetMode(CRecordInfoDlgImp::ReadOnlyMode);
        m_scalesPage->SetReadOnly(1);
        m_submit->hide();
        m_printPreview->show();
        setWindowTitle(QStringLiteral("查看结果"));
    }
}

void CAnalyseRecordDlg::OnPrintPreview()
{
    if (m_tabs->currentIndex() == 0)
        m_scalesPage->OnPrintPreview();
}

void CAnalyseRecordDlg::OnSubmit()
{
    // A scale's text is otherwise stored only when the selection leaves it, so the one still
    // selected would be missed. It stays in the record in memory even if the submit is refused or
    // cancelled afterwards.
    m_scalesPage->StoreShownScaleText();
    // Before the record page is read: reading it adds the department and doctor to their lists.
    if (m_recordPage->RefuseTooLongName())
        return;
    // The page is read into a separate record, so the name check can still compare with the
    // current record's own name, and a cancelled submit leaves those columns alone.
    CMedicalRecord shown;
    m_recordPage->GetRecord(shown);
    if (RefuseUsedRecordName(shown.RecordName))
        return;
    const auto answer = ShowMessageBox(this, QStringLiteral("要提交分析结果点击是,否则点取消.提交后不可更改"),
                                       kConfirmCaption, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                       QMessageBox::Question, QMessageBox::Cancel);
    // Save runs only after Yes; any other answer, or a failed save, returns with the dialog still
    // open.
    if (answer != QMessageBox::Yes || !Save(shown))
        return;
    ShowMessageBox(this, QStringLiteral("提交成功."), kPromptCaption, QMessageBox::Ok, QMessageBox::Information);
    accept();
}

bool CAnalyseRecordDlg::RefuseUsedRecordName(const QString &name)
{
    const CMedicalRecord *record = m_patient ? m_patient->GetCurrentRecord() : nullptr;
    // The record's own name is let through first, since it may be among the stored ones. With a
    // current name A and stored names A and B, A and C pass and B is refused.
    if (!record || name == record->RecordName || !StoredRecordNames(m_patient->PatientNumber).contains(name))
        return false;
    m_tabs->setCurrentWidget(m_recordPage);
    ShowMessageBox(this, kRecordNameUsedText.arg(name), kHintCaption, QMessageBox::Ok, QMessageBox::Critical);
    return true;
}

bool CAnalyseRecordDlg::Save(const CMedicalRecord &shown)
{
    CMedicalRecord *record = m_patient ? m_patient->GetCurrentRecord() : nullptr;
    QMap<QString, QString> diagnosis;
    shown.CopyDiagnosisTo(diagnosis);
    if (record && record->SaveAnalysis(shown, diagnosis))
        return true;
    // Without a current record there is no failure to ask about, so the general text is used.
    const QString why = record ? RecordFailureText(*record, kSubmitFailedText) : kSubmitFailedText;
    ShowMessageBox(this, why, kFailedCaption, QMessageBox::Ok, QMessageBox::Critical);
    return false;
}

void CAnalyseRecordDlg::keyPressEvent(QKeyEvent *event)
{
    // Enter belongs to the field it was typed in; it never ends the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    // Other keys keep their usual meaning; Escape still closes the dialog through QDialog.
    QDialog::keyPressEvent(event);
}

} // namespace core
