#include "core_module/views/HelpHtmlDlg.h"

#include "core_module/data/AppDir.h"
#include "core_module/views/HtmlViewControl.h"
#include "scale_model/files/ScaleText.h"

#include <QFileInfo>
#include <QVBoxLayout>

namespace core {

CHelpHtmlDlg::CHelpHtmlDlg(QWidget *parent) : QWidget(parent), m_control(new CHtmlViewControl(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_control);
}

void CHelpHtmlDlg::ShowHelp(const QString &address)
{
    m_control->SetURL(ResolveUrl(address));
}

QString CHelpHtmlDlg::ResolveUrl(const QString &address) const
{
    if (address.isEmpty()) {
        const QString empty = QStringLiteral("%1%2").arg(GetAppDir(), QStringLiteral("appResource\\null.html"));
        return QFileInfo::exists(ToLocalPath(empty)) ? empty : QString();
    }
    if (address.indexOf(QLatin1Char(':')) > 0)
        return address;
    return m_baseFolder + address;
}

} // namespace core
