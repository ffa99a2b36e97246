#pragma once

#include "assessment_db/include/MorvelRecords.h"

#include <QString>

#include <array>
#include <variant>

namespace morvel {

// What part a column plays in the texts Morvel composes.
enum class ColumnRole {
    Key, // ID: selected; in a WHERE clause only on its own, never in a SET list
    Value, // selected, and a term of SET lists and WHERE clauses when set
    LongBinary, // an integer placeholder: a term when set, never selected
};

template <class Record>
using MemberPointer = std::variant<QString Record::*, qint32 Record::*, FILETIME Record::*>;

// One column of a table, with the record member that mirrors it.
template <class Record>
struct Column
{
    const char16_t *name;
    MemberPointer<Record> member;
    ColumnRole role = ColumnRole::Value;
};

// The name and the columns of each table, in the order of the record's members.
template <class Record>
struct TableSchema;

template <>
struct TableSchema<Ctable_career>
{
    static constexpr const char16_t *name = u"table_career";
    static constexpr std::array<Column<Ctable_career>, 2> columns{{
        {u"CareerName", &Ctable_career::CareerName},
        {u"ID", &Ctable_career::ID, ColumnRole::Key},
    }};
};

template <>
struct TableSchema<Ctable_department>
{
    static constexpr const char16_t *name = u"table_department";
    static constexpr std::array<Column<Ctable_department>, 2> columns{{
        {u"DeptName", &Ctable_department::DeptName},
        {u"ID", &Ctable_department::ID, ColumnRole::Key},
    }};
};

template <>
struct TableSchema<Ctable_doctor>
{
    static constexpr const char16_t *name = u"table_doctor";
    static constexpr std::array<Column<Ctable_doctor>, 2> columns{{
        {u"DoctorName", &Ctable_doctor::DoctorName},
        {u"ID", &Ctable_doctor::ID, ColumnRole::Key},
    }};
};

template <>
struct TableSchema<Ctable_patient>
{
    using R = Ctable_patient;
    static constexpr const char16_t *name = u"table_patient";
    static constexpr std::array<Column<R>, 9> columns{{
        {u"BirthDay", &R::BirthDay},
        {u"Career", &R::Career},
        {u"ContactInfo", &R::ContactInfo},
        {u"ID", &R::ID, ColumnRole::Key},
        {u"PatientName", &R::PatientName},
        {u"PatientNumber", &R::PatientNumber},
        {u"RegDate", &R::RegDate},
        {u"Remark", &R::Remark},
        {u"sex", &R::sex},
    }};
};

template <>
struct TableSchema<Ctable_medicalrecord>
{
    using R = Ctable_medicalrecord;
    static constexpr const char16_t *name = u"table_medicalrecord";
    static constexpr std::array<Column<R>, 16> columns{{
        {u"AnswerSheet", &R::AnswerSheet, ColumnRole::LongBinary},
        {u"AssessmentResult", &R::AssessmentResult},
        {u"Brevlons", &R::Brevlons, ColumnRole::LongBinary}, // the record's scale set
        {u"AssessmentTarget", &R::AssessmentTarget},
        {u"AssessmentTime", &R::AssessmentTime},
        {u"Department", &R::Department},
        {u"Diagnosis", &R::Diagnosis},
        {u"DiagnosisInfo", &R::DiagnosisInfo, ColumnRole::LongBinary},
        {u"Doctor", &R::Doctor},
        {u"DoctorAdvice", &R::DoctorAdvice},
        {u"ID", &R::ID, ColumnRole::Key},
        {u"Log", &R::Log},
        {u"PatientNumber", &R::PatientNumber},
        {u"RecordName", &R::RecordName},
        {u"Remark", &R::Remark},
        {u"Room", &R::Room},
    }};
};

} // namespace morvel
