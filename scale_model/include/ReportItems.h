#pragma once

#include "scale_model/include/NodeData.h"

// Result codes; each is also the name of the attribute that holds the result, and equals the
// "report_type" bit that asks for it.
enum ReportValueCode : int {
    kValueScore = 1, // "1": the score
    kValueRangeText = 2, // "2": the description of the range holding the score
    kValueTotal = 16, // "16": the score again, for the total line
    kValueAverage = 32, // "32": the average, "%.1f"
    kValueScoreRate = 64, // "64": the score rate, "%.1f%%"
};

// One node of the result tree of a scale for one answer sheet.
class CReportItem : public CNodeData
{
    DECLARE_NODE_CLASS()
public:
    QString GetValue(int code) const { return GetAttribute(QString::number(code)); }
    void SetValue(int code, const QString &text) { SetAttribute(QString::number(code), text); }

    virtual QString GetScoreText() const;
    int GetScore() const;
    virtual QString GetSummary() const;
    void SetSummary(const QString &text) { SetAttribute(QStringLiteral("summary"), text); }

    // Appends every topic item of the subtree in pre-order; returns the list's size afterwards.
    int CollectTopicItems(QList<CNodeData *> &list);
};

class CReportItem_group : public CReportItem
{
    DECLARE_NODE_CLASS()
public:
    CReportItem_group();
    QString GetSummary() const override;
};

class CReportItem_root : public CReportItem_group
{
    DECLARE_NODE_CLASS()
public:
    CReportItem_root();
    QString GetSummary() const override;
};

class CReportItem_topic : public CReportItem
{
    DECLARE_NODE_CLASS()
public:
    CReportItem_topic();

    QString GetScoreText() const override;
    QString GetSummary() const override;
    QString GetOptionTexts() const;
    QString GetNumberText() const;

    int GetDisplayIndex() const { return m_displayIndex; }
    void SetDisplayIndex(int index) { m_displayIndex = index; }

private:
    int m_displayIndex = 0;
};

class CReportItem_option : public CReportItem
{
    DECLARE_NODE_CLASS()
public:
    CReportItem_option();
};
