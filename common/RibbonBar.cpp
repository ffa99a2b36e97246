/*
 * Builds the ribbon and turns button clicks and menu choices into one signal that carries a
 * command id. Panels have the bar make their buttons, so panel and quick-access buttons share one
 * id property, one click connection and one rule for being enabled; menu actions keep the id in
 * their data instead. Tabs, pages and the list of categories run in parallel by index.
 * Quick-access captions are looked up in the panels and the menu, so those must be filled before
 * the quick-access commands are set.
 */
#include "common/RibbonBar.h"

#include "common/RibbonLook.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kRowsPerColumn = 3;
// Marks a button as a command button; FindButton, applyEnabler and the quick-access list read the
// id back from it.
const char *const kCommandProperty = "commandId";

} // namespace

// ---------------------------------------------------------------------------------------------

CRibbonPanel::CRibbonPanel(CRibbonBar *bar, const QString &caption, QWidget *parent)
    : QWidget(parent), m_bar(bar), m_caption(caption), m_captionLabel(new QLabel(caption, this)),
      m_grid(new QGridLayout)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 2, 1, 1);
    column->setSpacing(1);
    m_grid->setContentsMargins(3, 0, 3, 0);
    m_grid->setHorizontalSpacing(4);
    m_grid->setVerticalSpacing(0);
    column->addLayout(m_grid, 1);
    m_captionLabel->setObjectName(QStringLiteral("panelCaption"));
    m_captionLabel->setAlignment(Qt::AlignCenter);
    // The caption's strip has a rule along its top.
    m_captionLabel->setContentsMargins(0, 1, 0, 0);
    column->addWidget(m_captionLabel);
}

void CRibbonPanel::paintEvent(QPaintEvent *)
{
    // The label's current geometry is passed along, so the painted strip follows the caption when
    // the layout moves it.
    PaintRibbonPanel(this, m_captionLabel->geometry());
}

QToolButton *CRibbonPanel::Add(unsigned int id, const QString &text)
{
    QToolButton *button = m_bar->makeCommandButton(id, text, this);
    // The buttons of a column share the panel's height above its caption and fill the column's
    // width, so that a click anywhere in the panel above its caption lands on a button.
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Fills each column downwards before starting the next: the fifth button has index 4 and goes
    // to row 1, column 1.
    const int index = m_buttons.size();
    // Only rows in use get a stretch, so a panel with two buttons splits its height in two, not in
    // three.
    m_grid->setRowStretch(index % kRowsPerColumn, 1);
    m_grid->addWidget(button, index % kRowsPerColumn, index / kRowsPerColumn);
    m_buttons.append(button);
    return button;
}

// ---------------------------------------------------------------------------------------------

CRibbonCategory::CRibbonCategory(CRibbonBar *bar, const QString &name, QWidget *parent)
    : QWidget(parent), m_bar(bar), m_name(name), m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(4, 3, 4, 3);
    m_row->setSpacing(3);
    // This stretch stays the last item of the row and takes the spare width, which keeps the
    // panels together at the left.
    m_row->addStretch(1);
}

CRibbonPanel *CRibbonCategory::AddPanel(const QString &caption)
{
    auto *panel = new CRibbonPanel(m_bar, caption, this);
    // Inserts before the trailing stretch; with two panels present the row counts 3 items and the
    // new one goes to position 2.
    m_row->insertWidget(m_row->count() - 1, panel);
    m_panels.append(panel);
    return panel;
}

// ---------------------------------------------------------------------------------------------

