#include "core_module/views/TopicDlg.h"

#include "common/DialogUnits.h"
#include "core_module/data/DataContext.h"
#include "core_module/data/DataReports.h"
#include "core_module/texts/CoreTexts.h"
#include "core_module/views/OptionButton.h"
#include "core_module/views/ViewIds.h"
#include "scale_model/include/NodeData.h"
#include "scale_model/include/ScaleNodes.h"

#include <QApplication>
#include <QLabel>
#include <QResizeEvent>

namespace core {

namespace {

// The measures of a topic, in pixels: room under the text, the indent of the buttons and of
// their text (room for the radio mark), and the space between two buttons.
constexpr int kTextSpace = 100;
constexpr int kButtonLeft = 10;
constexpr int kOptionTextLeft = 30;
constexpr int kButtonSpace = 20;
// Extra height allowed when measuring a text.
constexpr int kTextMeasureExtra = 400;
constexpr int kOptionMeasureHeight = 200;

// The height of text wrapped into the rectangle, as the platform measures it.
int WrappedHeight(const QFontMetrics &metrics, const QRect &rect, const QString &text)
{
    return metrics.boundingRect(rect, Qt::TextWordWrap, text).height();
}

} // namespace

CTopicDlg::CTopicDlg(QWidget *parent) : QWidget(parent)
{
    SET_CONTROL_ID(this, IDD_TOPIC);
    setFont(QFont(QStringLiteral("宋体"), 12));
    resize(DialogUnits(this, 316, 183));
    m_text = new QLabel(QStringLiteral("TOPIC text"), this);
    SET_CONTROL_ID(m_text, IDC_TOPIC_TEXT);
    // The topic's text comes from the scale file: shown as written, never read as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The text keeps its height and follows the dialog's width.
    m_text->setGeometry(DialogUnitsRect(this, 7, 7, 302, 47));
    m_textRightGap = width() - m_text->geometry().right() - 1;
}

CTopicDlg::~CTopicDlg() = default;

QList<COptionButton *> CTopicDlg::GetOptionButtons() const
{
    QList<COptionButton *> buttons;
    for (const QPointer<COptionButton> &button : m_buttons) {
        if (button)
            buttons.append(button);
    }
    return buttons;
}

void CTopicDlg::ShowTopic(CNodeData *node)
{
    // The old buttons go once the click that may have brought us here has been handled.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    for (const QPointer<COptionButton> &button : std::as_const(m_buttons)) {
        if (button) {
            button->hide();
            button->deleteLater();
        }
    }
    m_buttons.clear();

    auto *topic = dynamic_cast<CTopicNode *>(node);
    m_showsTopic = topic != nullptr;
    if (!topic) {
        // No height; the width stays the task panel's.
        m_contentHeight = 0;
        emit topicResized();
        resize(width(), 0);
        m_text->clear();
        return;
    }

    const CPatientExData *patient = GetDataContext().GetCurrentPatient();
    const QString answer = patient ? patient->GetAnswer(topic->GetId()) : QString();
    COptionButton *focusTarget = nullptr;
    for (int i = 0; i < topic->GetOptionCount(); ++i) {
        // Children that are no options are skipped; their position is not reused.
        const auto *option = dynamic_cast<const COptionNode *>(topic->GetOption(i));
        if (!option)
            continue;
        const int id = kFirstOptionId + i;
        auto *button = new COptionButton(option->GetText(), this);
        button->setObjectName(QString::number(id));
        button->setFont(font());
        button->setChecked(option->GetId() == answer);
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnOptionClicked(id); });
        m_buttons.append(button);
        if (!focusTarget || button->isChecked())
            focusTarget = button;
    }
    m_text->setText(topic->GetText());
    LayoutTopic();
    for (const QPointer<COptionButton> &button : std::as_const(m_buttons))
        button->show();
    // Answering goes on from the keyboard: the focus stays among the options.
    if (hadFocus && focusTarget)
        focusTarget->setFocus(Qt::OtherFocusReason);
}

void CTopicDlg::LayoutTopic()
{
    const QFontMetrics metrics(font());
    const int width = m_text->width();
    const int textHeight =
        WrappedHeight(metrics, QRect(0, 0, width, m_text->height() + kTextMeasureExtra), m_text->text());
    m_text->setGeometry(0, 0, width, textHeight + kTextSpace);
    int y = textHeight + kTextSpace;
    for (const QPointer<COptionButton> &button : std::as_const(m_buttons)) {
        const int height = WrappedHeight(
            metrics, QRect(kOptionTextLeft, y, width - kOptionTextLeft, kOptionMeasureHeight), button->text());
        button->setGeometry(kButtonLeft, y, width - kButtonLeft, height);
        y += height + kButtonSpace;
    }
    m_textRightGap = 0;
    if (y != m_contentHeight) {
        m_contentHeight = y;
        emit topicResized();
    }
    resize(width, y);
}

void CTopicDlg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The text follows the dialog's width; a topic shown is laid out anew for it.
    const int textWidth = std::max(0, width() - m_text->x() - m_textRightGap);
    if (textWidth == m_text->width())
        return;
    m_text->resize(textWidth, m_text->height());
    if (m_showsTopic)
        LayoutTopic();
}

void CTopicDlg::OnOptionClicked(int id)
{
    if (id < kFirstOptionId || id > kLastOptionId)
        return;
    CDataContext &context = GetDataContext();
    auto *topic = dynamic_cast<CTopicNode *>(context.GetCurrentTopic());
    if (!topic)
        return;
    const CNodeData *option = topic->GetOption(id - kFirstOptionId);
    // The answer belongs to the scale whose file is loaded; without its index item nothing is
    // stored.
    const CNodeData *indexItem = context.GetCurrentIndexItem();
    CPatientExData *patient = context.GetCurrentPatient();
    if (!option || !indexItem || !patient)
        return;
    const QString scaleId = indexItem->GetId();
    if (!patient->SetAnswer(topic->GetId(), option->GetId()))
        return;
    // The answer sheet records that the scale has been begun.
    patient->SetAnswer(scaleId, QStringLiteral("1"));
    // The answer goes to the database at once, so that no answer given is lost when the program
    // ends before the record is left; one that cannot be written is written with the next.
    if (!patient->SaveAnswerSheets())
        ReportAppMessage(patient->AnswersNotSavedText());
    emit scaleStateChanged(scaleId);
    if (!context.IsLastTopic() && context.GetCurrentTopic())
        emit advanceTopic();
}

} // namespace core
