// The layout of a report into pages: its blocks (ReportFlow.cpp) placed in reading order at a
// cursor that moves down the page, each on the next page where it does not fit. A diagnosis text
// or a scale's analysis text splits instead: the lines that fit stay, and the rest is carried to
// the top of the page after it, and on over further pages while it is taller than a page. So does
// a topic row that does not fit on a page that holds nothing but its scale's title and header:
// each cell keeps the lines that fit (its first line at least), and the rest of each cell goes on
// as a row of its own below the title and header repeated on the next page, and splits again there
// while it is taller than the room below them.
#include "core_module/data/PatientExData.h"
#include "core_module/data/Settings.h"
#include "core_module/report/PaintElem.h"
#include "core_module/report/ReportFlow.h"
#include "core_module/report/ReportPageDC.h"
#include "core_module/report/ReportPrinter.h"
#include "core_module/report/ReportTexts.h"
#include "interfaces/PrintTypes.h"

#include <QDate>

#include <algorithm>

namespace core {

namespace {

// The first page's block.
constexpr TextStyle kReportTitleStyle{32, 400, DT_CENTER};
constexpr TextStyle kPatientLineStyle{16, 400, 0};
constexpr TextStyle kSummaryHeadingStyle{24, 600, 0};
// Below the rule under the patient's name, and above the summary heading.
constexpr int kRuleGap = 5;
constexpr int kRulePenWidth = 3;

// The signature block: the room it needs at least, its rule and its text below the block's top,
// and the gap below the text.
constexpr int kSignatureRoom = 60;
constexpr int kSignatureRuleOffset = 10;
constexpr int kSignatureTextOffset = 40;
constexpr int kSignatureBottomGap = 3;
constexpr TextStyle kSignatureStyle{16, 400, DT_WORDBREAK};

} // namespace

void CReportPrinter::LayoutPages(CDC *dc, CPrintInfo *info)
{
    if (m_laidOut)
        return;
    m_laidOut = true;
    m_pages.clear();
    m_truncated = false;
    m_hospitalName = CIni(ConfigFilePath()).GetString(kSystemSection, kHospitalNameKey);

    CReportPageDC pageDC;
    CPageCursor cursor;
    cursor.dc = &pageDC;
    const std::vector<std::unique_ptr<CReportBlock>> blocks = MakeReportBlocks(*this);
    bool onPage = StartPage(cursor, dc, info);
    for (std::size_t next = 0; onPage && next < blocks.size();) {
        switch (blocks[next]->Place(cursor)) {
        case BlockAnswer::Placed:
            ++next;
            break;
        case BlockAnswer::Split:
            ++next;
            onPage = StartPage(cursor, dc, info);
            break;
        case BlockAnswer::NewPage:
            onPage = StartPage(cursor, dc, info);
            if (CReportBlock *above = blocks[next]->RepeatedAbove(); onPage && above)
                above->Place(cursor);
            break;
        }
    }
    RenderPages();
    info->SetMaxPage(static_cast<unsigned int>(GetPageCount()));
}

bool CReportPrinter::StartPage(CPageCursor &cursor, CDC *dc, CPrintInfo *info)
{
    // A carried rest still taller than the page fills it and carries on to the next.
    do {
        if (GetPageCount() == kMaxPages) {
            m_truncated = true;
            return false;
        }
        auto page = std::make_unique<CReportPage>(this);
        if (!page->Create(dc, info))
            return false;
        page->SetPageNumber(GetPageCount() + 1);
        cursor.page = page.get();
        m_pages.push_back(std::move(page));
        cursor.printable = cursor.page->GetPrintableRect();
        cursor.y = cursor.printable.top;
        cursor.fresh = true;
        if (!cursor.carry.empty()) {
            CPaintElemList carried;
            carried.swap(cursor.carry);
            cursor.y = CPaintElemSummary::PlaceCarriedRest(cursor.dc, cursor.printable, carried, &cursor.carry);
            for (auto &element : carried)
                cursor.page->AddElement(std::move(element));
            cursor.fresh = false;
        }
    } while (!cursor.carry.empty());
    return true;
}

bool CReportPrinter::LayoutFirstPage(CReportPage *page, CReportPageDC *dc, PageRect &cursor)
{
    if (!m_patient)
        return false;
    const Ctable_patient &patient = m_patient->patient;
    CPageCursor block;
    block.page = page;
    block.dc = dc;
    block.printable = cursor;
    block.y = cursor.top;
    // A fifth of the title's height below it.
    const int titleHeight = block.AddText(kReportTitleFormat.arg(m_hospitalName), kReportTitleStyle);
    block.y += titleHeight + titleHeight / 5;
    block.y +=
        block.AddText(kPatientLineFormat.arg(patient.PatientName, patient.PatientNumber), kPatientLineStyle) + kLineGap;
    page->AddElement(std::make_unique<CPaintElemLine>(cursor.left, block.y, cursor.right, block.y, kRulePenWidth));
    block.y += kRuleGap;
    block.y +=
        block.AddText(kPersonLineFormat.arg(GetSexText(patient), QString::number(GetAge(patient)), patient.Career),
                      kPatientLineStyle)
        + kLineGap;

    QString department;
    QString doctor;
    QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (m_patient->hasRecord) {
        department = m_patient->record.Department;
        doctor = m_patient->record.Doctor;
        const QDate assessed = DateTimeFromFileTime(m_patient->record.AssessmentTime).date();
        date = QString::asprintf("%04d-%02d-%02d", assessed.year(), assessed.month(), assessed.day());
    }
    block.y += block.AddText(kRequestLineFormat.arg(department, doctor, date), kPatientLineStyle) + kLineGap;

    if (m_patient->hasRecord) {
        block.y += kRuleGap;
        block.y += block.AddText(kSummaryHeading, kSummaryHeadingStyle) + kLineGap;
        // The diagnosis texts follow as blocks of their own (ReportFlow.cpp), each of which can
        // go on at the top of the next page.
    }
    cursor.bottom = block.y;
    return true;
}

bool CReportPrinter::LayoutSignature(CReportPage *page, CReportPageDC *dc, PageRect &cursor)
{
    const int top = cursor.top;
    const QString date = QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日"));
    auto text =
        MakeText(PageRect{(cursor.left + cursor.right) / 2, top + kSignatureTextOffset, cursor.right, cursor.bottom},
                 kSignatureText + date, kSignatureStyle);
    const int c = text->Layout(dc, nullptr, nullptr);
    const int bottom = top + kSignatureTextOffset + c + kSignatureBottomGap;
    // The block needs its room, or more where its text is taller, so that it is never cut off at
    // the printable bottom. A page that holds nothing yet takes it all the same: the layout ends.
    if (std::max(top + kSignatureRoom, bottom) > cursor.bottom && !page->IsEmpty())
        return false;
    const int ruleY = top + kSignatureRuleOffset;
    page->AddElement(std::make_unique<CPaintElemLine>(cursor.left, ruleY, cursor.right, ruleY, kRulePenWidth));
    page->AddElement(std::move(text));
    cursor.bottom = bottom;
    return true;
}

} // namespace core
