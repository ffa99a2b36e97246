#pragma once

// The five record classes of the assessment database, shared by Morvel and the assessment module.
// Each record holds one row: one member per column, named as the column, in the column order of
// the table. A member that is "not set" takes no part in the SET list or WHERE clause Morvel
// composes from a record: a text member that is exactly "NULL", an integer member of 0 or less,
// and a date member that is exactly one of the two unset markers (DateNotSetMarker, what a new
// record holds, and DateNullMarker, what a date column without a value reads as).
//
// Records cross between the two libraries by pointer. The member order and types are therefore
// part of the interface between them.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <QTimeZone>

#include <cstdint>

// A point in time as a count of 100-nanosecond intervals since 1601-01-01 00:00:00, held as two
// 32-bit halves, low first. Records keep the local wall-clock time in it: the calendar fields are
// converted to and from the count as if they were UTC, with no time-zone conversion.
struct FILETIME
{
    std::uint32_t dwLowDateTime;
    std::uint32_t dwHighDateTime;

    constexpr std::uint64_t Count() const { return (std::uint64_t(dwHighDateTime) << 32) | dwLowDateTime; }
    static constexpr FILETIME FromCount(std::uint64_t count)
    {
        return FILETIME{std::uint32_t(count & 0xFFFFFFFFu), std::uint32_t(count >> 32)};
    }
    friend constexpr bool operator==(const FILETIME &a, const FILETIME &b) { return a.Count() == b.Count(); }
};

namespace filetime {

constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t SecondsPerDay = 86'400;

// Days from 1970-01-01 to the given proleptic Gregorian date.
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468;
}

// Seconds from 1601-01-01 00:00:00 to 1970-01-01 00:00:00.
constexpr std::int64_t EpochOffsetSeconds = -DaysFromCivil(1601, 1, 1) * SecondsPerDay;

// The count of the given calendar fields; fields before 1601 give the count 0.
constexpr FILETIME FromCalendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                int millisecond = 0)
{
    const std::int64_t seconds = DaysFromCivil(year, unsigned(month), unsigned(day)) * SecondsPerDay + hour * 3600
        + minute * 60 + second + EpochOffsetSeconds;
    if (seconds < 0)
        return FILETIME{0, 0};
    return FILETIME::FromCount(std::uint64_t(seconds * TicksPerSecond + std::int64_t(millisecond) * 10'000));
}

// Whole seconds since 1601-01-01 00:00:00 (sub-second parts dropped).
constexpr std::int64_t WholeSeconds(const FILETIME &time)
{
    return std::int64_t(time.Count() / std::uint64_t(TicksPerSecond));
}

} // namespace filetime

// The date of a new record, which counts as not set.
constexpr FILETIME DateNotSetMarker = filetime::FromCalendar(1979, 10, 21);
// What a date column without a value reads as (the zero of the database's date encoding); also
// not set, so that a record read back and written again leaves such a column alone.
constexpr FILETIME DateNullMarker = filetime::FromCalendar(1899, 12, 30);

// The calendar fields of a QDateTime (its zone is ignored) as a record date.
inline FILETIME FileTimeFromDateTime(const QDateTime &value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    return filetime::FromCalendar(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
                                  time.msec());
}

// A record date as a QDateTime carrying the same calendar fields. It is tagged UTC only so that
// no time-zone rule ever shifts the fields; read date() and time() from it.
inline QDateTime DateTimeFromFileTime(const FILETIME &value)
{
    const std::int64_t msecs = std::int64_t(value.Count() / 10'000) - filetime::EpochOffsetSeconds * 1000;
    return QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone::utc());
}

// Whether a member is set, and so takes part in SET lists and WHERE clauses: a text that is not
// exactly "NULL", an integer above 0, a date that is not one of the two unset markers (compared to
// the second: dates pass through the database to the second).
inline bool IsSet(const QString &value)
{
    return value != QLatin1String("NULL");
}
inline bool IsSet(qint32 value)
{
    return value > 0;
}
inline bool IsSet(const FILETIME &value)
{
    const std::int64_t seconds = filetime::WholeSeconds(value);
    return seconds != filetime::WholeSeconds(DateNotSetMarker) && seconds != filetime::WholeSeconds(DateNullMarker);
}

// The base of every record: a plain value with a virtual destructor, so that a list of records
// can be emptied through it.
class CObject
{
public:
    virtual ~CObject() = default;
};

// A list of records that the caller owns and Morvel's select exports fill with records that
// Morvel allocates; the caller hands it back to the table's CleanList export.
using CObArray = QList<CObject *>;

class Ctable_career : public CObject
{
public:
    QString CareerName = QStringLiteral("NULL");
    qint32 ID = 0;
};

class Ctable_department : public CObject
{
public:
    QString DeptName = QStringLiteral("NULL");
    qint32 ID = 0;
};

class Ctable_doctor : public CObject
{
public:
    QString DoctorName = QStringLiteral("NULL");
    qint32 ID = 0;
};

class Ctable_patient : public CObject
{
public:
    FILETIME BirthDay = DateNotSetMarker;
    QString Career = QStringLiteral("NULL");
    QString ContactInfo = QStringLiteral("NULL");
    qint32 ID = 0;
    QString PatientName = QStringLiteral("NULL");
    QString PatientNumber = QStringLiteral("NULL");
    FILETIME RegDate = DateNotSetMarker;
    QString Remark = QStringLiteral("NULL");
    qint32 sex = 0; // 1 男, 2 女
};

// AnswerSheet, Brevlons and DiagnosisInfo stand for the record's three long-binary columns, whose
// contents move only through the long-binary exports; a record read from the database has 0 in
// them.
class Ctable_medicalrecord : public CObject
{
public:
    qint32 AnswerSheet = 0;
    QString AssessmentResult = QStringLiteral("NULL");
    // The record's scale set: the ids of the scales chosen for it, as XML.
    qint32 Brevlons = 0;
    QString AssessmentTarget = QStringLiteral("NULL");
    FILETIME AssessmentTime = DateNotSetMarker;
    QString Department = QStringLiteral("NULL");
    QString Diagnosis = QStringLiteral("NULL");
    qint32 DiagnosisInfo = 0;
    QString Doctor = QStringLiteral("NULL");
    QString DoctorAdvice = QStringLiteral("NULL");
    qint32 ID = 0;
    QString Log = QStringLiteral("NULL");
    QString PatientNumber = QStringLiteral("NULL");
    QString RecordName = QStringLiteral("NULL");
    QString Remark = QStringLiteral("NULL");
    QString Room = QStringLiteral("NULL");
};
