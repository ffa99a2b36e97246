#include "scale_editor/src/ScaleStore.h"

#include "scale_model/include/EncryptionFile.h"
#include "scale_model/include/ScaleFile.h"
#include "scale_model/include/ScalePassPhrase.h"
#include "scale_model/include/ScaleText.h"
#include "scale_model/include/XmlDocument.h"

#include <QFile>

namespace quarnix {

namespace {

// Numbers the names of new scales for the whole run.
int newScaleCounter = 0;

// The text of a plain XML file, its encoding recognised by byte-order mark or declaration.
QString ReadPlainXmlFile(const QString &path)
{
    QByteArray bytes;
    return ReadWholeFile(path, kMaxScaleFileSize, bytes) ? DecodeXmlDocument(bytes) : QString();
}

} // namespace

CScaleStore::CScaleStore(QObject *parent) : QObject(parent), m_passPhrase(ScalePassPhrase())
{ }

void CScaleStore::ReplaceRoot(const CScaleRootNode &source)
{
    emit aboutToReplaceScale();
    m_root.Clear();
    CNodeData::Clone(&m_root, &source, false, true);
}

bool CScaleStore::New()
{
    ++newScaleCounter;
    CScaleRootNode fresh;
    fresh.SetName(QStringLiteral("未命名量表%1").arg(newScaleCounter));
    ReplaceRoot(fresh);
    return true;
}

bool CScaleStore::Load(const QString &path)
{
    m_currentPath = path;
    CScaleRootNode loaded;
    QString text;
    const bool read = (ReadScaleText(path, m_passPhrase, text) && ReadScaleXml(&loaded, text))
        || ReadScaleXml(&loaded, ReadPlainXmlFile(path));
    if (!read)
        return false;
    ReplaceRoot(loaded);
    return true;
}

bool CScaleStore::Save(const QString &path, bool update)
{
    const QString target = path.isEmpty() ? m_currentPath : path;
    if (update) {
        m_root.UpdateModifyTimestamp();
        m_root.IncrementModifyCount();
    }
    return WriteScale(m_root, target);
}

bool CScaleStore::SaveAsNew(const QString &path)
{
    m_currentPath = path;
    CScaleRootNode copy;
    CNodeData::Clone(&copy, &m_root, true, true);
    copy.ResetModifyCount();
    copy.ResetUseTimes();
    copy.UpdateModifyTimestamp();
    return WriteScale(copy, path);
}

bool CScaleStore::WriteScale(const CScaleRootNode &root, const QString &path)
{
    // A scale that would not read back as it is is not written: the old file stays.
    const std::optional<QString> text = ScaleFileXml(root);
    if (path.isEmpty() || !text)
        return false;
    return WriteEncrypted(path, *text);
}

bool CScaleStore::WriteEncrypted(const QString &path, const QString &text)
{
    return WriteScaleText(path, m_passPhrase, text);
}

} // namespace quarnix
