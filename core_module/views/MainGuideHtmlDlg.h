#pragma once

#include "core_module/views/AutoHtmlView.h"
#include "core_module/views/GuideMessageHandle.h"

#include <QWidget>

namespace core {

// The start guide: the page "appResource\Guide\AssessmentGuide.html" of the program folder,
// filling the dialog, whose links run the module's main commands.
class CMainGuideHtmlDlg : public QWidget
{
    Q_OBJECT
public:
    explicit CMainGuideHtmlDlg(QWidget *parent = nullptr);

    CGuideMessageHandle &GetHandler() { return m_handler; }
    CAutoHtmlView *GetView() const { return m_view; }

    // The guide page's file in the program folder.
    static QString GuidePagePath();

private:
    CGuideMessageHandle m_handler;
    CAutoHtmlView *m_view;
};

} // namespace core
