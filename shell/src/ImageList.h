#pragma once

#include <QIcon>
#include <QList>
#include <QSize>

namespace brevlon {

// The icons of the loaded modules, one per module, shown on the navigation bar's tabs.
class CImageList
{
public:
    explicit CImageList(QSize iconSize) : m_iconSize(iconSize) { }

    // Appends an icon; returns its index, or -1 when there is no icon to add.
    int Add(const QIcon &icon)
    {
        if (icon.isNull())
            return -1;
        m_icons.append(icon);
        return m_icons.size() - 1;
    }
    int GetImageCount() const { return m_icons.size(); }
    QIcon GetIcon(int index) const { return m_icons.value(index); }
    QSize GetIconSize() const { return m_iconSize; }

private:
    QSize m_iconSize;
    QList<QIcon> m_icons;
};

} // namespace brevlon
