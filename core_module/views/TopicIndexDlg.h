#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

class QLabel;

namespace core {

class CLinkButtonCtrl;

// The paged row of links to the topics of the scale being answered ("第1项", "第2项", ...): the
// current topic's link drawn as current, answered topics' links as visited. "上一页" and "下一页"
// turn the pages, and the page text ("第1页-共3页") says where the row stands. A click on a link
// asks the work view for that topic.
class CTopicIndexDlg : public QWidget
{
    Q_OBJECT

public:
    explicit CTopicIndexDlg(QWidget *parent = nullptr);
    ~CTopicIndexDlg() override;

    // One link per topic of the current scale; then the first page.
    void Rebuild();
    // Turns to the page of the topic's link; the links show the current topic.
    void SelectTopic(const QString &topicId);

    // The paging machinery, in pixels of the dialog: the places of one page's links between the
    // two page links, 50 pixels wide each, as many as fit.
    void ComputeSlots();
    void LayoutPage();
    void GoToPage(int page);
    void EnsureVisible(int linkIndex);
    // The index of the first link whose topic id is id; -1 when none.
    int FindLink(const QString &id) const;

    void OnPrevPage();
    void OnNextPage();

    void SetGroupIndex(int index) { m_groupIndex = index; }
    int GetGroupIndex() const { return m_groupIndex; }

    const QList<CLinkButtonCtrl *> &GetLinks() const { return m_links; }
    const QList<QRect> &GetSlots() const { return m_slots; }
    int GetLinksPerPage() const { return m_linksPerPage; }
    int GetCurrentPage() const { return m_currentPage; }
    int GetFirstLink() const { return m_firstLink; }
    QString GetPageText() const { return m_pageText; }
    QLabel *GetPrevPageLink() const { return m_prevPage; }
    QLabel *GetNextPageLink() const { return m_nextPage; }
    QLabel *GetPageTextLabel() const { return m_pageLabel; }

signals:
    // A topic link was clicked (CLinkButtonCtrl::linkClicked, passed on): the topic's id.
    void linkClicked(const QString &topicId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int PageCount() const;
    void PlaceControls();

    QList<CLinkButtonCtrl *> m_links;
    int m_groupIndex = -1;
    int m_currentPage = 0;
    int m_linksPerPage = 5;
    int m_firstLink = 0;
    QList<QRect> m_slots;
    QString m_pageText;
    QLabel *m_prevPage = nullptr;
    QLabel *m_nextPage = nullptr;
    QLabel *m_pageLabel = nullptr;
    // The distances of the right-hand controls to the dialog's right edge.
    int m_nextPageGap = 0;
    int m_pageLabelGap = 0;
};

} // namespace core
