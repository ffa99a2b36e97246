#include "core_module/data/PatientNumber.h"

#include "core_module/data/Ini.h"
#include "core_module/data/MorvelTables.h"
#include "core_module/data/PatientExData.h"
#include "core_module/data/Settings.h"
#include "core_module/data/SqlLiteral.h"

namespace core {

QString FormatPatientNumber(const QDate &date, quint64 counter)
{
    return date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(counter, 5, 10, QLatin1Char('0'));
}

namespace {

// A number counts as taken only when a selection found it; a failed selection counts as free.
bool IsPatientNumberTaken(const QString &number)
{
    const auto where = PatientNumberCondition(number);
    if (!where)
        return false;
    CSelection<Ctable_patient> rows(*where);
    return rows.Succeeded() && rows.Count() > 0;
}

} // namespace

QString ProposePatientNumber()
{
    const CIni config(ConfigFilePath());
    quint64 counter = config.GetUInt(kSystemSection, kPatientNumberKey, 1);
    const QDate today = QDate::currentDate();
    QString candidate = FormatPatientNumber(today, counter);
    while (IsPatientNumberTaken(candidate))
        candidate = FormatPatientNumber(today, ++counter);
    return candidate;
}

void AdvancePatientCounter()
{
    CIni config(ConfigFilePath());
    const quint64 counter = config.GetUInt(kSystemSection, kPatientNumberKey, 0);
    config.WriteString(kSystemSection, kPatientNumberKey, QString::number(counter + 1));
}

} // namespace core
