/*
 * Builds a small dialog of fixed size from two links, which Qt opens outside the program, and one
 * button that closes it with the accepted result.
 */
#include "scale_editor/src/AboutDlg.h"

#include "scale_editor/src/ControlIds.h"
#include "scale_editor/src/MainWindowIds.h"
#include "scale_editor/src/QuarnixIcons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace quarnix {

namespace {

const QString kWebPage = QStringLiteral("https://www.zembu.example/");
const QString kSupportMail = QStringLiteral("support@zembu.example");

// A link that opens its address with the desktop's program for it.
QLabel *NewLink(QWidget *parent, const QString &address, const QString &text)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the address is not
    // replaced. The text is escaped for rich text, but the address enters the href as given and
    // must hold no quote mark.
    auto *link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(address, text.toHtmlEscaped()), parent);
    link->setTextFormat(Qt::RichText);
    link->setOpenExternalLinks(true);
    return link;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    SET_CONTROL_ID(this, IDD_ABOUTBOX);
    setWindowTitle(QStringLiteral("关于 Quarnix"));

    auto *icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    auto *webLink = NewLink(this, kWebPage, kWebPage);
    SET_CONTROL_ID(webLink, IDC_ABOUT_WEB_LINK);
    auto *mailLink = NewLink(this, QStringLiteral("mailto:") + kSupportMail, kSupportMail);
    SET_CONTROL_ID(mailLink, IDC_ABOUT_MAIL_LINK);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QGridLayout(this);
    // The icon spans the three rows that hold the version text and the two links.
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(new QLabel(QStringLiteral("Quarnix，1.0 版"), this), 0, 1);
    layout->addWidget(webLink, 1, 1);
    layout->addWidget(mailLink, 2, 1);
    layout->addWidget(buttons, 3, 0, 1, 2);
    // Comes last because the size hint is taken from the finished layout.
    setFixedSize(sizeHint());
}

} // namespace quarnix
