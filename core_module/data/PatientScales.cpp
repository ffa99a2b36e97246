#include "core_module/data/PatientScales.h"

#include "scale_model/ScaleIndexNodes.h"
#include "scale_model/files/ScaleText.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace core {

CPatientScales::CPatientScales() = default;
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

void CPatientScales::SetCachedTree(std::unique_ptr<CScaleIndex_RootNode> tree)
{
    m_tree = std::move(tree);
}

QString CPatientScales::ToXml() const
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.writeStartElement(QStringLiteral("root"));
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
        writer.writeTextElement(QStringLiteral("a"), it.key());
    writer.writeEndElement();
    return text;
}

bool CPatientScales::FromXml(const QString &text)
{
    m_tree.reset();
    if (!IsWellFormedXml(text))
        return !m_counts.isEmpty();

    m_counts.clear();
    QXmlStreamReader reader(text);
    if (reader.readNextStartElement() && reader.name() == QLatin1String("root")) {
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("a"))
                AddScale(reader.readElementText(QXmlStreamReader::IncludeChildElements));
            else
                reader.skipCurrentElement();
        }
    }
    return !m_counts.isEmpty();
}

} // namespace core
