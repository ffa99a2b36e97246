#pragma once

#include <QGroupBox>

class CNodeData;

namespace quarnix {

class CGroupDlg;
class CScaleStore;
class CTopicDlg;

// The frame beside the scale tree: it shows the page that fits the selected node (the topic
// page for a topic, the group page for a group, neither for the root) and is the one place
// through which pages are committed.
class CWorkFrameWnd : public QGroupBox
{
    Q_OBJECT
public:
    enum Page { TopicPage = 0, GroupPage = 1, NoPage = 2 };

    explicit CWorkFrameWnd(QWidget *parent = nullptr);

    // Shows the chosen page and hides the other; NoPage hides the frame itself.
    void SetPage(int page);
    int GetPage() const { return m_page; }
    // Chooses the page by the node's tag and hands the node to it.
    void ShowNode(CNodeData *node);
    // Commits the page that belongs to the node's tag (the page commits the node it holds).
    // Always true.
    bool CommitNode(CNodeData *node);
    // Commits the page that is shown.
    void Apply();
    // Empties both pages and hides them.
    void ClearPages();
    // Empties the pages whenever the store is about to replace its scale, so that they never
    // hold nodes of a deleted tree.
    void WatchStore(CScaleStore *store);

    CTopicDlg *GetTopicPage() const { return m_topicPage; }
    CGroupDlg *GetGroupPage() const { return m_groupPage; }

private:
    int m_page = NoPage;
    CTopicDlg *m_topicPage = nullptr;
    CGroupDlg *m_groupPage = nullptr;
};

} // namespace quarnix
