#pragma once

#include "core_module/views/GuideMessageHandle.h"

#include <QWidget>

namespace core {

// The start guide: the page "appResource\Guide\AssessmentGuide.html" of the program folder,
// filling the dialog, whose links run the module's main commands. Starting the browser engine
// takes long, so the page's view is made just after the guide is first drawn: the window it is
// in shows at once, and the page follows. When the web pages cannot be loaded the guide's area
// stays empty.
class CMainGuideHtmlDlg : public QWidget
{
    Q_OBJECT
public:
    explicit CMainGuideHtmlDlg(QWidget *parent = nullptr);

    CGuideMessageHandle &GetHandler() { return m_handler; }
    // The page's view (a CAutoHtmlView), made now when the guide has not been drawn yet; null
    // when the web pages cannot be loaded.
    QWidget *GetView();

    // The guide page's file in the program folder.
    static QString GuidePagePath();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CGuideMessageHandle m_handler;
    QWidget *m_view = nullptr;
    bool m_viewRequested = false;
};

} // namespace core
