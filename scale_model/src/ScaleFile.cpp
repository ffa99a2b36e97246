/*
 * Moves a scale between its node tree and a file protected by a pass phrase. Loading takes the
 * file's bytes, decodes them to text and parses that text into a root node. Saving runs the other
 * way, but first proves that the text can be read back to the same tree. The steps report failure
 * by returning false or an empty optional, and the first one that fails ends the chain.
 */
#include "scale_model/include/ScaleFile.h"

#include "scale_model/include/EncryptionFile.h"
#include "scale_model/include/ScaleNodes.h"
#include "scale_model/include/ScalePassPhrase.h"
#include "scale_model/include/ScaleText.h"
#include "scale_model/include/XmlDocument.h"

#include <QXmlStreamReader>

#include <memory>

namespace {

// Callers may pass a null error when they do not want the reason.
void SetError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Checks the names and values of the node's attributes, then goes down into its children, stopping
// at the first text that XML cannot hold.
bool HoldsOnlyXmlText(const CNodeData &node)
{
    const CNodeData::AttributeMap &attributes = node.GetAttributes();
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        if (!IsXmlText(it.key()) || !IsXmlText(it.value()))
            return false;
    }
    for (int i = 0; i < node.GetChildCount(); ++i) {
        if (!HoldsOnlyXmlText(*node.GetChild(i)))
            return false;
    }
    return true;
}

} // namespace

bool ReadScaleText(const QString &path, const QString &passPhrase, QString &text, QString *error)
{
    CEncryptionFile file;
    file.SetPassword(passPhrase);
    if (!file.Open(path, CEncryptionFile::OpenMode::Read)) {
        SetError(error, file.GetErrorString());
        return false;
    }
    const qint64 length = file.GetLength();
    QByteArray buffer(length, '\0');
    const qint64 delivered = length > 0 ? file.Read(buffer.data(), length) : 0;
    // An empty file skips the read and ends here too, with the same message as a wrong pass
    // phrase. The caller's text is not touched on this path.
    if (delivered <= 0) {
        SetError(error, QStringLiteral("not a scale file for this pass phrase"));
        return false;
    }
    // Only the bytes delivered are decoded, which may be fewer than the length asked for.
    text = DecodeScaleText(buffer.constData(), delivered);
    return true;
}

bool LoadScaleFile(CScaleRootNode *root, const QString &path)
{
    if (!root)
        return false;
    QString text;
    return ReadScaleText(path, ScalePassPhrase(), text) && ReadScaleXml(root, text);
}

bool ReadScaleXml(CScaleRootNode *root, const QString &text, QString *error)
{
    if (!root)
        return false;
    // The scale is read into a node of its own, which gives root its content only when the whole
    // document was well-formed, so a failure leaves root as it was.
    const std::unique_ptr<CNodeData> read(CNodeData::CreateToFill(root->GetRuntimeClass()));
    // The reason parameter is left unused, so whatever makes the node refuse the markup is
    // reported by ReadXmlDocument as "not well-formed XML".
    const auto readTop = [&](QXmlStreamReader &markup, QString &) { return LoadNodeFromMarkup(read.get(), markup); };
    if (!ReadXmlDocument(text, readTop, error))
        return false;
    root->SwapContent(*read);
    return true;
}

// Gives the XML of the scale only if it survives a round trip, so that a tree that could not be
// loaded again is never handed on for saving.
std::optional<QString> ScaleFileXml(const CScaleRootNode &root, QString *error)
{
    if (!HoldsOnlyXmlText(root)) {
        SetError(error, QStringLiteral("the scale holds characters that XML cannot hold"));
        return std::nullopt;
    }
    const QString text = root.ToXml();
    CScaleRootNode reread;
    // The character check above does not catch everything: an attribute name with a space passes
    // it, and so does a tree with more elements than ReadXmlDocument accepts. Reading the text and
    // writing it again must give the very same text.
    if (!ReadScaleXml(&reread, text) || reread.ToXml() != text) {
        SetError(error, QStringLiteral("the scale would not read back as it is"));
        return std::nullopt;
    }
    return text;
}

bool WriteScaleText(const QString &path, const QString &passPhrase, const QString &text, QString *error)
{
    const QByteArray bytes = EncodeScaleText(text);
    CEncryptionFile file;
    file.SetPassword(passPhrase);
    if (!file.Open(path, CEncryptionFile::OpenMode::Write)) {
        SetError(error, file.GetErrorString());
        return false;
    }
    if (!file.Write(bytes.constData(), bytes.size())) {
        SetError(error, bytes.isEmpty() ? QStringLiteral("nothing to write") : QStringLiteral("write failed"));
        return false;
    }
    // Success is reported only after Commit, which can still fail when the write went well. The
    // failure paths above return without calling it.
    if (!file.Commit()) {
        SetError(error, file.GetErrorString());
        return false;
    }
    return true;
}

bool WriteScaleFile(const CScaleRootNode *root, const QString &path, QString *error)
{
    // A null root fails without setting error.
    if (!root)
        return false;
    const std::optional<QString> text = ScaleFileXml(*root, error);
    return text && WriteScaleText(path, ScalePassPhrase(), *text, error);
}
