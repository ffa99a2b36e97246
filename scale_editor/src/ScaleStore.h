#pragma once

#include "scale_model/include/ScaleNodes.h"

#include <QObject>
#include <QString>

namespace quarnix {

// The one scale being edited: its tree under a root that always exists, how a new scale is made,
// how a scale file (enciphered container or plain XML) is loaded, and how the scale is saved back
// as a container, in place or as a new scale with fresh ids.
class CScaleStore : public QObject
{
    Q_OBJECT
public:
    // Takes the scale-file pass phrase from the ScalePassPhrase setting.
    explicit CScaleStore(QObject *parent = nullptr);

    // Replaces the scale by an empty one named "未命名量表%d" with the next number of this run.
    bool New();
    // Reads a scale file, container first, plain XML second, and on success replaces the scale.
    // The current path becomes path either way.
    bool Load(const QString &path);
    // Writes the scale as a container to path (the current path when empty); with update set,
    // first advances the root's modification timestamp and count.
    bool Save(const QString &path, bool update);
    // Writes a copy with new ids and reset bookkeeping; the tree in memory is not changed.
    bool SaveAsNew(const QString &path);
    // Replaces the file at path with the container of text; the old file stays when that fails.
    bool WriteEncrypted(const QString &path, const QString &text);

    CScaleRootNode *GetRoot() { return &m_root; }
    const CScaleRootNode *GetRoot() const { return &m_root; }
    QString GetCurrentPath() const { return m_currentPath; }

signals:
    // Sent just before New or a successful Load deletes the nodes of the old tree. Everything
    // that keeps node pointers (the tree window, the pages) lets go of them here.
    void aboutToReplaceScale();

private:
    bool WriteScale(const CScaleRootNode &root, const QString &path);
    void ReplaceRoot(const CScaleRootNode &source);

    CScaleRootNode m_root;
    QString m_passPhrase;
    QString m_currentPath;
};

} // namespace quarnix
