/*
 * Turns diagnosis texts into one XML string and back. Writing walks the two maps, so their key
 * order fixes the output; reading passes a callback to ReadXmlDocument, which fills the same maps
 * from the parsed elements.
 */
#include "core_module/data/DiagnosisXml.h"

#include "scale_model/include/XmlDocument.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace core {

QString DiagnosisXml(const DiagnosisTexts &texts)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.writeStartElement(QStringLiteral("DiagnosisInfo"));
    // Attributes must be written before the first child element, because that child closes the
    // start tag.
    for (auto it = texts.diagnosis.cbegin(); it != texts.diagnosis.cend(); ++it)
        writer.writeAttribute(it.key(), it.value());
    writer.writeStartElement(QStringLiteral("scales"));
    for (auto it = texts.scaleResults.cbegin(); it != texts.scaleResults.cend(); ++it) {
        writer.writeStartElement(QStringLiteral("scale_result"));
        writer.writeAttribute(QStringLiteral("scale_id"), it.key());
        writer.writeAttribute(QStringLiteral("result"), it.value());
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndElement();
    return text;
}

bool ReadDiagnosisXml(const QString &text, DiagnosisTexts &texts, bool *topRead)
{
    bool top = false;
    const auto readTop = [&texts, &top](QXmlStreamReader &reader, QString &) {
        if (!reader.readNextStartElement())
            return false;
        top = true;
        // Cleared only once a top element is found, whatever its name, so earlier contents never
        // mix with the new ones.
        texts = DiagnosisTexts();
        for (const QXmlStreamAttribute &attribute : reader.attributes())
            texts.diagnosis.insert(attribute.qualifiedName().toString(), attribute.value().toString());
        // A namespace declaration is kept as the attribute it is written as, so that a prefixed
        // attribute is written back with the declaration it needs.
        for (const QXmlStreamNamespaceDeclaration &declaration : reader.namespaceDeclarations()) {
            // For example, xmlns:a="urn:b" is kept under the key "xmlns:a", and xmlns="urn:b"
            // under "xmlns".
            const QString name = declaration.prefix().isEmpty()
                ? QStringLiteral("xmlns")
                : QStringLiteral("xmlns:") + declaration.prefix().toString();
            texts.diagnosis.insert(name, declaration.namespaceUri().toString());
        }
        bool scalesSeen = false;
        while (reader.readNextStartElement()) {
            if (reader.name() != QLatin1String("scales") || scalesSeen) {
                reader.skipCurrentElement();
                continue;
            }
            scalesSeen = true;
            while (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("scale_result")) {
                    const QXmlStreamAttributes attributes = reader.attributes();
                    // A missing attribute reads as an empty string, so an element without scale_id
                    // is stored under the empty key.
                    texts.scaleResults.insert(attributes.value(QStringLiteral("scale_id")).toString(),
                                              attributes.value(QStringLiteral("result")).toString());
                }
                // Moves to this child's end tag; without it the next readNextStartElement would
                // stop there, return false and end the loop after one child.
                reader.skipCurrentElement();
            }
        }
        // The loops end alike at a closing tag and at a parse error; only hasError tells them
        // apart.
        return !reader.hasError();
    };
    const bool whole = ReadXmlDocument(text, readTop);
    if (topRead)
        *topRead = top;
    return whole;
}

} // namespace core
