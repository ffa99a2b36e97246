#include "core_module/views/HtmlViewControl.h"

#include "core_module/data/AppDir.h"
#include "core_module/views/WebEngineStart.h"
#include "scale_model/files/ScaleText.h"

#include <QDir>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace core {

CHtmlViewControl::CHtmlViewControl(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QWebEngineView *CHtmlViewControl::GetView()
{
    if (!m_view) {
        PrepareWebEngine();
        m_view = new QWebEngineView(this);
        layout()->addWidget(m_view);
        m_view->show();
        m_view->load(ToUrl(m_address));
    }
    return m_view;
}

void CHtmlViewControl::SetURL(const QString &address)
{
    m_address = address.isEmpty() ? QStringLiteral("about:blank") : address;
    if (m_view)
        m_view->load(ToUrl(m_address));
    else
        GetView();
}

void CHtmlViewControl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    GetView();
}

QUrl CHtmlViewControl::ToUrl(const QString &address)
{
    const QUrl url(address);
    // A one-letter scheme is a drive letter.
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    const QString path = ToLocalPath(address);
    return QUrl::fromLocalFile(QDir::isAbsolutePath(path) ? path : GetAppDir() + path);
}

} // namespace core
