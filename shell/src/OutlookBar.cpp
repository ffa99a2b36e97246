/*
 * Stacks one page per module above a column of tab buttons and turns a click into a change of
 * module. SetActiveTab gets the current module's consent, switches the page and then has the host
 * activate the module with that tab index. A tab's place in m_tabs is also its page's index in the
 * stack, so the two are added together. The host has to outlive the bar, whose destructor still
 * calls it.
 */
#include "shell/src/OutlookBar.h"

#include "shell/src/ImageList.h"
#include "shell/src/ModuleManager.h"
#include "shell/src/ModuleProxy.h"

#include <QEvent>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace brevlon {

namespace {

constexpr int kSlideMilliseconds = 150;

} // namespace

COutlookBar::COutlookBar(CModuleManager *host, const QString &caption, QWidget *parent)
    : QDockWidget(caption, parent), m_host(host), m_pages(new QStackedWidget), m_tabColumn(new QVBoxLayout)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("outlookBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The stretch of 1 gives the pages all spare height and keeps the tabs at the bottom.
    column->addWidget(m_pages, 1);
    m_tabColumn->setSpacing(0);
    column->addLayout(m_tabColumn);
    // The page stack and tab column were made without a parent; through the layout and this call
    // the dock comes to own them.
    setWidget(body);
}

COutlookBar::~COutlookBar()
{
    // The modules are told while the pages still exist, because Qt deletes child widgets only
    // after this body has run.
    m_host->NotifyNavigationWndDestroy();
}

QWidget *COutlookBar::GetPageParent() const
{
    return m_pages;
}

void COutlookBar::SetImageList(const CImageList *images)
{
    // Only the pointer is kept, so the list must stay alive while tabs are added. Set it before
    // AddTab, which reads the icon once.
    m_images = images;
}

int COutlookBar::AddTab(QWidget *page, const QString &caption, int imageIndex)
{
    const int index = m_tabs.size();
    m_pages->addWidget(page);

    auto *tab = new QToolButton;
    tab->setObjectName(QStringLiteral("outlookTab"));
    tab->setText(caption);
    tab->setCheckable(true);
    tab->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (m_images && imageIndex >= 0) {
        tab->setIcon(m_images->GetIcon(imageIndex));
        tab->setIconSize(m_images->GetIconSize());
    }
    QFont bold = tab->font();
    bold.setBold(true);
    tab->setFont(bold);
    tab->installEventFilter(this);
    connect(tab, &QToolButton::clicked, this, [this, tab] {
        const int wanted = m_tabs.indexOf(tab);
        // A checkable button toggles itself before clicked arrives, so a refusal has to put its
        // state back. With tab 1 active, clicking 1 unchecks it and this checks it again, while a
        // refused click on 2 is unchecked since 2 is not the active index.
        if (!SetActiveTab(wanted))
            tab->setChecked(wanted == GetActiveTab());
    });
    m_tabColumn->addWidget(tab);
    m_tabs.append(tab);
    // The first page is shown without asking the host, so this makes no module current.
    if (index == 0)
        showPage(0);
    return index;
}

int COutlookBar::GetActiveTab() const
{
    return m_tabs.isEmpty() ? -1 : m_pages->currentIndex();
}

QString COutlookBar::GetTabLabel(int index) const
{
    // value() yields null for an index out of range, which gives an empty label.
    const QToolButton *tab = m_tabs.value(index);
    return tab ? tab->text() : QString();
}

void COutlookBar::SetTabLabel(int index, const QString &label)
{
    if (QToolButton *tab = m_tabs.value(index))
        tab->setText(label);
}

bool COutlookBar::SetActiveTab(int index)
{
    // Choosing the tab that is already active counts as refused, and no module is asked.
    if (index < 0 || index >= m_tabs.size() || index == GetActiveTab())
        return false;
    if (!onChangingActiveTab())
        return false;
    return onChangeActiveTab(index);
}

void COutlookBar::RecalcLayout()
{
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs[i]->setChecked(i == GetActiveTab());
    widget()->updateGeometry();
}

// Before the active tab changes: only a current module that agrees to be left lets it change.
bool COutlookBar::onChangingActiveTab()
{
    CCommentModuleProxy *current = m_host->GetCurrentModule();
    return current && current->CanActivate(false);
}

// The tab has changed: the current module is asked once more, then the new tab's page is shown
// and its module activated.
bool COutlookBar::onChangeActiveTab(int index)
{
    CCommentModuleProxy *current = m_host->GetCurrentModule();
    if (!current || !current->CanActivate(false))
        return false;
    showPage(index);
    m_host->Activate(index);
    return true;
}

void COutlookBar::showPage(int index)
{
    m_pages->setCurrentIndex(index);
    // The buttons are not in an exclusive group, so this loop is what keeps a single tab checked.
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs[i]->setChecked(i == index);
    QWidget *page = m_pages->currentWidget();
    // Without animation, or while the bar is not visible, the page simply stays where the stack
    // put it.
    if (!m_animation || !page || !isVisible())
        return;
    // The new page slides up into place.
    auto *slide = new QPropertyAnimation(page, "pos", page);
    slide->setDuration(kSlideMilliseconds);
    // In a stack 300 pixels high the page starts at y = 300, just below the visible area, and
    // reaches 0 after 150 ms.
    slide->setStartValue(QPoint(0, m_pages->height()));
    slide->setEndValue(QPoint(0, 0));
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

bool COutlookBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && m_inPlaceEdit) {
        const int index = m_tabs.indexOf(qobject_cast<QToolButton *>(watched));
        // Any watched object that is not one of the tabs gives -1 and is handled as usual.
        // Returning true after a match keeps the double click from the button.
        if (index >= 0) {
            beginRename(index);
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

void COutlookBar::beginRename(int index)
{
    QToolButton *tab = m_tabs[index];
    delete m_editor;
    // As a child of the tab, the editor can use the tab's own rectangle to cover it exactly.
    m_editor = new QLineEdit(tab->text(), tab);
    m_editor->setGeometry(tab->rect());
    m_editor->selectAll();
    m_editor->show();
    m_editor->setFocus();
    connect(m_editor, &QLineEdit::editingFinished, this, [this, tab] {
        QLineEdit *editor = m_editor;
        m_editor = nullptr;
        // An empty text keeps the old label.
        if (!editor->text().isEmpty())
            tab->setText(editor->text());
        // The editor is still emitting its signal here, so its deletion waits for the event loop.
        editor->deleteLater();
    });
}

} // namespace brevlon
