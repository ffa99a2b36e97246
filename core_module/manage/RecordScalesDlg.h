#pragma once

#include <QDialog>

namespace core {

class CCheckTreeCtrl;

inline constexpr int IDD_RECORD_SCALES = 4020;
inline constexpr int IDC_RECORD_SCALES_TREE = 4001;

// The dialog "评测项目": the scale index as a check tree with the current record's scales ticked.
// "确定" stores the ticked scales as the record's scale set; nothing else of the record changes,
// and answers to scales taken out stay in its answer sheet.
class CRecordScalesDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CRecordScalesDlg(QWidget *parent = nullptr);

    CCheckTreeCtrl &GetTree() { return *m_tree; }

public slots:
    // Writes the ticked scales into the current record's row and reads them back into the
    // record. Without a ticked scale, or when the write fails, the dialog says so and stays
    // open with the ticks as they are; the stored record is then unchanged.
    void accept() override;

private:
    CCheckTreeCtrl *m_tree = nullptr;
};

} // namespace core
