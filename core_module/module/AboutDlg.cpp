#include "core_module/module/AboutDlg.h"

#include "common/DialogUnits.h"

namespace core {

constexpr int IDD_ABOUTBOX = 4032;

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IDD_ABOUTBOX"));
    setWindowTitle(QStringLiteral("关于评测系统"));
    setFont(QFont(QStringLiteral("MS Shell Dlg"), 8));
    setFixedSize(DialogUnits(this, 325, 200));
}

} // namespace core
