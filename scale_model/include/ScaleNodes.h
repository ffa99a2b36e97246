#pragma once

#include "scale_model/include/NodeData.h"

class CAnswerSheet;
class QDateTime;
class CReportItem;
class COptionNode;
class CRangeNode;

// "report_type" bits of a group or root.
enum ReportTypeBits : unsigned {
    kReportCountable = 0x01, // score and every other result are computed
    kReportRangeText = 0x02, // description of the range holding the score
    kReportTotalLine = 0x10, // the score again, for the summary's total line
    kReportAverage = 0x20, // score divided by the number of result children
    kReportScoreRate = 0x40, // score divided by the sum of all option values below
};

// "report_type" of any node (scale nodes and the report items that copy it), 0 when absent.
unsigned ReportTypeOf(const CNodeData *node);

// A node of a scale definition: a group, topic, option or range, or one of their containers.
class CScaleItem : public CNodeData
{
    DECLARE_NODE_CLASS()
public:
    CScaleItem();

    unsigned GetReportType() const { return ReportTypeOf(this); }
    void SetReportType(unsigned reportType);

    virtual bool IsCountable() const;
    virtual long long GetValueSum() const;
    // The result of this node for one answer sheet; the caller owns the new tree.
    virtual CReportItem *CreateReportItem(const CAnswerSheet &sheet) const = 0;
    virtual const CNodeClass *GetReportItemClass() const = 0;

protected:
    // The first child with the given tag, or null.
    CNodeData *FirstChildTagged(const QString &tag) const;
    // The children of the first child with the container tag ("options", "ranges").
    int ContainedCount(const QString &containerTag) const;
    CNodeData *ContainedChild(const QString &containerTag, int index) const;
    // Appends child to the first child with the container tag, making that container (as the
    // last child) when there is none.
    bool AddContained(const QString &containerTag, CNodeData *child);
    // Takes child out of the first container without deleting it.
    bool RemoveContained(const QString &containerTag, CNodeData *child);
};

class CGroupNode : public CScaleItem
{
    DECLARE_NODE_CLASS()
public:
    CGroupNode();

    CReportItem *CreateReportItem(const CAnswerSheet &sheet) const override;
    const CNodeClass *GetReportItemClass() const override;

    int GetRangeCount() const;
    CNodeData *GetRange(int index) const;
    CRangeNode *FindRange(const QString &scoreText) const;

    // Ranges live in the group's first "ranges" child; AddRange makes one when there is none.
    bool AddRange(CNodeData *range);
    // Takes the range out of the group without deleting it.
    bool RemoveRange(CNodeData *range);
};

class CScaleRootNode : public CGroupNode
{
    DECLARE_NODE_CLASS()
public:
    CScaleRootNode();
    const CNodeClass *GetReportItemClass() const override;

    // Bookkeeping of the editor's saves.
    void UpdateModifyTimestamp();
    void ResetUseTimes();
    int GetModifyCount() const;
    void IncrementModifyCount();
    void ResetModifyCount();

    // "scale_modify_timestamp" of a UTC time: year-month-day hour:minute:second millisecond,
    // without leading zeros ("2013-1-5 8:7:9 35").
    static QString ModifyTimestampText(const QDateTime &utc);
};

class CTopicNode : public CScaleItem
{
    DECLARE_NODE_CLASS()
public:
    CTopicNode();

    CReportItem *CreateReportItem(const CAnswerSheet &sheet) const override;
    const CNodeClass *GetReportItemClass() const override;

    int GetOptionCount() const;
    CNodeData *GetOption(int index) const;
    COptionNode *FindOption(const QString &optionId) const;

    // Options live in the topic's first "options" child; AddOption makes one when there is none.
    bool AddOption(CNodeData *option);
    // Takes the option out of the topic without deleting it.
    bool RemoveOption(CNodeData *option);
};

class COptionGroupNode : public CScaleItem
{
    DECLARE_NODE_CLASS()
public:
    COptionGroupNode();
    CReportItem *CreateReportItem(const CAnswerSheet &) const override { return nullptr; }
    const CNodeClass *GetReportItemClass() const override { return nullptr; }
};

class COptionNode : public CScaleItem
{
    DECLARE_NODE_CLASS()
public:
    COptionNode();

    long long GetValueSum() const override;
    CReportItem *CreateReportItem(const CAnswerSheet &sheet) const override;
    const CNodeClass *GetReportItemClass() const override;
};

class CRangeGroupNode : public CScaleItem
{
    DECLARE_NODE_CLASS()
public:
    CRangeGroupNode();
    CReportItem *CreateReportItem(const CAnswerSheet &) const override { return nullptr; }
    const CNodeClass *GetReportItemClass() const override { return nullptr; }
};

class CRangeNode : public CScaleItem
{
    DECLARE_NODE_CLASS()
public:
    CRangeNode();
    CReportItem *CreateReportItem(const CAnswerSheet &) const override { return nullptr; }
    const CNodeClass *GetReportItemClass() const override { return nullptr; }

    // "min" <= value <= "max", a missing bound reading as 0.
    bool Contains(int value) const;
};
