#include "core_module/data/DbTransaction.h"

#include "assessment_db/include/Morvel.h"
#include "core_module/texts/CoreTexts.h"

namespace core {

CDbTransaction::CDbTransaction() : m_open(MorvelBeginTrans() != 0)
{ }

CDbTransaction::~CDbTransaction()
{
    if (m_open)
        MorvelRollbackTrans();
}

bool CDbTransaction::Commit()
{
    if (!m_open || !MorvelCommitTrans())
        return false;
    m_open = false;
    return true;
}

bool IsDatabaseBusy()
{
    return MorvelDatabaseBusy() != 0;
}

QString FailureText(const QString &text)
{
    return IsDatabaseBusy() ? text + QLatin1Char('\n') + kDatabaseBusyText : text;
}

} // namespace core
