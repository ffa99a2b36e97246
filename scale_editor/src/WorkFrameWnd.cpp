/*
 * Switches between two pages stacked in one grid cell, following the tag of the node it is given.
 * ShowNode hands the node to the matching page and null to the other, so the hidden page keeps no
 * node. CommitNode chooses the page by the node's tag and Apply by m_page; both end in the page's
 * own Commit.
 */
#include "scale_editor/src/WorkFrameWnd.h"

#include "scale_editor/src/ControlIds.h"
#include "scale_editor/src/GroupDlg.h"
#include "scale_editor/src/ScaleStore.h"
#include "scale_editor/src/TopicDlg.h"
#include "scale_model/include/NodeData.h"

#include <QGridLayout>

namespace quarnix {

CWorkFrameWnd::CWorkFrameWnd(QWidget *parent) : QGroupBox(parent)
{
    SET_CONTROL_ID(this, IDC_WORK_FRAME);
    m_topicPage = new CTopicDlg(this);
    m_topicPage->setWindowTitle(QStringLiteral("topicdlg"));
    SET_CONTROL_ID(m_topicPage, IDD_TOPIC_PAGE);
    m_groupPage = new CGroupDlg(this);
    m_groupPage->setWindowTitle(QStringLiteral("groupdlg"));
    SET_CONTROL_ID(m_groupPage, IDD_GROUP_PAGE);

    // Both pages cover the whole frame; one of them at most is shown.
    auto *layout = new QGridLayout(this);
    layout->addWidget(m_topicPage, 0, 0);
    layout->addWidget(m_groupPage, 0, 0);
    SetPage(NoPage);
}

void CWorkFrameWnd::SetPage(int page)
{
    // The accepted values run from 0 to 2; with -1 or 3 the current page stays.
    if (page < TopicPage || page > NoPage)
        return;
    m_page = page;
    m_topicPage->setVisible(page == TopicPage);
    m_groupPage->setVisible(page == GroupPage);
    setVisible(page != NoPage);
}

void CWorkFrameWnd::ShowNode(CNodeData *node)
{
    if (!IsValidNode(node))
        return;
    // A node with a tag other than these three, such as an option, changes neither the shown page
    // nor the nodes held.
    const QString tag = node->GetTagName();
    if (tag == QLatin1String("topic")) {
        SetPage(TopicPage);
        m_topicPage->SetNode(node);
        m_groupPage->SetNode(nullptr);
    } else if (tag == QLatin1String("group")) {
        SetPage(GroupPage);
        m_topicPage->SetNode(nullptr);
        m_groupPage->SetNode(node);
    } else if (tag == QLatin1String("root")) {
        SetPage(NoPage);
        m_topicPage->SetNode(nullptr);
        m_groupPage->SetNode(nullptr);
    }
}

bool CWorkFrameWnd::CommitNode(CNodeData *node)
{
    if (!IsValidNode(node))
        return true;
    const QString tag = node->GetTagName();
    if (tag == QLatin1String("topic"))
        m_topicPage->Commit();
    else if (tag == QLatin1String("group"))
        m_groupPage->Commit();
    return true;
}

void CWorkFrameWnd::Apply()
{
    if (m_page == TopicPage)
        m_topicPage->Commit();
    else if (m_page == GroupPage)
        m_groupPage->Commit();
}

void CWorkFrameWnd::ClearPages()
{
    m_topicPage->SetNode(nullptr);
    m_groupPage->SetNode(nullptr);
    SetPage(NoPage);
}

void CWorkFrameWnd::WatchStore(CScaleStore *store)
{
    // Within one thread this connection is direct, so ClearPages has finished before the store's
    // emit returns.
    connect(store, &CScaleStore::aboutToReplaceScale, this, &CWorkFrameWnd::ClearPages);
}

} // namespace quarnix
