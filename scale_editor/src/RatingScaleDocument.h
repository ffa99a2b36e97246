#pragma once

#include "scale_editor/src/QuarnixTexts.h"
#include "scale_editor/src/ScaleStore.h"

namespace quarnix {

// The editor's document: the one scale store, with the messages the user sees when a scale is
// opened or saved. The main window holds it for its whole run.
class CRatingScaleDocument
{
public:
    // Replaces the scale by a new, empty one.
    bool New();
    // Loads the scale file at path; says "打开 \"%s\" 失败!" when it cannot.
    bool OnOpenDocument(const QString &path);
    // Saves the scale in place (its modification count and timestamp advance); says "保存成功!"
    // or "保存\"%s\"失败!".
    bool OnSaveDocument(const QString &path);
    // Saves a copy with new ids to path, with the same two messages.
    bool SaveAsNew(const QString &path);

    CScaleRootNode *GetRoot() { return m_store.GetRoot(); }
    CScaleStore &GetStore() { return m_store; }

private:
    bool ReportSave(bool saved, const QString &path);

    CScaleStore m_store;
};

} // namespace quarnix
