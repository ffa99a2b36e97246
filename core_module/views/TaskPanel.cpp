/*
 * Builds a scrolling column of groups, each a caption button above an item area that the button
 * folds away. AddGroup returns the group's index in m_groups, which the other methods take; for an
 * index that IsGroup refuses they do nothing or return an empty result. Groups are appended and
 * not removed, so an index keeps naming the same group. SetItemHeight has an effect only after
 * SetGroupItem.
 */
#include "core_module/views/TaskPanel.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace core {

namespace {

const char *const kCaptionStyle =
    "QToolButton { text-align: left; font-weight: bold; color: #15428b; border: 1px solid #99bbe8;"
    " border-radius: 3px; padding: 4px 8px;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #c7d9f1); }";
const char *const kGroupStyle = "#taskGroup { background: #ffffff; border: 1px solid #c7d9f1; }";

// A caption names topics and scales as written. On a button '&' marks the next character as a
// shortcut key and is not shown, so it is doubled there.
QString ButtonText(const QString &caption)
{
    // Works on a copy, since replace changes the text in place. "A&B" becomes "A&&B", which the
    // button draws as "A&B".
    return QString(caption).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

CTaskPanel::CTaskPanel(QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("taskPanel"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_column = new QWidget;
    m_column->setObjectName(QStringLiteral("taskColumn"));
    m_column->setStyleSheet(QStringLiteral("#taskColumn { background: #d6e3f3; }"));
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setContentsMargins(8, 8, 8, 8);
    m_columnLayout->setSpacing(10);
    // This stretch has to stay the last entry of the layout, because AddGroup inserts in front of
    // the last entry.
    m_columnLayout->addStretch(1);
    setWidget(m_column);
}

CTaskPanel::~CTaskPanel() = default;

int CTaskPanel::AddGroup(const QString &caption)
{
    Group group;
    group.frame = new QWidget(m_column);
    group.frame->setObjectName(QStringLiteral("taskGroup"));
    group.frame->setAttribute(Qt::WA_StyledBackground);
    group.frame->setStyleSheet(QLatin1String(kGroupStyle));
    auto *frameLayout = new QVBoxLayout(group.frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);

    group.caption = new QToolButton(group.frame);
    group.caption->setObjectName(QStringLiteral("taskGroupCaption"));
    group.caption->setText(ButtonText(caption));
    group.caption->setCheckable(true);
    // Checked means expanded. It is set before toggled is connected, which fits because the item
    // area starts out visible.
    group.caption->setChecked(true);
    group.caption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    group.caption->setStyleSheet(QLatin1String(kCaptionStyle));
    // Folding a group by mouse does not move the keyboard focus to the caption.
    group.caption->setFocusPolicy(Qt::NoFocus);
    frameLayout->addWidget(group.caption);

    auto *itemArea = new QWidget(group.frame);
    group.itemLayout = new QVBoxLayout(itemArea);
    group.itemLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(itemArea);
    connect(group.caption, &QToolButton::toggled, itemArea, &QWidget::setVisible);

    // New groups go above the stretch that keeps the groups at the top.
    m_columnLayout->insertWidget(m_columnLayout->count() - 1, group.frame);
    // The first frame went in at 0, when the layout held just the stretch, and the second goes in
    // at 1, so list index and place in the column agree.
    m_groups.append(group);
    return GetGroupCount() - 1;
}

void CTaskPanel::SetGroupCaption(int group, const QString &caption)
{
    if (IsGroup(group))
        m_groups[group].caption->setText(ButtonText(caption));
}

QString CTaskPanel::GetGroupCaption(int group) const
{
    // Undoes ButtonText. A caption "A&&B" is stored as "A&&&&B", and replacing pair by pair gives
    // "A&&B" again.
    return IsGroup(group) ? m_groups[group].caption->text().replace(QLatin1String("&&"), QLatin1String("&"))
                          : QString();
}

void CTaskPanel::SetGroupItem(int group, QWidget *item, const QMargins &margins)
{
    if (!IsGroup(group) || !item)
        return;
    Group &g = m_groups[group];
    g.itemLayout->setContentsMargins(margins);
    // The layout makes the item a child of the item area, so it is deleted together with the
    // panel.
    g.itemLayout->addWidget(item);
    g.item = item;
}

QWidget *CTaskPanel::GetGroupItem(int group) const
{
    return IsGroup(group) ? m_groups[group].item : nullptr;
}

void CTaskPanel::SetItemHeight(int group, int height)
{
    // A fixed height keeps the column from stretching or squeezing the item; a negative value such
    // as -5 counts as 0.
    if (IsGroup(group) && m_groups[group].item)
        m_groups[group].item->setFixedHeight(std::max(0, height));
}

bool CTaskPanel::IsGroupExpanded(int group) const
{
    // The button's checked state is the only record of folding, so there is no separate flag to
    // keep in step.
    return IsGroup(group) && m_groups[group].caption->isChecked();
}

} // namespace core
