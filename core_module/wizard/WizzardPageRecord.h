#pragma once

#include "core_module/wizard/WizzardPage.h"

#include <QStringList>

namespace core {

class CRecordInfoDlgImp;

inline constexpr int IDD_WIZZARD_RECORD = 4015;

// The page of the record: its name, department, doctor and diagnosis texts, in the record panel
// over the whole page. Each time the page opens it lists the patient's records and proposes a
// name that none of them has.
class CWizzardPageRecord : public CWizzardPage
{
    Q_OBJECT
public:
    explicit CWizzardPageRecord(CNewAssessmentWizzardSheet *sheet);

    void OnSetActive() override;
    // Next: takes the panel into the wizard's record; a name longer than a record takes, a record
    // name that is empty or one that the patient's records already have keeps the wizard on the
    // page with everything typed.
    bool validatePage() override;

    CRecordInfoDlgImp &GetPanel() { return *m_panel; }
    const QStringList &GetRecordNames() const { return m_recordNames; }

private:
    CRecordInfoDlgImp *m_panel = nullptr;
    QStringList m_recordNames;
};

// The name proposed for a patient's new record: "初次评测[date]" for a patient without records,
// otherwise "评测n[date]" with the first n from the number of records plus one on that no record
// has; the date is today's, as yyyy-MM-dd.
QString DefaultRecordName(const QStringList &recordNames);

} // namespace core
