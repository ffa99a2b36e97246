/*
 * Walks a report tree depth first and appends one line per node to a single string. A group prints
 * its own line before its children, which are indented one step further, and the root's summary
 * follows the whole tree.
 */
#include "tools/scaletool/src/ReportPrinter.h"

#include "scale_model/include/ReportItems.h"

namespace {

void PrintItem(const CNodeData *node, int depth, QString &out)
{
    // Two blanks per level: a node at depth 2 starts after four.
    const QString indent(depth * 2, QLatin1Char(' '));
    if (const auto *topic = dynamic_cast<const CReportItem_topic *>(node)) {
        const QString answer = topic->GetOptionTexts();
        // One arg() call with all five values fills the places in a single pass, so a "%1" inside
        // a topic's text stays as it is.
        out += QStringLiteral("%1%2 %3 -> %4 [%5]\n")
                   .arg(indent, topic->GetName(), topic->GetText(),
                        answer.isEmpty() ? QStringLiteral("(no answer)") : answer, topic->GetScoreText());
        return;
    }
    const auto *item = dynamic_cast<const CReportItem *>(node);
    // A node of another kind prints nothing, and its children are not visited.
    if (!item)
        return;
    QString line = QStringLiteral("%1%2: score %3").arg(indent, item->GetName(), item->GetScoreText());
    const struct
    {
        int code;
        const char *label;
    } results[] = {
        {kValueRangeText, "range"}, {kValueTotal, "total"}, {kValueAverage, "average"}, {kValueScoreRate, "rate"}};
    for (const auto &result : results) {
        // A result without a value is left out of the line, not printed as empty.
        const QString value = item->GetValue(result.code);
        if (!value.isEmpty())
            line += QStringLiteral(", %1 %2").arg(QLatin1String(result.label), value);
    }
    out += line + QLatin1Char('\n');
    for (int i = 0; i < item->GetChildCount(); ++i)
        PrintItem(item->GetChild(i), depth + 1, out);
}

} // namespace

QString PrintReport(const CReportItem &root)
{
    QString out;
    PrintItem(&root, 0, out);
    out += QStringLiteral("\nSummary:\n") + root.GetSummary();
    return out;
}
