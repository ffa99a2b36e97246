#include "core_module/data/DbTransaction.h"

#include "assessment_db/include/Morvel.h"
#include "core_module/texts/CoreTexts.h"

namespace core {

namespace {

// How many transaction objects are open: the outermost holds the database's transaction.
int g_openTransactions = 0;
// An inner one went without Commit: the outermost is not kept.
bool g_innerAbandoned = false;

} // namespace

CDbTransaction::CDbTransaction()
{
    m_inner = g_openTransactions > 0;
    m_open = m_inner || MorvelBeginTrans() != 0;
    if (!m_open)
        return;
    if (!m_inner)
        g_innerAbandoned = false;
    ++g_openTransactions;
}

CDbTransaction::~CDbTransaction()
{
    if (!m_open)
        return;
    --g_openTransactions;
    if (m_inner)
        g_innerAbandoned = true;
    else
        MorvelRollbackTrans();
}

bool CDbTransaction::Commit()
{
    if (!m_open || (!m_inner && (g_innerAbandoned || !MorvelCommitTrans())))
        return false;
    m_open = false;
    --g_openTransactions;
    return true;
}

bool IsDatabaseBusy()
{
    return MorvelDatabaseBusy() != 0;
}

QString FailureText(const QString &text)
{
    return WithBusyHint(text, IsDatabaseBusy());
}

QString WithBusyHint(const QString &text, bool busy)
{
    return busy ? text + QLatin1Char('\n') + kDatabaseBusyText : text;
}

} // namespace core
