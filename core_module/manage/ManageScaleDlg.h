#pragma once

#include "scale_model/include/ScaleIndexNodes.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <memory>

namespace core {

class CCheckTreeCtrl;

inline constexpr int IDD_MANAGE_SCALE = 4008;
inline constexpr int IDC_SCALE_LIBRARY_TREE = 4001;

// The scale library: every readable scale of the scale folder in a tree with check boxes, the
// scales of the present index checked. OK writes the checked scales with their folders as the
// new "index.xml"; nothing is written before.
class CManageScaleDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CManageScaleDlg(QWidget *parent = nullptr);
    ~CManageScaleDlg() override;

    // Checks, with propagation, the items below node whose id the map holds.
    static void MarkEnabled(CCheckTreeCtrl *tree, CNodeData *node, const QHash<QString, QString> &enabled);
    // The index of the checked scales: the root, the checked items and every group on their way,
    // in the order of the scan. Its XML text; empty when it cannot be made.
    QString BuildIndexXml() const;
    // Writes that index over "index.xml" of the program folder; false, with the old file kept,
    // when it cannot.
    bool SaveIndex() const;

    CCheckTreeCtrl *GetTree() const { return m_tree; }

private:
    std::unique_ptr<CScaleIndex_RootNode> BuildIndex() const;
    void OnOK();

    CCheckTreeCtrl *m_tree = nullptr;
    CScaleIndex_RootNode m_scanned;
    std::unique_ptr<CScaleIndex_RootNode> m_previous;
};

} // namespace core
