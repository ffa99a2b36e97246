// Saving a medical record to its row and long-binary columns, and loading it from them.

#include "core_module/data/MedicalRecord.h"

#include "core_module/data/DbTransaction.h"
#include "core_module/data/MorvelTables.h"
#include "scale_model/include/ScaleText.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <limits>
#include <optional>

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

// The bytes of a column as stored; empty when the column has no data.
QByteArray ReadColumnBytes(ColumnGetter getter, const QString &where)
{
    unsigned char *block = nullptr;
    qint32 byteCount = 0;
    QByteArray bytes;
    if (getter(Utf16(where), &block, &byteCount) && block && byteCount > 0)
        bytes = QByteArray(reinterpret_cast<const char *>(block), byteCount);
    FreeDataBuf(block);
    return bytes;
}

// The text of a column, up to its first zero character; empty when the column has no data.
QString ReadColumn(ColumnGetter getter, const QString &where)
{
    const QByteArray bytes = ReadColumnBytes(getter, where);
    return bytes.isEmpty() ? QString() : DecodeScaleText(bytes.constData(), bytes.size());
}

// True when no row is stored under the key.
bool IsFreeKey(const QString &where)
{
    CSelection<Ctable_medicalrecord> rows(where);
    return rows.Succeeded() && rows.Count() == 0;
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

// The diagnosis texts and per-scale texts of a DiagnosisInfo text, read up to its end or up to
// where it stops being XML. Nothing when not even its top element can be read; otherwise whether
// the whole text was read.
std::optional<bool> ReadDiagnosis(const QString &text, QMap<QString, QString> &diagnosis,
                                  QMap<QString, QString> &scaleResults)
{
    QXmlStreamReader reader(text);
    if (!reader.readNextStartElement())
        return std::nullopt;
    diagnosis.clear();
    for (const QXmlStreamAttribute &attribute : reader.attributes())
        diagnosis.insert(attribute.qualifiedName().toString(), attribute.value().toString());
    scaleResults.clear();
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
                scaleResults.insert(attributes.value(QStringLiteral("scale_id")).toString(),
                                    attributes.value(QStringLiteral("result")).toString());
            }
            reader.skipCurrentElement();
        }
    }
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

} // namespace

void CMedicalRecord::TakeInStoredColumn(Column column, const QString &key)
{
    if (!m_unread[column])
        return;
    m_unread[column] = false;
    switch (column) {
    case ScaleSetColumn: {
        CPatientScales stored;
        stored.FromXmlKeepingReadable(ReadColumn(Get_table_medicalrecord_Brevlons_Ex, key));
        m_scales.Merge(stored);
        break;
    }
    case DiagnosisColumn: {
        QMap<QString, QString> diagnosis;
        QMap<QString, QString> scaleResults;
        ReadDiagnosis(ReadColumn(Get_table_medicalrecord_DiagnosisInfo_Ex, key), diagnosis, scaleResults);
        diagnosis.insert(m_diagnosis);
        scaleResults.insert(m_scaleResults);
        m_diagnosis = diagnosis;
        m_scaleResults = scaleResults;
        break;
    }
    case ColumnCount:
        break;
    }
}

bool CMedicalRecord::SaveRow()
{
    const auto key = GetKeyClause();
    return key && MorvelTable<Ctable_medicalrecord>::UpdateRec_Ex(this, Utf16(*key)) != 0;
}

bool CMedicalRecord::WriteGivenAnswers(const QString &key, CAnswerSheet &sheet) const
{
    sheet.FromXmlKeepingReadable(ReadColumn(Get_table_medicalrecord_AnswerSheet_Ex, key));
    for (auto it = m_given.cbegin(); it != m_given.cend(); ++it)
        sheet.SetAnswer(it.key(), it.value());
    return WriteColumn(Set_table_medicalrecord_AnswerSheet_Ex, key, sheet.ToXml(), 1);
}

void CMedicalRecord::TakeSavedSheet(const CAnswerSheet &sheet)
{
    m_answers.Assign(sheet);
    m_given.clear();
}

bool CMedicalRecord::SaveAnswerSheet()
{
    if (m_given.isEmpty())
        return true;
    const auto key = GetKeyClause();
    if (!key)
        return false;
    // The stored sheet cannot change between its reading and the writing over it.
    CDbTransaction transaction;
    CAnswerSheet sheet;
    if (!transaction.IsOpen() || !WriteGivenAnswers(*key, sheet) || !transaction.Commit())
        return false;
    TakeSavedSheet(sheet);
    return true;
}

