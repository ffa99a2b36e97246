#pragma once

#include "core_module/report/PageRect.h"
#include "core_module/report/PaintElem.h"

#include <QString>

#include <memory>
#include <vector>

class CReportItem;

namespace core {

class CReportPage;
class CReportPageDC;
class CReportPrinter;

// The report's distances in page pixels.
// Below each line of the first page's block and each diagnosis text.
constexpr int kLineGap = 3;
// Above a scale's title.
constexpr int kScaleGap = 40;
// Between a scale's title and its table header.
constexpr int kTitleGap = 5;
// The room that a table header needs below it, or title and header go to the next page.
constexpr int kHeaderRoom = 20;
// Above the signature block.
constexpr int kSignatureGap = 50;

// How a text of a block is set: its font's cell height and weight and its DrawText format.
struct TextStyle
{
    int fontHeight;
    int fontWeight;
    unsigned int format;
};

// A text in the style, not yet measured.
std::unique_ptr<CPaintElemText> MakeText(const PageRect &rect, const QString &text, const TextStyle &style);

// Where the layout stands: the page being filled, its printable rectangle, the y where the next
// block goes, and what an analysis text split at the end of the page before carries to this one.
struct CPageCursor
{
    CReportPage *page = nullptr;
    CReportPageDC *dc = nullptr;
    PageRect printable;
    int y = 0;
    // The page holds nothing yet but, perhaps, the title and header of the scale it goes on with:
    // a block that does not fit stays on it all the same, so that every page takes something.
    bool fresh = true;
    CPaintElemList carry;

    // The rest of the page below y.
    PageRect Below() const { return PageRect{printable.left, y, printable.right, printable.bottom}; }
    // Adds a text at y across the printable width, measured, and returns its height.
    int AddText(const QString &text, const TextStyle &style);
    // Adds a measured element and moves y below it by height.
    void Add(std::unique_ptr<CPaintElem> element, int height);
};

// What a block did at the cursor.
enum class BlockAnswer {
    // It is on the page, and the cursor is below it.
    Placed,
    // Its first part is on the page, which ends; the rest is in the cursor's carry-over list for
    // the top of the next page.
    Split,
    // Nothing of it is on the page: it goes on the next one.
    NewPage,
};

// One block of the report in reading order: the first page's block, each diagnosis text of the
// record, a scale's title with its table header, one topic row, a scale's analysis text, the
// signature block.
class CReportBlock
{
public:
    virtual ~CReportBlock() = default;
    virtual BlockAnswer Place(CPageCursor &cursor) = 0;
    // The block placed before this one at the top of a new page that it moved to: the scale's
    // title and header, for the rows and the analysis text that go on with a scale.
    virtual CReportBlock *RepeatedAbove() const { return nullptr; }
};

// The blocks of the printer's report in reading order.
std::vector<std::unique_ptr<CReportBlock>> MakeReportBlocks(CReportPrinter &printer);

} // namespace core
