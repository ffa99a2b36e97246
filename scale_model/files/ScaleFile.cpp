/*
 * Stores scales as encrypted XML text: reading decrypts, decodes, checks and parses, and writing
 * takes the same steps in reverse. The text functions use the caller's pass phrase and do not
 * check the XML; the node functions use ScalePassPhrase and refuse text that is not well-formed.
 */
#include "scale_model/files/ScaleFile.h"

#include "scale_model/ScaleNodes.h"
#include "scale_model/files/EncryptionFile.h"
#include "scale_model/files/ScalePassPhrase.h"
#include "scale_model/files/ScaleText.h"

#include <QXmlStreamReader>

namespace {

void SetError(QString *error, const QString &text)
{
    if (error)
        *error = text;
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
    // An empty file is not read at all and ends in the same error as a read that delivers nothing.
    const qint64 delivered = length > 0 ? file.Read(buffer.data(), length) : 0;
    if (delivered <= 0) {
        SetError(error, QStringLiteral("not a scale file for this pass phrase"));
        return false;
    }
    // Decodes just the bytes delivered, so any zero fill behind them stays out; text is left
    // unchanged on failure.
    text = DecodeScaleText(buffer.constData(), delivered);
    return true;
}

bool LoadScaleFile(CScaleRootNode *root, const QString &path)
{
    if (!root)
        return false;
    QString text;
    // The whole text is checked first, because parsing fills root in place and a fault near the
    // end would leave it half loaded.
    if (!ReadScaleText(path, ScalePassPhrase(), text) || !IsWellFormedXml(text))
        return false;
    QXmlStreamReader markup(text);
    return LoadNodeFromMarkup(root, markup);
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
    // Commit can fail after a good write, so success is reported only once it has returned.
    if (!file.Commit()) {
        SetError(error, file.GetErrorString());
        return false;
    }
    return true;
}

bool WriteScaleFile(const CScaleRootNode *root, const QString &path, QString *error)
{
    if (!root)
        return false;
    const QString text = root->ToXml();
    if (!IsWellFormedXml(text)) {
        SetError(error, QStringLiteral("the scale does not make well-formed XML"));
        return false;
    }
    return WriteScaleText(path, ScalePassPhrase(), text, error);
}
