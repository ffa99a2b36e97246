/*
 * Runtime type records for node classes: each record points to its base's record, so a kind test
 * walks that chain and creation calls the stored factory.
 */
#pragma once

class CNodeData;

// The runtime class of a node: its name, its base class and, for concrete classes, how to make
// one. Nodes are cloned and created by name through it.
struct CNodeClass
{
    const char *className;
    const CNodeClass *baseClass;
    CNodeData *(*factory)();

    // Compares record addresses, not names. A class counts as derived from itself, and a null
    // other gives false.
    bool IsDerivedFrom(const CNodeClass *other) const
    {
        for (const CNodeClass *c = this; c; c = c->baseClass) {
            if (c == other)
                return true;
        }
        return false;
    }
    // Null for an abstract class; otherwise the caller owns the new node.
    CNodeData *CreateObject() const { return factory ? factory() : nullptr; }
};

// Leaves the access level at public for whatever follows it in the class.
#define DECLARE_NODE_CLASS()                                                                                           \
public:                                                                                                                \
    static const CNodeClass classInfo;                                                                                 \
    const CNodeClass *GetRuntimeClass() const override                                                                 \
    {                                                                                                                  \
        return &classInfo;                                                                                             \
    }

// Only the base record's address is taken, so initialization order across source files doesn't
// matter. The factory needs a default constructor.
#define IMPLEMENT_NODE_CLASS(cls, base)                                                                                \
    const CNodeClass cls::classInfo = {#cls, &base::classInfo, []() -> CNodeData * { return new cls; }};

// For classes with pure virtual methods, such as CScaleItem, where "new cls" would not compile.
#define IMPLEMENT_ABSTRACT_NODE_CLASS(cls, base) const CNodeClass cls::classInfo = {#cls, &base::classInfo, nullptr};
