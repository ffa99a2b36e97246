#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

class CRibbonBar;

namespace brevlon {

// The content of one module's ribbon menu file.
struct RibbonMenuButton
{
    unsigned int id = 0;
    QString caption;
};

struct RibbonMenuPanel
{
    QString caption;
    QList<RibbonMenuButton> buttons;
};

struct RibbonMenuCategory
{
    QString caption;
    QList<RibbonMenuPanel> panels;
};

struct RibbonMenu
{
    QList<RibbonMenuCategory> categories;
    // The quick-access command ids of every QuickAccess element, in file order, zeros left out.
    QList<unsigned int> quickAccess;
};

// Reads a menu file: a "resource" root holding the first "menu" with its categories, panels and
// buttons, and any number of "QuickAccess" lists. The file is read through the one XML reader
// (scale_model/include/XmlDocument.h). Nothing when the file is missing, not well-formed, holds a
// document type declaration, goes beyond the reader's bounds or has another root.
std::optional<RibbonMenu> ReadRibbonMenuFile(const QString &path);

// Appends the menu's categories to the ribbon and its quick-access commands to the ribbon's
// quick-access list.
void ApplyRibbonMenu(const RibbonMenu &menu, CRibbonBar *ribbon);

// A number as the menu file writes it: leading blanks, an optional sign and decimal digits; 0
// when there are no digits, clamped to the 32-bit range.
long ParseMenuNumber(QStringView text);

} // namespace brevlon
