// The blocks of a report, each of which places itself at the layout's cursor: the first page's
// block and the record's diagnosis texts, per scale its title with the table header, its topic rows
// and its analysis text, and the doctor's signature block.
#include "core_module/report/ReportFlow.h"

#include "core_module/data/MedicalRecord.h"
#include "core_module/report/ReportPage.h"
#include "core_module/report/ReportPageDC.h"
#include "core_module/report/ReportPrinter.h"
#include "core_module/report/ReportTexts.h"
#include "scale_model/include/ReportItems.h"

#include <algorithm>
#include <optional>

namespace core {

std::unique_ptr<CPaintElemText> MakeText(const PageRect &rect, const QString &text, const TextStyle &style)
{
    return std::make_unique<CPaintElemText>(rect, text, style.fontHeight, style.fontWeight, style.format);
}

int CPageCursor::AddText(const QString &text, const TextStyle &style)
{
    auto element = MakeText(Below(), text, style);
    const int height = element->Layout(dc, nullptr, nullptr);
    page->AddElement(std::move(element));
    return height;
}

void CPageCursor::Add(std::unique_ptr<CPaintElem> element, int height)
{
    page->AddElement(std::move(element));
    y += height;
    fresh = false;
}

namespace {

const QString kTopicTag = QStringLiteral("report_topic");
constexpr TextStyle kScaleTitleStyle{24, 400, 0};
constexpr TextStyle kDiagnosisStyle{16, 400, DT_WORDBREAK};

// The patient, the record and its diagnosis texts at the top of the first page.
class CFirstPageBlock : public CReportBlock
{
public:
    explicit CFirstPageBlock(CReportPrinter &printer) : m_printer(printer) { }

    BlockAnswer Place(CPageCursor &cursor) override
    {
        PageRect block = cursor.Below();
        if (m_printer.LayoutFirstPage(cursor.page, cursor.dc, block)) {
            cursor.y = block.bottom;
            cursor.fresh = false;
        }
        return BlockAnswer::Placed;
    }

private:
    CReportPrinter &m_printer;
};

// One of the record's diagnosis texts below the first page's block. Where it does not fit, the
// lines that do stay and the rest goes on at the top of the next page; where no line fits, it
// goes there whole.
class CDiagnosisBlock : public CReportBlock
{
public:
    explicit CDiagnosisBlock(const QString &text) : m_text(text) { }

    BlockAnswer Place(CPageCursor &cursor) override
    {
        auto text = MakeText(cursor.Below(), m_text, kDiagnosisStyle);
        const int height = text->Layout(cursor.dc, nullptr, nullptr);
        if (cursor.y + height <= cursor.printable.bottom) {
            cursor.Add(std::move(text), height + kLineGap);
            return BlockAnswer::Placed;
        }
        const QString rest = text->KeepFittingLines(cursor.printable.bottom - cursor.y, cursor.fresh ? 1 : 0);
        if (rest.size() == m_text.size())
            return BlockAnswer::NewPage;
        const int keptHeight = text->GetRect().Height();
        cursor.Add(std::move(text), keptHeight + kLineGap);
        if (rest.trimmed().isEmpty())
            return BlockAnswer::Placed;
        CPaintElemSummary::CarryRest(cursor.dc, cursor.printable, rest, false, &cursor.carry);
        return BlockAnswer::Split;
    }

private:
    QString m_text;
};

// A scale's title and its table header. They go to the next page together where the header would
// leave less room than a row needs below it.
class CScaleTitleBlock : public CReportBlock
{
public:
    explicit CScaleTitleBlock(CReportItem &scale) : m_scale(scale) { }

    BlockAnswer Place(CPageCursor &cursor) override
    {
        const PageRect &printable = cursor.printable;
        int y = cursor.y + kScaleGap;
        auto title = MakeText(PageRect{printable.left, y, printable.right, printable.bottom}, m_scale.GetName(),
                              kScaleTitleStyle);
        y += title->Layout(cursor.dc, nullptr, nullptr) + kTitleGap;
        auto header =
            std::make_unique<CPaintElemTopic>(PageRect{printable.left, y, printable.right, printable.bottom}, nullptr);
        y += header->Layout(cursor.dc, nullptr, nullptr);
        if (y + kHeaderRoom >= printable.bottom && !cursor.fresh)
            return BlockAnswer::NewPage;
        cursor.page->AddElement(std::move(title));
        cursor.page->AddElement(std::move(header));
        cursor.y = y;
        return BlockAnswer::Placed;
    }

private:
    CReportItem &m_scale;
};

// One row of a scale's table; on a new page the scale's title and header come again above it, and
// its number goes on from the page before. A row taller than a page under the scale's header keeps
// the lines that fit, and the rest of each cell goes on in a row of its own on the next page.
class CTopicRowBlock : public CReportBlock
{
public:
    CTopicRowBlock(CScaleTitleBlock &title, CReportItem_topic &topic, int index)
        : m_title(title), m_topic(topic), m_index(index)
    { }

