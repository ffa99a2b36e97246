/*
 * Forms patient numbers and keeps their running counter in the settings file. A proposal only
 * reads the counter and tries candidates against the stored patients, so two proposals with no
 * advance between them can give the same number. The two advance functions read the counter afresh
 * and write it back.
 */
#include "core_module/data/PatientNumber.h"

#include "core_module/data/Ini.h"
#include "core_module/data/MorvelTables.h"
#include "core_module/data/PatientExData.h"
#include "core_module/data/Settings.h"
#include "core_module/data/SqlLiteral.h"

namespace core {

// Counter 42 is written as 00042, whereas 123456 keeps all six digits, since five is only a
// minimum width.
QString FormatPatientNumber(const QDate &date, quint64 counter)
{
    return date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(counter, 5, 10, QLatin1Char('0'));
}

std::optional<bool> IsPatientNumberTaken(const QString &number)
{
    const auto where = PatientNumberCondition(number);
    if (!where)
        return std::nullopt;
    CSelection<Ctable_patient> rows(*where);
    if (!rows.Succeeded())
        return std::nullopt;
    return rows.Count() > 0;
}

QString ProposePatientNumber()
{
    const CIni config(ConfigFilePath());
    quint64 counter = config.GetUInt(kSystemSection, kPatientNumberKey, 1);
    // The day is read once, so that candidates tried across midnight still share one date.
    const QDate today = QDate::currentDate();
    QString candidate = FormatPatientNumber(today, counter);
    // A number counts as taken only when a selection found it; a failed selection counts as free.
    while (IsPatientNumberTaken(candidate).value_or(false))
        candidate = FormatPatientNumber(today, ++counter);
    return candidate;
}

void AdvancePatientCounter()
{
    CIni config(ConfigFilePath());
    const quint64 counter = config.GetUInt(kSystemSection, kPatientNumberKey, 0);
    config.WriteString(kSystemSection, kPatientNumberKey, QString::number(counter + 1));
}

void AdvancePatientCounterPast(const QString &number)
{
    CIni config(ConfigFilePath());
    quint64 counter = quint64(config.GetUInt(kSystemSection, kPatientNumberKey, 0)) + 1;
    // The counter follows the eight digits of the date.
    bool isNumber = false;
    const quint64 own = number.mid(8).toULongLong(&isNumber);
    // With 7 stored, counter is 8 here: an own counter of 12 raises it to 13, one of 5 leaves it
    // at 8. A tail that is no number also leaves the plain step of one.
    if (isNumber && own >= counter)
        counter = own + 1;
    config.WriteString(kSystemSection, kPatientNumberKey, QString::number(counter));
}

} // namespace core
