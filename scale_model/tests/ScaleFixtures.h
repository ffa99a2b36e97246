#pragma once

#include "scale_model/include/NodeData.h"
#include "scale_model/include/ScaleNodes.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <memory>

// Small scale definitions written as XML, for tests.
namespace fixtures {

// A topic "tN" whose options "tNoV" are worth 0..maxValue.
inline QString Topic(const QString &id, int maxValue = 3)
{
    QString xml = QStringLiteral("<topic id=\"%1\" name=\"%1\" text=\"问题%1\"><options>").arg(id);
    for (int v = 0; v <= maxValue; ++v)
        xml += QStringLiteral("<option id=\"%1o%2\" value=\"%2\" text=\"选项%2\"/>").arg(id).arg(v);
    return xml + QStringLiteral("</options></topic>");
}

// A document type declaration that lists count default attributes ("a0" to ...) of the element;
// 50,000 of them make some 940 KB that the XML reader took tens of seconds over.
inline QString DefaultAttributesDeclared(const QString &element, int count)
{
    QString xml = QStringLiteral("<!DOCTYPE %1 [<!ATTLIST %1").arg(element);
    for (int i = 0; i < count; ++i)
        xml += QStringLiteral(" a%1 CDATA \"x\"").arg(i);
    return xml + QStringLiteral(">]>");
}

template <typename Node = CScaleRootNode>
std::unique_ptr<Node> Load(const QString &xml, bool *ok = nullptr)
{
    auto node = std::make_unique<Node>();
    QXmlStreamReader reader(xml);
    const bool loaded = LoadNodeFromMarkup(node.get(), reader);
    if (ok)
        *ok = loaded;
    return node;
}

} // namespace fixtures
