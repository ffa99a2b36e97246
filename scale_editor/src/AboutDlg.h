#pragma once

#include <QDialog>

namespace quarnix {

// The about box: the program's icon, name and version, a link to the maker's web page and one
// that writes a mail to the support address.
class CAboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget *parent = nullptr);
};

} // namespace quarnix
