/*
 * Turns a module's XML menu file into a RibbonMenu value and adds such a value to a ribbon. The
 * whole document first becomes a tree of Element nodes; only a tree that was read without an error
 * is walked for categories, panels, buttons and quick-access commands, and elements with other
 * names are passed over. Applying the menu is a separate step, so the ribbon is not touched until
 * the file has been read to its end.
 */
#include "shell/src/RibbonMenuFile.h"

#include "common/LenientNumber.h"
#include "common/RibbonBar.h"
#include "scale_model/include/XmlDocument.h"

#include <QFile>
#include <QXmlStreamReader>

#include <vector>

namespace brevlon {

namespace {

// A read-only element tree of the file, so that a document that turns out malformed half way
// adds nothing.
struct Element
{
    QString name;
    QXmlStreamAttributes attributes;
    std::vector<Element> children;

    QString attribute(const QString &key) const { return attributes.value(key).toString(); }
    const Element *firstChild(const QString &childName) const
    {
        for (const Element &child : children) {
            if (child.name == childName)
                return &child;
        }
        return nullptr;
    }
};

// Reads the elements below document, to the end of the document.
bool readElements(QXmlStreamReader &xml, Element &document)
{
    // The elements still open, outermost first, as pointers into the children vectors. Growing
    // such a vector may move its elements, yet no pointer here dangles: a parent gets a new child
    // only while it is on top, when its earlier children are closed and off the stack.
    std::vector<Element *> open{&document};
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            Element &parent = *open.back();
            parent.children.push_back(Element{xml.qualifiedName().toString(), xml.attributes(), {}});
            open.push_back(&parent.children.back());
            break;
        }
        case QXmlStreamReader::EndElement:
            // The reader reports an end only for an element it has started, so document itself
            // stays at the bottom of the stack.
            open.pop_back();
            break;
        default:
            break;
        }
    }
    // atEnd() also turns true on an error, so leaving the loop does not yet mean that the document
    // was complete.
    return !xml.hasError();
}

// The file's element tree, read through the suite's one XML reader with its bounds.
std::optional<Element> parseDocument(const QByteArray &bytes)
{
    Element document;
    const auto readTop = [&document](QXmlStreamReader &xml, QString &) { return readElements(xml, document); };
    if (!ReadXmlDocument(DecodeXmlDocument(bytes), readTop))
        return std::nullopt;
    return document;
}

unsigned int commandId(const Element &element)
{
    // A missing id reads as empty text and so as 0. A negative one wraps round: -1 becomes
    // 4294967295.
    return static_cast<unsigned int>(ParseMenuNumber(element.attribute(QStringLiteral("id"))));
}

RibbonMenuCategory readCategory(const Element &category)
{
    RibbonMenuCategory result{category.attribute(QStringLiteral("caption")), {}};
    for (const Element &panel : category.children) {
        if (panel.name != QLatin1String("Panel"))
            continue;
        RibbonMenuPanel panelResult{panel.attribute(QStringLiteral("caption")), {}};
        for (const Element &button : panel.children) {
            // A button with id 0 is kept, unlike a quick-access command with id 0.
            if (button.name == QLatin1String("Button"))
                panelResult.buttons.append({commandId(button), button.attribute(QStringLiteral("caption"))});
        }
        result.panels.append(panelResult);
    }
    return result;
}

} // namespace

long ParseMenuNumber(QStringView text)
{
    return ReadInt(text.toString());
}

std::optional<RibbonMenu> ReadRibbonMenuFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<Element> document = parseDocument(file.readAll());
    if (!document)
        return std::nullopt;
    const Element *resource = document->firstChild(QStringLiteral("resource"));
    if (!resource)
        return std::nullopt;

    RibbonMenu menu;
    // A resource without a menu is no failure: the categories stay empty and the quick-access
    // lists are still read.
    if (const Element *categories = resource->firstChild(QStringLiteral("menu"))) {
        for (const Element &category : categories->children) {
            if (category.name == QLatin1String("Category"))
                menu.categories.append(readCategory(category));
        }
    }
    for (const Element &quickAccess : resource->children) {
        if (quickAccess.name != QLatin1String("QuickAccess"))
            continue;
        for (const Element &command : quickAccess.children) {
            if (command.name != QLatin1String("Command"))
                continue;
            // 0 stands for a missing or unreadable id here, so it never enters the list.
            if (const unsigned int id = commandId(command))
                menu.quickAccess.append(id);
        }
    }
    return menu;
}

void ApplyRibbonMenu(const RibbonMenu &menu, CRibbonBar *ribbon)
{
    for (const RibbonMenuCategory &category : menu.categories) {
        CRibbonCategory *ribbonCategory = ribbon->AddCategory(category.caption);
        for (const RibbonMenuPanel &panel : category.panels) {
            CRibbonPanel *ribbonPanel = ribbonCategory->AddPanel(panel.caption);
            for (const RibbonMenuButton &button : panel.buttons)
                ribbonPanel->Add(button.id, button.caption);
        }
    }
    // The setter is handed a complete list, so the commands already there go in front and keep
    // their places. Repeated ids are not filtered out here.
    if (!menu.quickAccess.isEmpty())
        ribbon->SetQuickAccessCommands(ribbon->GetQuickAccessCommands() + menu.quickAccess);
}

} // namespace brevlon
