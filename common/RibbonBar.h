#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;
class CRibbonBar;

// One panel of a ribbon category: a captioned group of command buttons, laid out top to bottom
// in columns of three; the buttons of a column share the panel's height.
class CRibbonPanel : public QWidget
{
    Q_OBJECT

public:
    CRibbonPanel(CRibbonBar *bar, const QString &caption, QWidget *parent);

    QString GetName() const { return m_caption; }
    // Adds a text button for the command id; its presses reach the bar's commandTriggered.
    QToolButton *Add(unsigned int id, const QString &text);
    int GetCount() const { return m_buttons.size(); }
    QToolButton *GetElement(int index) const { return m_buttons.value(index); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CRibbonBar *m_bar;
    QString m_caption;
    QLabel *m_captionLabel;
    QGridLayout *m_grid;
    QList<QToolButton *> m_buttons;
};

// One category (tab) of the ribbon: its panels side by side.
class CRibbonCategory : public QWidget
{
    Q_OBJECT

public:
    CRibbonCategory(CRibbonBar *bar, const QString &name, QWidget *parent);

    QString GetName() const { return m_name; }
    CRibbonPanel *AddPanel(const QString &caption);
    int GetPanelCount() const { return m_panels.size(); }
    CRibbonPanel *GetPanel(int index) const { return m_panels.value(index); }

private:
    CRibbonBar *m_bar;
    QString m_name;
    QHBoxLayout *m_row;
    QList<CRibbonPanel *> m_panels;
};

// The ribbon at the top of the main window: the application button with its main panel, the
// quick-access toolbar, and the categories with their panels of command buttons. Every button
// reports its command id through commandTriggered.
class CRibbonBar : public QWidget
{
    Q_OBJECT

public:
    explicit CRibbonBar(QWidget *parent = nullptr);

    // The button at the top left that opens the main panel.
    void SetApplicationButton(const QIcon &icon, const QString &text, const QString &toolTip);
    QToolButton *GetApplicationButton() const { return m_appButton; }
    // Commands of the main panel, in order.
    void AddToMainPanel(unsigned int id, const QString &text, const QIcon &icon);
    void AddMainPanelSeparator();
    QMenu *GetMainPanel() const { return m_mainPanel; }

    // Categories are appended after the ones already there.
    CRibbonCategory *AddCategory(const QString &name);
    int GetCategoryCount() const { return m_categories.size(); }
    CRibbonCategory *GetCategory(int index) const { return m_categories.value(index); }
    CRibbonCategory *GetActiveCategory() const;
    void SetActiveCategory(CRibbonCategory *category);

    // The quick-access commands: only ids of commands that the ribbon holds are kept.
    QList<unsigned int> GetQuickAccessCommands() const;
    void SetQuickAccessCommands(const QList<unsigned int> &ids);
    QToolButton *GetQuickAccessButton(int index) const { return m_quickButtons.value(index); }

    // The first button of a category panel with this command id, or null.
    QToolButton *FindButton(unsigned int id) const;

    // Decides whether a command's buttons are enabled (all are by default); applies to the
    // buttons already made and to those made later.
    void SetCommandEnabler(std::function<bool(unsigned int)> enabler);
    bool IsCommandEnabled(unsigned int id) const;

signals:
    void commandTriggered(unsigned int id);

private:
    friend class CRibbonPanel;
    QToolButton *makeCommandButton(unsigned int id, const QString &text, QWidget *parent);
    QString captionOf(unsigned int id) const;
    void applyEnabler();

    QToolButton *m_appButton;
    QMenu *m_mainPanel;
    QHBoxLayout *m_quickAccess;
    QTabBar *m_tabs;
    QStackedWidget *m_pages;
    QList<CRibbonCategory *> m_categories;
    QList<QToolButton *> m_quickButtons;
    std::function<bool(unsigned int)> m_enabler;
};
