#pragma once

#include <QWidget>

namespace quarnix {

// A page of the editor: it edits one node and writes its controls into that node when it is
// committed, which it also does when the keyboard focus leaves it.
class CEditorPage : public QWidget
{
    Q_OBJECT
public:
    explicit CEditorPage(QWidget *parent = nullptr);
    ~CEditorPage() override;

    // Writes the controls into the node the page holds, when it still exists. Always true.
    virtual bool Commit() = 0;

private:
    bool Holds(const QWidget *widget) const;

    QMetaObject::Connection m_focusWatch;
};

} // namespace quarnix
