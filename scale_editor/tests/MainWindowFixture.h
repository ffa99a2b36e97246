#pragma once

#include "scale_editor/src/DragTreeCtrl.h"
#include "scale_editor/src/QuarnixDlg.h"
#include "scale_model/include/NodeTreeItem.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/widgets/MessageLog.h"
#include "tests/widgets/ModalWidgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace quarnix {

// Helpers for the tests of the editor's main window: menus, modal dialogs, message boxes, label
// edits and mouse drags, driven the way the user drives them.
namespace mainwindow {

// A shown, active main window with the scale of xml opened from a file of the folder (a new
// scale when xml is empty); null when it could not be shown.
inline std::unique_ptr<CQuarnixDlg> ShowEditor(TempProgramFolder &folder, const QString &xml)
{
    QString path;
    if (!xml.isEmpty()) {
        path = folder.filePath(QStringLiteral("opened.xml"));
        if (!folder.writeFile(QStringLiteral("opened.xml"), xml.toUtf8()))
            return nullptr;
    }
    auto dlg = std::make_unique<CQuarnixDlg>(path);
    dlg->show();
    if (!QTest::qWaitForWindowActive(dlg.get()))
        return nullptr;
    return dlg;
}

// Answers the next file dialog with path, or cancels it when path is empty. The dialog's
// settings are kept in seen, when given.
struct FileDialogSeen
{
    QString title;
    QStringList nameFilters;
    QString defaultSuffix;
    QString initialName;
    QString folder;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    bool replaceAsked = false;
};

inline void KeepSeen(const QFileDialog *dialog, FileDialogSeen *seen)
{
    if (!seen)
        return;
    seen->title = dialog->windowTitle();
    seen->nameFilters = dialog->nameFilters();
    seen->defaultSuffix = dialog->defaultSuffix();
    seen->acceptMode = dialog->acceptMode();
    seen->folder = dialog->directory().absolutePath();
    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        seen->initialName = name->text();
}

// Answers the next file dialog with the file it proposes, as Enter does; the question whether to
// replace an existing file is answered yes.
inline void AcceptProposedFile(FileDialogSeen *seen = nullptr)
{
    WhenModalShown<QFileDialog>([seen](QFileDialog *dialog) {
        KeepSeen(dialog, seen);
        WhenModalShown<QMessageBox>([seen](QMessageBox *question) {
            if (seen)
                seen->replaceAsked = true;
            question->button(QMessageBox::Yes)->click();
        });
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

inline void AnswerFileDialog(const QString &path, FileDialogSeen *seen = nullptr)
{
    WhenModalShown<QFileDialog>([path, seen](QFileDialog *dialog) {
        KeepSeen(dialog, seen);
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed into the name box, as the user does; typing there takes the place of the file
        // the dialog proposed and selected.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (auto *files = dialog->findChild<QAbstractItemView *>(QStringLiteral("listView")))
            files->clearSelection();
        name->setText(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

inline QAction *MenuAction(CQuarnixDlg &dlg, int id)
{
    for (QAction *top : dlg.GetMenuBar()->actions()) {
        for (QAction *action : top->menu()->actions()) {
            if (action->data().toInt() == id)
                return action;
        }
    }
    return nullptr;
}

// Opens the menu that holds the command (so that it decides its enabled state) and chooses the
// command; false when the command is disabled.
inline bool ChooseMenuCommand(CQuarnixDlg &dlg, int id)
{
    QAction *action = MenuAction(dlg, id);
    if (!action)
        qFatal("no menu command %d", id);
    for (QAction *top : dlg.GetMenuBar()->actions()) {
        if (top->menu()->actions().contains(action))
            emit top->menu()->aboutToShow();
    }
    if (!action->isEnabled())
        return false;
    action->trigger();
    return true;
}

// The first item, in pre-order, whose text is name.
inline QTreeWidgetItem *ItemNamed(QTreeWidget *tree, const QString &name)
{
    const QList<QTreeWidgetItem *> items = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return items.isEmpty() ? nullptr : items.first();
}

inline CNodeData *NodeNamed(QTreeWidget *tree, const QString &name)
{
    return NodeFromTreeItem(ItemNamed(tree, name));
}

inline QStringList ChildTexts(QTreeWidgetItem *item)
{
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts.append(item->child(i)->text(0));
    return texts;
}

inline QStringList ChildNames(const CNodeData *node, const QString &tag = QString())
{
    QStringList names;
    for (int i = 0; i < node->GetChildCount(); ++i) {
        if (tag.isEmpty() || node->GetChild(i)->GetTagName() == tag)
            names.append(node->GetChild(i)->GetName());
    }
    return names;
}

// The label editor that is open in the tree, or null (a closed one may wait to be deleted).
inline QLineEdit *LabelEditor(QTreeWidget *tree)
{
    for (QLineEdit *editor : tree->viewport()->findChildren<QLineEdit *>()) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

// Types text into the open label editor and confirms it with Enter.
inline bool ConfirmLabel(QTreeWidget *tree, const QString &text)
{
    QLineEdit *editor = LabelEditor(tree);
    if (!editor)
        return false;
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return true;
}

// Mouse events as the tree's viewport receives them while the left button is held; points
// outside the viewport stand for a cursor outside the tree, which keeps receiving them.
inline void SendMouse(QTreeWidget *tree, QEvent::Type type, const QPoint &point,
                      Qt::MouseButtons buttons = Qt::LeftButton, Qt::MouseButton button = Qt::NoButton)
{
    QWidget *viewport = tree->viewport();
    QMouseEvent event(type, QPointF(point), QPointF(viewport->mapToGlobal(point)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

inline QPoint CenterOf(QTreeWidget *tree, QTreeWidgetItem *item)
{
    const QRect rect = tree->visualItemRect(item);
    // Far enough right of the left edge for the drop to count.
    return QPoint(qMax(rect.center().x(), 60), rect.center().y());
}

// Presses on the item, moves far enough to start a drag, and moves on to each point in turn.
inline void BeginDrag(QTreeWidget *tree, QTreeWidgetItem *item)
{
    const QPoint start = CenterOf(tree, item);
    SendMouse(tree, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    SendMouse(tree, QEvent::MouseMove, start + QPoint(QApplication::startDragDistance() + 2, 0));
}

inline void MoveTo(QTreeWidget *tree, const QPoint &point)
{
    SendMouse(tree, QEvent::MouseMove, point);
}

inline void ReleaseAt(QTreeWidget *tree, const QPoint &point)
{
    SendMouse(tree, QEvent::MouseButtonRelease, point, Qt::NoButton, Qt::LeftButton);
}

// Drags item onto target and releases it there.
inline void DragOnto(QTreeWidget *tree, QTreeWidgetItem *item, QTreeWidgetItem *target)
{
    BeginDrag(tree, item);
    const QPoint point = CenterOf(tree, target);
    MoveTo(tree, point);
    ReleaseAt(tree, point);
}

} // namespace mainwindow

} // namespace quarnix
