#pragma once

#include <QDialog>

namespace core {

class CPatientInfoDlgImp;

inline constexpr int IDD_PATIENT_INFO_DLG = 4021;

// The dialog "病人信息": the patient panel over the dialog, with "确定" and "取消" below it. The
// caller hands the patient to the panel before the dialog runs and takes it back afterwards.
class CPatientInfoDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CPatientInfoDlg(QWidget *parent = nullptr);

    CPatientInfoDlgImp &GetPanel() { return *m_panel; }

public slots:
    // Reads the panel's controls into its patient, then ends the dialog.
    void accept() override;

private:
    CPatientInfoDlgImp *m_panel = nullptr;
};

} // namespace core
