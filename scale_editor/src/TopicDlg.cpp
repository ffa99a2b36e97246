/*
 * Edits one topic through a list of its options and a set of fields for the selected option.
 * SetNode takes the topic and LoadNode fills the page from it; selecting a row then runs
 * OnRowChanged, which stores the fields into the option being left and shows the next one. Commit
 * stores the topic text and the selected option, the one row no change has stored yet. SetNode
 * does not commit, so a caller that wants to keep the edits must call Commit before it.
 */
#include "scale_editor/src/TopicDlg.h"

#include "common/DialogUnits.h"
#include "common/MultiLineEdit.h"
#include "scale_editor/src/ControlIds.h"
#include "scale_editor/src/QuarnixTexts.h"
#include "scale_editor/src/ReportList.h"
#include "scale_editor/src/ValueEdit.h"
#include "scale_model/include/ScaleNodes.h"

#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quarnix {

namespace {
// Attribute names in the option nodes; the report text is kept under "description".
const QString kValue = QStringLiteral("value");
const QString kText = QStringLiteral("text");
const QString kDescription = QStringLiteral("description");

void TraceOptionText(const QString &text)
{
    qDebug().noquote() << QStringLiteral("DoDataExchange m_strOptionText:") + text;
}
} // namespace

CTopicDlg::CTopicDlg(QWidget *parent) : CEditorPage(parent)
{
    BuildControls();
}

void CTopicDlg::BuildControls()
{
    auto *textBox = new QGroupBox(QStringLiteral("题干内容"), this);
    auto *textLayout = new QVBoxLayout(textBox);
    m_topicText = new CMultiLineEdit(textBox);
    SET_CONTROL_ID(m_topicText, IDC_TOPIC_TEXT);
    textLayout->addWidget(m_topicText);

    auto *optionsBox = new QGroupBox(kOptionDetailsText, this);
    // The column order is fixed in two more places: the cells LoadNode passes to AddRow, and the
    // column numbers 1 to 3 in WriteEditsInto.
    m_optionList = new CReportList({{kNumberColumnText, 40},
                                    {QStringLiteral("分值"), 40},
                                    {kContentColumnText, 200},
                                    {QStringLiteral("报告"), 200}},
                                   optionsBox);
    SET_CONTROL_ID(m_optionList, IDC_OPTION_LIST);
    connect(m_optionList, &CReportList::rowChanged, this, &CTopicDlg::OnRowChanged);

    ListButtons buttons{};
    QHBoxLayout *listRow =
        ListWithButtons(m_optionList, QStringLiteral("增加选项"), QStringLiteral("删除选项"), buttons);
    SET_CONTROL_ID(buttons.add, IDC_ADD_OPTION);
    connect(buttons.add, &QPushButton::clicked, this, &CTopicDlg::OnAddOption);
    SET_CONTROL_ID(buttons.remove, IDC_DELETE_OPTION);
    connect(buttons.remove, &QPushButton::clicked, this, &CTopicDlg::OnDeleteOption);

    auto *detailBox = new QGroupBox(kOptionDetailsText, optionsBox);
    auto *detail = new QGridLayout(detailBox);
    m_optionValue = NewValueEdit(detailBox);
    SET_CONTROL_ID(m_optionValue, IDC_OPTION_VALUE);
    m_optionText = new CMultiLineEdit(detailBox);
    SET_CONTROL_ID(m_optionText, IDC_OPTION_TEXT);
    auto *appendText = new QPushButton(QStringLiteral("↓"), detailBox);
    SET_CONTROL_ID(appendText, IDC_APPEND_OPTION_TEXT);
    connect(appendText, &QPushButton::clicked, this, &CTopicDlg::OnAppendOptionText);
    m_optionReport = new CMultiLineEdit(detailBox);
    SET_CONTROL_ID(m_optionReport, IDC_OPTION_REPORT);
    auto *valueRow = new QHBoxLayout;
    valueRow->addWidget(m_optionValue);
    valueRow->addStretch();
    detail->addWidget(new QLabel(QStringLiteral("分值："), detailBox), 0, 0);
    detail->addLayout(valueRow, 0, 1);
    detail->addWidget(new QLabel(QStringLiteral("选项内容："), detailBox), 1, 0, Qt::AlignTop);
    detail->addWidget(m_optionText, 1, 1);
    detail->addWidget(appendText, 1, 2, Qt::AlignBottom);
    detail->addWidget(new QLabel(QStringLiteral("报告内容："), detailBox), 2, 0, Qt::AlignTop);
    detail->addWidget(m_optionReport, 2, 1);

    // The texts keep the heights of the page's template; the option list takes the rest.
    m_topicText->setFixedHeight(DialogUnitsY(this, 53));
    m_optionText->setFixedHeight(DialogUnitsY(this, 27));
    m_optionReport->setFixedHeight(DialogUnitsY(this, 34));
    auto *optionsLayout = new QVBoxLayout(optionsBox);
    optionsLayout->addLayout(listRow, 1);
    optionsLayout->addWidget(detailBox);

    auto *attachedFile = new QLineEdit(this);
    attachedFile->setReadOnly(true);
    SET_CONTROL_ID(attachedFile, IDC_ATTACHED_FILE);
    auto *browse = new QPushButton(QStringLiteral("..."), this);
    SET_CONTROL_ID(browse, IDC_BROWSE_ATTACHED_FILE);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("附加文件"), this));
    fileRow->addWidget(attachedFile, 1);
    fileRow->addWidget(browse);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(textBox);
    page->addWidget(optionsBox, 1);
    page->addLayout(fileRow);
}

