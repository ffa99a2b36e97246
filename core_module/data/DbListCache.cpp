#include "core_module/data/DbListCache.h"

#include "core_module/data/AppDir.h"
#include "core_module/data/DataReports.h"
#include "core_module/data/DatabaseDamage.h"
#include "core_module/data/DbTransaction.h"
#include "core_module/data/ListLoads.h"
#include "core_module/data/MorvelTables.h"
#include "core_module/data/PatientExData.h"
#include "core_module/data/SqlLiteral.h"

#include <QDateTime>

namespace core {

CDbListCache::CDbListCache()
{
    ConnectAndLoad();
}

CDbListCache::~CDbListCache() = default;

std::optional<ConnectFailure> OpenProgramDatabase()
{
    const QString folder = GetAppDir();
    // utf16() gives a literal's text storage of its own, which writes the string it is called on:
    // a copy of our own, so that the shared name is only read, whichever thread opens the database.
    QString fileName = kDatabaseFileName;
    if (MorvelConnectDB(0, Utf16(folder), Utf16(fileName), u"", u""))
        return std::nullopt;
    const QString path = folder + kDatabaseFileName;
    if (IsDamagedDatabase(path))
        return ConnectFailure::Damaged;
    return IsLockedDatabase(path) ? ConnectFailure::Busy : ConnectFailure::Unavailable;
}

bool ConnectProgramDatabase()
{
    const std::optional<ConnectFailure> failure = OpenProgramDatabase();
    if (failure)
        ReportConnectFailed(*failure);
    return !failure;
}

void CDbListCache::ConnectAndLoad()
{
    if (!ConnectProgramDatabase())
        return;
    CListLoads loads;
    loads.Read(QStringLiteral("病人"), [this] { return LoadPatients(); });
    loads.Read(QStringLiteral("职业"), [this] { return m_careers.Load(); });
    loads.Read(QStringLiteral("科室"), [this] { return m_departments.Load(); });
    loads.Read(QStringLiteral("医生"), [this] { return m_doctors.Load(); });
    m_loadFailure = loads.FailureMessage();
}

bool CDbListCache::LoadPatients()
{
    // Every row goes from the database's statement straight into the store.
    m_patients.Clear();
    if (!table_patientSelectEach_Ex(u"", u"", &m_patients)) {
        m_patients.Clear();
        return false;
    }
    m_patients.Squeeze();
    return true;
}

bool CDbListCache::AddPatient(Ctable_patient &row)
{
    if (!StorePatient(row))
        return false;
    ListPatient(row);
    return true;
}

void CDbListCache::ListPatient(const Ctable_patient &stored)
{
    m_patients.Append(stored);
}

bool CDbListCache::StorePatient(Ctable_patient &row)
{
    const auto where = PatientNumberCondition(row.PatientNumber);
    if (!where)
        return false;
    {
        // A number that could not be looked up is not known to be free.
        CSelection<Ctable_patient> existing(*where);
        if (!existing.Succeeded() || existing.Count() > 0)
            return false;
    }

    Ctable_patient added = row;
    added.RegDate = FileTimeFromDateTime(QDateTime::currentDateTime());
    if (!MorvelTable<Ctable_patient>::AddRec(&added)) {
        ReportAppMessage(FailureText(QStringLiteral("AddPatient 失败")));
        return false;
    }

    CSelection<Ctable_patient> stored(*where);
    if (!stored.Succeeded() || stored.Count() == 0)
        return false;
    row = stored.Row(0);
    return true;
}

bool CDbListCache::UpdatePatient(const QString &number, const Ctable_patient &row)
{
    if (row.PatientNumber != number)
        return false;
    const auto where = PatientNumberCondition(number);
    if (!where || !MorvelTable<Ctable_patient>::UpdateRec_Ex(&row, Utf16(*where)))
        return false;
    const qsizetype cached = m_patients.Find(number);
    if (cached < 0)
        return false;
    m_patients.Replace(cached, row);
    return true;
}

} // namespace core
