#pragma once

#include <QList>
#include <QMargins>
#include <QScrollArea>

class QToolButton;
class QVBoxLayout;

namespace core {

// A column of collapsible groups, each a caption over one hosted window; the column scrolls when
// the groups are taller than the panel. A click on a caption folds its group in or out.
class CTaskPanel : public QScrollArea
{
    Q_OBJECT

public:
    explicit CTaskPanel(QWidget *parent = nullptr);
    ~CTaskPanel() override;

    // Appends a group; returns its index.
    int AddGroup(const QString &caption);
    int GetGroupCount() const { return int(m_groups.size()); }
    void SetGroupCaption(int group, const QString &caption);
    QString GetGroupCaption(int group) const;

    // Hosts the window in the group, inside the margins; the window takes the group's width.
    void SetGroupItem(int group, QWidget *item, const QMargins &margins);
    QWidget *GetGroupItem(int group) const;
    // The height the group gives its window.
    void SetItemHeight(int group, int height);
    bool IsGroupExpanded(int group) const;

private:
    struct Group
    {
        QWidget *frame = nullptr;
        QToolButton *caption = nullptr;
        QVBoxLayout *itemLayout = nullptr;
        QWidget *item = nullptr;
    };
    bool IsGroup(int group) const { return group >= 0 && group < GetGroupCount(); }

    QWidget *m_column = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
    QList<Group> m_groups;
};

} // namespace core
