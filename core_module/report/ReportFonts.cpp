/*
 * Makes report fonts by cell height, although Qt sizes them by pixel size: a trial font is
 * measured and scaled, and the result is cached per height.
 */
#include "core_module/report/ReportFonts.h"

#include <QFontMetricsF>
#include <QHash>

namespace core {

QFont MakeReportFont(int cellHeight, int weight)
{
    // The pixel size that gives a cell of each height, found once per height.
    static QHash<int, int> pixelSizes;
    static const bool substituted = [] {
        QFont::insertSubstitution(kReportFontFace, kReportFontSubstitute);
        return true;
    }();
    Q_UNUSED(substituted);

    QFont font(kReportFontFace);
    font.setWeight(QFont::Weight(weight));
    auto found = pixelSizes.constFind(cellHeight);
    if (found == pixelSizes.constEnd()) {
        font.setPixelSize(cellHeight);
        const qreal cell = QFontMetricsF(font).height();
        // Scales in proportion: if a trial at 16 pixels gives a cell of 20, 16 * 16 / 20 = 12.8
        // rounds to 13.
        const int pixels = cell > 0 ? qMax(1, qRound(cellHeight * cellHeight / cell)) : cellHeight;
        found = pixelSizes.insert(cellHeight, pixels);
    }
    font.setPixelSize(found.value());
    return font;
}

} // namespace core
