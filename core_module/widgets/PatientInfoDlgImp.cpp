/*
 * Moves one patient between a row copy, m_patient, and the controls that edit it. The constructor
 * builds the controls, fills the lists and shows the still empty patient before it connects the
 * change signals, as each step needs the one before. After that ShowPatient writes the copy into
 * the controls and ReadPatient writes the controls back; both end by clearing m_modified, which
 * any change in an editable control sets again.
 */
#include "core_module/widgets/PatientInfoDlgImp.h"

#include "common/DialogUnits.h"
#include "common/MultiLineEdit.h"
#include "core_module/data/DataContext.h"
#include "core_module/texts/CoreTexts.h"
#include "core_module/widgets/EverydayTexts.h"
#include "core_module/widgets/PanelIds.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace core {

namespace {

constexpr int kFirstBirthYear = 1900;
// A birth year read below this is taken as kDefaultBirthYear.
constexpr int kLowestBirthYear = 1000;
// An empty or non-numeric year text converts to 0, which is below 1000, so it is stored as 2000.
constexpr int kDefaultBirthYear = 2000;

} // namespace

CPatientInfoDlgImp::CPatientInfoDlgImp(QWidget *parent) : CDlgImp(parent)
{
    SET_CONTROL_ID(this, IDD_PATIENT_INFO);
    BuildControls();
    FillLists();
    ShowPatient();

    // Connected only after the first ShowPatient, so filling the controls does not run SetModified
    // here. The number is left out because it is read-only.
    connect(m_name, &QLineEdit::textChanged, this, &CPatientInfoDlgImp::SetModified);
    for (CMultiLineEdit *edit : {m_contactInfo, m_remark})
        connect(edit, &QPlainTextEdit::textChanged, this, &CPatientInfoDlgImp::SetModified);
    for (QComboBox *list : {m_birthYear, m_sex, m_career})
        connect(list, &QComboBox::currentIndexChanged, this, &CPatientInfoDlgImp::SetModified);
    // The career can change in two ways: by picking a list entry, which moves the index, or by
    // typing, which changes only the edit text. Both have to count as a modification.
    connect(m_career, &QComboBox::editTextChanged, this, &CPatientInfoDlgImp::SetModified);
}

