#pragma once

#include <QString>

namespace ostrel {

// Command ids of the preview bar's buttons; each button carries its id as its object name
// ("58116" and so on), so that tests find it.
enum PreviewCommand : int {
    kIdPreviewClose = 58112,
    kIdPreviewNumPage = 58113,
    kIdPreviewNext = 58114,
    kIdPreviewPrev = 58115,
    kIdPreviewPrint = 58116,
    kIdPreviewZoomIn = 58117,
    kIdPreviewZoomOut = 58118,
};

// One button of the preview bar: its command, its icon and the caption under the icon.
struct PreviewButtonInfo
{
    PreviewCommand command;
    const char *icon;
    QString caption;
};

// The buttons in the order of the bar, left to right: zoom in before zoom out.
inline const PreviewButtonInfo kPreviewButtons[] = {
    {kIdPreviewPrint, ":/qt-project.org/dialogs/qprintpreviewdialog/images/printer-24.png", QStringLiteral("打印")},
    {kIdPreviewPrev, ":/qt-project.org/dialogs/qprintpreviewdialog/images/go-previous-24.png",
     QStringLiteral("上一页")},
    {kIdPreviewNext, ":/qt-project.org/dialogs/qprintpreviewdialog/images/go-next-24.png", QStringLiteral("下一页")},
    {kIdPreviewNumPage, ":/qt-project.org/dialogs/qprintpreviewdialog/images/view-pages-facing-24.png",
     QStringLiteral("两页")},
    {kIdPreviewZoomIn, ":/qt-project.org/dialogs/qprintpreviewdialog/images/zoom-in-24.png", QStringLiteral("放大")},
    {kIdPreviewZoomOut, ":/qt-project.org/dialogs/qprintpreviewdialog/images/zoom-out-24.png", QStringLiteral("缩小")},
    {kIdPreviewClose, nullptr, QStringLiteral("关闭")},
};

inline const QString kPreviewTitle = QStringLiteral("打印预览");

} // namespace ostrel
