/*
 * Lets the user filter the cached patient list and choose one patient from the rows found.
 * Controls are first read into members by ReadControls, which can refuse a bad age; Search then
 * builds a filter from those members and refills the result model. With auto search on, a change
 * of a filter control runs this path at once, otherwise the search button does. Selecting a row
 * leads to OnSelectPatient, which copies the patient, shows it in the status line and emits
 * patientSelected. The copy is separate from the list, so a choice outlives a new search.
 */
#include "core_module/widgets/SelectPatientDlgImp.h"

#include "common/DialogUnits.h"
#include "common/MessageBox.h"
#include "core_module/data/DataContext.h"
#include "core_module/texts/CoreTexts.h"
#include "core_module/widgets/EverydayTexts.h"
#include "core_module/widgets/PanelIds.h"
#include "core_module/widgets/PatientListModel.h"
#include "core_module/widgets/PatientSearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace core {

namespace {

const QString kAgeRangeText = QStringLiteral("请输入一个介于 0 和 255 之间的整数。");

// One arg call fills in all four values, so a name that itself contains "%2" is shown as it is and
// not replaced by the number.
QString ChosenPatientText(const QString &name, const QString &number, const QString &sex, int age)
{
    return QStringLiteral("已选定  姓名:%1,编号:%2,性别:%3,年龄:%4").arg(name, number, sex, QString::number(age));
}

// The caption is decoded as UTF-8, so the narrow string literals passed in must be compiled in
// that encoding.
QCheckBox *NewCheckBox(const char *text, bool checked, QWidget *parent)
{
    auto *box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setChecked(checked);
    return box;
}

} // namespace

// The order matters: the controls are built, the lists filled and the members read before any
// signal is connected, so none of the handlers runs on a half-built panel. The first search comes
// last.
CSelectPatientDlgImp::CSelectPatientDlgImp(QWidget *parent) : CDlgImp(parent)
{
    SET_CONTROL_ID(this, IDD_SELECT_PATIENT);
    BuildControls();

    // Search reads the item data, not the captions, so the captions can change freely while the
    // data must stay the AgeOperator values.
    m_ageOperatorList->addItem(QStringLiteral("大于或等于"), int(AtLeast));
    m_ageOperatorList->addItem(QStringLiteral("小于或等于"), int(AtMost));
    m_ageOperatorList->setCurrentIndex(0);
    m_sexList->addItem(kMaleText, 1);
    m_sexList->addItem(kFemaleText, 2);
    m_sexList->setCurrentIndex(0);

    // This first read cannot fail or show a message, because the age filter starts off and the age
    // text is then ignored.
    ReadControls();
    m_sexList->setEnabled(m_sexFilter);
    m_ageOperatorList->setEnabled(m_ageFilter);
    m_ageEdit->setEnabled(m_ageFilter);

    // Turning auto search on searches at once, so filters changed since the last search take
    // effect without another click. The search button is enabled only for manual searching.
    connect(m_autoSearchBox, &QCheckBox::clicked, this, [this] {
        if (!ReadControls())
            return;
        m_searchButton->setEnabled(!m_autoSearch);
        if (m_autoSearch)
            Search();
    });
    // The list follows the check box itself and not m_sexFilter, because without auto search the
    // member changes only at the next press of the search button.
    connect(m_sexFilterBox, &QCheckBox::clicked, this, [this] {
        m_sexList->setEnabled(m_sexFilterBox->isChecked());
        OnFilterChanged();
    });
    connect(m_ageFilterBox, &QCheckBox::clicked, this, [this] {
        m_ageOperatorList->setEnabled(m_ageFilterBox->isChecked());
        m_ageEdit->setEnabled(m_ageFilterBox->isChecked());
        OnFilterChanged();
    });
    connect(m_keywordEdit, &QLineEdit::textChanged, this, &CSelectPatientDlgImp::OnFilterChanged);
    connect(m_ageEdit, &QLineEdit::textChanged, this, &CSelectPatientDlgImp::OnFilterChanged);
    for (QCheckBox *box : {m_searchNameBox, m_searchNumberBox, m_searchContentBox})
        connect(box, &QCheckBox::clicked, this, &CSelectPatientDlgImp::OnFilterChanged);
    // activated is emitted only when the user picks an entry, so filling the lists or setting
    // their index in code starts no search.
    for (QComboBox *list : {m_ageOperatorList, m_sexList})
        connect(list, &QComboBox::activated, this, &CSelectPatientDlgImp::OnFilterChanged);
    connect(m_searchButton, &QPushButton::clicked, this, [this] {
        if (ReadControls())
            Search();
    });
    // The view gets a new selection model from setModel, so this connection has to come after
    // BuildControls has set the model.
    connect(m_resultList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CSelectPatientDlgImp::OnSelectPatient);
    // A double click on the row already selected changes no selection; this connection makes it
    // announce the patient again all the same.
    connect(m_resultList, &QTableView::doubleClicked, this, &CSelectPatientDlgImp::OnSelectPatient);

    // Until this is set Search returns at once; from here on it may use the lists and the result
    // model.
    m_ready = true;
    Search();
}

