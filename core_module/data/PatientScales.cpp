/*
 * Keeps a record's scale ids in a sorted map from id to count, and turns them into XML text and
 * back. Both loading methods share one reader and differ in what they do with a text that breaks
 * off: FromXml rejects it, FromXmlKeepingReadable keeps the ids read so far. Loading and merging
 * drop the cached tree, which was set for the earlier ids, while adding, removing or assigning ids
 * leaves it standing.
 */
#include "core_module/data/PatientScales.h"

#include "scale_model/include/ScaleIndexNodes.h"
#include "scale_model/include/XmlDocument.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace core {

CPatientScales::CPatientScales() = default;
// Defined here because deleting the tree needs its full type, which the header only declares.
CPatientScales::~CPatientScales() = default;

QSet<QString> CPatientScales::GetIds() const
{
    QSet<QString> ids;
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
        ids.insert(it.key());
    return ids;
}

void CPatientScales::Clear()
{
    m_counts.clear();
    m_tree.reset();
}

// The tree held before is deleted, so pointers obtained from GetCachedTree end with it.
void CPatientScales::SetCachedTree(std::unique_ptr<CScaleIndex_RootNode> tree)
{
    m_tree = std::move(tree);
}

// Only the ids are written, not their counts: an id counted twice appears once and is loaded again
// with count 1.
QString CPatientScales::ToXml() const
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.writeStartElement(QStringLiteral("root"));
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it) {
        // A carriage return is written as a character reference: as it stands, a reader would take
        // it for a line feed.
        writer.writeStartElement(QStringLiteral("a"));
        const QStringList lines = it.key().split(u'\r');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                writer.writeEntityReference(QStringLiteral("#13"));
            writer.writeCharacters(lines[i]);
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
    return text;
}

bool CPatientScales::ReadIds(const QString &text, QStringList &ids)
{
    const auto readSet = [&ids](QXmlStreamReader &reader, QString &) {
        if (reader.readNextStartElement() && reader.name() == QLatin1String("root")) {
            while (reader.readNextStartElement()) {
                if (reader.name() != QLatin1String("a")) {
                    reader.skipCurrentElement();
                    continue;
                }
                const QString id = reader.readElementText(QXmlStreamReader::IncludeChildElements);
                // An element that breaks off is left out, so half an id does not enter the list.
                if (!reader.hasError())
                    ids.append(id);
            }
        }
        return !reader.hasError();
    };
    return ReadXmlDocument(text, readSet);
}

void CPatientScales::SetIds(const QStringList &ids)
{
    m_counts.clear();
    // The list A, A, B gives A the count 2 and B the count 1.
    for (const QString &id : ids)
        AddScale(id);
}

bool CPatientScales::FromXml(const QString &text)
{
    m_tree.reset();
    QStringList ids;
    if (!ReadIds(text, ids))
        return false;
    SetIds(ids);
    return true;
}

bool CPatientScales::FromXmlKeepingReadable(const QString &text)
{
    m_tree.reset();
    QStringList ids;
    const bool whole = ReadIds(text, ids);
    SetIds(ids);
    return whole;
}

void CPatientScales::Merge(const CPatientScales &other)
{
    m_tree.reset();
    // Counts add up: an id counted 2 here and 1 in the other set ends at 3.
    for (auto it = other.m_counts.cbegin(); it != other.m_counts.cend(); ++it)
        m_counts[it.key()] += it.value();
}

} // namespace core
