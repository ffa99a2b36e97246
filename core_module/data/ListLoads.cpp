/*
 * Runs list reads in turn, collects the names of those that failed or were skipped, and joins them
 * into one message.
 */
#include "core_module/data/ListLoads.h"

#include "core_module/data/DbTransaction.h"
#include "core_module/texts/CoreTexts.h"

namespace core {

bool CListLoads::Read(const QString &what, const std::function<bool()> &read)
{
    if (!m_busy && read())
        return true;
    m_unread.append(what);
    // Once true it stays true, and the short circuit then spares further calls of IsDatabaseBusy.
    m_busy = m_busy || IsDatabaseBusy();
    return false;
}

QString CListLoads::FailureMessage(const QString &also) const
{
    if (m_unread.isEmpty())
        return QString();
    QString text = kListNotReadText.arg(m_unread.join(QStringLiteral("、")));
    if (!also.isEmpty())
        text += QLatin1Char('\n') + also;
    return WithBusyHint(text, m_busy);
}

} // namespace core
