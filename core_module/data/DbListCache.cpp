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

namespace {

// The text columns that the patient window edits.
QString Ctable_patient::*const kEditedTexts[] = {
    &Ctable_patient::PatientName,
    &Ctable_patient::Career,
    &Ctable_patient::ContactInfo,
    &Ctable_patient::Remark,
};

int BirthYear(const Ctable_patient &patient)
{
    return DateTimeFromFileTime(patient.BirthDay).date().year();
}

// Sets in changes each column that entered gives another value than shown and that is set (Morvel
// writes no other); true when it set one. Of the birth day the window edits the year only, so a day
// within the year shown is no change.
bool PutPatientChanges(const Ctable_patient &entered, const Ctable_patient &shown, Ctable_patient &changes)
{
    bool changed = false;
    for (QString Ctable_patient::*text : kEditedTexts) {
        if (entered.*text != shown.*text && IsSet(entered.*text)) {
            changes.*text = entered.*text;
            changed = true;
        }
    }
    if (entered.sex != shown.sex && IsSet(entered.sex)) {
        changes.sex = entered.sex;
        changed = true;
    }
    if (BirthYear(entered) != BirthYear(shown) && IsSet(entered.BirthDay)) {
        changes.BirthDay = entered.BirthDay;
        changed = true;
    }
    return changed;
}

} // namespace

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

bool CDbListCache::SavePatientChanges(const Ctable_patient &shown, Ctable_patient &row)
{
    const QString &number = shown.PatientNumber;
    const auto where = PatientNumberCondition(number);
    if (row.PatientNumber != number || !where)
        return false;
    Ctable_patient changes;
    const bool changed = PutPatientChanges(row, shown, changes);
    // The row read back is the one the save left: on the embedded database no other program writes
    // before the commit.
    CDbTransaction transaction;
    if (!transaction.IsOpen() || (changed && !MorvelTable<Ctable_patient>::UpdateRec_Ex(&changes, Utf16(*where))))
        return false;
    const std::optional<Ctable_patient> stored = ReadPatientRow(number);
    if (!stored || !transaction.Commit())
        return false;
    row = *stored;
    const qsizetype cached = m_patients.Find(number);
    if (cached >= 0)
        m_patients.Replace(cached, row);
    return true;
}

} // namespace core
