/*
 * Builds the about box entirely in its constructor: the icon on the left, the name and two links
 * beside it, and an OK button below. Both links come from one helper that makes a clickable
 * rich-text label. The widgets are children of the dialog, which deletes them with itself.
 */
#include "shell/src/AboutDlg.h"

#include "shell/src/ShellIcons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

namespace brevlon {

namespace {

const char *const kWebPage = "https://www.zembu.example/";
const char *const kSupportMail = "support@zembu.example";

QLabel *link(const QString &html, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(html, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Qt then opens a clicked link in the desktop's browser or mail program; without this the
    // label would only emit linkActivated.
    label->setOpenExternalLinks(true);
    return label;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("关于"));

    auto *icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    auto *name = new QLabel(QStringLiteral("朗梧 1.0"), this);
    name->setObjectName(QStringLiteral("aboutName"));
    QLabel *web =
        link(QStringLiteral("<a href=\"%1\">%1</a>").arg(QLatin1String(kWebPage)), QStringLiteral("link1003"), this);
    QLabel *mail = link(QStringLiteral("技术支持:<a href=\"mailto:%1\">%1</a>").arg(QLatin1String(kSupportMail)),
                        QStringLiteral("link1004"), this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, 20, 20, 14);
    grid->setHorizontalSpacing(14);
    // Spans three rows, so the icon stands beside the name and both links.
    grid->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(name, 0, 1);
    grid->addWidget(web, 1, 1);
    grid->addWidget(mail, 2, 1);
    grid->addWidget(buttons, 3, 0, 1, 2);
}

} // namespace brevlon
