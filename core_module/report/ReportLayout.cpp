// The layout of a report into pages: the first page's block, per scale its title, table header,
// topic rows and analysis text, and the signature block, moving on to a new page where content
// does not fit.
#include "core_module/data/MedicalRecord.h"
#include "core_module/data/PatientExData.h"
#include "core_module/data/Settings.h"
#include "core_module/report/PaintElem.h"
#include "core_module/report/ReportPageDC.h"
#include "core_module/report/ReportPrinter.h"
#include "core_module/report/ReportTexts.h"
#include "interfaces/PrintTypes.h"

#include <QDate>

#include <algorithm>

namespace core {

namespace {

const QString kTopicTag = QStringLiteral("report_topic");

// Adds a measured text at the cursor's y to the page and returns its height.
int AddText(CReportPage *page, CReportPageDC *dc, const PageRect &cursor, int y, const QString &text, int height,
            int weight, unsigned int format)
{
    auto element = std::make_unique<CPaintElemText>(PageRect{cursor.left, y, cursor.right, cursor.bottom}, text, height,
                                                    weight, format);
    const int measured = element->Layout(dc, nullptr, nullptr);
    page->AddElement(std::move(element));
    return measured;
}

} // namespace

void CReportPrinter::LayoutPages(CDC *dc, CPrintInfo *info)
{
    if (m_laidOut)
        return;
    m_laidOut = true;
    m_pages.clear();
    m_truncated = false;
    m_hospitalName = CIni(ConfigFilePath()).GetString(kSystemSection, kHospitalNameKey);

    int currentRoot = 0;
    int pendingTopic = 0;
    int y = 0;
    bool more = true;
    CPaintElemList carry;
    CReportPageDC pageDC;
    const int rootCount = m_reportRoot.GetChildCount();

    while (more) {
        if (GetPageCount() == kMaxPages) {
            m_truncated = true;
            break;
        }
        auto newPage = std::make_unique<CReportPage>(this);
        if (!newPage->Create(dc, info))
            break;
        newPage->SetPageNumber(GetPageCount() + 1);
        CReportPage *page = newPage.get();
        m_pages.push_back(std::move(newPage));
        const PageRect R = page->GetPrintableRect();
        if (y < R.top)
            y = R.top;
        pageDC.Attach(page);

        // The rest of an analysis text split on the page before starts this page. A rest still
        // taller than the page splits again, and the page then holds only its first part.
        bool pageEnded = false;
        if (!carry.empty()) {
            CPaintElemList carried;
            carried.swap(carry);
            y = CPaintElemSummary::PlaceCarriedRest(&pageDC, R, carried, &carry);
            for (auto &element : carried)
                page->AddElement(std::move(element));
            pageEnded = !carry.empty();
        }

        if (page->GetPageNumber() == 1) {
            PageRect cursor{R.left, y, R.right, R.bottom};
            if (LayoutFirstPage(page, &pageDC, cursor))
                y = cursor.bottom;
        }

        // Content that does not fit normally moves to the next page. On a page that holds nothing
        // yet, the scale's title and header stay, and so do its first row or its analysis text
        // after them, cut off at the bottom if they must be: every page takes something.
        while (currentRoot < rootCount && !pageEnded) {
            CNodeData *child = m_reportRoot.GetChild(currentRoot);
            QList<CNodeData *> topics;
            if (IsValidNode(child))
                child->CollectByTag(topics, kTopicTag);
            if (topics.isEmpty()) {
                ++currentRoot;
                pendingTopic = 0;
                continue;
            }
            auto *scale = static_cast<CReportItem *>(child);
            const bool startsPage = page->IsEmpty();

            y += 40;
            auto title = std::make_unique<CPaintElemText>(PageRect{R.left, y, R.right, R.bottom}, scale->GetName(), 24);
            y += title->Layout(&pageDC, nullptr, nullptr) + 5;
            auto header = std::make_unique<CPaintElemTopic>(PageRect{R.left, y, R.right, R.bottom}, nullptr);
            y += header->Layout(&pageDC, nullptr, nullptr);
            if (y + 20 >= R.bottom && !startsPage) {
                y = 0;
                pageEnded = true;
                break;
            }
            page->AddElement(std::move(title));
            page->AddElement(std::move(header));

            bool placedAny = false;
            for (int j = pendingTopic; j < topics.size(); ++j) {
                auto *topic = static_cast<CReportItem_topic *>(topics[j]);
                topic->SetDisplayIndex(j);
                auto row = std::make_unique<CPaintElemTopic>(PageRect{R.left, y, R.right, R.bottom}, topic);
                const int h = row->Layout(&pageDC, nullptr, nullptr);
                if (y + h >= R.bottom && (placedAny || !startsPage)) {
                    y = 0;
                    pendingTopic = j;
                    pageEnded = true;
                    break;
                }
                page->AddElement(std::move(row));
                y += h;
                pendingTopic = j + 1;
                placedAny = true;
            }
            if (pageEnded)
                break;

            auto summary = std::make_unique<CPaintElemSummary>(PageRect{R.left, y, R.right, R.bottom},
                                                               kAnalysisPrefix + scale->GetSummary());
            const int s = summary->Layout(&pageDC, &R, &carry);
            if (!carry.empty()) {
                page->AddElement(std::move(summary));
                y = R.top + s;
                ++currentRoot;
                pendingTopic = 0;
                pageEnded = true;
                break;
            }
            if (y + s >= R.bottom && (placedAny || !startsPage)) {
                y = 0;
                pageEnded = true;
                break;
            }
            page->AddElement(std::move(summary));
            y += s;
            ++currentRoot;
            pendingTopic = 0;
        }

        if (currentRoot >= rootCount && carry.empty() && !pageEnded) {
            y += 50;
            PageRect cursor{R.left, y, R.right, R.bottom};
            if (LayoutSignature(page, &pageDC, cursor)) {
                y = cursor.bottom;
                more = false;
            } else {
                y = 0;
            }
        }
        pageDC.Release();
    }

    RenderPages();
    info->SetMaxPage(static_cast<unsigned int>(GetPageCount()));
}

bool CReportPrinter::LayoutFirstPage(CReportPage *page, CReportPageDC *dc, PageRect &cursor)
{
    if (!m_patient)
        return false;
    const Ctable_patient &patient = m_patient->patient;
    int y = cursor.top;
    int h = AddText(page, dc, cursor, y, kReportTitleFormat.arg(m_hospitalName), 32, 400, DT_CENTER);
    y += h + h / 5;
    h = AddText(page, dc, cursor, y, kPatientLineFormat.arg(patient.PatientName, patient.PatientNumber), 16, 400, 0);
    y += h + 3;
    page->AddElement(std::make_unique<CPaintElemLine>(cursor.left, y, cursor.right, y, 3));
    y += 5;
    h = AddText(page, dc, cursor, y,
                kPersonLineFormat.arg(GetSexText(patient), QString::number(GetAge(patient)), patient.Career), 16, 400,
                0);
    y += h + 3;

    QString department;
    QString doctor;
    QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (m_patient->hasRecord) {
        department = m_patient->record.Department;
        doctor = m_patient->record.Doctor;
        const QDate assessed = DateTimeFromFileTime(m_patient->record.AssessmentTime).date();
        date = QString::asprintf("%04d-%02d-%02d", assessed.year(), assessed.month(), assessed.day());
    }
    h = AddText(page, dc, cursor, y, kRequestLineFormat.arg(department, doctor, date), 16, 400, 0);
    y += h + 3;

    if (m_patient->hasRecord) {
        y += 5;
        h = AddText(page, dc, cursor, y, kSummaryHeading, 24, 600, 0);
        y += h + 3;
        const std::pair<QString, QString> diagnosisTexts[] = {
            {kDiagnosisKey, kDiagnosisPrefix},
            {kProblemKey, kProblemPrefix},
            {kAssessmentTargetKey, kAssessmentTargetPrefix},
            {kDoctorAdviceKey, kDoctorAdvicePrefix},
        };
        for (const auto &[key, prefix] : diagnosisTexts) {
            const QString text = m_patient->diagnosis.value(key);
            if (text.isEmpty())
                continue;
            h = AddText(page, dc, cursor, y, prefix + text, 16, 400, DT_WORDBREAK);
            y += h + 3;
        }
    }
    cursor.bottom = y;
    return true;
}

bool CReportPrinter::LayoutSignature(CReportPage *page, CReportPageDC *dc, PageRect &cursor)
{
    const int top = cursor.top;
    const QString date = QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日"));
    auto text = std::make_unique<CPaintElemText>(
        PageRect{(cursor.left + cursor.right) / 2, top + 40, cursor.right, cursor.bottom}, kSignatureText + date, 16,
        400, DT_WORDBREAK);
    const int c = text->Layout(dc, nullptr, nullptr);
    const int bottom = top + 40 + c + 3;
    // The block needs 60 pixels, or more where its text is taller, so that it is never cut off at
    // the printable bottom. A page that holds nothing yet takes it all the same: the layout ends.
    if (std::max(top + 60, bottom) > cursor.bottom && !page->IsEmpty())
        return false;
    page->AddElement(std::make_unique<CPaintElemLine>(cursor.left, top + 10, cursor.right, top + 10, 3));
    page->AddElement(std::move(text));
    cursor.bottom = bottom;
    return true;
}

} // namespace core
