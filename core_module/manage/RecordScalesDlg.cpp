#include "core_module/manage/RecordScalesDlg.h"

#include "common/ControlId.h"
#include "common/DialogUnits.h"
#include "common/MessageBox.h"
#include "core_module/data/DataContext.h"
#include "core_module/manage/OkCancelButtons.h"
#include "core_module/texts/CoreTexts.h"
#include "core_module/widgets/CheckTreeCtrl.h"
#include "core_module/widgets/CheckedScales.h"
#include "core_module/widgets/RecordTreeStates.h"
#include "scale_model/include/ScaleIndexNodes.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace core {

namespace {

CMedicalRecord *CurrentRecord()
{
    CPatientExData *patient = GetDataContext().GetCurrentPatient();
    return patient ? patient->GetCurrentRecord() : nullptr;
}

} // namespace

CRecordScalesDlg::CRecordScalesDlg(QWidget *parent) : QDialog(parent)
{
    SET_CONTROL_ID(this, IDD_RECORD_SCALES);
    setWindowTitle(QStringLiteral("评测项目"));
    m_tree = new CCheckTreeCtrl(this);
    SET_CONTROL_ID(m_tree, IDC_RECORD_SCALES_TREE);
    m_tree->setHeaderHidden(true);
    QDialogButtonBox *buttons = NewOkCancelButtons(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CRecordScalesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CRecordScalesDlg::reject);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_tree, 1);
    column->addWidget(buttons);
    resize(DialogUnits(this, 220, 260));

    if (CScaleIndexItem *index = GetDataContext().GetScaleIndex())
        CNodeData::InsertIntoTree(m_tree, index, nullptr);
    CheckRecordScales(CurrentRecord(), *m_tree, m_tree->topLevelItem(0));
}

void CRecordScalesDlg::accept()
{
    const QStringList ids = CheckedScaleIds(*m_tree);
    if (ids.isEmpty()) {
        ShowMessageBox(this, kSelectOneScaleText, kPromptCaption, QMessageBox::Ok, QMessageBox::Information);
        return;
    }
    CMedicalRecord *current = CurrentRecord();
    if (!current)
        return;

    CMedicalRecord chosen;
    chosen = *current;
    chosen.ClearScales();
    for (const QString &id : ids)
        chosen.AddScale(id);
    if (!chosen.SaveScaleSet()) {
        ShowMessageBox(this, RecordFailureText(chosen, kOperationFailedText), kHintCaption, QMessageBox::Ok,
                       QMessageBox::Critical);
        return;
    }
    // The record takes the stored set; should reading it back fail, it takes what was written.
    if (!current->LoadScaleSet()) {
        current->ClearScales();
        for (const QString &id : ids)
            current->AddScale(id);
    }
    QDialog::accept();
}

} // namespace core
