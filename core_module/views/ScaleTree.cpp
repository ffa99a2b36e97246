#include "core_module/views/ScaleTree.h"

#include "core_module/data/AppDir.h"

namespace core {

namespace {

constexpr int kScaleTreeRowHeight = 24;
constexpr int kFinishIconSize = 24;

} // namespace

void CScaleTree::InitImages()
{
    const QString folder = GetAppDir() + QStringLiteral("appResource/img/");
    // Image 0 only holds the place of state 0; the icon files are drawn at the list's size.
    QList<QIcon> images;
    for (const char *file : {"checkbox_0.ico", "blank.ico", "notfinish.ico", "finish.ico"})
        images.append(QIcon(folder + QLatin1String(file)));
    SetStateImages(images, QSize(kFinishIconSize, kFinishIconSize), kScaleTreeRowHeight);
}

} // namespace core