    BlockAnswer Place(CPageCursor &cursor) override
    {
        m_topic.SetDisplayIndex(m_index);
        auto row = m_rest ? std::make_unique<CPaintElemTopic>(cursor.Below(), *m_rest)
                          : std::make_unique<CPaintElemTopic>(cursor.Below(), &m_topic);
        const int height = row->Layout(cursor.dc, nullptr, nullptr);
        if (cursor.y + height >= cursor.printable.bottom) {
            if (!cursor.fresh)
                return BlockAnswer::NewPage;
            const CPaintElemTopic::CellTexts rest = row->KeepFittingLines(cursor.printable.bottom - cursor.y);
            if (std::any_of(rest.begin(), rest.end(), [](const QString &text) { return !text.trimmed().isEmpty(); })) {
                const int kept = row->GetRect().Height();
                cursor.Add(std::move(row), kept);
                m_rest = rest;
                return BlockAnswer::NewPage;
            }
        }
        const int placed = row->GetRect().Height();
        cursor.Add(std::move(row), placed);
        m_rest.reset();
        return BlockAnswer::Placed;
    }
    CReportBlock *RepeatedAbove() const override { return &m_title; }

private:
    CScaleTitleBlock &m_title;
    CReportItem_topic &m_topic;
    int m_index;
    // What did not fit of the row on the page before.
    std::optional<CPaintElemTopic::CellTexts> m_rest;
};

// A scale's framed analysis text. Where it does not fit it splits; where it fits but its frame
// reaches the printable bottom, or what would be cut off is only blanks, it goes whole to the next
// page under the scale's title and header.
class CAnalysisBlock : public CReportBlock
{
public:
    CAnalysisBlock(CScaleTitleBlock &title, CReportItem &scale) : m_title(title), m_scale(scale) { }

    BlockAnswer Place(CPageCursor &cursor) override
    {
        auto summary = std::make_unique<CPaintElemSummary>(cursor.Below(), kAnalysisPrefix + m_scale.GetSummary());
        const int height = summary->Layout(cursor.dc, &cursor.printable, &cursor.carry);
        if (!cursor.carry.empty()) {
            cursor.page->AddElement(std::move(summary));
            return BlockAnswer::Split;
        }
        if (cursor.y + height >= cursor.printable.bottom && !cursor.fresh)
            return BlockAnswer::NewPage;
        cursor.Add(std::move(summary), height);
        return BlockAnswer::Placed;
    }
    CReportBlock *RepeatedAbove() const override { return &m_title; }

private:
    CScaleTitleBlock &m_title;
    CReportItem &m_scale;
};

// The doctor's signature block, a gap below the content; where its whole height does not fit, on
// a page of its own.
class CSignatureBlock : public CReportBlock
{
public:
    explicit CSignatureBlock(CReportPrinter &printer) : m_printer(printer) { }

    BlockAnswer Place(CPageCursor &cursor) override
    {
        PageRect block = cursor.Below();
        block.top += kSignatureGap;
        if (!m_printer.LayoutSignature(cursor.page, cursor.dc, block))
            return BlockAnswer::NewPage;
        cursor.y = block.bottom;
        cursor.fresh = false;
        return BlockAnswer::Placed;
    }

private:
    CReportPrinter &m_printer;
};

} // namespace

std::vector<std::unique_ptr<CReportBlock>> MakeReportBlocks(CReportPrinter &printer)
{
    std::vector<std::unique_ptr<CReportBlock>> blocks;
    blocks.push_back(std::make_unique<CFirstPageBlock>(printer));
    if (const CReportPatient *patient = printer.GetPatient(); patient && patient->hasRecord) {
        const std::pair<QString, QString> diagnosisTexts[] = {
            {kDiagnosisKey, kDiagnosisPrefix},
            {kProblemKey, kProblemPrefix},
            {kAssessmentTargetKey, kAssessmentTargetPrefix},
            {kDoctorAdviceKey, kDoctorAdvicePrefix},
        };
        for (const auto &[key, prefix] : diagnosisTexts) {
            const QString text = patient->diagnosis.value(key);
            if (!text.isEmpty())
                blocks.push_back(std::make_unique<CDiagnosisBlock>(prefix + text));
        }
    }
    CReportItem &root = printer.GetReportRoot();
    for (int i = 0; i < root.GetChildCount(); ++i) {
        // A scale that is not a live node, or has no topic results, is left out.
        CNodeData *child = root.GetChild(i);
        QList<CNodeData *> topics;
        if (IsValidNode(child))
            child->CollectByTag(topics, kTopicTag);
        if (topics.isEmpty())
            continue;
        auto &scale = static_cast<CReportItem &>(*child);
        auto title = std::make_unique<CScaleTitleBlock>(scale);
        CScaleTitleBlock &scaleTitle = *title;
        blocks.push_back(std::move(title));
        for (int j = 0; j < topics.size(); ++j)
            blocks.push_back(
                std::make_unique<CTopicRowBlock>(scaleTitle, static_cast<CReportItem_topic &>(*topics[j]), j));
        blocks.push_back(std::make_unique<CAnalysisBlock>(scaleTitle, scale));
    }
    blocks.push_back(std::make_unique<CSignatureBlock>(printer));
    return blocks;
}

} // namespace core