bool CMedicalRecord::SaveScaleSet()
{
    const auto key = GetKeyClause();
    if (!key)
        return false;
    TakeInStoredColumn(ScaleSetColumn, *key);
    return WriteColumn(Set_table_medicalrecord_Brevlons_Ex, *key, m_scales.ToXml(), 1);
}

bool CMedicalRecord::SaveDiagnosisInfo()
{
    const auto key = GetKeyClause();
    if (!key)
        return false;
    TakeInStoredColumn(DiagnosisColumn, *key);
    return WriteColumn(Set_table_medicalrecord_DiagnosisInfo_Ex, *key, DiagnosisXml(m_diagnosis, m_scaleResults), 2);
}

bool CMedicalRecord::Save()
{
    if (!SaveRow())
        return false;
    // Each column is written even when another could not be.
    const bool diagnosis = SaveDiagnosisInfo();
    const bool scales = SaveScaleSet();
    const bool answers = SaveAnswerSheet();
    return diagnosis && scales && answers;
}

bool CMedicalRecord::LoadAnswerSheet()
{
    m_given.clear();
    const auto key = GetKeyClause();
    if (!key)
        return false;
    const QString text = ReadColumn(Get_table_medicalrecord_AnswerSheet_Ex, *key);
    // An empty column leaves the sheet as it is; a damaged one gives what can still be read.
    return !text.isEmpty() && m_answers.FromXmlKeepingReadable(text);
}

bool CMedicalRecord::LoadScaleSet()
{
    const auto key = GetKeyClause();
    if (!key)
        return false;
    const QString text = ReadColumn(Get_table_medicalrecord_Brevlons_Ex, *key);
    m_unread[ScaleSetColumn] = false;
    if (text.isEmpty())
        return m_scales.FromXml(text);
    m_scales.FromXmlKeepingReadable(text);
    return m_scales.GetCount() > 0;
}

bool CMedicalRecord::LoadDiagnosisInfo()
{
    const auto key = GetKeyClause();
    if (!key)
        return false;
    const QString text = ReadColumn(Get_table_medicalrecord_DiagnosisInfo_Ex, *key);
    m_unread[DiagnosisColumn] = false;
    if (text.isEmpty())
        return false;
    // A damaged text gives what can still be read.
    QMap<QString, QString> diagnosis;
    QMap<QString, QString> scaleResults;
    const std::optional<bool> whole = ReadDiagnosis(text, diagnosis, scaleResults);
    if (whole) {
        m_diagnosis = diagnosis;
        m_scaleResults = scaleResults;
    }
    return whole.value_or(false);
}

bool CMedicalRecord::Reload()
{
    const auto key = GetKeyClause();
    if (!key)
        return false;
    {
        CSelection<Ctable_medicalrecord> rows(*key);
        if (!rows.Succeeded() || rows.Count() != 1) {
            // What is in memory is not what is stored: the columns are read again before they
            // are written.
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

bool CMedicalRecord::SaveAnalysis(const Ctable_medicalrecord &row, const QMap<QString, QString> &diagnosis)
{
    const auto storedKey = GetKeyClause();
    if (!storedKey)
        return false;
    CDbTransaction transaction;
    if (!transaction.IsOpen())
        return false;
    {
        CSelection<Ctable_medicalrecord> rows(*storedKey);
        if (!rows.Succeeded() || rows.Count() != 1)
            return false;
    }

    const Ctable_medicalrecord formerRow = *this;
    const QMap<QString, QString> formerDiagnosis = m_diagnosis;
    const bool formerDiagnosisUnread = m_unread[DiagnosisColumn];
    const auto keepFormer = [&] {
        Ctable_medicalrecord::operator=(formerRow);
        m_diagnosis = formerDiagnosis;
        m_unread[DiagnosisColumn] = formerDiagnosisUnread;
    };
    Ctable_medicalrecord::operator=(row);
    for (auto it = diagnosis.cbegin(); it != diagnosis.cend(); ++it)
        SetDiagnosisField(it.key(), it.value());
    const auto key = GetKeyClause();
    // A new name must not be another record's: that record would be written over.
    if (!key || (*key != *storedKey && !IsFreeKey(*key))) {
        keepFormer();
        return false;
    }

    // The row is written under the key it is stored with, so that a new name renames it.
    const bool answersGiven = !m_given.isEmpty();
    CAnswerSheet sheet;
    if (MorvelTable<Ctable_medicalrecord>::UpdateRec_Ex(this, Utf16(*storedKey)) && SaveDiagnosisInfo()
        && (!answersGiven || WriteGivenAnswers(*key, sheet)) && transaction.Commit()) {
        if (answersGiven)
            TakeSavedSheet(sheet);
        return true;
    }
    keepFormer();
    return false;
}

} // namespace core
