/*
 * Turns XML elements into nodes and back. LoadFromXml fills one node and LoadChildren makes its
 * children, each calling the other down the document. The reader's position ties them together:
 * LoadFromXml begins on an element's start tag and, on success, returns on its end tag. WriteXml
 * recurses over the same tree to write it.
 */
#include "scale_model/include/NodeData.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// How deep the element being read lies below the outermost LoadFromXml call.
thread_local int loadDepth = 0;

// The destructor lowers the depth on every way out, errors included, so the next document starts
// from zero.
struct DepthGuard
{
    DepthGuard() { ++loadDepth; }
    ~DepthGuard() { --loadDepth; }
};

} // namespace

void CNodeData::ReadAttributes(QXmlStreamReader &markup)
{
    if (!markup.isStartElement() || markup.qualifiedName().isEmpty())
        return;
    SetTagName(markup.qualifiedName().toString());
    const QXmlStreamAttributes attributes = markup.attributes();
    for (const QXmlStreamAttribute &attribute : attributes)
        SetAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
}

bool CNodeData::LoadChildren(QXmlStreamReader &markup)
{
    while (!markup.atEnd()) {
        markup.readNext();
        // Each child consumes its own end tag, so the one seen here closes this node's element.
        if (markup.isEndElement())
            return true;
        if (!markup.isStartElement())
            continue;
        // The element's attributes replace all of the new node's, its id included.
        CNodeData *child = CreateToFill(FindClass(markup.qualifiedName().toString()));
        if (!child) {
            // Without the skip, the unknown element's end tag would be taken for this node's.
            markup.skipCurrentElement();
            continue;
        }
        if (!child->LoadFromXml(markup)) {
            // The child is not in m_children yet, so nothing else would delete it.
            delete child;
            return false;
        }
        child->m_parent = this;
        m_children.Append(child);
    }
    return !markup.hasError();
}

int CNodeData::LoadFromXml(QXmlStreamReader &markup)
{
    DepthGuard guard;
    // The outermost element counts as level 1, so kMaxNodeDepth levels are accepted; the limit
    // bounds the recursion.
    if (loadDepth > kMaxNodeDepth) {
        markup.raiseError(QStringLiteral("elements nest deeper than %1 levels").arg(kMaxNodeDepth));
        return 0;
    }
    // The old content goes first: a failed load leaves the node with what was read so far, not
    // with what it held.
    ClearAttributes();
    DeleteChildren();
    ReadAttributes(markup);

    // An element may rename itself through its "tagname" attribute, but not into another kind of
    // node: a "group" that calls itself "topic" would be scored and edited as something it is not.
    const QString claimed = markup.attributes().value(QStringLiteral("tagname")).toString();
    if (!claimed.isEmpty() && claimed != markup.qualifiedName()) {
        const CNodeClass *claimedClass = FindClass(claimed);
        // A claimed name that belongs to no registered class passes as a mere renaming.
        if (claimedClass && claimedClass != GetRuntimeClass()) {
            markup.raiseError(QStringLiteral("element %1 claims to be a %2").arg(markup.qualifiedName(), claimed));
            return 0;
        }
    }

    if (!LoadChildren(markup))
        return 0;
    return 1;
}

bool LoadNodeFromMarkup(CNodeData *node, QXmlStreamReader &markup)
{
    while (!markup.atEnd()) {
        markup.readNext();
        if (markup.isStartElement())
            return node && node->LoadFromXml(markup) != 0;
    }
    return false;
}

void CNodeData::WriteXml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(GetTagName());
    for (auto it = m_attributes.cbegin(); it != m_attributes.cend(); ++it)
        writer.writeAttribute(it.key(), it.value());
    for (const CNodeData *child : m_children)
        child->WriteXml(writer);
    writer.writeEndElement();
}

QString CNodeData::ToXml() const
{
    if (GetTagName().isEmpty())
        return QString();
    QString text;
    QXmlStreamWriter writer(&text);
    WriteXml(writer);
    return text;
}
