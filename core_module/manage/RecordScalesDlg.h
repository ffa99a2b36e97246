#pragma once

#include <QDialog>

namespace core {

class CCheckTreeCtrl;

inline constexpr int IDD_RECORD_SCALES = 4020;
inline constexpr int IDC_RECORD_SCALES_TREE = 4001;

// The dialog "评测项目": the scale index as a check tree with the current record's scales, read
// from the database as it opens, ticked. "确定" adds the scales ticked to the record's scale set as
// it is stored then and removes those unticked; a scale it did not show (one that this
// workstation's scale index does not list) stays. Nothing else of
// the record changes, and answers to scales taken out stay in its answer sheet.
class CRecordScalesDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CRecordScalesDlg(QWidget *parent = nullptr);

    CCheckTreeCtrl &GetTree() { return *m_tree; }

public slots:
    // Writes the changed ticks into the current record's scale set and reads it back into the
    // record. Without a ticked scale, or when the write fails, the dialog says so and stays
    // open with the ticks as they are; the stored record is then unchanged.
    void accept() override;

private:
    CCheckTreeCtrl *m_tree = nullptr;
};

} // namespace core
