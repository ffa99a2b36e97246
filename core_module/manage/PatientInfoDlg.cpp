/*
 * Hosts the patient panel in a dialog and takes over what was typed only on acceptance. Both
 * buttons reach the dialog through the button box's signals; accepting has the panel read its
 * controls, while rejecting skips that step.
 */
#include "core_module/manage/PatientInfoDlg.h"

#include "common/ControlId.h"
#include "common/DialogUnits.h"
#include "core_module/manage/OkCancelButtons.h"
#include "core_module/widgets/PatientInfoDlgImp.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace core {

CPatientInfoDlg::CPatientInfoDlg(QWidget *parent) : QDialog(parent)
{
    SET_CONTROL_ID(this, IDD_PATIENT_INFO_DLG);
    setWindowTitle(QStringLiteral("病人信息"));
    m_panel = new CPatientInfoDlgImp(this);
    QDialogButtonBox *buttons = NewOkCancelButtons(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPatientInfoDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPatientInfoDlg::reject);

    // The panel fills the dialog above a band that holds the buttons, also when it is resized.
    auto *column = new QVBoxLayout(this);
    // No outer margins, so the panel reaches the dialog's edges; the band brings its own for the
    // buttons.
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_panel, 1);
    auto *band = new QVBoxLayout;
    band->setContentsMargins(6, 0, 6, 6);
    band->addWidget(buttons);
    column->addLayout(band);
    resize(DialogUnits(this, 300, 200));
}

void CPatientInfoDlg::accept()
{
    // Read before the base call ends the dialog, so the caller finds the entered values in the
    // panel's patient.
    m_panel->ReadPatient();
    QDialog::accept();
}

} // namespace core
