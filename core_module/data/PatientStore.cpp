/*
 * Holds the patients as parallel columns in which one index addresses the same patient throughout.
 * Rows read from the database and records passed to Append both go through Row, which lengthens
 * each column by one entry and so keeps them equally long. Texts are encoded to UTF-8 on the way
 * in and decoded when a record is asked for. Callers pass indexes from 0 to GetCount() - 1.
 */
#include "core_module/data/PatientStore.h"

namespace core {

namespace {

using Utf8Texts = std::array<QByteArray, CPatientStore::TextColumnCount>;

// A patient's columns as the database hands them out, its texts in texts.
Ctable_patientView ViewOf(const Ctable_patient &patient, Utf8Texts &texts)
{
    // The order must match the TextColumn enumerators, which index this array below and in
    // Replace.
    texts = {patient.Career.toUtf8(), patient.ContactInfo.toUtf8(), patient.PatientName.toUtf8(),
             patient.PatientNumber.toUtf8(), patient.Remark.toUtf8()};
    Ctable_patientView view;
    view.BirthDay = patient.BirthDay;
    view.Career = texts[CPatientStore::Career];
    view.ContactInfo = texts[CPatientStore::ContactInfo];
    view.ID = patient.ID;
    view.PatientName = texts[CPatientStore::PatientName];
    view.PatientNumber = texts[CPatientStore::PatientNumber];
    view.RegDate = patient.RegDate;
    view.Remark = texts[CPatientStore::Remark];
    view.sex = patient.sex;
    return view;
}

} // namespace

Ctable_patient CPatientStore::Patient(qsizetype index) const
{
    Ctable_patient patient;
    patient.BirthDay = BirthDay(index);
    patient.Career = Text(Career, index);
    patient.ContactInfo = Text(ContactInfo, index);
    patient.ID = m_ids[index];
    patient.PatientName = Text(PatientName, index);
    patient.PatientNumber = Text(PatientNumber, index);
    patient.RegDate = FILETIME::FromCount(m_regDates[index]);
    patient.Remark = Text(Remark, index);
    patient.sex = m_sexes[index];
    return patient;
}

int CPatientStore::BirthYear(qsizetype index) const
{
    // Days since 1970-01-01, then the proleptic Gregorian year of that day.
    constexpr quint64 ticksPerDay = quint64(filetime::TicksPerSecond) * filetime::SecondsPerDay;
    // The division drops the time of day; the day number of 1601-01-01 is negative and moves the
    // starting point from 1601 to 1970.
    const qint64 days = qint64(m_birthDays[index] / ticksPerDay) + filetime::DaysFromCivil(1601, 1, 1);
    // Years are counted from 1 March here, so that a leap day comes last in its year. Day 0
    // (1970-01-01) gives z 719468, era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306 and
    // shiftedMonth 10, hence 369 + 1600 + 1 = 1970.
    const qint64 z = days + 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 dayOfEra = z - era * 146097;
    // Leap days are taken out before dividing by 365: (135080 - 92 + 3 - 0) / 365 is 369.
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 shiftedMonth = (5 * dayOfYear + 2) / 153; // 0 for March ... 11 for February
    // January and February still belong to the March-based year before, hence the added one.
    return int(yearOfEra + era * 400 + (shiftedMonth >= 10 ? 1 : 0));
}

// Compares whole UTF-8 texts, so case and spaces count. The search runs from the front, so among
// duplicates the lowest index wins.
qsizetype CPatientStore::Find(const QString &number) const
{
    const QByteArray wanted = number.toUtf8();
    const CTextColumn &numbers = m_texts[PatientNumber];
    for (qsizetype index = 0; index < numbers.Count(); ++index) {
        if (numbers.At(index) == wanted)
            return index;
    }
    return -1;
}

void CPatientStore::Clear()
{
    for (CTextColumn &column : m_texts)
        column.Clear();
    m_ids = {};
    m_sexes = {};
    m_birthDays = {};
    m_regDates = {};
}

void CPatientStore::Append(const Ctable_patient &patient)
{
    Utf8Texts texts;
    Row(ViewOf(patient, texts));
}

void CPatientStore::Replace(qsizetype index, const Ctable_patient &patient)
{
    Utf8Texts texts;
    const Ctable_patientView row = ViewOf(patient, texts);
    for (int column = 0; column < TextColumnCount; ++column)
        m_texts[column].Replace(index, texts[column]);
    // These columns are overwritten in place, so the other patients keep their indexes.
    m_ids[index] = row.ID;
    m_sexes[index] = row.sex;
    m_birthDays[index] = row.BirthDay.Count();
    m_regDates[index] = row.RegDate.Count();
}

void CPatientStore::Squeeze()
{
    for (CTextColumn &column : m_texts)
        column.Squeeze();
    m_ids.squeeze();
    m_sexes.squeeze();
    m_birthDays.squeeze();
    m_regDates.squeeze();
}

// Each column must gain exactly one entry per call; a missed one would pair later patients with
// the wrong values.
bool CPatientStore::Row(const Ctable_patientView &row)
{
    m_texts[Career].Append(row.Career);
    m_texts[ContactInfo].Append(row.ContactInfo);
    m_texts[PatientName].Append(row.PatientName);
    m_texts[PatientNumber].Append(row.PatientNumber);
    m_texts[Remark].Append(row.Remark);
    m_ids.append(row.ID);
    m_sexes.append(row.sex);
    m_birthDays.append(row.BirthDay.Count());
    m_regDates.append(row.RegDate.Count());
    return true;
}

} // namespace core
