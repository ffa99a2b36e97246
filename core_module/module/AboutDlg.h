#pragma once

#include <QDialog>

namespace core {

// The module's about box: its caption, closed through its close box.
class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget *parent = nullptr);
};

} // namespace core