void CSelectPatientDlgImp::BuildControls()
{
    auto *helper = new QGroupBox(QStringLiteral("搜索助手"), this);
    SET_CONTROL_ID(helper, IDC_SEARCH_HELPER_GROUP);
    m_keywordEdit = new QLineEdit(helper);
    SET_CONTROL_ID(m_keywordEdit, IDC_KEYWORD);
    m_searchButton = new QPushButton(QStringLiteral("搜索"), helper);
    SET_CONTROL_ID(m_searchButton, IDC_SEARCH);
    // In a QDialog a push button is auto-default, and Enter in another field could press it; that
    // is turned off here.
    m_searchButton->setAutoDefault(false);
    m_autoSearchBox = NewCheckBox("自动搜索", m_autoSearch, helper);
    SET_CONTROL_ID(m_autoSearchBox, IDC_AUTO_SEARCH);
    m_sexFilterBox = NewCheckBox("性别", m_sexFilter, helper);
    SET_CONTROL_ID(m_sexFilterBox, IDC_SEX_FILTER);
    m_sexList = new QComboBox(helper);
    SET_CONTROL_ID(m_sexList, IDC_SEX);
    m_ageFilterBox = NewCheckBox("年龄", m_ageFilter, helper);
    SET_CONTROL_ID(m_ageFilterBox, IDC_AGE_FILTER);
    m_ageOperatorList = new QComboBox(helper);
    SET_CONTROL_ID(m_ageOperatorList, IDC_AGE_OPERATOR);
    m_ageEdit = new QLineEdit(QString::number(m_age), helper);
    SET_CONTROL_ID(m_ageEdit, IDC_AGE);
    // The validator admits digits only, but also an empty field and numbers such as 300;
    // ReadControls rejects those two when the age filter is on.
    m_ageEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_ageEdit));
    m_ageEdit->setFixedWidth(DialogUnits(this, 30, 0).width());

    auto *helperGrid = new QGridLayout(helper);
    helperGrid->addWidget(new QLabel(QStringLiteral("搜索关键字:"), helper), 0, 0);
    helperGrid->addWidget(m_keywordEdit, 0, 1, 1, 3);
    helperGrid->addWidget(m_searchButton, 0, 4);
    helperGrid->addWidget(m_autoSearchBox, 0, 5);
    helperGrid->addWidget(m_sexFilterBox, 1, 0);
    helperGrid->addWidget(m_sexList, 1, 1);
    helperGrid->addWidget(m_ageFilterBox, 1, 2);
    helperGrid->addWidget(m_ageOperatorList, 1, 3);
    helperGrid->addWidget(m_ageEdit, 1, 4);

    auto *scope = new QGroupBox(QStringLiteral("搜索范围"), this);
    SET_CONTROL_ID(scope, IDC_SEARCH_SCOPE_GROUP);
    m_searchNameBox = NewCheckBox("搜索姓名", m_searchName, scope);
    SET_CONTROL_ID(m_searchNameBox, IDC_SEARCH_NAME);
    m_searchNumberBox = NewCheckBox("搜索编号", m_searchNumber, scope);
    SET_CONTROL_ID(m_searchNumberBox, IDC_SEARCH_NUMBER);
    m_searchContentBox = NewCheckBox("搜索内容", m_searchContent, scope);
    SET_CONTROL_ID(m_searchContentBox, IDC_SEARCH_CONTENT);
    auto *scopeColumn = new QVBoxLayout(scope);
    scopeColumn->addWidget(m_searchNameBox);
    scopeColumn->addWidget(m_searchNumberBox);
    scopeColumn->addWidget(m_searchContentBox);

    auto *results = new QGroupBox(QStringLiteral("搜索结果"), this);
    SET_CONTROL_ID(results, IDC_SEARCH_RESULT_GROUP);
    m_results = new CPatientListModel(this);
    m_resultList = new QTableView(results);
    SET_CONTROL_ID(m_resultList, IDC_RESULT_LIST);
    m_resultList->setModel(m_results);
    m_resultList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_resultList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_resultList->setShowGrid(true);
    m_resultList->setWordWrap(false);
    m_resultList->verticalHeader()->hide();
    // Rows of one fixed height, so that a long list costs nothing to lay out.
    m_resultList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_resultList->horizontalHeader()->setSectionsClickable(false);
    m_resultList->horizontalHeader()->setHighlightSections(false);
    // The array has one place per model column, so a column added to the model without a width
    // here would get width 0.
    const int widths[CPatientListModel::ColumnCount] = {120, 100, 50, 50};
    for (int column = 0; column < CPatientListModel::ColumnCount; ++column)
        m_resultList->setColumnWidth(column, widths[column]);
    m_resultList->setFixedHeight(DialogUnits(this, 0, 120).height());
    m_status = new QLabel(results);
    SET_CONTROL_ID(m_status, IDC_SEARCH_STATUS);
    // It names the patient: shown as written.
    m_status->setTextFormat(Qt::PlainText);
    SetDialogUnitsWidth(m_status, 0, ChosenPatientText(kLongestName, LongestPatientNumber(), kMaleText, kLongestAge));
    auto *resultColumn = new QVBoxLayout(results);
    resultColumn->addWidget(m_resultList);
    resultColumn->addWidget(m_status);

    // The two upper groups keep their place and size; the result group widens with the panel.
    auto *upper = new QHBoxLayout;
    upper->addWidget(helper);
    upper->addWidget(scope);
    upper->addStretch(1);
    auto *column = new QVBoxLayout(this);
    column->addLayout(upper);
    column->addWidget(results);
    column->addStretch(1);
}

