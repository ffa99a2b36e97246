/*
 * Reads and writes the index of scales, and fills one index item from the scale file it stands
 * for. The index itself is ordinary XML and takes no pass phrase, whereas the scale behind an item
 * is read through ReadScaleText with one. Both kinds of document pass through ReadXmlDocument,
 * which checks the markup, hands the reader to a callback and then reads on to the end.
 */
#include "scale_model/include/ScaleIndexFile.h"

#include "scale_model/include/EncryptionFile.h"
#include "scale_model/include/ScaleFile.h"
#include "scale_model/include/ScaleIndexNodes.h"
#include "scale_model/include/ScaleText.h"
#include "scale_model/include/XmlDocument.h"

#include <QXmlStreamReader>

namespace {

// The "id" and "name" of a scale's top element "root", read from the start of its document.
bool ReadScaleIdentity(QXmlStreamReader &markup, QString &id, QString &name, QString &why)
{
    // Skips whatever comes before the first element, such as the XML declaration and comments, and
    // decides on that element alone.
    while (!markup.atEnd()) {
        if (markup.readNext() == QXmlStreamReader::StartElement) {
            if (markup.name() != QLatin1String("root")) {
                why = QStringLiteral("its top element is not \"root\"");
                return false;
            }
            id = markup.attributes().value(QLatin1String("id")).toString();
            name = markup.attributes().value(QLatin1String("name")).toString();
            // A missing id is refused, while an id that is present but empty is taken. A missing
            // name is no obstacle.
            if (id.isNull()) {
                why = QStringLiteral("its top element has no \"id\"");
                return false;
            }
            return true;
        }
    }
    // No element was found. The reason stays empty, so ReadXmlDocument fills in its own.
    return false;
}

} // namespace

std::unique_ptr<CScaleIndex_RootNode> ReadScaleIndexFile(const QString &path)
{
    QByteArray bytes;
    if (!ReadWholeFile(path, kMaxScaleFileSize, bytes))
        return nullptr;
    auto root = std::make_unique<CScaleIndex_RootNode>();
    const auto readRoot = [&](QXmlStreamReader &markup, QString &) { return LoadNodeFromMarkup(root.get(), markup); };
    // Bytes that cannot be decoded become an empty text, which is not well-formed and so also
    // gives null. The caller learns that reading failed but not why.
    return ReadXmlDocument(DecodeXmlDocument(bytes), readRoot) ? std::move(root) : nullptr;
}

bool WriteScaleIndexFile(const CScaleIndex_RootNode &root, const QString &path, QString *error)
{
    const QString text = root.ToXml();
    // Checked before the file is opened, so an index that cannot be read back does not replace a
    // good one.
    if (text.isEmpty() || !IsWellFormedXml(text)) {
        if (error)
            *error = QStringLiteral("the index holds names that XML cannot hold");
        return false;
    }
    return WriteWholeFile(path, text.toUtf8(), error);
}

// The item must not be null. Its attributes are set only after the whole file was read and
// accepted, so a failure leaves them as they were.
bool ReadIndexItemScale(CNodeData *item, const QString &programDir, const QString &passPhrase, QString *error)
{
    const QString path = item->GetPath(QStringLiteral("\\"));
    QString text;
    QString id;
    QString name;
    QString why;
    // The whole document is read, so that a damaged file is not taken.
    const auto readIdentity = [&](QXmlStreamReader &markup, QString &notScale) {
        return ReadScaleIdentity(markup, id, name, notScale);
    };
    // The folder and the path are joined as they stand, so the separator between them has to come
    // from one of the two. Backslashes become slashes for opening the file only; the "path"
    // attribute keeps them.
    if (!ReadScaleText(programDir + ToLocalPath(path), passPhrase, text, &why)
        || !ReadXmlDocument(text, readIdentity, &why)) {
        if (error)
            *error = why;
        return false;
    }
    item->SetAttribute(QStringLiteral("id"), id);
    item->SetAttribute(QStringLiteral("path"), path);
    item->SetAttribute(QStringLiteral("name"), name);
    return true;
}
