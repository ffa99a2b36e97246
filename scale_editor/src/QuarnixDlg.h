#pragma once

#include "scale_editor/src/RatingScaleDocument.h"

#include <QDialog>

#include <memory>

class CNodeData;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QTreeWidgetItem;

namespace quarnix {

class CDragTreeCtrl;
class CWorkFrameWnd;
struct DRAGTREEINFO;

// The editor's main window: the scale as a tree beside the page frame that edits the selected
// group or topic, the menu bar with the file and edit commands, and the tree's context menus.
// New scale, open scale, Esc and the close box ask first whether to save a scale that was changed
// since it was made, opened or saved.
class CQuarnixDlg : public QDialog
{
    Q_OBJECT
public:
    // Starts with a new, empty scale; when fileToOpen is given, loads it over that scale (a file
    // that cannot be loaded is reported and the new scale stays).
    explicit CQuarnixDlg(const QString &fileToOpen = QString(), QWidget *parent = nullptr);
    ~CQuarnixDlg() override;

    // Runs the command with the given id, as the menu bar and the context menus do.
    void OnCommand(int id);

    // Shows the document's whole scale anew, with the root selected.
    void RefillTree();
    // The drop rules: a group onto a group or the root, a topic onto a group.
    bool CanDropNode(QTreeWidgetItem *dragItem, QTreeWidgetItem *targetItem);
    // Moves the dragged node, with its subtree, to the end of the target's children.
    bool DropNode(QTreeWidgetItem *dragItem, QTreeWidgetItem *targetItem);
    // The end of a label edit: sets the trimmed text as the item's text and the node's name,
    // asking first when it is empty.
    void OnTreeEndLabelEdit(QTreeWidgetItem *item, const QString &text);
    // The context menu of the item at a point of the tree's viewport.
    void OnTreeRClick(const QPoint &point);
    // The context menu for a node, by its tag; null for nodes that have none.
    std::unique_ptr<QMenu> CreateContextMenu(const CNodeData *node) const;

    // The name of a copy: the name's trailing decimal digits counted up by one ("T09" gives
    // "T10", a name without digits gets a 1).
    static QString CopyName(const QString &name);
    // Asks for a scale file to open or to save, starting in folder (the working folder when
    // empty); path holds the initial name and receives the choice. False when cancelled.
    static bool PromptScaleFile(QWidget *parent, QString &path, bool open, const QString &folder = QString());

    CRatingScaleDocument *GetDocument() { return &m_document; }
    CDragTreeCtrl *GetTree() const { return m_tree; }
    CWorkFrameWnd *GetWorkFrame() const { return m_frame; }
    QMenuBar *GetMenuBar() const { return m_menuBar; }

    // Esc and the close box: closes the window once the scale may be set aside.
    void reject() override;

protected:
    // Enter is the window's OK, which does nothing: the editor stays open and no button of a
    // page is pressed by an Enter typed into one of its edits.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void BuildControls();
    void BuildMenuBar();
    void UpdateEditMenu(QMenu *editMenu);
    void SelectItem(QTreeWidgetItem *item);
    QTreeWidgetItem *RootItem() const;
    void OnTreeSelChanging(QTreeWidgetItem *item);
    void OnTreeSelChanged(QTreeWidgetItem *item);
    void OnDropQueried(DRAGTREEINFO *info);
    void OnDropped(DRAGTREEINFO *info);

    // Whether the scale may be set aside (the window closed, or the scale replaced by a new or an
    // opened one): yes when it has not changed since it was made, opened or saved; otherwise the
    // user is asked whether to save it, and a cancel or a failed save keeps it.
    bool MaySetScaleAside();
    // Takes the scale as it is now for the saved one.
    void MarkScaleSaved();
    // Saves the scale in place under a name the user chooses; true when it was saved.
    bool SaveScale();
    // Takes path for the file the scale now belongs to, and its folder for the one last used.
    void SetScaleFile(const QString &path);
    // Asks where to save the scale. The dialog offers the scale's own file when it belongs to one
    // and is saved in place; otherwise the scale's name, made fit for a file name, in the folder
    // last used. False when cancelled.
    bool PromptSaveFile(QString &path, bool asNew);

    void OnNewScale();
    void OnOpenScale();
    void OnSaveScale();
    void OnSaveAsNewScale();
    void OnAddNode(const QString &tag, const QString &name);
    void OnDeleteNode();
    void OnRenameNode();
    void OnInsertCopy();
    void OnAssociateScl();
    void OnAbout();

    CRatingScaleDocument m_document;
    CDragTreeCtrl *m_tree = nullptr;
    CWorkFrameWnd *m_frame = nullptr;
    QMenuBar *m_menuBar = nullptr;
    // The scale's XML as it was last made, opened or saved.
    QString m_savedXml;
    // The file the scale was opened from or last saved to in place; empty for a new scale.
    QString m_scaleFile;
    // The folder of the file last opened or saved, where the file dialogs start; empty before
    // any (they start in the working folder).
    QString m_fileFolder;
};

} // namespace quarnix
