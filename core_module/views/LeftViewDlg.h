#pragma once

#include <QWidget>

class QTreeWidgetItem;

namespace core {

class CScaleTree;

// The module's navigation view: the scales of the current patient's current record as a tree
// (the scale index cut down to them), each marked with its finish state. Selecting a scale makes
// it the data context's current scale and tells the work view to start it; the work view passes
// back the id of a scale whose answers changed, and the scale's icon follows.
class CLeftViewDlg : public QWidget
{
    Q_OBJECT

public:
    // Builds the tree from the current record: the first use of the data context.
    explicit CLeftViewDlg(QWidget *parent = nullptr);
    ~CLeftViewDlg() override;

    // Refills the tree from the current patient's current record and selects its root.
    void RebuildTree();
    // Selects the first root item (so the work view hears of it), then empties the tree.
    void ClearTree();
    // Refreshes the finish state of the selected item when it shows that scale; the result of
    // setting the state, false when nothing was done.
    bool UpdateScaleState(const QString &scaleId);

    // Makes the patient's record current, as the new-assessment wizard's finish does, and shows
    // its scales. Programs that drive the module through the shell (tests) reach it by name.
    Q_INVOKABLE bool ShowRecord(const QString &patientNumber, const QString &recordName);

    CScaleTree *GetScaleTree() const { return m_tree; }

public slots:
    // A scale's answers may have changed (CMainDlg::scaleStateChanged, from the work view).
    void OnScaleStateChanged(const QString &scaleId);

signals:
    // A node of the tree was selected, or the selected one double-clicked: the node's element
    // name.
    void scaleNodeSelected(const QString &tagName);

private:
    void OnSelectionChanged(QTreeWidgetItem *current);
    void OnDoubleClicked();
    void SelectNode(QTreeWidgetItem *item);

    CScaleTree *m_tree = nullptr;
};

} // namespace core
