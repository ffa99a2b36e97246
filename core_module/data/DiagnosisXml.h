#pragma once

#include <QMap>
#include <QString>

namespace core {

// What a record's DiagnosisInfo column holds: the diagnosis texts by key and the doctor's text
// per scale, by scale id.
struct DiagnosisTexts
{
    QMap<QString, QString> diagnosis;
    QMap<QString, QString> scaleResults;
};

// <DiagnosisInfo key="text"...><scales><scale_result scale_id="id" result="text"/>...</scales>
// </DiagnosisInfo>, keys and ids in ordinal order; the "scales" element also when it is empty.
QString DiagnosisXml(const DiagnosisTexts &texts);

// Reads a DiagnosisInfo text through the one XML reader: every attribute of the top element (its
// namespace declarations too, under "xmlns" or "xmlns:prefix", so that they are written back), and
// the "scale_result" children of its first "scales" child, a later equal id replacing an earlier
// one. What stands before the text stops being XML is read into texts; topRead tells whether that
// includes the top element (otherwise texts are as they were). True when the whole text was read.
bool ReadDiagnosisXml(const QString &text, DiagnosisTexts &texts, bool *topRead = nullptr);

} // namespace core
