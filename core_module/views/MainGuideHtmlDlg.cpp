#include "core_module/views/MainGuideHtmlDlg.h"

#include "core_module/data/AppDir.h"
#include "scale_model/files/ScaleText.h"

#include <QUrl>
#include <QVBoxLayout>

namespace core {

CMainGuideHtmlDlg::CMainGuideHtmlDlg(QWidget *parent) : QWidget(parent), m_view(new CAutoHtmlView(this))
{
    m_view->SetHandler(&m_handler);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->Navigate(QUrl::fromLocalFile(GuidePagePath()));
}

QString CMainGuideHtmlDlg::GuidePagePath()
{
    return ToLocalPath(
        QStringLiteral("%1%2").arg(GetAppDir(), QStringLiteral("appResource\\Guide\\AssessmentGuide.html")));
}

} // namespace core
