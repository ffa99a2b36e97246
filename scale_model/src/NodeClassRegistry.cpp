/*
 * Maps class names and element tags to the class records from which nodes are made. The first
 * FindClass call fills the map, so lookups do not depend on the order in which static objects are
 * set up. CreateNode and the XML reader's choice of node class both rest on FindClass.
 */
#include "scale_model/include/NodeData.h"
#include "scale_model/include/ReportItems.h"
#include "scale_model/include/ScaleIndexNodes.h"
#include "scale_model/include/ScaleNodes.h"

#include <map>
#include <mutex>

namespace {

// Class names and element tags mapped to the node class that reads them; files are also read on
// other threads than the application's, hence the lock.
struct CNodeClassRegistry
{
    std::mutex mutex;
    std::map<QString, const CNodeClass *> classes;
};

CNodeClassRegistry &NodeClassRegistry()
{
    static CNodeClassRegistry registry;
    return registry;
}

bool RegisterNodeClasses()
{
    const std::pair<const CNodeClass *, const char *> classes[] = {
        {&CNodeData::classInfo, nullptr},
        {&CGroupNode::classInfo, "group"},
        {&CScaleRootNode::classInfo, "root"},
        {&CTopicNode::classInfo, "topic"},
        {&COptionNode::classInfo, "option"},
        {&COptionGroupNode::classInfo, "options"},
        {&CRangeNode::classInfo, "range"},
        {&CRangeGroupNode::classInfo, "ranges"},
        {&CScaleIndex_GroupNode::classInfo, "indexgroup"},
        {&CScaleIndex_RootNode::classInfo, "indexroot"},
        {&CScaleIndex_ItemNode::classInfo, "indexitem"},
        {&CScaleReg_RootNode::classInfo, "regroot"},
        {&CScaleReg_ItemNode::classInfo, "regitem"},
        {&CReportItem_topic::classInfo, "report_topic"},
        {&CReportItem_group::classInfo, "report_group"},
    };
    // An entry without a tag, such as CNodeData, can be found by its class name only.
    for (const auto &[cls, tag] : classes)
        CNodeData::RegisterClass(cls, tag ? QString::fromLatin1(tag) : QString());
    return true;
}

} // namespace

// Registering a name again replaces the earlier entry.
void CNodeData::RegisterClass(const CNodeClass *cls, const QString &tag)
{
    if (!cls)
        return;
    const QString className = QString::fromLatin1(cls->className);
    CNodeClassRegistry &registry = NodeClassRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.classes[className] = cls;
    if (!tag.isEmpty() && tag != className)
        registry.classes[tag] = cls;
}

const CNodeClass *CNodeData::FindClass(const QString &name)
{
    // Runs once, even when several threads make the first call together. It must come before the
    // lock below: RegisterClass takes the same mutex, which a thread cannot lock twice.
    [[maybe_unused]] static const bool registered = RegisterNodeClasses();
    CNodeClassRegistry &registry = NodeClassRegistry();
    const std::lock_guard lock(registry.mutex);
    const auto it = registry.classes.find(name);
    return it == registry.classes.end() ? nullptr : it->second;
}

// The new node gets an id of its own, unlike one from CreateToFill.
CNodeData *CNodeData::CreateNode(const QString &name)
{
    const CNodeClass *cls = FindClass(name);
    if (!cls || !cls->IsDerivedFrom(&CNodeData::classInfo))
        return nullptr;
    return cls->CreateObject();
}
