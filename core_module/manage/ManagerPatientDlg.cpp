#include "core_module/manage/ManagerPatientDlg.h"

#include "common/MessageBox.h"
#include "core_module/data/DataContext.h"
#include "core_module/data/DbTransaction.h"
#include "core_module/data/PatientExData.h"
#include "core_module/texts/CoreTexts.h"
#include "core_module/widgets/PatientInfoDlgImp.h"
#include "core_module/widgets/SelectPatientDlgImp.h"

#include <QGridLayout>
#include <QPushButton>

#include <optional>

namespace core {

CManagerPatientDlg::CManagerPatientDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IDD_MANAGER_PATIENT"));
    setWindowTitle(QStringLiteral("病人资料管理"));

    m_patientPanel = new CPatientInfoDlgImp(this);
    m_searchPanel = new CSelectPatientDlgImp(this);
    auto *save = new QPushButton(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("IDC_MANAGER_PATIENT_SAVE"));
    save->setAutoDefault(false);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_searchPanel, 0, 0, 2, 1);
    layout->addWidget(m_patientPanel, 0, 1);
    layout->addWidget(save, 1, 1, Qt::AlignRight | Qt::AlignBottom);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);

    connect(save, &QPushButton::clicked, this, [this] { SaveIfModified(false); });
    connect(m_searchPanel, &CSelectPatientDlgImp::patientSelected, this, &CManagerPatientDlg::OnPatientSelected);
}

CManagerPatientDlg::~CManagerPatientDlg() = default;

bool CManagerPatientDlg::SaveIfModified(bool ask)
{
    if (!m_edited || !m_patientPanel->IsModified())
        return true;
    if (ask
        && ShowMessageBox(this, QStringLiteral("是否保存修改"), kConfirmCaption, QMessageBox::Yes | QMessageBox::No,
                          QMessageBox::NoIcon)
            != QMessageBox::Yes)
        return true;
    // What was changed in the panel against the patient as it was read goes onto the row as stored
    // now; the panel then shows the row as stored.
    Ctable_patient row;
    m_patientPanel->GetPatient(row);
    if (!GetDataContext().SavePatientChanges(*m_edited, row)) {
        m_patientPanel->SetModified();
        ShowMessageBox(this, FailureText(QStringLiteral("保存失败")), kPromptCaption, QMessageBox::Ok,
                       QMessageBox::NoIcon);
        return false;
    }
    *m_edited = row;
    m_patientPanel->SetPatient(row);
    m_searchPanel->RefreshPatient(row.PatientNumber);
    return true;
}

void CManagerPatientDlg::OnPatientSelected(const QString &number)
{
    // A patient whose changes could not be saved stays in the panel.
    if (!SaveIfModified(true))
        return;
    std::optional<Ctable_patient> stored = ReadPatientRow(number);
    // A patient that could not be read is neither shown nor written: the panel is emptied and
    // stays disabled until a patient is read.
    m_patientPanel->setEnabled(stored.has_value());
    if (!stored) {
        m_edited.reset();
        m_patientPanel->SetPatient(Ctable_patient());
        ShowMessageBox(this, FailureText(kPatientNotReadText), kHintCaption, QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    m_edited = std::make_unique<Ctable_patient>(*stored);
    m_patientPanel->SetPatient(*m_edited);
}

void CManagerPatientDlg::reject()
{
    if (!SaveIfModified(true))
        return;
    QDialog::reject();
}

} // namespace core
