#include "core_module/data/ListLoads.h"

#include "core_module/data/DbTransaction.h"
#include "core_module/texts/CoreTexts.h"

namespace core {

bool CListLoads::Read(const QString &what, const std::function<bool()> &read)
{
    if (!m_busy && read())
        return true;
    m_unread.append(what);
    m_busy = m_busy || IsDatabaseBusy();
    return false;
}

QString CListLoads::FailureMessage() const
{
    if (m_unread.isEmpty())
        return QString();
    const QString text = kListNotReadText.arg(m_unread.join(QStringLiteral("、")));
    return m_busy ? text + QLatin1Char('\n') + kDatabaseBusyText : text;
}

} // namespace core
