/*
 * Builds report text from a tree of report nodes. A group joins the summaries of its subgroups and
 * then adds its own lines, chosen by the bits of ReportTypeOf. The root prefers a stored "summary"
 * attribute to that computed text. Topics are rendered separately, from their children's texts or,
 * failing those, their own.
 */
#include "scale_model/include/ReportItems.h"

#include "common/LenientNumber.h"
#include "scale_model/include/ScaleNodes.h"

IMPLEMENT_NODE_CLASS(CReportItem, CNodeData)
IMPLEMENT_NODE_CLASS(CReportItem_group, CReportItem)
IMPLEMENT_NODE_CLASS(CReportItem_root, CReportItem_group)
IMPLEMENT_NODE_CLASS(CReportItem_topic, CReportItem)
IMPLEMENT_NODE_CLASS(CReportItem_option, CReportItem)

QString CReportItem::GetScoreText() const
{
    // A dash marks an item that is not countable.
    if (ReportTypeOf(this) & kReportCountable)
        return GetValue(kValueScore);
    return QStringLiteral("-");
}

int CReportItem::GetScore() const
{
    return ReadInt(GetScoreText());
}

QString CReportItem::GetSummary() const
{
    return GetAttribute(QStringLiteral("summary"));
}

// Appends to list and returns its full size, so entries it already held are counted too.
int CReportItem::CollectTopicItems(QList<CNodeData *> &list)
{
    CollectByTag(list, QStringLiteral("report_topic"));
    return static_cast<int>(list.size());
}

CReportItem_group::CReportItem_group()
{
    SetTagName(QStringLiteral("report_group"));
}

QString CReportItem_group::GetSummary() const
{
    QString summary;
    for (int i = 0; i < GetChildCount(); ++i) {
        // Only child groups contribute here; topics directly below are passed over.
        const auto *group = dynamic_cast<const CReportItem_group *>(GetChild(i));
        if (IsValidNode(group))
            summary += group->GetSummary();
    }
    const unsigned reportType = ReportTypeOf(this);
    // A group that is not countable adds no lines of its own but still passes on those of its
    // subgroups.
    if (!(reportType & kReportCountable))
        return summary;
    const QString name = GetName();
    // The bits are independent, so one group can add several lines: named "A" with a total of 12,
    // it adds "A 得分:12" here.
    if (reportType & kReportTotalLine)
        summary += QStringLiteral("%1 得分:%2\n").arg(name, GetValue(kValueTotal));
    if (reportType & kReportAverage)
        summary += QStringLiteral("%1 平均得分:%2\n").arg(name, GetValue(kValueAverage));
    if (reportType & kReportScoreRate)
        summary += QStringLiteral("%1 得分率:%2\n").arg(name, GetValue(kValueScoreRate));
    if (reportType & kReportRangeText) {
        // With no name, the general form would start with a bare colon.
        if (name.isEmpty())
            summary += GetValue(kValueRangeText) + QLatin1Char('\n');
        else
            summary += QStringLiteral("%1:%2\n").arg(name, GetValue(kValueRangeText));
    }
    return summary;
}

CReportItem_root::CReportItem_root()
{
    SetTagName(QStringLiteral("report_root"));
}

QString CReportItem_root::GetSummary() const
{
    const QString doctorText = GetAttribute(QStringLiteral("summary"));
    // Emptying the attribute brings the computed summary back.
    return doctorText.isEmpty() ? CReportItem_group::GetSummary() : doctorText;
}

CReportItem_topic::CReportItem_topic()
{
    SetTagName(QStringLiteral("report_topic"));
}

// A topic gives its score whatever its report type, without the base class's countable check.
QString CReportItem_topic::GetScoreText() const
{
    return GetValue(kValueScore);
}

QString CReportItem_topic::GetSummary() const
{
    QString summary;
    for (int i = 0; i < GetChildCount(); ++i)
        summary += GetChild(i)->GetDescriptionOrText();
    if (summary.isEmpty())
        summary = GetText() + GetOptionTexts();
    // The ending is added even when no text was found, so each topic yields a line.
    return summary + QStringLiteral(";\n");
}

QString CReportItem_topic::GetOptionTexts() const
{
    QString texts;
    for (int i = 0; i < GetChildCount(); ++i) {
        if (GetChild(i)->GetTagName() == QLatin1String("report_option"))
            texts += GetChild(i)->GetText();
    }
    return texts;
}

QString CReportItem_topic::GetNumberText() const
{
    // The index counts from 0 and the shown number from 1.
    return QString::number(m_displayIndex + 1);
}

CReportItem_option::CReportItem_option()
{
    SetTagName(QStringLiteral("report_option"));
}
