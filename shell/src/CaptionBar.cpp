/*
 * Lays out a strip with fixed content. Its options button does no work here: the click leaves as
 * commandTriggered, and the owner decides what happens.
 */
#include "shell/src/CaptionBar.h"

#include "shell/src/ShellCommands.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace brevlon {

CCaptionBar::CCaptionBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("captionBar"));
    setAttribute(Qt::WA_StyledBackground);
    // The selector names this one frame because QLabel is a QFrame too; a plain QFrame rule would
    // also draw the border around the labels.
    setStyleSheet(QStringLiteral("QFrame#captionBar { background: #fff9d6; border-bottom: 1px solid #d6c27a; }"));

    auto *image = new QLabel(this);
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    image->setToolTip(QStringLiteral("<b>重要事项</b><br>这是向用户显示的信息性消息。"));

    auto *options = new QToolButton(this);
    options->setText(QStringLiteral("选项..."));
    options->setToolTip(QStringLiteral("单击此处查看其他选项"));
    connect(options, &QToolButton::clicked, this, [this] { emit commandTriggered(kCmdCaptionOptions); });

    auto *text = new QLabel(QStringLiteral("这是标题栏，可在其中向用户显示消息。"), this);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 6, 3);
    row->addWidget(options);
    row->addWidget(text);
    row->addWidget(image);
    // Takes the spare width, which keeps the widgets together on the left.
    row->addStretch(1);
}

} // namespace brevlon
