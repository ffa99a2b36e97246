/*
 * Keeps the row of topic links in step with the current scale, the dialog's width and the current
 * topic. Rebuild makes the links from the scale's nodes, ComputeSlots turns the room between the
 * two page links into places, and GoToPage picks the first link to show. Page turns, topic
 * selection and resizing lead to LayoutPage, which places that page's links and sets their states
 * from the data context.
 */
#include "core_module/views/TopicIndexDlg.h"

#include "common/DialogUnits.h"
#include "core_module/data/DataContext.h"
#include "core_module/views/LinkButtonCtrl.h"
#include "core_module/views/ViewIds.h"
#include "scale_model/include/NodeData.h"
#include "scale_model/include/ScaleNodes.h"

#include <QLabel>
#include <QResizeEvent>

namespace core {

namespace {

// The places of the links, in pixels: their size, their top, the margin beside each page link.
constexpr int kLinkWidth = 50;
constexpr int kLinkTop = 8;
constexpr int kLinkHeight = 17;
constexpr int kPageLinkMargin = 10;

const QString kTopicTag = QStringLiteral("topic");

QLabel *MakePageLink(const QString &text, QWidget *parent)
{
    auto *link = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text), parent);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    return link;
}

} // namespace

CTopicIndexDlg::CTopicIndexDlg(QWidget *parent) : QWidget(parent)
{
    SET_CONTROL_ID(this, IDD_TOPIC_INDEX);
    setFont(QFont(QStringLiteral("宋体"), 12));
    resize(DialogUnits(this, 313, 21));

    m_prevPage = MakePageLink(QStringLiteral("上一页"), this);
    SET_CONTROL_ID(m_prevPage, IDC_PREV_PAGE);
    m_prevPage->setGeometry(DialogUnitsRect(this, 1, 5, 26, 12));
    m_nextPage = MakePageLink(QStringLiteral("下一页"), this);
    SET_CONTROL_ID(m_nextPage, IDC_NEXT_PAGE);
    m_nextPage->setGeometry(DialogUnitsRect(this, 226, 5, 26, 12));
    m_pageLabel = new QLabel(QStringLiteral("第1页-共1页"), this);
    SET_CONTROL_ID(m_pageLabel, IDC_PAGE_TEXT);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_pageLabel->setGeometry(DialogUnitsRect(this, 257, 5, 51, 8));
    // The page link on the left stays; the other two follow the right edge.
    m_nextPageGap = width() - m_nextPage->x();
    // Both gaps run from the right edge to the control's left side at the starting size: with x
    // 450 in a width of 600 the gap is 150, and a width of 800 gives x 650.
    m_pageLabelGap = width() - m_pageLabel->x();

    connect(m_prevPage, &QLabel::linkActivated, this, [this] { OnPrevPage(); });
    connect(m_nextPage, &QLabel::linkActivated, this, [this] { OnNextPage(); });
}

CTopicIndexDlg::~CTopicIndexDlg() = default;

void CTopicIndexDlg::Rebuild()
{
    qDeleteAll(m_links);
    m_links.clear();
    CScaleItem *scale = GetDataContext().GetCurrentScale();
    if (!scale)
        return;
    QList<CNodeData *> nodes;
    scale->CollectByTag(nodes, QString());
    int topicNumber = 0;
    for (int position = 0; position < nodes.size(); ++position) {
        const CNodeData *node = nodes[position];
        // Other nodes are passed over but still counted in position: the second topic, at position
        // 3, reads "第2项" but is named 1003.
        if (node->GetTagName() != kTopicTag)
            continue;
        ++topicNumber;
        // Hidden until a page shows it; the id is the node's position among all nodes.
        auto *link = new CLinkButtonCtrl(QStringLiteral("第%1项").arg(topicNumber), node->GetId(), this);
        link->setObjectName(QString::number(kFirstLinkId + position));
        link->hide();
        link->setFont(font());
        link->SetLinkState(CLinkButtonCtrl::kCurrentLink);
        connect(link, &CLinkButtonCtrl::linkClicked, this,
                [this](CLinkButtonCtrl *, const QString &topicId) { emit linkClicked(topicId); });
        m_links.append(link);
    }
    ComputeSlots();
    GoToPage(0);
}

void CTopicIndexDlg::ComputeSlots()
{
    const QRect left = m_prevPage->geometry();
    const QRect right = m_nextPage->geometry();
    const int leftEnd = left.x() + left.width();
    const int space = right.x() - leftEnd - 2 * kPageLinkMargin;
    // Whole links only: a space of 330 pixels gives 6 places, and the step of 330 / 6 = 55 below
    // spreads the 30 pixels left over between them.
    m_linksPerPage = space / kLinkWidth;
    m_slots.clear();
    if (m_linksPerPage <= 0)
        return;
    for (int i = 0; i < m_linksPerPage; ++i) {
        const int slotLeft = leftEnd + kPageLinkMargin + i * (space / m_linksPerPage);
        m_slots.append(QRect(slotLeft, kLinkTop, kLinkWidth, kLinkHeight));
    }
}