CRibbonBar::CRibbonBar(QWidget *parent)
    : QWidget(parent), m_appButton(new CRibbonApplicationButton(this)), m_mainPanel(new QMenu(this)),
      m_quickAccess(new QHBoxLayout), m_tabs(new CRibbonTabs(this)), m_pages(new CRibbonPages(this))
{
    // Child widgets inherit this palette, and the tabs take their text colours from it.
    ApplyRibbonPalette(this);

    m_appButton->setObjectName(QStringLiteral("applicationButton"));
    m_appButton->setFixedSize(45, 45);
    // A press opens the main panel at once; the button itself stands for no command.
    m_appButton->setPopupMode(QToolButton::InstantPopup);
    m_appButton->setMenu(m_mainPanel);
    // One connection serves the whole menu, including actions added later, because the id travels
    // in the action's data.
    connect(m_mainPanel, &QMenu::triggered, this,
            [this](QAction *action) { emit commandTriggered(action->data().toUInt()); });

    m_quickAccess->setContentsMargins(0, 0, 0, 0);
    m_quickAccess->setSpacing(1);
    m_quickAccess->addStretch(1);

    // The tab bar leads and the pages follow. This works by index alone, so tabs and pages must be
    // added in the same order.
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    m_pages->setFixedHeight(92);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    // The application button spans the quick-access row and the tab row; the pages below take the
    // full width.
    grid->addWidget(m_appButton, 0, 0, 2, 1, Qt::AlignTop);
    grid->addLayout(m_quickAccess, 0, 1);
    grid->addWidget(m_tabs, 1, 1, Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(m_pages, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
}

void CRibbonBar::SetApplicationButton(const QIcon &icon, const QString &text, const QString &toolTip)
{
    m_appButton->setIcon(icon);
    m_appButton->setIconSize(QSize(26, 26));
    m_appButton->setText(text);
    m_appButton->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    m_appButton->setToolTip(toolTip);
}

void CRibbonBar::AddToMainPanel(unsigned int id, const QString &text, const QIcon &icon)
{
    QAction *action = m_mainPanel->addAction(icon, text);
    action->setData(id);
    // The action takes its state now, since an enabler that is already set is not applied again by
    // itself.
    action->setEnabled(IsCommandEnabled(id));
}

void CRibbonBar::AddMainPanelSeparator()
{
    m_mainPanel->addSeparator();
}

CRibbonCategory *CRibbonBar::AddCategory(const QString &name)
{
    auto *category = new CRibbonCategory(this, name, m_pages);
    // The page goes in before its tab: the first tab added becomes current, and the signal this
    // raises selects the page at that index.
    m_pages->addWidget(category);
    m_tabs->addTab(name);
    m_categories.append(category);
    return category;
}

CRibbonCategory *CRibbonBar::GetActiveCategory() const
{
    // Without categories the current index is -1, for which value() gives null.
    return m_categories.value(m_tabs->currentIndex());
}

void CRibbonBar::SetActiveCategory(CRibbonCategory *category)
{
    // A category of another bar, or null, is not found and leaves the current tab as it is.
    const int index = m_categories.indexOf(category);
    if (index >= 0)
        m_tabs->setCurrentIndex(index);
}

QList<unsigned int> CRibbonBar::GetQuickAccessCommands() const
{
    QList<unsigned int> ids;
    for (const QToolButton *button : m_quickButtons)
        ids.append(button->property(kCommandProperty).toUInt());
    return ids;
}

// Replaces the whole quick-access row. Ids keep their order, unknown ones are dropped, and an id
// given twice gets two buttons.
void CRibbonBar::SetQuickAccessCommands(const QList<unsigned int> &ids)
{
    // Deleting a button also takes it out of the layout, so only the list has to be cleared.
    qDeleteAll(m_quickButtons);
    m_quickButtons.clear();
    for (unsigned int id : ids) {
        // The lookup does not depend on the quick-access buttons just deleted; it reads only the
        // panels and the menu.
        const QString caption = captionOf(id);
        if (caption.isNull())
            continue;
        QToolButton *button = makeCommandButton(id, caption, this);
        button->setObjectName(QStringLiteral("quickAccess"));
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The list's size is the position just before the trailing stretch, so the buttons line up
        // from the left.
        m_quickAccess->insertWidget(m_quickButtons.size(), button);
        m_quickButtons.append(button);
    }
}

// Searches in the order in which categories, panels and buttons were added. Quick-access buttons
// carry the same property but are left out.
QToolButton *CRibbonBar::FindButton(unsigned int id) const
{
    for (const CRibbonCategory *category : m_categories) {
        for (int p = 0; p < category->GetPanelCount(); ++p) {
            const CRibbonPanel *panel = category->GetPanel(p);
            for (int b = 0; b < panel->GetCount(); ++b) {
                if (panel->GetElement(b)->property(kCommandProperty).toUInt() == id)
                    return panel->GetElement(b);
            }
        }
    }
    return nullptr;
}

// The enabler is asked when it is set and when a button or action is made. If its answers change
// later, it has to be set again for the ribbon to show them.
void CRibbonBar::SetCommandEnabler(std::function<bool(unsigned int)> enabler)
{
    m_enabler = std::move(enabler);
    applyEnabler();
}

bool CRibbonBar::IsCommandEnabled(unsigned int id) const
{
    // An empty function would throw when called, so it is tested first and counts as everything
    // enabled.
    return !m_enabler || m_enabler(id);
}

// The parent owns the button, while the bar is the receiver of its clicks, so panels need no
// signal of their own.
QToolButton *CRibbonBar::makeCommandButton(unsigned int id, const QString &text, QWidget *parent)
{
    auto *button = new CRibbonCommandButton(parent);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    button->setProperty(kCommandProperty, id);
    button->setEnabled(IsCommandEnabled(id));
    connect(button, &QToolButton::clicked, this, [this, id] { emit commandTriggered(id); });
    return button;
}

// The text of the command in the main panel or a category panel; null when the ribbon has none.
QString CRibbonBar::captionOf(unsigned int id) const
{
    if (const QToolButton *button = FindButton(id))
        return button->text();
    // Reached for commands that stand only in the main panel. Separators are skipped because their
    // missing data would read as id 0.
    for (const QAction *action : m_mainPanel->actions()) {
        if (!action->isSeparator() && action->data().toUInt() == id)
            return action->text();
    }
    return QString();
}

void CRibbonBar::applyEnabler()
{
    for (QAction *action : m_mainPanel->actions()) {
        if (!action->isSeparator())
            action->setEnabled(IsCommandEnabled(action->data().toUInt()));
    }
    // The search goes through all levels below the bar, which covers panel and quick-access
    // buttons alike. The application button is found too, but it has no id property and so keeps
    // its state.
    for (QToolButton *button : findChildren<QToolButton *>()) {
        const QVariant id = button->property(kCommandProperty);
        if (id.isValid())
            button->setEnabled(IsCommandEnabled(id.toUInt()));
    }
}
