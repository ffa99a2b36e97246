/*
 * Streams patient rows to a caller's reader one at a time, without building a list of records.
 * SelectPatientsEach hands the adapter a CPatientRows; Fields turns column names into field
 * positions, and Row uses those positions to fill one view per row. Texts in the view point into
 * the row's cells or into m_scratch, which later rows overwrite, so a reader that keeps a text
 * must copy it.
 */
#include "assessment_db/src/PatientRows.h"

#include "assessment_db/src/MorvelConnection.h"
#include "assessment_db/src/RecordReader.h"
#include "assessment_db/src/TableSchema.h"
#include "assessment_db/src/TableTexts.h"
#include "assessment_db/src/Utf16Text.h"

#include <algorithm>

namespace morvel {

namespace {

// The patient table's columns, in the order of the view's members.
enum PatientColumn { BirthDay, Career, ContactInfo, ID, PatientName, PatientNumber, RegDate, Remark, Sex, ColumnCount };
// Indexed by PatientColumn, so names and enumerators must keep the same order, and m_fields and
// m_scratch must keep a matching size.
const char16_t *const kColumnNames[ColumnCount] = {u"BirthDay",      u"Career",  u"ContactInfo", u"ID", u"PatientName",
                                                   u"PatientNumber", u"RegDate", u"Remark",      u"sex"};

} // namespace

bool CPatientRows::Fields(const QStringList &names)
{
    for (int i = 0; i < ColumnCount; ++i) {
        const QString column = QString::fromUtf16(kColumnNames[i]);
        const auto found = std::find_if(names.cbegin(), names.cend(), [&](const QString &name) {
            return name.compare(column, Qt::CaseInsensitive) == 0;
        });
        if (found == names.cend())
            return false;
        m_fields[size_t(i)] = int(found - names.cbegin());
    }
    return true;
}

bool CPatientRows::Row(const HalvikField *values, int count)
{
    // Checks every stored position before cell() indexes values with it: a column found at
    // position 8 needs a count of at least 9.
    for (const int field : m_fields) {
        if (field >= count)
            return false;
    }
    const auto cell = [&](PatientColumn column) -> const HalvikField & { return values[m_fields[size_t(column)]]; };
    const auto text = [&](PatientColumn column, QByteArrayView &value) {
        return ReadValue(cell(column), value, m_scratch[size_t(column)]);
    };
    Ctable_patientView view;
    // Only the two dates can fail here, as the text and integer readers always return true; a bad
    // date ends the row before the reader sees it.
    const bool read = ReadValue(cell(BirthDay), view.BirthDay) && text(Career, view.Career)
        && text(ContactInfo, view.ContactInfo) && ReadValue(cell(ID), view.ID) && text(PatientName, view.PatientName)
        && text(PatientNumber, view.PatientNumber) && ReadValue(cell(RegDate), view.RegDate)
        && text(Remark, view.Remark) && ReadValue(cell(Sex), view.sex);
    return read && m_reader.Row(view);
}

int SelectPatientsEach(const char16_t *where, const char16_t *orderBy, IPatientRowReader *reader)
{
    QString copy;
    if (!where || !reader || !CopyWhereText(where, copy))
        return 0;
    CPatientRows rows(*reader);
    const QString columns = JoinColumnList<Ctable_patient>();
    return SelectEach(CMorvelConnection::Instance().Handle(), TableSchema<Ctable_patient>::name, Utf16(columns),
                      Utf16(copy), orderBy, &rows);
}

} // namespace morvel
