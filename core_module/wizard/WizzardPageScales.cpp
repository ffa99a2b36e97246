/*
 * Shows the scale index as a tree with check boxes and, on Next, rebuilds the record's scales from
 * the ticked ones.
 */
#include "core_module/wizard/WizzardPageScales.h"

#include "common/ControlId.h"
#include "common/MessageBox.h"
#include "core_module/data/DataContext.h"
#include "core_module/texts/CoreTexts.h"
#include "core_module/widgets/CheckTreeCtrl.h"
#include "core_module/widgets/CheckedScales.h"
#include "core_module/wizard/NewAssessmentWizzardSheet.h"
#include "scale_model/include/ScaleIndexNodes.h"

#include <QVBoxLayout>

namespace core {

CWizzardPageScales::CWizzardPageScales(CNewAssessmentWizzardSheet *sheet)
    : CWizzardPage(sheet, QStringLiteral("选择评测项目"))
{
    SET_CONTROL_ID(this, IDD_WIZZARD_SCALES);
    m_tree = new CCheckTreeCtrl(this);
    SET_CONTROL_ID(m_tree, IDC_WIZZARD_SCALE_TREE);
    m_tree->setHeaderHidden(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_tree);
    // Filled once, at construction, so the ticks remain when the user leaves the page and returns.
    // Without an index the tree stays empty.
    if (CScaleIndexItem *index = GetDataContext().GetScaleIndex())
        CNodeData::InsertIntoTree(m_tree, index, nullptr);
}

bool CWizzardPageScales::validatePage()
{
    CMedicalRecord &record = Sheet()->GetRecord();
    // Clearing first keeps a second Next, after Back, from leaving scales that are no longer
    // ticked. A refused Next therefore leaves the record without scales.
    record.ClearScales();
    const QStringList ids = CheckedScaleIds(*m_tree);
    if (ids.isEmpty()) {
        ShowMessageBox(this, kSelectOneScaleText, kPromptCaption, QMessageBox::Ok, QMessageBox::Information);
        return false;
    }
    for (const QString &id : ids)
        record.AddScale(id);
    return true;
}

} // namespace core
