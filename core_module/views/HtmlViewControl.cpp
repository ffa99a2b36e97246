/*
 * Hosts a web view that is created on first need. While there is none, SetURL stores the address
 * and leaves the loading to GetView, which navigates the new view to it; afterwards SetURL
 * navigates directly. If the library cannot be loaded, the address is kept and the next show or
 * SetURL asks for it again.
 */
#include "core_module/views/HtmlViewControl.h"

#include "core_module/data/AppDir.h"
#include "core_module/web/WebPagesLibrary.h"
#include "scale_model/include/ScaleText.h"

#include <QDir>
#include <QUrl>
#include <QVBoxLayout>

namespace core {

CHtmlViewControl::CHtmlViewControl(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QWidget *CHtmlViewControl::GetView()
{
    if (m_view)
        return m_view;
    IWebPages *pages = LoadWebPages();
    if (!pages)
        return nullptr;
    m_view = pages->NewHtmlView(GetAppDir(), this);
    layout()->addWidget(m_view);
    m_view->show();
    pages->Navigate(m_view, ToUrl(m_address));
    return m_view;
}

void CHtmlViewControl::SetURL(const QString &address)
{
    m_address = address.isEmpty() ? QStringLiteral("about:blank") : address;
    // A view exists only if the library was loaded earlier, hence no null test here.
    if (m_view)
        LoadWebPages()->Navigate(m_view, ToUrl(m_address));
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
