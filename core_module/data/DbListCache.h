#pragma once

#include "assessment_db/include/MorvelRecords.h"
#include "core_module/data/DataReports.h"
#include "core_module/data/NameList.h"
#include "core_module/data/PatientStore.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace core {

// The database file in the program folder. Read by several threads: hand utf16() a copy, which
// gives a literal's text storage of its own and so writes the string it is called on.
inline const QString kDatabaseFileName = QStringLiteral("Database2.0.mdb");

// Opens the assessment database of the program folder; when it is open already, nothing is
// opened again. A database that cannot be opened is reported (ReportConnectFailed).
bool ConnectProgramDatabase();
// The same without the report, for a thread that cannot tell the user: why the database cannot
// be opened, nothing when it is open.
std::optional<ConnectFailure> OpenProgramDatabase();

// The module's lookup lists in memory: all patients, careers, departments and doctors. The
// cache opens the assessment database when it is made, and every change of these four tables
// goes through it: database first, then list.
class CDbListCache
{
public:
    // Connects and loads; a database that cannot be opened is reported (ReportConnectFailed).
    CDbListCache();
    // Deletes the cached rows; the database stays connected.
    ~CDbListCache();
    CDbListCache(const CDbListCache &) = delete;
    CDbListCache &operator=(const CDbListCache &) = delete;

    // Opens the database of the program folder and loads the four lists. A database that
    // cannot be opened is reported (ReportConnectFailed) and nothing is loaded. A list that
    // cannot be read stays empty and is named in TakeLoadFailure.
    void ConnectAndLoad();
    // The message that names the lists the latest load could not read, once: empty afterwards,
    // and when every list was read. The load may run on another thread than the one that tells
    // the user.
    QString TakeLoadFailure() { return std::exchange(m_loadFailure, QString()); }

    // Adds a patient whose number is not taken yet, registered now; on success row holds the
    // stored row (with its ID and registration time).
    bool AddPatient(Ctable_patient &row);
    // AddPatient in two steps, for a patient written inside a transaction: StorePatient writes
    // the row to the database only, ListPatient lists the stored row once the transaction has
    // been kept.
    bool StorePatient(Ctable_patient &row);
    void ListPatient(const Ctable_patient &stored);
    // Writes the set members of row to the patient with that number; row must carry the same
    // number.
    bool UpdatePatient(const QString &number, const Ctable_patient &row);
    // Writes to the stored patient of shown's number the columns that row changes against shown,
    // the patient as a window showed it; the others keep what is stored, also what another
    // workstation stored after shown was read. On success row and the cached patient hold the row
    // as stored afterwards; on failure nothing is written and row stays as it was.
    bool SavePatientChanges(const Ctable_patient &shown, Ctable_patient &row);

    bool AddCareer(const QString &name) { return m_careers.Add(name); }
    bool AddDoctor(const QString &name) { return m_doctors.Add(name); }
    bool AddDepartment(const QString &name) { return m_departments.Add(name); }
    bool DeleteCareer(const QString &name) { return m_careers.Delete(name); }
    bool DeleteDoctor(const QString &name) { return m_doctors.Delete(name); }
    bool DeleteDepartment(const QString &name) { return m_departments.Delete(name); }
    void GetCareerNames(QStringList &names) const { m_careers.GetNames(names); }
    void GetDoctorNames(QStringList &names) const { m_doctors.GetNames(names); }
    void GetDepartmentNames(QStringList &names) const { m_departments.GetNames(names); }

    // The cached patients, in list order; each is addressed by its place, which stays.
    const CPatientStore &GetPatients() const { return m_patients; }

private:
    bool LoadPatients();

    CPatientStore m_patients;
    CNameList<Ctable_career> m_careers;
    CNameList<Ctable_doctor> m_doctors;
    CNameList<Ctable_department> m_departments;
    QString m_loadFailure;
};

} // namespace core
