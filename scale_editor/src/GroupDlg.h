#pragma once

#include "scale_editor/src/EditorPage.h"

#include <QList>

class CGroupNode;
class CNodeData;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CMultiLineEdit; // common/

namespace quarnix {

class CReportList;

// The page that edits a group: its report strategy (the bits of "report_type" behind five check
// boxes) and its score ranges, each with a minimum, a maximum and a description.
class CGroupDlg : public CEditorPage
{
    Q_OBJECT
public:
    explicit CGroupDlg(QWidget *parent = nullptr);

    // Holds node when it is a live group, else nothing, and shows it. True when it holds one.
    bool SetNode(CNodeData *node);
    CGroupNode *GetNode() const { return m_node; }
    // Shows the strategy and ranges of the node held.
    void LoadNode();
    // Writes the edits into the selected range. Always true.
    bool Commit() override;
    // Writes the check boxes into the node's "report_type" and carries the countable bit along
    // the tree.
    void ApplyStrategy();
    // Sets the countable bit on node and its whole subtree, or clears it on node and every
    // ancestor up to the root.
    static void PropagateCountable(CNodeData *node, bool set);

private:
    struct StrategyBox
    {
        QCheckBox *box;
        unsigned bit;
    };

    void BuildControls();
    bool HoldsValidNode() const;
    void EnableControls(unsigned reportType);
    void OnRowChanged(int current, int previous);
    void WriteEditsInto(int row);
    void OnAddRange();
    void OnDeleteRange();
    void OnStrategyClicked();

    CGroupNode *m_node = nullptr;
    CReportList *m_rangeList = nullptr;
    CMultiLineEdit *m_description = nullptr;
    QLineEdit *m_minimum = nullptr;
    QLineEdit *m_maximum = nullptr;
    QCheckBox *m_countable = nullptr;
    QList<StrategyBox> m_strategy; // countable first
    QList<QWidget *> m_rangeControls;
};

} // namespace quarnix
