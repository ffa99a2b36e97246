/*
 * Ties the scale store's results to message boxes: each open or save call goes to the store first,
 * and the outcome then decides which message appears. Both ways of saving end in ReportSave, so
 * their wording stays the same.
 */
#include "scale_editor/src/RatingScaleDocument.h"

#include "common/MessageBox.h"

#include <QApplication>

namespace quarnix {

namespace {

void Tell(const QString &text, QMessageBox::Icon icon)
{
    ShowMessageBox(QApplication::activeWindow(), text, QString::fromLatin1(kProgramName), QMessageBox::Ok, icon);
}

} // namespace

bool CRatingScaleDocument::New()
{
    return m_store.New();
}

bool CRatingScaleDocument::OnOpenDocument(const QString &path)
{
    const bool loaded = m_store.Load(path);
    if (!loaded)
        Tell(QStringLiteral("打开 \"%1\" 失败!").arg(path), QMessageBox::Warning);
    return loaded;
}

bool CRatingScaleDocument::OnSaveDocument(const QString &path)
{
    // Resolved here, although Save has the same fallback, so that a failure message names the real
    // file rather than an empty path.
    const QString target = path.isEmpty() ? m_store.GetCurrentPath() : path;
    return ReportSave(m_store.Save(target, true), target);
}

bool CRatingScaleDocument::SaveAsNew(const QString &path)
{
    return ReportSave(m_store.SaveAsNew(path), path);
}

bool CRatingScaleDocument::ReportSave(bool saved, const QString &path)
{
    if (saved)
        Tell(QStringLiteral("保存成功!"), QMessageBox::Information);
    else
        Tell(QStringLiteral("保存\"%1\"失败!").arg(path), QMessageBox::Warning);
    return saved;
}

} // namespace quarnix
