// Writing the outcome of a record's analysis: the row, the diagnosis column and the answer sheet,
// all of them or none.

#include "core_module/data/MedicalRecord.h"

#include "core_module/data/MorvelTables.h"

namespace core {

namespace {

// The bytes of the diagnosis column as stored; empty for a column without a value.
QByteArray StoredDiagnosisBytes(const QString &where)
{
    unsigned char *block = nullptr;
    qint32 byteCount = 0;
    QByteArray bytes;
    if (Get_table_medicalrecord_DiagnosisInfo_Ex(Utf16(where), &block, &byteCount) && block && byteCount > 0)
        bytes = QByteArray(reinterpret_cast<const char *>(block), byteCount);
    FreeDataBuf(block);
    return bytes;
}

bool PutBackDiagnosisBytes(const QString &where, const QByteArray &bytes)
{
    return Set_table_medicalrecord_DiagnosisInfo_Ex(
               Utf16(where), reinterpret_cast<const unsigned char *>(bytes.constData()), qint32(bytes.size()))
        != 0;
}

// True when no row is stored under the key.
bool IsFreeKey(const QString &where)
{
    CSelection<Ctable_medicalrecord> rows(where);
    return rows.Succeeded() && rows.Count() == 0;
}

} // namespace

bool CMedicalRecord::SaveAnalysis(const Ctable_medicalrecord &row, const QMap<QString, QString> &diagnosis)
{
    const auto storedKey = GetKeyClause();
    if (!storedKey)
        return false;
    Ctable_medicalrecord storedRow;
    {
        CSelection<Ctable_medicalrecord> rows(*storedKey);
        if (!rows.Succeeded() || rows.Count() != 1)
            return false;
        storedRow = rows.Row(0);
    }
    const QByteArray storedDiagnosis = StoredDiagnosisBytes(*storedKey);

    const Ctable_medicalrecord formerRow = *this;
    const QMap<QString, QString> formerDiagnosis = m_diagnosis;
    const auto keepFormer = [&] {
        Ctable_medicalrecord::operator=(formerRow);
        m_diagnosis = formerDiagnosis;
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
    const bool rowSaved = MorvelTable<Ctable_medicalrecord>::UpdateRec_Ex(this, Utf16(*storedKey)) != 0;
    const bool diagnosisSaved = rowSaved && SaveDiagnosisInfo();
    if (diagnosisSaved && SaveAnswerSheet())
        return true;

    if (diagnosisSaved)
        PutBackDiagnosisBytes(*key, storedDiagnosis);
    if (rowSaved)
        MorvelTable<Ctable_medicalrecord>::UpdateRec_Ex(&storedRow, Utf16(*key));
    keepFormer();
    return false;
}

} // namespace core
