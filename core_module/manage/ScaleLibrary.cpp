/*
 * Builds an index tree from the scale files on disk and prunes it. The scan goes by file name
 * alone and opens nothing; reading the files is left to CheckScaleFiles, which works from the
 * leaves up and deletes what fails.
 */
#include "core_module/manage/ScaleLibrary.h"

#include "scale_model/include/ScaleIndexFile.h"
#include "scale_model/include/ScaleIndexNodes.h"

#include <QDir>
#include <QFileInfo>

namespace core {

namespace {

const QString kIndexItemTag = QStringLiteral("indexitem");

bool IsScaleFileName(const QString &name)
{
    // The last four characters, dot included: "A.SCL" gives ".scl" and passes, "a.xmlx" gives
    // "xmlx" and does not.
    const QString extension = name.right(4).toLower();
    return extension == QLatin1String(".scl") || extension == QLatin1String(".xml");
}

} // namespace

int EnumFilesRecursive(const QString &folder, const std::function<void(const QFileInfo &)> &callback)
{
    if (folder.isEmpty())
        return 0;
    const QDir dir(folder);
    if (!dir.exists() || !dir.isReadable())
        return 0;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // The result is ignored, so a sub-folder that cannot be read is passed over and the walk
        // goes on.
        if (entry.isDir() && !entry.isSymLink())
            EnumFilesRecursive(entry.filePath(), callback);
        callback(entry);
    }
    return 1;
}

void ScanScaleLibrary(CScaleIndex_RootNode &root, const QString &programDir)
{
    // Joined without a separator, so programDir has to end in one.
    const QString library = programDir + kScaleFolderName + QLatin1Char('/');
    QStringList paths;
    EnumFilesRecursive(library, [&paths](const QFileInfo &entry) {
        if (!entry.isDir() && IsScaleFileName(entry.fileName()))
            paths.append(entry.filePath());
    });
    for (const QString &path : paths) {
        // library ends in a slash, so the cut leaves no leading one: "A/b.scl" is added as
        // "A\b.scl".
        QString relative = path.mid(library.size());
        root.AddPath(relative.replace(QLatin1Char('/'), QLatin1Char('\\')));
    }
    root.SetAttribute(QStringLiteral("name"), kScaleFolderName);
}

bool CheckScaleFiles(CNodeData *node, const QString &programDir, const QString &passPhrase)
{
    if (node->GetTagName() == kIndexItemTag)
        return ReadIndexItemScale(node, programDir, passPhrase);

    // Collected first and removed afterwards, because removing inside the loop would shift the
    // indexes still to be visited.
    QList<CNodeData *> dropped;
    for (int i = 0; i < node->GetChildCount(); ++i) {
        if (!CheckScaleFiles(node->GetChild(i), programDir, passPhrase))
            dropped.append(node->GetChild(i));
    }
    for (CNodeData *child : dropped) {
        node->RemoveChild(child);
        delete child;
    }
    // A group emptied above reports false, so its own parent drops it in turn; the topmost node is
    // left to the caller.
    if (node->GetChildCount() == 0)
        return false;
    node->SortChildren([](const CNodeData *a, const CNodeData *b) { return a->GetName() < b->GetName(); });
    return true;
}

} // namespace core
