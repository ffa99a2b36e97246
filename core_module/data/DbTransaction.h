#pragma once

#include <QString>

namespace core {

// Writes to the assessment database that are kept as one: the transaction begins when the object
// is made and, unless Commit succeeded, everything written meanwhile is undone when it goes. On the
// embedded database (SQLite, the Access kind) it holds the database's write lock from its start, so
// no other program writes to the database while it is open. On a server (the SQL Server and Oracle
// kinds) it does not keep others out: a save's read takes no lock, so another program may write a
// column between that read and the save's write, which then writes over it. One made while another
// is open (on this, the only thread that writes) is part of that one: its Commit keeps nothing by
// itself, and when it goes without Commit, the outer one cannot be kept either.
class CDbTransaction
{
public:
    CDbTransaction();
    ~CDbTransaction();
    CDbTransaction(const CDbTransaction &) = delete;
    CDbTransaction &operator=(const CDbTransaction &) = delete;

    // False when the transaction could not begin (nothing may be written then).
    bool IsOpen() const { return m_open; }
    // Keeps what was written; false when that failed, and everything is undone with the object.
    bool Commit();

private:
    bool m_open = false;
    bool m_inner = false;
};

// Whether the latest operation on the database (other than undoing a transaction) failed because
// another program, another workstation's, held the database locked.
bool IsDatabaseBusy();

// A failure message as it is shown: the text, followed by the hint that the database is in use
// by another workstation when that is why the operation failed.
QString FailureText(const QString &text);
// The text, followed by that hint when busy is set.
QString WithBusyHint(const QString &text, bool busy);

} // namespace core
