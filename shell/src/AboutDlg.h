#pragma once

#include <QDialog>

namespace brevlon {

// The shell's about box: the program icon, its name and version, the maker's web page and a
// mail link to support.
class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget *parent = nullptr);
};

} // namespace brevlon
