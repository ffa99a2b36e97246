#pragma once

#include <QString>

#include <memory>

class CNodeData;
class CScaleIndex_RootNode;

// The scale index in the program folder, and the scale folder it catalogues.
inline const QString kScaleIndexFileName = QStringLiteral("index.xml");
inline const QString kScaleFolderName = QStringLiteral("所有量表");

// Reads a scale index file (UTF-8, or UTF-16 with a byte-order mark): its first element, whatever
// its name, becomes a new index root. Null when the file is missing, larger than any index,
// refused by the one reader of scale documents (XmlDocument.h), or not well-formed XML.
std::unique_ptr<CScaleIndex_RootNode> ReadScaleIndexFile(const QString &path);

// Writes the index under root to path as UTF-8 XML (WriteWholeFile). The file is replaced only
// when the whole text was written; on failure the old file stays as it was, and error, when
// given, says why.
bool WriteScaleIndexFile(const CScaleIndex_RootNode &root, const QString &path, QString *error = nullptr);

// Gives an index item what it says of its scale file, the file at the item's place in the index
// below programDir: "id" and "name" of the file's top element, read through the container of the
// pass phrase without building the scale, and "path", that place with its parts joined by
// backslashes. False, with the item as it was and error saying why when given, when the file
// cannot be read, the one reader of scale documents (XmlDocument.h) refuses it, it is not
// well-formed XML, or its top element is not "root" or has no "id".
bool ReadIndexItemScale(CNodeData *item, const QString &programDir, const QString &passPhrase,
                        QString *error = nullptr);
