/*
 * Puts help pages into one embedded web view after checking the address of each. ShowHelp sends
 * the address through ResolveUrl, while ShowNoPage skips that step. The base folder has to be set
 * before ShowHelp, because relative addresses are joined to it.
 */
#include "core_module/views/HelpHtmlDlg.h"

#include "common/DialogUnits.h"
#include "core_module/data/AppDir.h"
#include "core_module/views/HtmlViewControl.h"
#include "core_module/web/PageAddress.h"
#include "scale_model/include/ScaleText.h"

#include <QFileInfo>
#include <QUrl>
#include <QVBoxLayout>

namespace core {

CHelpHtmlDlg::CHelpHtmlDlg(QWidget *parent) : QWidget(parent), m_control(new CHtmlViewControl(this))
{
    setFont(QFont(QStringLiteral("宋体"), 8));
    resize(DialogUnits(this, 319, 148));
    // The page keeps its height and follows the width.
    auto *layout = new QVBoxLayout(this);
    const int marginX = DialogUnitsX(this, 7);
    const int marginY = DialogUnitsY(this, 7);
    layout->setContentsMargins(marginX, marginY, marginX, marginY);
    m_control->setFixedHeight(DialogUnitsY(this, 134));
    layout->addWidget(m_control);
    layout->addStretch(1);
}

void CHelpHtmlDlg::ShowHelp(const QString &address)
{
    m_control->SetURL(ResolveUrl(address));
}

void CHelpHtmlDlg::ShowNoPage()
{
    m_control->SetURL(QString());
}

QString CHelpHtmlDlg::ResolveUrl(const QString &address) const
{
    if (!address.isEmpty()) {
        // A drive path such as "C:\help\a.html" has its colon at index 1, so it is taken whole and
        // not joined to the base folder.
        const QString given = address.indexOf(QLatin1Char(':')) > 0 ? address : m_baseFolder + address;
        const QUrl url = CHtmlViewControl::ToUrl(given);
        if (IsPermittedPageUrl(url, GetAppDir()))
            return url.isLocalFile() ? PermittedPageFile(url, GetAppDir()) : given;
    }
    const QString empty = QStringLiteral("%1%2").arg(GetAppDir(), QStringLiteral("appResource\\null.html"));
    // An empty result is still a valid answer: SetURL turns it into "about:blank".
    return QFileInfo::exists(ToLocalPath(empty)) ? empty : QString();
}

} // namespace core
