/*
 * Reads rows of the assessment tables back through Morvel's select exports as plain values, and
 * builds and compares such records. SelectedRecords holds the shared sequence of select, copy and
 * clean; each table's function supplies its own select call and CleanList to it. The comparers use
 * QCOMPARE, which on a mismatch returns from the comparer alone: the test is marked failed, but
 * its caller runs on.
 */
#pragma once

#include "assessment_db/include/Morvel.h"

#include <QList>
#include <QTest>

// Runs one select export into a list of Morvel's own, copies the records out and hands the list
// back to the table's CleanList; the result of the select goes to *result.
template <class Record, class Select, class Clean>
QList<Record> SelectedRecords(Select &&select, Clean clean, int *result = nullptr)
{
    CObArray list;
    const int selected = select(&list);
    if (result)
        *result = selected;
    // The records are copied by value before clean runs, so the returned list does not depend on
    // the elements handed back.
    QList<Record> copies;
    for (CObject *element : std::as_const(list))
        copies.append(*dynamic_cast<Record *>(element));
    // Runs whatever the select returned, so anything a failed select left in the list is handed
    // back too.
    clean(&list);
    return copies;
}

inline QList<Ctable_patient> Patients(const QString &where = QString(), int *result = nullptr)
{
    return SelectedRecords<Ctable_patient>(
        [&](CObArray *list) {
            // For the default null QString, utf16() still points to a terminating zero, so leaving
            // out where passes an empty text and not a null pointer.
            return table_patientSelectRec_Ex(reinterpret_cast<const char16_t *>(where.utf16()), u"ID", list);
        },
        table_patientCleanList, result);
}

inline QList<Ctable_medicalrecord> MedicalRecords(const QString &where = QString(), int *result = nullptr)
{
    return SelectedRecords<Ctable_medicalrecord>(
        [&](CObArray *list) {
            return table_medicalrecordSelectRec_Ex(reinterpret_cast<const char16_t *>(where.utf16()), u"ID", list);
        },
        table_medicalrecordCleanList, result);
}

inline QList<Ctable_doctor> Doctors(int *result = nullptr)
{
    return SelectedRecords<Ctable_doctor>([&](CObArray *list) { return table_doctorSelectRec_Ex(u"", u"ID", list); },
                                          table_doctorCleanList, result);
}

inline QList<Ctable_career> Careers(int *result = nullptr)
{
    return SelectedRecords<Ctable_career>([&](CObArray *list) { return table_careerSelectRec_Ex(u"", u"ID", list); },
                                          table_careerCleanList, result);
}

inline void ComparePatients(const Ctable_patient &actual, const Ctable_patient &expected)
{
    // ID is not compared, so an expected record built without one still matches.
    QCOMPARE(actual.BirthDay, expected.BirthDay);
    QCOMPARE(actual.Career, expected.Career);
    QCOMPARE(actual.ContactInfo, expected.ContactInfo);
    QCOMPARE(actual.PatientName, expected.PatientName);
    QCOMPARE(actual.PatientNumber, expected.PatientNumber);
    QCOMPARE(actual.RegDate, expected.RegDate);
    QCOMPARE(actual.Remark, expected.Remark);
    QCOMPARE(actual.sex, expected.sex);
}

inline void CompareMedicalRecords(const Ctable_medicalrecord &actual, const Ctable_medicalrecord &expected)
{
    // The three long-binary fields must be 0 in a selected record; their content is read through
    // the binary exports instead.
    QCOMPARE(actual.AnswerSheet, 0);
    QCOMPARE(actual.AssessmentResult, expected.AssessmentResult);
    QCOMPARE(actual.Brevlons, 0);
    QCOMPARE(actual.AssessmentTarget, expected.AssessmentTarget);
    QCOMPARE(actual.AssessmentTime, expected.AssessmentTime);
    QCOMPARE(actual.Department, expected.Department);
    QCOMPARE(actual.Diagnosis, expected.Diagnosis);
    QCOMPARE(actual.DiagnosisInfo, 0);
    QCOMPARE(actual.Doctor, expected.Doctor);
    QCOMPARE(actual.DoctorAdvice, expected.DoctorAdvice);
    QCOMPARE(actual.Log, expected.Log);
    QCOMPARE(actual.PatientNumber, expected.PatientNumber);
    QCOMPARE(actual.RecordName, expected.RecordName);
    QCOMPARE(actual.Remark, expected.Remark);
    QCOMPARE(actual.Room, expected.Room);
}

inline Ctable_medicalrecord MedicalRecordOf(const QString &patientNumber, const QString &recordName)
{
    Ctable_medicalrecord record;
    record.PatientNumber = patientNumber;
    record.RecordName = recordName;
    return record;
}
