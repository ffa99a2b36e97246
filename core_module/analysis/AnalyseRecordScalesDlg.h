#pragma once

#include <QWidget>

#include <memory>

class CMultiLineEdit; // common/
class CNodeData;
class CScaleRootNode;
class QLabel;
class QTreeWidgetItem;

namespace core {

class CCheckTreeCtrl;
class CPatientExData;
class CTipControlBase;

// The scales page of the analysis: the record's scales in a check tree (the ticks choose the
// scales to print), the evaluated topics of the selected scale with score and chosen option, and
// the doctor's text for that scale, prefilled with the scale's computed summary.
//
// The text box always belongs to the tree item selected: selecting an item fills it with the
// text the record holds for that item (for a scale without one, its summary), and leaving the
// item stores a text typed there under that item's id, unless the page is read-only. A text left
// as shown is no change: the record's own stays as it is, and a summary becomes the scale's
// result only where none is stored when the record is saved. A scale whose file cannot be read
// lists no topics.
class CAnalyseRecordScalesDlg : public QWidget
{
    Q_OBJECT
public:
    explicit CAnalyseRecordScalesDlg(QWidget *parent = nullptr);
    ~CAnalyseRecordScalesDlg() override;

    void SetPatient(CPatientExData *patient);
    CPatientExData *GetPatient() const { return m_patient; }
    // 1: the doctor's text can be neither edited nor stored; 0: both. Other values change nothing.
    void SetReadOnly(int flag);
    bool IsReadOnly() const { return m_readOnly; }
    // Stores the text of the item selected now into the record.
    void StoreShownScaleText();
    // The print preview of the report of the ticked scales.
    void OnPrintPreview();

    CCheckTreeCtrl *GetScaleTree() const { return m_tree; }
    CTipControlBase *GetTopicList() const { return m_topics; }
    CMultiLineEdit *GetResultEdit() const { return m_result; }
    const CScaleRootNode *GetLoadedScale() const { return m_loadedScale.get(); }

private:
    void FillTree();
    void ShowScale(CNodeData *indexItem);
    void StoreScaleText(CNodeData *node);
    void OnCurrentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void OnHotTrack(int row);
    void AppendTopicRow(CNodeData *topicItem);

    bool m_readOnly = false;
    CCheckTreeCtrl *m_tree;
    CTipControlBase *m_topics;
    QLabel *m_resultLabel;
    CMultiLineEdit *m_result;
    CPatientExData *m_patient = nullptr;
    std::unique_ptr<CScaleRootNode> m_loadedScale;
    int m_lastTipRow = -1;
    // What the box was filled with for the item selected, and whether that was the scale's summary.
    QString m_shownText;
    bool m_shownIsSummary = false;
};

} // namespace core
