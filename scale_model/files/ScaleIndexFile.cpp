#include "scale_model/files/ScaleIndexFile.h"

#include "scale_model/ScaleIndexNodes.h"
#include "scale_model/files/EncryptionFile.h"
#include "scale_model/files/ScaleFile.h"
#include "scale_model/files/ScaleText.h"
#include "scale_model/files/XmlBounds.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

// The "id" and "name" of a scale's XML text: the attributes of its top element "root". The rest
// of the document is read too, so that a damaged file is not taken.
bool ReadScaleIdentity(const QString &text, QString &id, QString &name, QString &error)
{
    QXmlStreamReader markup(text);
    while (!markup.atEnd()) {
        if (markup.readNext() == QXmlStreamReader::StartElement) {
            if (markup.name() != QLatin1String("root")) {
                error = QStringLiteral("its top element is not \"root\"");
                return false;
            }
            id = markup.attributes().value(QLatin1String("id")).toString();
            name = markup.attributes().value(QLatin1String("name")).toString();
            break;
        }
    }
    if (!markup.hasError() && id.isNull()) {
        error = QStringLiteral("its top element has no \"id\"");
        return false;
    }
    if (!ReadsToEnd(markup)) {
        error = QStringLiteral("not well-formed XML");
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<CScaleIndex_RootNode> ReadScaleIndexFile(const QString &path)
{
    QByteArray bytes;
    if (!ReadWholeFile(path, kMaxScaleFileSize, bytes))
        return nullptr;
    if (!WithinXmlBounds(bytes))
        return nullptr;
    // One pass: the index is read and the rest of the document checked to its end.
    auto root = std::make_unique<CScaleIndex_RootNode>();
    QXmlStreamReader markup(bytes);
    if (!LoadNodeFromMarkup(root.get(), markup) || !ReadsToEnd(markup))
        return nullptr;
    return root;
}

bool WriteScaleIndexFile(const CScaleIndex_RootNode &root, const QString &path)
{
    const QString text = root.ToXml();
    if (text.isEmpty() || !IsWellFormedXml(text))
        return false;
    return WriteWholeFile(path, text.toUtf8());
}

bool ReadIndexItemScale(CNodeData *item, const QString &programDir, const QString &passPhrase, QString *error)
{
    const QString path = item->GetPath(QStringLiteral("\\"));
    QString text;
    QString id;
    QString name;
    QString why;
    if (!ReadScaleText(programDir + ToLocalPath(path), passPhrase, text, &why)
        || !ReadScaleIdentity(text, id, name, why)) {
        if (error)
            *error = why;
        return false;
    }
    item->SetAttribute(QStringLiteral("id"), id);
    item->SetAttribute(QStringLiteral("path"), path);
    item->SetAttribute(QStringLiteral("name"), name);
    return true;
}
