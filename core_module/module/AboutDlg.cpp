/*
 * Sets up an about box that has a caption and a fixed size but no controls.
 */
#include "core_module/module/AboutDlg.h"

#include "common/ControlId.h"
#include "common/DialogUnits.h"

namespace core {

constexpr int IDD_ABOUTBOX = 4032;

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    SET_CONTROL_ID(this, IDD_ABOUTBOX);
    setWindowTitle(QStringLiteral("关于评测系统"));
    setFont(QFont(QStringLiteral("MS Shell Dlg"), 8));
    // Dialog units depend on the font, so the font is set first.
    setFixedSize(DialogUnits(this, 325, 200));
}

} // namespace core
