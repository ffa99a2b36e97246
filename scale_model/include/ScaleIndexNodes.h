#pragma once

#include "scale_model/include/NodeData.h"

// A node of the scale index: the catalogue of installed scales, mirroring the scale folder.
class CScaleIndexItem : public CNodeData
{
    DECLARE_NODE_CLASS()
public:
    // The first child whose "name" is exactly the text, or null.
    CNodeData *FindChildByName(const QString &name) const;
    // Adds the groups and the item that a backslash-separated relative path names.
    bool AddPath(const QString &path);
};

// A folder of the scale index.
class CScaleIndex_GroupNode : public CScaleIndexItem
{
    DECLARE_NODE_CLASS()
public:
    CScaleIndex_GroupNode();
};

// The top of the scale index; whatever a file calls it, it reads back as the index root.
class CScaleIndex_RootNode : public CScaleIndex_GroupNode
{
    DECLARE_NODE_CLASS()
public:
    CScaleIndex_RootNode();
    int LoadFromXml(QXmlStreamReader &markup) override;
};

// One scale file: "name" is the scale's title, "path" the file below the program folder.
class CScaleIndex_ItemNode : public CScaleIndexItem
{
    DECLARE_NODE_CLASS()
public:
    CScaleIndex_ItemNode();
};

// The scale registry: created by the assessment module and never filled.
class CScaleRegItem : public CNodeData
{
    DECLARE_NODE_CLASS()
};

class CScaleReg_RootNode : public CScaleRegItem
{
    DECLARE_NODE_CLASS()
};

class CScaleReg_ItemNode : public CScaleRegItem
{
    DECLARE_NODE_CLASS()
};
