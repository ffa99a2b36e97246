/*
 * Supplies a sample scale as XML, together with file and tree helpers for the editor's tests. The
 * ids in the XML, such as {G} or {T1}, are the handles by which a test fetches a node through
 * FindById, which searches the list built by AllNodes.
 */
#pragma once

#include "scale_model/include/NodeData.h"

#include <QFile>
#include <QList>
#include <QString>

namespace quarnix {

// Helpers shared by the editor's tests.
namespace editorfixtures {

// A scale with a group (two ranges, a sub-group with a topic) and a topic with two options.
inline const QString kScaleXml = QStringLiteral(
    "<root id=\"{R}\" name=\"测试量表\" report_type=\"35\">"
    "<group id=\"{G}\" name=\"总分\" report_type=\"1\">"
    "<group id=\"{S}\" name=\"分组\" report_type=\"1\">"
    "<topic id=\"{T2}\" name=\"2\" text=\"问题二\" report_type=\"0\"><options id=\"{OS2}\" report_type=\"0\">"
    "<option id=\"{O3}\" name=\"A\" value=\"0\" text=\"否\" report_type=\"0\"/></options></topic>"
    "</group>"
    "<topic id=\"{T1}\" name=\"1\" text=\"问题一\" report_type=\"1\"><options id=\"{OS1}\" report_type=\"1\">"
    "<option id=\"{O1}\" name=\"A\" value=\"0\" text=\"没有\" description=\"无\" report_type=\"1\"/>"
    "<option id=\"{O2}\" name=\"B\" value=\"1\" text=\"有\" description=\"有症状\" report_type=\"1\"/>"
    "</options></topic>"
    "<ranges id=\"{RS}\" report_type=\"0\"><range id=\"{A}\" name=\"A\" min=\"0\" max=\"1\" description=\"正常\" "
    "report_type=\"0\"/>"
    "<range id=\"{B}\" name=\"B\" max=\"9\" description=\"异常\" report_type=\"0\"/></ranges>"
    "</group></root>");

// An unreadable file and an empty one both give an empty array.
inline QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the old content. A short write counts as failure, because write returns the number of
// bytes taken, or -1 on an error.
inline bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Every node of the subtree, in pre-order.
inline QList<CNodeData *> AllNodes(CNodeData *root)
{
    // The list holds plain pointers, so it must not be used after a node in it is deleted.
    QList<CNodeData *> nodes;
    root->CollectByTag(nodes, QString());
    return nodes;
}

// With repeated ids the first node in pre-order wins; an unknown id gives null.
inline CNodeData *FindById(CNodeData *root, const QString &id)
{
    for (CNodeData *node : AllNodes(root)) {
        if (node->GetId() == id)
            return node;
    }
    return nullptr;
}

} // namespace editorfixtures

} // namespace quarnix
