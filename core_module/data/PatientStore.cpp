#include "core_module/data/PatientStore.h"

#include <QDate>

namespace core {

namespace {

using Utf8Texts = std::array<QByteArray, CPatientStore::TextColumnCount>;

// A patient's columns as the database hands them out, its texts in texts.
Ctable_patientView ViewOf(const Ctable_patient &patient, Utf8Texts &texts)
{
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
    // The day of the date, counted from the first day a record date can hold.
    constexpr quint64 ticksPerDay = quint64(filetime::TicksPerSecond) * filetime::SecondsPerDay;
    static const QDate firstDay(1601, 1, 1);
    return firstDay.addDays(qint64(m_birthDays[index] / ticksPerDay)).year();
}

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
