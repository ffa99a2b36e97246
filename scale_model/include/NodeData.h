#pragma once

#include "scale_model/include/NodeClass.h"
#include "scale_model/include/OwningPtrVector.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class QXmlStreamReader;
class QXmlStreamWriter;

// A node of an XML-backed tree: named text attributes kept in ordinal order of their names, and
// an ordered list of owned children. Every model object of the suite is one.
class CNodeData
{
public:
    using AttributeMap = QMap<QString, QString>;
    using LessThan = std::function<bool(const CNodeData *, const CNodeData *)>;

    static const CNodeClass classInfo;

    CNodeData();
    CNodeData(const CNodeData &) = delete;
    CNodeData &operator=(const CNodeData &) = delete;
    virtual ~CNodeData();

    virtual const CNodeClass *GetRuntimeClass() const { return &classInfo; }
    bool IsKindOf(const CNodeClass *cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

    // Reads the element the markup stands on (its start tag) into this node and its children,
    // leaving the markup on the element's end tag. Returns 0 when the markup is not well-formed,
    // nests deeper than any scale does, or claims through "tagname" to be another node class.
    virtual int LoadFromXml(QXmlStreamReader &markup);
    virtual QString ToXml() const;
    virtual bool CopyFrom(const CNodeData *source);

    // Attributes.
    QString GetAttribute(const QString &name) const { return m_attributes.value(name); }
    void SetAttribute(const QString &name, const QString &value) { m_attributes.insert(name, value); }
    void ClearAttributes() { m_attributes.clear(); }
    const AttributeMap &GetAttributes() const { return m_attributes; }
    static void CopyAttribute(CNodeData *destination, const CNodeData *source, const QString &name);

    QString GetId() const { return GetAttribute(QStringLiteral("id")); }
    QString GetTagName() const { return GetAttribute(QStringLiteral("tagname")); }
    void SetTagName(const QString &tag) { SetAttribute(QStringLiteral("tagname"), tag); }
    QString GetName() const { return GetAttribute(QStringLiteral("name")); }
    void SetName(const QString &name) { SetAttribute(QStringLiteral("name"), name); }
    QString GetText() const { return GetAttribute(QStringLiteral("text")); }
    QString GetDescription() const { return GetAttribute(QStringLiteral("description")); }
    QString GetDescriptionOrText() const;

    // Editing.
    // Deletes every child, then every attribute ("id" and "tagname" included).
    void Clear();
    void SetText(const QString &text) { SetAttribute(QStringLiteral("text"), text); }
    // The attribute read as a decimal integer, 0 when absent or not a number.
    int GetAttributeInt(const QString &name) const;
    void SetAttributeInt(const QString &name, int value);
    // Takes node out of its parent's child list and appends it to newParent's, with its whole
    // subtree. False, with nothing changed, when the node's parent is gone or does not hold it,
    // when newParent is gone, or when newParent is the node itself or lies below it.
    static bool MoveNode(CNodeData *node, CNodeData *newParent);
    // True when this node is node or one of its ancestors.
    bool IsSelfOrAncestorOf(const CNodeData *node) const;

    // Structure.
    CNodeData *GetParent() const { return m_parent; }
    QTreeWidgetItem *GetTreeItem() const { return m_treeItem; }
    void SetTreeItem(QTreeWidgetItem *item) { m_treeItem = item; }
    int GetChildCount() const { return m_children.GetCount(); }
    CNodeData *GetChild(int index) const { return m_children[index]; }
    bool AddChild(CNodeData *node);
    bool RemoveChild(CNodeData *node);
    void DeleteChildren() { m_children.DeleteAll(); }
    // Exchanges the attributes and children (which change parents) of this node and other.
    void SwapContent(CNodeData &other);
    void SortChildren(const LessThan &lessThan);
    void CollectByTag(QList<CNodeData *> &list, const QString &tag);
    QString GetPath(const QString &separator) const;

    // Tree-control flags.
    bool IsShownInTree() const { return m_shownInTree; }
    void SetShownInTree(bool shown) { m_shownInTree = shown; }
    int GetImage() const { return m_image; }
    int GetSelectedImage() const { return m_selectedImage; }
    void SetImages(int image, int selectedImage)
    {
        m_image = image;
        m_selectedImage = selectedImage;
    }
    bool GetMark() const { return m_mark; }
    void SetMark(bool mark) { m_mark = mark; }

    // Shows the node and its subtree (nodes kept out of trees excepted) under parentItem; lives in
    // the widget part of the library.
    static bool InsertIntoTree(QTreeWidget *tree, CNodeData *node, QTreeWidgetItem *parentItem);

    // Creation by class name or element tag.
    static CNodeData *CreateNode(const QString &name);
    // A node of the class without the fresh id of a new node, for a caller that replaces the
    // attributes at once (reading, copying, scoring); null for no class or an abstract one.
    static CNodeData *CreateToFill(const CNodeClass *cls);
    static void RegisterClass(const CNodeClass *cls, const QString &tag);
    static const CNodeClass *FindClass(const QString &name);

    static bool Clone(CNodeData *target, const CNodeData *source, bool newIds, bool deep);
    static bool CloneFiltered(CNodeData *target, const CNodeData *source, const QSet<QString> &ids);

protected:
    void ReadAttributes(QXmlStreamReader &markup);
    bool LoadChildren(QXmlStreamReader &markup);

private:
    void WriteXml(QXmlStreamWriter &writer) const;

    COwningPtrVector<CNodeData> m_children;
    AttributeMap m_attributes;
    CNodeData *m_parent = nullptr;
    QTreeWidgetItem *m_treeItem = nullptr;
    bool m_shownInTree = true;
    int m_image = 0;
    int m_selectedImage = 0;
    bool m_mark = false;
};

// True when the pointer names a node that is alive now.
bool IsValidNode(const CNodeData *node);

// A new GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
QString NewGuidString();

// Moves the markup to its next element (any name) and reads it into node.
bool LoadNodeFromMarkup(CNodeData *node, QXmlStreamReader &markup);

// Nesting deeper than this is refused when reading XML; real scales nest a few levels.
constexpr int kMaxNodeDepth = 256;
