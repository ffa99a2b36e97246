/*
 * Lists a record's scales, shows the selected one's topics with the doctor's text, and writes that
 * text back to the record. SetPatient fills the tree and selects the first item; from then on
 * OnCurrentItemChanged stores the text of the item left and calls ShowScale for the new one.
 * ShowScale notes what it put in the box in m_shownText and m_shownIsSummary, and StoreScaleText
 * goes by these to decide what to write. Text still in the box is stored only on a change of
 * selection or by StoreShownScaleText, so an owner must call that before saving.
 */
#include "core_module/analysis/AnalyseRecordScalesDlg.h"

#include "common/DialogUnits.h"
#include "common/MultiLineEdit.h"
#include "core_module/analysis/AnalysisIds.h"
#include "core_module/analysis/TipControlBase.h"
#include "core_module/data/DataContext.h"
#include "core_module/data/PatientExData.h"
#include "core_module/report/ReportPreview.h"
#include "core_module/widgets/CheckTreeCtrl.h"
#include "scale_model/include/NodeTreeItem.h"
#include "scale_model/include/ReportItems.h"
#include "scale_model/include/ScaleIndexNodes.h"
#include "scale_model/include/ScaleNodes.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>

#include <iterator>

namespace core {

namespace {

// One column of the topic list; the heading is UTF-8 and the alignment serves both the heading and
// the cells.
struct Column
{
    const char *heading;
    Qt::Alignment alignment;
    int width;
};

// The order must match the cells array in AppendTopicRow, which pairs texts and columns by index.
const Column kColumns[] = {
    {"编号", Qt::AlignCenter, 40},
    {"得分", Qt::AlignCenter, 40},
    {"内容", Qt::AlignLeft | Qt::AlignVCenter, 400},
    {"结果", Qt::AlignLeft | Qt::AlignVCenter, 200},
};
constexpr int kColumnCount = int(std::size(kColumns));

// Every line break as one line break of the box.
QString WithBoxLineBreaks(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

CAnalyseRecordScalesDlg::CAnalyseRecordScalesDlg(QWidget *parent)
    : QWidget(parent), m_tree(new CCheckTreeCtrl(this)), m_topics(new CTipControlBase(this)),
      m_resultLabel(new QLabel(QStringLiteral("医生诊断结果:"), this)), m_result(new CMultiLineEdit(this))
{
    SET_CONTROL_ID(this, IDD_ANALYSE_RECORD_SCALES);
    SET_CONTROL_ID(m_tree, IDC_SCALE_TREE);
    SET_CONTROL_ID(m_topics, IDC_TOPIC_LIST);
    SET_CONTROL_ID(m_resultLabel, IDC_SCALE_RESULT_LABEL);
    SET_CONTROL_ID(m_result, IDC_SCALE_RESULT);
    m_tree->setHeaderHidden(true);

    m_topics->SetTipText(QStringLiteral("评测项目详细信息"));
    m_topics->SetHideDelay(0xFFFFFFFFu);
    m_topics->setColumnCount(kColumnCount);
    for (int i = 0; i < kColumnCount; ++i) {
        auto *header = new QTableWidgetItem(QString::fromUtf8(kColumns[i].heading));
        header->setTextAlignment(kColumns[i].alignment);
        m_topics->setHorizontalHeaderItem(i, header);
        m_topics->setColumnWidth(i, kColumns[i].width);
    }
    m_topics->verticalHeader()->hide();
    m_topics->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_topics->setSelectionMode(QAbstractItemView::SingleSelection);
    m_topics->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_topics->setWordWrap(false);

    // The tree keeps its width; the list takes the growth, the text box follows the bottom.
    m_tree->setFixedWidth(DialogUnitsX(this, 207));
    auto *layout = new QGridLayout(this);
    layout->addWidget(m_tree, 0, 0, 3, 1);
    layout->addWidget(m_topics, 0, 1);
    layout->addWidget(m_resultLabel, 1, 1);
    layout->addWidget(m_result, 2, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(0, 1);
    m_result->setFixedHeight(DialogUnitsY(this, 95));

    // Connected before a patient is set, as FillTree relies on this signal to fill the rest of the
    // page.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CAnalyseRecordScalesDlg::OnCurrentItemChanged);
    connect(m_topics, &CTipControlBase::hotTracked, this, &CAnalyseRecordScalesDlg::OnHotTrack);
}

CAnalyseRecordScalesDlg::~CAnalyseRecordScalesDlg()
{
    // The list is a child widget and still exists here; Qt deletes it after this body has run.
    m_topics->HideTip();
}

void CAnalyseRecordScalesDlg::SetPatient(CPatientExData *patient)
{
    m_patient = patient;
    FillTree();
}

void CAnalyseRecordScalesDlg::FillTree()
{
    m_tree->clear();
    if (m_patient) {
        // New items start with their check box unchecked; the clinician ticks what to print.
        if (CNodeData *scales = m_patient->GetRecordScaleTree(GetDataContext().GetScaleIndex()))
            CNodeData::InsertIntoTree(m_tree, scales, nullptr);
    }
    // Making the first item current triggers OnCurrentItemChanged, which shows its topics and
    // text.
    if (m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

void CAnalyseRecordScalesDlg::SetReadOnly(int flag)
{
    if (flag != 0 && flag != 1)
        return;
    // StoreScaleText checks this flag too, so merely walking through the scales in view mode
    // writes no summaries into the record.
    m_readOnly = flag == 1;
    m_result->setReadOnly(m_readOnly);
}

void CAnalyseRecordScalesDlg::OnCurrentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    // Storing must come first: ShowScale overwrites the box and the two fields it is compared
    // with.
    if (CNodeData *left = NodeFromTreeItem(previous))
        StoreScaleText(left);
    if (CNodeData *shown = NodeFromTreeItem(current)) {
        ShowScale(shown);
    } else {
        m_topics->setRowCount(0);
        m_loadedScale.reset();
    }
}

void CAnalyseRecordScalesDlg::OnPrintPreview()
{
    // The ticks alone decide what is printed; the selected scale is left out unless it is ticked.
    QList<QTreeWidgetItem *> ticked;
    m_tree->CollectItemsByState(ticked, kChecked);
    QList<CNodeData *> items;
    for (QTreeWidgetItem *item : std::as_const(ticked))
        items.append(NodeFromTreeItem(item));
    PreviewReport(this, items, m_patient);
}

void CAnalyseRecordScalesDlg::StoreShownScaleText()
{
    if (CNodeData *node = NodeFromTreeItem(m_tree->currentItem()))
        StoreScaleText(node);
}

void CAnalyseRecordScalesDlg::StoreScaleText(CNodeData *node)
{
    CMedicalRecord *record = m_patient ? m_patient->GetCurrentRecord() : nullptr;
    if (m_readOnly || !record)
        return;
    const QString text = m_result->GetText();
    // Typing T over any shown text stores T as the result, and emptying the box stores an empty
    // result. A summary left as shown goes in as a summary only, and a stored result left as shown
    // writes nothing.
    if (text != m_shownText)
        record->SetScaleResult(node->GetId(), text);
    else if (m_shownIsSummary)
        record->SetScaleSummary(node->GetId(), text);
}

void CAnalyseRecordScalesDlg::ShowScale(CNodeData *indexItem)
{
    m_topics->setRowCount(0);
    // Row numbers now belong to another scale. Without this, OnHotTrack would take the same row
    // number for the same topic and keep the old tip.
    m_lastTipRow = -1;
    m_loadedScale.reset();
    CMedicalRecord *record = m_patient ? m_patient->GetCurrentRecord() : nullptr;
    QString text = record ? record->GetScaleResult(indexItem->GetId()) : QString();
    const bool ownText = !text.isEmpty();

    // The scale is opened even when the record has a text of its own, because the topic rows come
    // from it.
    m_loadedScale.reset(record ? OpenIndexItemScale(indexItem) : nullptr);
    if (m_loadedScale) {
        std::unique_ptr<CNodeData> report(record->CreateReportItem(m_loadedScale.get()));
        // The kind is checked before the cast. If there is no such report, no rows are listed and
        // the box shows the record's own text or stays empty.
        if (IsValidNode(report.get()) && report->IsKindOf(&CReportItem_group::classInfo)) {
            auto *root = static_cast<CReportItem *>(report.get());
            QList<CNodeData *> topicItems;
            root->CollectTopicItems(topicItems);
            // AppendTopicRow copies the texts into cells, so the report may go at the end of this
            // block.
            for (CNodeData *item : std::as_const(topicItems))
                AppendTopicRow(item);
            if (!ownText)
                text = WithBoxLineBreaks(root->GetSummary());
        }
    }
    // What the box shows now is no change of the clinician's: only a text typed over it is.
    m_result->SetText(text);
    // Read back from the box rather than taken from text, so that StoreScaleText compares two
    // readings of the same box and a change the box itself makes does not count as typing.
    m_shownText = m_result->GetText();
    // An empty summary does not count as one, so leaving such a scale stores nothing.
    m_shownIsSummary = !ownText && !text.isEmpty();
}

void CAnalyseRecordScalesDlg::AppendTopicRow(CNodeData *topicItem)
{
    // The cast is unchecked: only items from CollectTopicItems may be passed in.
    auto *topic = static_cast<CReportItem_topic *>(topicItem);
    const int row = m_topics->rowCount();
    m_topics->insertRow(row);
    // Numbers shown start at 1, so row 0 reads 1.
    const QString cells[kColumnCount] = {QString::number(row + 1), topic->GetScoreText(), topic->GetText(),
                                         topic->GetOptionTexts()};
    for (int column = 0; column < kColumnCount; ++column) {
        auto *cell = new QTableWidgetItem(cells[column]);
        cell->setTextAlignment(kColumns[column].alignment);
        m_topics->setItem(row, column, cell);
    }
}

void CAnalyseRecordScalesDlg::OnHotTrack(int row)
{
    // A negative row stands for no row: the tip is switched off and one still showing is taken
    // away.
    if (row < 0) {
        m_topics->SetTipEnabled(false);
        if (m_topics->IsTipShown())
            m_topics->HideTip();
        return;
    }
    if (row != m_lastTipRow) {
        m_lastTipRow = row;
        // A cell without an item gives an empty text instead of a null access.
        const auto cell = [this, row](int column) {
            const QTableWidgetItem *item = m_topics->item(row, column);
            return item ? item->text() : QString();
        };
        // The four texts go in with one arg call, so a %1 inside a topic's text is not taken for a
        // place to fill.
        m_topics->SetTipText(QStringLiteral("编号:%1  得分:%2\n\n检查项目:\n    %3\n\n检查结果:\n    %4")
                                 .arg(cell(0), cell(1), cell(2), cell(3)));
        // A tip already enabled means the mouse came straight from another row, so it is hidden
        // and shown again with the new text.
        if (m_topics->IsTipEnabled()) {
            m_topics->HideTip();
            m_topics->ShowTip();
        }
    }
    // Also reached for an unchanged row: going from row 3 to none and back to 3 keeps the text and
    // only switches the tip on again.
    m_topics->SetTipEnabled(true);
}

} // namespace core