bool CTopicDlg::HoldsValidNode() const
{
    // Asked again before each use, because the node can be deleted while the page holds it, as
    // when a new scale replaces the tree.
    return IsValidNode(m_node);
}

bool CTopicDlg::SetNode(CNodeData *node)
{
    // Validity comes first, since dynamic_cast reads the object and must not touch a deleted one.
    // A live node of another kind gives null from the cast.
    m_node = IsValidNode(node) ? dynamic_cast<CTopicNode *>(node) : nullptr;
    LoadNode();
    return m_node != nullptr;
}

void CTopicDlg::LoadNode()
{
    // Clears the rows without a rowChanged, so nothing in the option fields is written back;
    // whoever needs those edits has to commit first.
    m_optionList->RemoveAllRows();
    if (!HoldsValidNode()) {
        m_topicText->SetText(QString());
        return;
    }
    m_topicText->SetText(m_node->GetText());
    for (int i = 0; i < m_node->GetOptionCount(); ++i) {
        CNodeData *option = m_node->GetOption(i);
        m_optionList->AddRow(
            option, {option->GetName(), option->GetAttribute(kValue), option->GetText(), option->GetDescription()});
    }
    // Raises rowChanged(0, -1), which fills the option fields without storing anything. With no
    // options the call does nothing.
    m_optionList->SelectRow(0);
}

void CTopicDlg::ShowOptionEdits(const QString &value, const QString &text, const QString &report)
{
    m_optionValue->setText(value);
    m_optionText->SetText(text);
    m_optionReport->SetText(report);
    TraceOptionText(text);
}

void CTopicDlg::WriteEditsInto(int row)
{
    const QString optionText = m_optionText->GetText();
    TraceOptionText(optionText);
    // RowNode gives null for a row whose node is gone, and nothing is written then. Otherwise the
    // option and its visible cells change together, so the list needs no reload.
    const QStringList changed = WriteChangedValues(
        m_optionList, row, m_optionList->RowNode(row),
        {{kValue, 1, m_optionValue->text()}, {kText, 2, optionText}, {kDescription, 3, m_optionReport->GetText()}});
    if (changed.contains(kText))
        TraceOptionText(optionText);
}

void CTopicDlg::OnRowChanged(int current, int previous)
{
    // Must come before the fields are refilled, as they still hold the edits of the row being
    // left. Going from row 0 to row 2 stores them into option 0 and only then shows option 2; the
    // other order would lose them.
    if (previous >= 0)
        WriteEditsInto(previous);
    if (const CNodeData *option = m_optionList->RowNode(current))
        ShowOptionEdits(option->GetAttribute(kValue), option->GetText(), option->GetDescription());
}

bool CTopicDlg::Commit()
{
    if (HoldsValidNode()) {
        m_node->SetText(m_topicText->GetText());
        // The selected row's edits sit only in the fields until the row changes, so they are
        // stored here explicitly.
        const int row = m_optionList->SelectedRow();
        if (row >= 0)
            WriteEditsInto(row);
    }
    return true;
}

void CTopicDlg::OnAddOption()
{
    // LoadNode below rebuilds the page from the model, so edits not stored by now would vanish.
    Commit();
    if (!HoldsValidNode())
        return;
    // Every option is renamed by position, so with A and B present the new one is C. At 25 options
    // the result is null and the page stays as it is.
    CNodeData *option = AddItemNamedByPosition(m_node, QStringLiteral("option"), &CTopicNode::GetOptionCount,
                                               &CTopicNode::GetOption, &CTopicNode::AddOption);
    if (!option)
        return;
    LoadNode();
    // LoadNode has selected the first row; this moves on to the new option, so its fields are
    // ready for the score when the focus lands there.
    m_optionList->SelectRow(m_optionList->RowOf(option));
    m_optionList->scrollToBottom();
    m_optionValue->setFocus();
}

void CTopicDlg::OnDeleteOption()
{
    const int row = m_optionList->SelectedRow();
    CNodeData *option = m_optionList->RowNode(row);
    // Deleted only after the topic has let go of it, so the topic never keeps a pointer to a freed
    // option. With no row selected, RowNode(-1) gives null and nothing is removed.
    if (HoldsValidNode() && option && m_node->RemoveOption(option))
        delete option;
    LoadNode();
}

void CTopicDlg::OnAppendOptionText()
{
    // Joins the two texts with no separator. Only the field changes here; the option gets the
    // result at the next row change or Commit.
    m_optionReport->setPlainText(m_optionReport->toPlainText() + m_optionText->toPlainText());
}

} // namespace quarnix
