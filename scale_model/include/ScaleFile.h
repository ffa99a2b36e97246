#pragma once

#include <QString>

#include <optional>

class CScaleRootNode;

// Reads a scale file whole through the container of the pass phrase (plain bytes for an empty
// one) and gives its XML text. False when the file is missing, too large, or no container for
// that pass phrase; error then says why when it is given.
bool ReadScaleText(const QString &path, const QString &passPhrase, QString &text, QString *error = nullptr);

// Reads a scale's XML text into root: the first element, whatever its name, with its subtree.
// False when the one reader of scale documents (XmlDocument.h) refuses the text or it is not a
// well-formed document; root is then left as it was, and error, when given, says why.
bool ReadScaleXml(CScaleRootNode *root, const QString &text, QString *error = nullptr);

// Reads the enciphered scale file at path into root: the first element, whatever its name, with
// its subtree. False when the file cannot be read or does not hold a well-formed scale document.
bool LoadScaleFile(CScaleRootNode *root, const QString &path);

// Writes text as a scale file through the container of the pass phrase. The file is replaced
// only when everything was written; on failure the old file stays as it was.
bool WriteScaleText(const QString &path, const QString &passPhrase, const QString &text, QString *error = nullptr);

// The XML text of the scale under root as a scale file holds it; nothing, with error saying why,
// when the text would not read back as the same scale: a character that XML cannot hold (the
// writer would drop it), nesting deeper than the reader takes, a node the reader would skip.
std::optional<QString> ScaleFileXml(const CScaleRootNode &root, QString *error = nullptr);

// Writes the scale under root to path as an enciphered scale file (the ScalePassPhrase setting);
// a scale that would not read back (ScaleFileXml) is refused and the old file kept.
bool WriteScaleFile(const CScaleRootNode *root, const QString &path, QString *error = nullptr);
