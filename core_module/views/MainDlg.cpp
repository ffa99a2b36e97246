/*
 * Switches between the start guide and the task panel, and keeps the panel's three groups in step
 * with the current topic of the data context. Node selections, requests to advance and link clicks
 * end in RefreshTopic, which reads the topic back from the context and passes it to the notes, the
 * topic and the index. Guide and panel cover the same rectangle, so showing one goes with hiding
 * the other. The group numbers from AddGroup are kept in the topic and index dialogs, and later
 * calls use them to reach captions and heights.
 */
#include "core_module/views/MainDlg.h"

#include "common/DialogUnits.h"
#include "core_module/data/DataContext.h"
#include "core_module/views/HelpHtmlDlg.h"
#include "core_module/views/MainGuideHtmlDlg.h"
#include "core_module/views/TaskPanel.h"
#include "core_module/views/TopicDlg.h"
#include "core_module/views/TopicIndexDlg.h"
#include "core_module/views/ViewIds.h"
#include "scale_model/include/NodeData.h"

#include <QResizeEvent>

namespace core {

namespace {

const QString kIndexItemTag = QStringLiteral("indexitem");
const QString kPathSeparator = QStringLiteral(" > ");
const QString kHelpUrlAttribute = QStringLiteral("helpurl");
// The notes page keeps a small border inside its group.
const QMargins kHelpMargins(4, 4, 4, 4);

} // namespace

CMainDlg::CMainDlg(QWidget *parent) : QWidget(parent)
{
    SET_CONTROL_ID(this, IDD_MAINVIEW);
    setFont(QFont(QStringLiteral("宋体"), 12));
    resize(DialogUnits(this, 185, 93));

    // The start guide fills the view while no scale is answered.
    m_guide = new CMainGuideHtmlDlg(this);

    m_taskPanel = new CTaskPanel(this);
    int group = m_taskPanel->AddGroup(QStringLiteral("题目索引"));
    // Created without a parent, like the other two items; SetGroupItem puts it into a layout of
    // the panel, which gives it one.
    m_index = new CTopicIndexDlg;
    m_taskPanel->SetGroupItem(group, m_index, QMargins());
    m_taskPanel->SetItemHeight(group, m_index->height());
    m_index->SetGroupIndex(group);

    group = m_taskPanel->AddGroup(QStringLiteral("题目"));
    m_topic = new CTopicDlg;
    m_taskPanel->SetGroupItem(group, m_topic, QMargins());
    m_topic->SetGroupIndex(group);

    group = m_taskPanel->AddGroup(QStringLiteral("题目附加说明"));
    m_help = new CHelpHtmlDlg;
    m_taskPanel->SetGroupItem(group, m_help, kHelpMargins);
    // The index and the notes start with the height they were created with, whereas LayoutPanels
    // sets the topic's height from its content.
    m_taskPanel->SetItemHeight(group, m_help->height());

    connect(m_topic, &CTopicDlg::advanceTopic, this, &CMainDlg::OnAdvanceTopic);
    connect(m_topic, &CTopicDlg::scaleStateChanged, this, &CMainDlg::scaleStateChanged);
    connect(m_topic, &CTopicDlg::topicResized, this, &CMainDlg::LayoutPanels);
    connect(m_index, &CTopicIndexDlg::linkClicked, this, &CMainDlg::OnLinkClicked);

    LayoutPanels();
    m_taskPanel->hide();
    // A context still in the making has no current scale: the guide shows meanwhile.
    if (!IsDataContextStarting())
        OnScaleNodeSelected(QString());
}

CMainDlg::~CMainDlg() = default;

void CMainDlg::LayoutPanels()
{
    const QRect client = rect();
    // Read anew on each call, because this runs both when the view is resized and when the topic
    // reports a new size.
    m_taskPanel->SetItemHeight(m_topic->GetGroupIndex(), m_topic->GetContentHeight());
    m_taskPanel->setGeometry(client);
    m_guide->setGeometry(client);
}

void CMainDlg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutPanels();
}

void CMainDlg::HideTaskPanel()
{
    m_taskPanel->hide();
}

void CMainDlg::OnScaleNodeSelected(const QString &tagName)
{
    CDataContext &context = GetDataContext();
    // An empty name, as the constructor passes it, also leads to the guide.
    if (tagName != kIndexItemTag) {
        m_taskPanel->hide();
        m_guide->show();
    } else {
        // The data context has opened the scale and cleared its current topic.
        context.NextTopic();
        // Has to come before RefreshTopic, which shows a help address that may be relative to this
        // folder.
        m_help->SetBaseFolder(context.GetHelpBase());
        m_index->Rebuild();
        m_guide->hide();
        m_taskPanel->show();
        if (!context.GetCurrentTopic())
            ShowNoTopic();
    }
    // Runs for both branches. It brings the task panel back whenever the context has a valid
    // topic, so the guide chosen above stays only while there is none.
    RefreshTopic();
}

// RefreshTopic returns early without a valid topic, so whatever the previous scale left in the
// panel has to be emptied here.
void CMainDlg::ShowNoTopic()
{
    m_taskPanel->SetGroupCaption(m_topic->GetGroupIndex(), QString());
    m_taskPanel->SetGroupCaption(m_index->GetGroupIndex(), QString());
    m_topic->ShowTopic(nullptr);
    m_help->ShowNoPage();
    m_index->LayoutPage();
}

void CMainDlg::RefreshTopic()
{
    CDataContext &context = GetDataContext();
    CNodeData *topic = context.GetCurrentTopic();
    // Leaves the display untouched: if a move yields no valid topic, the one shown before stays.
    if (!IsValidNode(topic))
        return;
    // The panel is refilled without being drawn half done; the keyboard focus stays.
    m_taskPanel->setUpdatesEnabled(false);
    m_help->ShowHelp(topic->GetAttribute(kHelpUrlAttribute));
    m_taskPanel->SetGroupCaption(m_topic->GetGroupIndex(), topic->GetPath(kPathSeparator));
    m_topic->ShowTopic(topic);
    const CNodeData *indexItem = context.GetCurrentIndexItem();
    m_taskPanel->SetGroupCaption(m_index->GetGroupIndex(), indexItem ? indexItem->GetPath(kPathSeparator) : QString());
    m_index->SelectTopic(topic->GetId());
    m_guide->hide();
    m_taskPanel->show();
    // Each path that switched updates off must reach this line; a return added in between would
    // leave the panel undrawn.
    m_taskPanel->setUpdatesEnabled(true);
}

void CMainDlg::OnAdvanceTopic()
{
    GetDataContext().NextTopic();
    RefreshTopic();
}

void CMainDlg::OnLinkClicked(const QString &topicId)
{
    GetDataContext().GoToTopic(topicId);
    RefreshTopic();
}

} // namespace core
