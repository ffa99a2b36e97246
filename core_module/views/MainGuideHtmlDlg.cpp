/*
 * Fills the dialog with the guide page but creates its web view late. The first paint only queues
 * a call to GetView, which a caller may also reach sooner; the first successful call makes the
 * view and loads the page, and later ones return the same view.
 */
#include "core_module/views/MainGuideHtmlDlg.h"

#include "core_module/data/AppDir.h"
#include "core_module/web/WebPagesLibrary.h"
#include "scale_model/include/ScaleText.h"

#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace core {

CMainGuideHtmlDlg::CMainGuideHtmlDlg(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QWidget *CMainGuideHtmlDlg::GetView()
{
    if (m_view)
        return m_view;
    IWebPages *pages = LoadWebPages();
    if (!pages)
        return nullptr;
    m_view = pages->NewAutoHtmlView(&m_handler, GetAppDir(), this);
    layout()->addWidget(m_view);
    m_view->show();
    pages->Navigate(m_view, QUrl::fromLocalFile(GuidePagePath()));
    return m_view;
}

void CMainGuideHtmlDlg::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Made once this drawing has reached the screen.
    if (!m_view && !m_viewRequested) {
        // Not reset afterwards, so a failed load is not retried on each paint.
        m_viewRequested = true;
        // With this as the context object, Qt drops the call if the guide is destroyed first.
        QTimer::singleShot(0, this, [this] { GetView(); });
    }
}

QString CMainGuideHtmlDlg::GuidePagePath()
{
    return ToLocalPath(
        QStringLiteral("%1%2").arg(GetAppDir(), QStringLiteral("appResource\\Guide\\AssessmentGuide.html")));
}

} // namespace core