void CPatientInfoDlgImp::BuildControls()
{
    m_name = new QLineEdit(this);
    SET_CONTROL_ID(m_name, IDC_PATIENT_NAME);
    m_number = new QLineEdit(this);
    SET_CONTROL_ID(m_number, IDC_PATIENT_NUMBER);
    m_number->setReadOnly(true);
    m_birthYear = new QComboBox(this);
    SET_CONTROL_ID(m_birthYear, IDC_BIRTH_YEAR);
    m_sex = new QComboBox(this);
    SET_CONTROL_ID(m_sex, IDC_SEX);
    m_career = new QComboBox(this);
    SET_CONTROL_ID(m_career, IDC_CAREER);
    m_career->setEditable(true);
    // Enter in the edit field must not insert the typed text into the list; a new career is handed
    // to the list cache in ReadPatient instead.
    m_career->setInsertPolicy(QComboBox::NoInsert);
    m_contactInfo = new CMultiLineEdit(this);
    SET_CONTROL_ID(m_contactInfo, IDC_CONTACT_INFO);
    m_remark = new CMultiLineEdit(this);
    SET_CONTROL_ID(m_remark, IDC_REMARK);

    auto *grid = new QGridLayout(this);
    const auto label = [this](const char *text) { return new QLabel(QString::fromUtf8(text), this); };
    grid->addWidget(label("姓    名:"), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(label("编    号:"), 0, 2);
    grid->addWidget(m_number, 0, 3);
    grid->addWidget(label("出生年份:"), 1, 0);
    grid->addWidget(m_birthYear, 1, 1);
    grid->addWidget(label("性    别:"), 1, 2);
    grid->addWidget(m_sex, 1, 3);
    grid->addWidget(label("职    业:"), 2, 0);
    grid->addWidget(m_career, 2, 1, 1, 3);
    grid->addWidget(label("联系方式:"), 3, 0, Qt::AlignTop);
    grid->addWidget(m_contactInfo, 3, 1, 1, 3);
    grid->addWidget(label("备    注:"), 4, 0, Qt::AlignTop);
    grid->addWidget(m_remark, 4, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // The remark row takes all spare height; the rows above keep theirs.
    grid->setRowStretch(4, 1);
    SetDialogUnitsWidth(m_name, 60, kLongestName);
    SetDialogUnitsWidth(m_number, 60, LongestPatientNumber());
    m_contactInfo->setMinimumHeight(DialogUnits(this, 0, 30).height());
    m_remark->setMinimumHeight(DialogUnits(this, 0, 40).height());
}

void CPatientInfoDlgImp::FillLists()
{
    // The list ends at the year in which the panel is built. Each entry also carries its year as
    // item data, which ShowPatient searches: 1985 is found at index 85.
    const int currentYear = QDate::currentDate().year();
    for (int year = kFirstBirthYear; year <= currentYear; ++year)
        m_birthYear->addItem(QString::number(year), year);

    // The order matters: ShowPatient selects index 0 for sex 1 and index 1 for sex 2.
    m_sex->addItem(kMaleText);
    m_sex->addItem(kFemaleText);
    m_sex->setCurrentIndex(0);

    QStringList careers{kUnknownCareerText};
    GetDataContext().GetListCache().GetCareerNames(careers);
    m_career->addItems(careers);
    m_career->setCurrentIndex(0);
}

void CPatientInfoDlgImp::SetPatient(const Ctable_patient &patient)
{
    m_patient = patient;
    ShowPatient();
}

void CPatientInfoDlgImp::GetPatient(Ctable_patient &out)
{
    // Reading first makes out match what the controls show now; it also clears the modified flag.
    ReadPatient();
    out = m_patient;
}

void CPatientInfoDlgImp::ShowPatient()
{
    m_number->setText(m_patient.PatientNumber);
    m_name->setText(m_patient.PatientName);
    m_birthYear->setCurrentIndex(m_birthYear->findData(DateTimeFromFileTime(m_patient.BirthDay).date().year()));
    if (m_patient.sex == 1)
        m_sex->setCurrentIndex(0);
    else if (m_patient.sex == 2)
        m_sex->setCurrentIndex(1);
    // Sets the edit text rather than an index, so a career that is not in the list is shown as
    // well.
    m_career->setEditText(m_patient.Career);
    m_contactInfo->SetText(m_patient.ContactInfo);
    m_remark->SetText(m_patient.Remark);
    // Has to come last: the setters above fire the change signals, which set the flag through
    // SetModified.
    m_modified = false;
}

void CPatientInfoDlgImp::ReadPatient()
{
    m_patient.PatientNumber = m_number->text();
    m_patient.PatientName = m_name->text();

    int year = m_birthYear->currentText().toInt();
    if (year < kLowestBirthYear)
        year = kDefaultBirthYear;
    // The panel knows only the year, so the date is written as 1 January: 1985 becomes 1985-01-01.
    m_patient.BirthDay = filetime::FromCalendar(year, 1, 1);

    m_patient.sex = m_sex->currentText() == kMaleText ? 1 : 2;

    // For an editable box this is the text in the edit field, whether picked or typed.
    m_patient.Career = m_career->currentText();
    GetDataContext().GetListCache().AddCareer(m_patient.Career);

    m_patient.ContactInfo = m_contactInfo->GetText();
    m_patient.Remark = m_remark->GetText();
    m_modified = false;
}

void CPatientInfoDlgImp::OnOK()
{
    // Enter takes the controls into the panel's own copy only; a host still fetches it with
    // GetPatient.
    ReadPatient();
}

} // namespace core
