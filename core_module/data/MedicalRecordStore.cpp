// Saving a medical record to its row and long-binary columns, and loading it from them.

#include "core_module/data/MedicalRecord.h"

#include "core_module/data/MorvelTables.h"
#include "scale_model/files/ScaleText.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <limits>

namespace core {

namespace {

using ColumnSetter = int (*)(const char16_t *, const unsigned char *, qint32);
using ColumnGetter = int (*)(const char16_t *, unsigned char **, qint32 *);

// Writes text followed by the given number of terminating zero characters into a column.
bool WriteColumn(ColumnSetter setter, const QString &where, const QString &text, int terminators)
{
    QByteArray bytes = EncodeScaleText(text);
    bytes.append(QByteArray(2 * terminators, '\0'));
    if (bytes.size() > std::numeric_limits<qint32>::max())
        return false;
    return setter(Utf16(where), reinterpret_cast<const unsigned char *>(bytes.constData()), qint32(bytes.size())) != 0;
}

// The text of a column, up to its first zero character; empty when the column has no data.
QString ReadColumn(ColumnGetter getter, const QString &where)
{
    unsigned char *block = nullptr;
    qint32 byteCount = 0;
    QString text;
    if (getter(Utf16(where), &block, &byteCount) && block && byteCount > 0)
        text = DecodeScaleText(reinterpret_cast<const char *>(block), byteCount);
    FreeDataBuf(block);
    return text;
}

QString DiagnosisXml(const QMap<QString, QString> &diagnosis, const QMap<QString, QString> &scaleResults)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.writeStartElement(QStringLiteral("DiagnosisInfo"));
    for (auto it = diagnosis.cbegin(); it != diagnosis.cend(); ++it)
        writer.writeAttribute(it.key(), it.value());
    writer.writeStartElement(QStringLiteral("scales"));
    for (auto it = scaleResults.cbegin(); it != scaleResults.cend(); ++it) {
        writer.writeStartElement(QStringLiteral("scale_result"));
        writer.writeAttribute(QStringLiteral("scale_id"), it.key());
        writer.writeAttribute(QStringLiteral("result"), it.value());
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndElement();
    return text;
}

} // namespace

bool CMedicalRecord::SaveRow()
{
    const auto key = GetKeyClause();
    return key && MorvelTable<Ctable_medicalrecord>::UpdateRec_Ex(this, Utf16(*key)) != 0;
}

bool CMedicalRecord::SaveAnswerSheet()
{
    if (!m_dirty)
        return true;
    const auto key = GetKeyClause();
    if (!key || m_unread[AnswerSheetColumn])
        return false;
    if (!WriteColumn(Set_table_medicalrecord_AnswerSheet_Ex, *key, m_answers.ToXml(), 1))
        return false;
    m_dirty = false;
    return true;
}

bool CMedicalRecord::SaveScaleSet()
{
    const auto key = GetKeyClause();
    if (!key || m_unread[ScaleSetColumn])
        return false;
    return WriteColumn(Set_table_medicalrecord_Brevlons_Ex, *key, m_scales.ToXml(), 1);
}

bool CMedicalRecord::SaveDiagnosisInfo()
{
    const auto key = GetKeyClause();
    if (!key || m_unread[DiagnosisColumn])
        return false;
    return WriteColumn(Set_table_medicalrecord_DiagnosisInfo_Ex, *key, DiagnosisXml(m_diagnosis, m_scaleResults), 2);
}

bool CMedicalRecord::Save()
{
    if (!SaveRow())
        return false;
    SaveDiagnosisInfo();
    SaveScaleSet();
    SaveAnswerSheet();
    return true;
}

bool CMedicalRecord::LoadAnswerSheet()
{
    m_dirty = false;
    const auto key = GetKeyClause();
    if (!key)
        return false;
    const QString text = ReadColumn(Get_table_medicalrecord_AnswerSheet_Ex, *key);
    const bool loaded = m_answers.FromXml(text);
    // An empty column is an empty sheet; anything else that is not XML stays as it is stored.
    m_unread[AnswerSheetColumn] = !loaded && !text.isEmpty();
    return loaded;
}

bool CMedicalRecord::LoadScaleSet()
{
    const auto key = GetKeyClause();
    if (!key)
        return false;
    const QString text = ReadColumn(Get_table_medicalrecord_Brevlons_Ex, *key);
    m_unread[ScaleSetColumn] = !text.isEmpty() && !IsWellFormedXml(text);
    return m_scales.FromXml(text);
}

bool CMedicalRecord::LoadDiagnosisInfo()
{
    const auto key = GetKeyClause();
    if (!key)
        return false;
    const QString text = ReadColumn(Get_table_medicalrecord_DiagnosisInfo_Ex, *key);
    if (text.isEmpty()) {
        m_unread[DiagnosisColumn] = false;
        return false;
    }
    if (!IsWellFormedXml(text)) {
        m_unread[DiagnosisColumn] = true;
        return false;
    }
    m_unread[DiagnosisColumn] = false;

    QXmlStreamReader reader(text);
    if (!reader.readNextStartElement())
        return true;
    m_diagnosis.clear();
    for (const QXmlStreamAttribute &attribute : reader.attributes())
        m_diagnosis.insert(attribute.qualifiedName().toString(), attribute.value().toString());
    m_scaleResults.clear();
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
                m_scaleResults.insert(attributes.value(QStringLiteral("scale_id")).toString(),
                                      attributes.value(QStringLiteral("result")).toString());
            }
            reader.skipCurrentElement();
        }
    }
    return true;
}

bool CMedicalRecord::Reload()
{
    const auto key = GetKeyClause();
    if (!key)
        return false;
    {
        CSelection<Ctable_medicalrecord> rows(*key);
        if (!rows.Succeeded() || rows.Count() != 1) {
            // What is in memory is not what is stored: keep the stored columns from being
            // overwritten by it.
            SetAllUnread(true);
            return false;
        }
        Ctable_medicalrecord::operator=(rows.Row(0));
    }
    LoadAnswerSheet();
    LoadScaleSet();
    LoadDiagnosisInfo();
    return true;
}

} // namespace core