int CTopicIndexDlg::PageCount() const
{
    // Rounds up, so that a part-filled last page counts: 12 links at 5 a page give (12 + 4) / 5 =
    // 3. Callers must have checked that m_linksPerPage is at least 1.
    return m_links.isEmpty() ? 0 : (int(m_links.size()) + m_linksPerPage - 1) / m_linksPerPage;
}

void CTopicIndexDlg::LayoutPage()
{
    // Without room for one link there are no pages to count: the links stay hidden and the page
    // text stays as it was.
    if (m_linksPerPage < 1) {
        for (CLinkButtonCtrl *link : std::as_const(m_links))
            link->hide();
        return;
    }
    const int pages = PageCount();
    if (m_currentPage > pages - 1)
        m_currentPage = pages - 1;
    m_pageText = QStringLiteral("第%1页-共%2页").arg(m_currentPage + 1).arg(pages);
    // m_linksPerPage starts at 5 while there are no places yet; until ComputeSlots has run, only
    // the page text can be made.
    if (m_slots.isEmpty())
        return;

    const CDataContext &context = GetDataContext();
    const CNodeData *topic = context.GetCurrentTopic();
    const CPatientExData *patient = context.GetCurrentPatient();
    for (int i = 0; i < m_links.size(); ++i) {
        CLinkButtonCtrl *link = m_links[i];
        if (i < m_firstLink || i >= m_firstLink + m_linksPerPage) {
            link->hide();
            continue;
        }
        link->setGeometry(m_slots[i - m_firstLink]);
        link->show();
        if (topic) {
            const QString id = link->GetMessageText();
            // The current topic is tested first, so it is drawn as current even when it already
            // has an answer.
            if (id == topic->GetId())
                link->SetLinkState(CLinkButtonCtrl::kCurrentLink);
            else if (patient && !patient->GetAnswer(id).isEmpty())
                link->SetLinkState(CLinkButtonCtrl::kVisitedLink);
            else
                link->SetLinkState(CLinkButtonCtrl::kPlainLink);
        }
    }
    m_pageLabel->setText(m_pageText);
}

void CTopicIndexDlg::GoToPage(int page)
{
    if (m_linksPerPage < 1) {
        LayoutPage();
        return;
    }
    const int pages = PageCount();
    // The last page is tested first, which also covers a scale without topics: pages is 0,
    // m_currentPage becomes -1 and the text reads "第0页-共0页".
    if (page >= pages - 1)
        m_currentPage = pages - 1;
    else if (page <= 0)
        m_currentPage = 0;
    else
        m_currentPage = page;
    m_firstLink = m_currentPage * m_linksPerPage;
    LayoutPage();
}

void CTopicIndexDlg::EnsureVisible(int linkIndex)
{
    if (m_linksPerPage < 1)
        return;
    if (linkIndex >= m_firstLink && linkIndex < m_firstLink + m_linksPerPage) {
        LayoutPage();
        return;
    }
    int first = m_firstLink;
    if (linkIndex >= m_firstLink) {
        // Steps by whole pages: with 5 a page and link 12 wanted from page 0, first goes 0, 5, 10,
        // and page 2 is shown.
        while (first + m_linksPerPage <= linkIndex)
            first += m_linksPerPage;
    } else {
        // An index of -1, from a topic without a link, takes first below 0, and GoToPage then
        // shows the first page.
        while (first > linkIndex)
            first -= m_linksPerPage;
    }
    GoToPage(first / m_linksPerPage);
}

int CTopicIndexDlg::FindLink(const QString &id) const
{
    for (int i = 0; i < m_links.size(); ++i) {
        if (m_links[i]->GetMessageText() == id)
            return i;
    }
    return -1;
}

void CTopicIndexDlg::SelectTopic(const QString &topicId)
{
    // The topicId only picks the page; the link drawn as current comes from the data context, so
    // the current topic must be set there before this call.
    EnsureVisible(FindLink(topicId));
}

void CTopicIndexDlg::OnPrevPage()
{
    GoToPage(std::max(0, m_currentPage - 1));
}

void CTopicIndexDlg::OnNextPage()
{
    GoToPage(m_currentPage + 1);
}

void CTopicIndexDlg::PlaceControls()
{
    m_nextPage->move(width() - m_nextPageGap, m_nextPage->y());
    m_pageLabel->move(width() - m_pageLabelGap, m_pageLabel->y());
}

void CTopicIndexDlg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The order matters: ComputeSlots measures up to the next-page link, which PlaceControls has
    // to move first, and LayoutPage uses the places it makes.
    PlaceControls();
    ComputeSlots();
    LayoutPage();
}

} // namespace core
