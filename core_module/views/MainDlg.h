#pragma once

#include <QWidget>

namespace core {

class CHelpHtmlDlg;
class CMainGuideHtmlDlg;
class CTaskPanel;
class CTopicDlg;
class CTopicIndexDlg;

// The module's work view. It shows either the start guide (no scale being answered) or the task
// panel with the topic index, the current topic with its options and the topic's notes. It is
// the hub of the module's private messages: the scale tree says which node was selected, the
// topic dialog asks for the next topic and says that a scale's answers changed, the topic index
// says which topic link was clicked; each moves the data context's current topic and refreshes
// what is shown.
class CMainDlg : public QWidget
{
    Q_OBJECT

public:
    explicit CMainDlg(QWidget *parent = nullptr);
    ~CMainDlg() override;

    // A node of the scale tree was selected (CLeftViewDlg::scaleNodeSelected): its element name,
    // empty for none.
    void OnScaleNodeSelected(const QString &tagName);
    // Shows the data context's current topic.
    void RefreshTopic();
    // Sizes the topic item to the topic and the guide and the task panel to the view.
    void LayoutPanels();
    void HideTaskPanel();

    // The next topic is to be shown (CTopicDlg::advanceTopic).
    void OnAdvanceTopic();
    // A topic link was clicked (CTopicIndexDlg::linkClicked): the topic's id.
    void OnLinkClicked(const QString &topicId);

    CTaskPanel *GetTaskPanel() const { return m_taskPanel; }
    CMainGuideHtmlDlg *GetGuide() const { return m_guide; }
    CHelpHtmlDlg *GetHelp() const { return m_help; }
    CTopicDlg *GetTopicDlg() const { return m_topic; }
    CTopicIndexDlg *GetTopicIndexDlg() const { return m_index; }

signals:
    // A scale's answers may have changed (CTopicDlg::scaleStateChanged), passed on unchanged to
    // the navigation view: the scale's index-item id.
    void scaleStateChanged(const QString &scaleId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // An index item was selected whose scale has no topic to show (its file could not be read):
    // the task panel shows no topic, no index and no notes.
    void ShowNoTopic();

    CTaskPanel *m_taskPanel = nullptr;
    CMainGuideHtmlDlg *m_guide = nullptr;
    CHelpHtmlDlg *m_help = nullptr;
    CTopicDlg *m_topic = nullptr;
    CTopicIndexDlg *m_index = nullptr;
};

} // namespace core