// The age is checked in a local variable before any member is written, so a refusal leaves the
// whole earlier filter in force. With the age filter on, "255" is taken, while "256" and an empty
// field bring the message. With it off the text is not looked at and m_age keeps its last value.
bool CSelectPatientDlgImp::ReadControls()
{
    quint8 age = m_age;
    if (m_ageFilterBox->isChecked()) {
        bool isNumber = false;
        const uint value = m_ageEdit->text().toUInt(&isNumber);
        if (!isNumber || value > 255) {
            ShowMessageBox(this, kAgeRangeText, QCoreApplication::applicationName(), QMessageBox::Ok,
                           QMessageBox::Warning);
            // The refused text is focused and selected, so the next digit typed replaces it.
            m_ageEdit->setFocus();
            m_ageEdit->selectAll();
            return false;
        }
        age = quint8(value);
    }
    m_keyword = m_keywordEdit->text();
    m_searchName = m_searchNameBox->isChecked();
    m_searchNumber = m_searchNumberBox->isChecked();
    m_searchContent = m_searchContentBox->isChecked();
    m_sexFilter = m_sexFilterBox->isChecked();
    m_ageFilter = m_ageFilterBox->isChecked();
    m_age = age;
    m_autoSearch = m_autoSearchBox->isChecked();
    return true;
}

void CSelectPatientDlgImp::OnFilterChanged()
{
    // Without auto search the filters are read when "搜索" is pressed, so that a half-typed age
    // brings no message.
    if (m_autoSearchBox->isChecked() && ReadControls())
        Search();
}

// Keyword, check boxes and age come from the members as last read, so a caller that wants text
// just typed must have ReadControls run first. Sex and age operator are taken straight from their
// lists.
void CSelectPatientDlgImp::Search()
{
    if (!m_ready)
        return;
    const CPatientStore &patients = GetDataContext().GetListCache().GetPatients();
    PatientFilter filter;
    // Blanks around the keyword are dropped, so " 12 " searches for "12" and a keyword of blanks
    // alone counts as empty.
    filter.keyword = m_keyword.trimmed();
    filter.inName = m_searchName;
    filter.inNumber = m_searchNumber;
    filter.bySex = m_sexFilter;
    filter.sex = m_sexList->currentData().toInt();
    filter.byAge = m_ageFilter;
    filter.ageOperator = m_ageOperatorList->currentData().toInt();
    filter.age = m_age;
    m_results->SetPatients(&patients, SearchPatients(patients, filter, QDate::currentDate().year()));
}

// With no row selected the earlier choice stays and is announced again. With a row selected the
// old choice is dropped first, so when the model returns no patient for it, the status line is
// cleared and nothing is emitted. m_chosenPatient still holds the earlier data then, so ask
// IsChosen before using it.
void CSelectPatientDlgImp::OnSelectPatient()
{
    const QModelIndexList selected = m_resultList->selectionModel()->selectedRows();
    if (!selected.isEmpty()) {
        m_chosen = false;
        if (const std::optional<Ctable_patient> patient = m_results->Patient(selected.first().row())) {
            m_chosenPatient = *patient;
            m_chosen = true;
        }
    }
    if (m_chosen) {
        m_status->setText(ChosenPatientText(m_chosenPatient.PatientName, m_chosenPatient.PatientNumber,
                                            GetSexText(m_chosenPatient), GetAge(m_chosenPatient)));
        emit patientSelected(m_chosenPatient.PatientNumber);
    } else {
        m_status->clear();
    }
}

// Result rows and cached patients are numbered differently: if row 1 shows the patient at place 7
// of the cache, its number is numbers.At(7). PatientPlace does this translation.
void CSelectPatientDlgImp::RefreshPatient(const QString &number)
{
    const CTextColumn &numbers = GetDataContext().GetListCache().GetPatients().Texts(CPatientStore::PatientNumber);
    const QByteArray wanted = number.toUtf8();
    for (int row = 0; row < m_results->rowCount(); ++row) {
        if (numbers.At(m_results->PatientPlace(row)) != wanted)
            continue;
        QItemSelectionModel *selection = m_resultList->selectionModel();
        if (selection->isRowSelected(row)) {
            // With its signals blocked the selection model does not run OnSelectPatient here; it
            // runs once below, after the row has been refreshed. The view does not hear of the
            // change either, which is why the viewport is repainted explicitly.
            const QSignalBlocker blocker(selection);
            selection->clearSelection();
        }
        m_results->RefreshRow(row);
        m_resultList->viewport()->update();
        OnSelectPatient();
        return;
    }
}

} // namespace core
