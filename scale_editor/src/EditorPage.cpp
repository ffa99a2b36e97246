#include "scale_editor/src/EditorPage.h"

#include <QApplication>

namespace quarnix {

CEditorPage::CEditorPage(QWidget *parent) : QWidget(parent)
{
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (Holds(old) && !Holds(now))
            Commit();
    });
}

CEditorPage::~CEditorPage()
{
    // The child controls are destroyed after this page's own parts; focus leaving them then
    // commits nothing.
    disconnect(m_focusWatch);
}

bool CEditorPage::Holds(const QWidget *widget) const
{
    return widget && (widget == this || isAncestorOf(widget));
}

} // namespace quarnix
