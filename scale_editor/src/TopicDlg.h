#pragma once

#include "scale_editor/src/EditorPage.h"

class CNodeData;
class CTopicNode;
class QLineEdit;

class CMultiLineEdit; // common/

namespace quarnix {

class CReportList;

// The page that edits a topic: its text and its options, each with a score value, the option's
// text and the text for the report.
class CTopicDlg : public CEditorPage
{
    Q_OBJECT
public:
    explicit CTopicDlg(QWidget *parent = nullptr);

    // Holds node when it is a live topic, else nothing, and shows it. True when it holds one.
    bool SetNode(CNodeData *node);
    CTopicNode *GetNode() const { return m_node; }
    // Shows the text and options of the node held.
    void LoadNode();
    // Writes the topic text and the selected option's edits into the model. Always true.
    bool Commit() override;

private:
    void BuildControls();
    bool HoldsValidNode() const;
    void OnRowChanged(int current, int previous);
    void WriteEditsInto(int row);
    void ShowOptionEdits(const QString &value, const QString &text, const QString &report);
    void OnAddOption();
    void OnDeleteOption();
    void OnAppendOptionText();

    CTopicNode *m_node = nullptr;
    CReportList *m_optionList = nullptr;
    CMultiLineEdit *m_topicText = nullptr;
    QLineEdit *m_optionValue = nullptr;
    CMultiLineEdit *m_optionText = nullptr;
    CMultiLineEdit *m_optionReport = nullptr;
};

} // namespace quarnix
