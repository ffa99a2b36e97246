// Turning a scale definition and an answer sheet into a report-item tree.
#include "common/LenientNumber.h"
#include "scale_model/include/AnswerSheet.h"
#include "scale_model/include/ReportItems.h"
#include "scale_model/include/ScaleNodes.h"

namespace {

CReportItem *NewReportItemFor(const CScaleItem *node)
{
    // This virtual call decides the type of the item, so one CreateReportItem can serve both
    // groups and the root.
    const CNodeClass *cls = node->GetReportItemClass();
    // The item takes its id with the node's attributes.
    return dynamic_cast<CReportItem *>(CNodeData::CreateToFill(cls));
}

void CopyAttributes(CNodeData *item, const CNodeData *node, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        CNodeData::CopyAttribute(item, node, QString::fromLatin1(name));
}

} // namespace

// Builds the item for this group and, by recursion, those of the topics and groups below it, then
// works out the group's values from the scores of its child items. The children must come first,
// as their scores are the input. Null means that no item could be created.
CReportItem *CGroupNode::CreateReportItem(const CAnswerSheet &sheet) const
{
    CReportItem *item = NewReportItemFor(this);
    if (!item)
        return nullptr;
    CopyAttributes(item, this, {"report_type", "text", "name", "id"});

    // T: the values of every option below this group, answered or not.
    long long optionValueTotal = 0;
    for (int i = 0; i < GetChildCount(); ++i) {
        const auto *child = dynamic_cast<const CScaleItem *>(GetChild(i));
        if (!child)
            continue;
        // Added before the tag is looked at, so every scale child counts towards the total,
        // including those that get no report item.
        optionValueTotal += child->GetValueSum();
        const QString tag = child->GetTagName();
        if (tag == QLatin1String("topic") || tag == QLatin1String("group")) {
            if (CReportItem *childItem = child->CreateReportItem(sheet))
                item->AddChild(childItem);
        }
    }

    const unsigned reportType = GetReportType();
    // Without the countable flag the group still shows its children, but gets no score and none of
    // the values derived from it.
    if (!(reportType & kReportCountable))
        return item;

    const int resultCount = item->GetChildCount();
    long long sum = 0;
    for (int i = 0; i < resultCount; ++i)
        sum += static_cast<const CReportItem *>(item->GetChild(i))->GetScore();
    // Summed in a wide type and clamped afterwards, so that many large scores cannot overflow on
    // the way.
    const int score = ClampToInt(sum);
    const QString scoreText = QString::number(score);

    item->SetValue(kValueScore, scoreText);
    if (reportType & kReportRangeText) {
        if (const CRangeNode *range = FindRange(scoreText))
            item->SetValue(kValueRangeText, range->GetDescription());
    }
    if (reportType & kReportTotalLine)
        item->SetValue(kValueTotal, scoreText);
    // The divisor is the number of child items, and an unanswered topic has one too. Scores of 3,
    // 2 and 2 give 7 / 3, about 2.33. A group without child items gets no average, which also
    // avoids dividing by zero.
    if ((reportType & kReportAverage) && resultCount != 0) {
        const float average = static_cast<float>(static_cast<double>(score) / resultCount);
        item->SetValue(kValueAverage, FormatFixed1(average));
    }
    // The rate is measured against the sum of all option values, not the highest score possible.
    // Three topics with options worth 0 to 3 total 18, so a score of 7 gives 7 / 18, or about 38.9
    // percent. A total of zero gives no rate.
    if ((reportType & kReportScoreRate) && optionValueTotal != 0) {
        const float rate = static_cast<float>(static_cast<double>(score) / static_cast<double>(optionValueTotal));
        item->SetValue(kValueScoreRate, FormatFixed1(static_cast<double>(rate) * 100.0) + QLatin1Char('%'));
    }
    return item;
}

// Returns an item even for an unanswered topic, with no option below it and no score set. An
// answer that matches no option id is treated the same way.
CReportItem *CTopicNode::CreateReportItem(const CAnswerSheet &sheet) const
{
    CReportItem *item = NewReportItemFor(this);
    if (!item)
        return nullptr;
    CopyAttributes(item, this, {"report_type", "text", "name", "id"});
    // An unanswered topic has no option, even when some option of a hand-made file has no id.
    const QString answer = sheet.GetAnswer(GetId());
    const COptionNode *option = answer.isEmpty() ? nullptr : FindOption(answer);
    if (option) {
        if (CReportItem *optionItem = option->CreateReportItem(sheet))
            item->AddChild(optionItem);
        // The score is the option's attribute text as it stands, not a parsed number.
        item->SetValue(kValueScore, option->GetAttribute(QStringLiteral("value")));
    }
    return item;
}

// The answer sheet is not needed here, as the topic has already picked this option.
CReportItem *COptionNode::CreateReportItem(const CAnswerSheet &) const
{
    CReportItem *item = NewReportItemFor(this);
    if (item)
        CopyAttributes(item, this, {"description", "text", "value", "id"});
    return item;
}
