#pragma once

#include "assessment_db/include/MorvelRecords.h"
#include "core_module/widgets/DlgImp.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace core {

class CPatientListModel;

// The patient-search panel: searches the cached patient list in memory by a keyword (in the
// name, the number or both), sex and age, lists the patients found, and lets the user choose
// one. A choice is kept until another patient is chosen, and told to the host.
class CSelectPatientDlgImp : public CDlgImp
{
    Q_OBJECT
public:
    // The age operators of the age filter, as the operator list's item data.
    enum AgeOperator { AtLeast = 1, AtMost = 2 };

    explicit CSelectPatientDlgImp(QWidget *parent = nullptr);

    // Refills the result list with the patients that pass the filters, in list order.
    void Search();
    // Shows the first row of that patient again with the cached data, unselected, and runs the
    // choice handling again; a number not listed changes nothing.
    void RefreshPatient(const QString &number);

    bool IsChosen() const { return m_chosen; }
    const Ctable_patient &GetChosenPatient() const { return m_chosenPatient; }
    // The rows of the result list (the cached patients they show).
    const CPatientListModel *GetResults() const { return m_results; }

signals:
    // The patient with this number is the chosen one.
    void patientSelected(const QString &patientNumber);

private:
    void BuildControls();
    // Takes the controls into the members. False, with a message, when the age filter is on and
    // its value is not a number from 0 to 255; the members then stay as they were.
    bool ReadControls();
    void OnSelectPatient();
    // The handling of a filter control: with auto search on, read the controls and search.
    void OnFilterChanged();

    bool m_chosen = false;
    Ctable_patient m_chosenPatient;
    QString m_keyword;
    bool m_searchName = true;
    bool m_searchNumber = true;
    bool m_searchContent = true; // shown and kept; the search does not read it
    bool m_sexFilter = false;
    bool m_ageFilter = false;
    quint8 m_age = 0;
    bool m_autoSearch = false;
    bool m_ready = false;

    QLineEdit *m_keywordEdit = nullptr;
    QPushButton *m_searchButton = nullptr;
    QCheckBox *m_autoSearchBox = nullptr;
    QCheckBox *m_sexFilterBox = nullptr;
    QComboBox *m_sexList = nullptr;
    QCheckBox *m_ageFilterBox = nullptr;
    QComboBox *m_ageOperatorList = nullptr;
    QLineEdit *m_ageEdit = nullptr;
    QCheckBox *m_searchNameBox = nullptr;
    QCheckBox *m_searchNumberBox = nullptr;
    QCheckBox *m_searchContentBox = nullptr;
    QTableView *m_resultList = nullptr;
    CPatientListModel *m_results = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace core
