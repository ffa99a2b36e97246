#include "scale_model/files/ScaleIndexFile.h"

#include "scale_model/ScaleIndexNodes.h"
#include "scale_model/files/EncryptionFile.h"
#include "scale_model/files/ScaleText.h"
#include "scale_model/files/XmlBounds.h"

#include <QFile>
#include <QXmlStreamReader>

std::unique_ptr<CScaleIndex_RootNode> ReadScaleIndexFile(const QString &path)
{
    QByteArray bytes;
    if (!ReadWholeFile(path, kMaxScaleFileSize, bytes))
        return nullptr;
    if (!WithinXmlBounds(bytes) || !IsWellFormedXml(bytes))
        return nullptr;
    auto root = std::make_unique<CScaleIndex_RootNode>();
    QXmlStreamReader markup(bytes);
    if (!LoadNodeFromMarkup(root.get(), markup))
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
