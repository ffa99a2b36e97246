#pragma once

#include <QDockWidget>
#include <QList>

class QLineEdit;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace brevlon {

class CImageList;
class CModuleManager;

// The navigation bar "快捷方式": one page per module with the module's navigation window, and
// a column of tab buttons underneath. Leaving the current tab needs the current module's
// consent; the module of the new tab is then activated through the module host.
class COutlookBar : public QDockWidget
{
    Q_OBJECT

public:
    COutlookBar(CModuleManager *host, const QString &caption, QWidget *parent);
    ~COutlookBar() override;

    // The parent under which the modules create their navigation windows.
    QWidget *GetPageParent() const;
    void SetImageList(const CImageList *images);
    // Adds a page with its tab; returns the tab's index.
    int AddTab(QWidget *page, const QString &caption, int imageIndex);
    int GetTabCount() const { return m_tabs.size(); }
    int GetActiveTab() const;
    QString GetTabLabel(int index) const;
    QToolButton *GetTabButton(int index) const { return m_tabs.value(index); }
    void SetTabLabel(int index, const QString &label);
    // A change of the active tab as the user asks for it; false when it is refused.
    bool SetActiveTab(int index);
    // Lays the tab buttons out again after tabs came or went.
    void RecalcLayout();

    void EnableAnimation(bool enable) { m_animation = enable; }
    bool IsAnimationEnabled() const { return m_animation; }
    // Double-clicking a tab lets the user rename it in place.
    void EnableInPlaceEdit(bool enable) { m_inPlaceEdit = enable; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool onChangingActiveTab();
    bool onChangeActiveTab(int index);
    void showPage(int index);
    void beginRename(int index);

    CModuleManager *m_host;
    const CImageList *m_images = nullptr;
    QStackedWidget *m_pages;
    QVBoxLayout *m_tabColumn;
    QList<QToolButton *> m_tabs;
    bool m_animation = true;
    bool m_inPlaceEdit = false;
    QLineEdit *m_editor = nullptr;
};

} // namespace brevlon
