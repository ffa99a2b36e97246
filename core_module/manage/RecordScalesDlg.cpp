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
    // The set as it is stored now; what cannot be read of it is said, and what the record holds is
    // shown.
    CMedicalRecord *current = CurrentRecord();
    if (current) {
        current->LoadScaleSet();
        const QString unread = current->ReadFailureText();
        if (!unread.isEmpty())
            ShowMessageBox(parent, unread, kHintCaption, QMessageBox::Ok, QMessageBox::Warning);
    }
    CheckRecordScales(current, *m_tree, m_tree->topLevelItem(0));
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

    // The ticks against what the window showed: scales ticked are added to the set as stored now,
    // scales unticked removed, and the others stored stay. A scale of the record that this
    // workstation's scale index does not list was not shown, and so stays as well.
    CMedicalRecord chosen;
    chosen = *current;
    chosen.ClearScales();
    for (const QString &id : ids)
        chosen.AddScale(id);
    const QSet<QString> shown = ShownScaleIds(*m_tree);
    for (const QString &id : current->GetScales().GetIds()) {
        if (!shown.contains(id))
            chosen.AddScale(id);
    }
    if (!chosen.SaveScaleSet()) {
        ShowMessageBox(this, RecordFailureText(chosen, kOperationFailedText), kHintCaption, QMessageBox::Ok,
                       QMessageBox::Critical);
        return;
    }
    // The record takes the stored set; should reading it back get nothing, it takes what was
    // written.
    current->LoadScaleSet();
    if (current->LastReadFailed()) {
        current->ClearScales();
        *current = chosen;
    }
    QDialog::accept();
}

} // namespace core
