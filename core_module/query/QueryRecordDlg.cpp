/*
 * Ties a search panel and a record panel together by their signals. A chosen patient is loaded
 * into m_patient and its last record shown; a chosen record becomes m_patient's current one; the
 * view button hands m_patient to the analysis dialog. All three steps share that one object, so
 * what the button opens is decided by the latest ShowRecord. The hint is enabled only while a
 * record is shown.
 */
#include "core_module/query/QueryRecordDlg.h"

#include "common/DialogUnits.h"
#include "core_module/analysis/AnalyseRecordDlg.h"
#include "core_module/data/MedicalRecord.h"
#include "core_module/widgets/EverydayTexts.h"
#include "core_module/widgets/RecordInfoDlgImp.h"
#include "core_module/widgets/SelectPatientDlgImp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace core {

namespace {

// Both names go in by one call, which fills the places in a single pass. With two chained calls a
// patient name containing "%2" would itself be filled with the record name.
QString HintText(const QString &patientName, const QString &recordName)
{
    return QStringLiteral("如需查看病人\"%1\"的\"%2\"详单请点击查看按钮.").arg(patientName, recordName);
}

} // namespace

CQueryRecordDlg::CQueryRecordDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IDD_QUERY_RECORD"));
    setWindowTitle(QStringLiteral("病历查询"));
    setSizeGripEnabled(true);

    m_recordPanel = new CRecordInfoDlgImp(this);
    m_recordPanel->SetMode(1);
    m_searchPanel = new CSelectPatientDlgImp(this);

    auto *band = new QGroupBox(QStringLiteral("查看详细信息"), this);
    m_hint = new QLabel(band);
    m_hint->setObjectName(QStringLiteral("IDC_QUERY_HINT"));
    // It names the patient and the record: shown as written.
    m_hint->setTextFormat(Qt::PlainText);
    // The width is worked out from the longest names in both places, as the label's own text
    // changes with every record.
    SetDialogUnitsWidth(m_hint, 0, HintText(kLongestName, kLongestName));
    auto *view = new QPushButton(QStringLiteral("查看"), band);
    view->setObjectName(QStringLiteral("IDC_QUERY_VIEW"));
    // Push buttons in a dialog are auto-default, so Enter in a field would otherwise press this
    // one.
    view->setAutoDefault(false);
    auto *bandLayout = new QHBoxLayout(band);
    bandLayout->addWidget(m_hint, 1);
    bandLayout->addWidget(view);

    // The two panels share the width equally and take the height; the band stays at the bottom.
    auto *layout = new QGridLayout(this);
    layout->addWidget(m_searchPanel, 0, 0);
    layout->addWidget(m_recordPanel, 0, 1);
    layout->addWidget(band, 1, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(0, 1);

    // The same state as ShowRecord leaves when there is no record.
    m_recordPanel->SetRecord(CMedicalRecord());
    m_hint->clear();
    m_hint->setEnabled(false);

    connect(view, &QPushButton::clicked, this, &CQueryRecordDlg::OnView);
    connect(m_searchPanel, &CSelectPatientDlgImp::patientSelected, this, &CQueryRecordDlg::ShowPatientRecords);
    connect(m_recordPanel, &CRecordInfoDlgImp::recordSelected, this, &CQueryRecordDlg::ShowRecord);
}

CQueryRecordDlg::~CQueryRecordDlg() = default;

void CQueryRecordDlg::ShowPatientRecords(const QString &number)
{
    if (!m_patient.LoadPatient(number) || !m_patient.LoadRecords())
        return;
    QStringList names;
    const int count = m_patient.GetRecordNames(names);
    // With three records index 2 is selected; with none it is -1, no selection, and ShowRecord
    // gets an empty name, which leads to its empty state.
    m_recordPanel->SetRecordNames(names, count - 1);
    ShowRecord(count > 0 ? names.last() : QString());
}

void CQueryRecordDlg::ShowRecord(const QString &name)
{
    // The records are listed anew, so that no record is current and making another one
    // current saves nothing: the query only reads.
    m_patient.LoadRecords();
    const CMedicalRecord *record =
        m_patient.SetCurrentRecord(name, false, true) ? m_patient.GetCurrentRecord() : nullptr;
    if (!record) {
        m_recordPanel->SetRecord(CMedicalRecord());
        m_hint->clear();
        m_hint->setEnabled(false);
        return;
    }
    m_recordPanel->SetRecord(*record);
    m_hint->setText(HintText(m_patient.PatientName, record->RecordName));
    m_hint->setEnabled(true);
}

void CQueryRecordDlg::OnView()
{
    CMedicalRecord *record = m_patient.GetCurrentRecord();
    if (!record)
        return;
    record->Reload();
    CAnalyseRecordDlg analysis;
    // The analysis works on the query's own patient through a pointer; exec() returns before
    // either object can go away.
    analysis.SetPatient(&m_patient);
    analysis.SetMode(CAnalyseRecordDlg::ViewMode);
    analysis.exec();
}

} // namespace core
