#pragma once

#include "assessment_db/include/Morvel.h"
#include "core_module/data/TextColumn.h"

#include <QList>
#include <QString>

#include <array>

namespace core {

// The cached patients, column by column: each text column as UTF-8 in one arena (CTextColumn),
// the dates and numbers as integers. A patient is addressed by its place in the list, which
// never changes, since patients are only added. A patient is made a record only when one is
// asked for. The rows of the database are taken one at a time as they are read
// (table_patientSelectEach_Ex), so that no patient is held twice on the way.
class CPatientStore final : public IPatientRowReader
{
public:
    // The text columns, by the record member each holds.
    enum TextColumn { Career, ContactInfo, PatientName, PatientNumber, Remark, TextColumnCount };

    qsizetype GetCount() const { return m_ids.size(); }
    // The patient at that place, as a record.
    Ctable_patient Patient(qsizetype index) const;
    const CTextColumn &Texts(TextColumn column) const { return m_texts[column]; }
    QString Text(TextColumn column, qsizetype index) const { return QString::fromUtf8(m_texts[column].At(index)); }
    qint32 Sex(qsizetype index) const { return m_sexes[index]; }
    FILETIME BirthDay(qsizetype index) const { return FILETIME::FromCount(m_birthDays[index]); }
    // The year of BirthDay, as DateTimeFromFileTime gives it, without making a date: the age
    // filter of the patient search reads it for every patient.
    int BirthYear(qsizetype index) const;
    // The place of the first patient with exactly that number; -1 when no patient has it.
    qsizetype Find(const QString &number) const;

    void Clear();
    void Append(const Ctable_patient &patient);
    // Gives the patient at that place every column of patient.
    void Replace(qsizetype index, const Ctable_patient &patient);
    // Gives back what the columns hold in reserve, once the list is loaded.
    void Squeeze();
    // Appends a patient read from the database.
    bool Row(const Ctable_patientView &row) override;

private:
    std::array<CTextColumn, TextColumnCount> m_texts;
    QList<qint32> m_ids;
    QList<qint32> m_sexes;
    QList<quint64> m_birthDays; // FILETIME counts
    QList<quint64> m_regDates;
};

} // namespace core
