#pragma once

#include "db_adapter/src/DriverError.h"

#include <QMutex>
#include <QString>

namespace halvik {

// The SQL monitor log: while switched on, every statement a backend runs is appended to
// "SqlDebug.SQL" in the current directory as "@HH:MM:SS" followed by the statement, in UTF-8,
// with no separator of its own. From 262,144 bytes on, the file is copied over "SqlDebugOld.SQL"
// and emptied before the next entry. There is one log per connection kind; all write the same file.
// The statements hold patients' data: only the file's owner may read either file, and a log found
// open to others is closed to them at the next entry.
class CDebugLog
{
public:
    static constexpr qint64 RotationSize = 262144;

    CDebugLog();
    virtual ~CDebugLog();
    CDebugLog(const CDebugLog &) = delete;
    CDebugLog &operator=(const CDebugLog &) = delete;

    void SetEnabled(bool on);
    bool IsEnabled() const;
    void Write(const QString &text);
    void Rotate();

private:
    static QString DatedLine(const char *what);

    bool m_enabled = false;
    QMutex m_lock;
};

// The database-operation error log "DBOPLog.log" in the folder of the running program: one line
// per failed statement with the time, the operation, the statement's kind and table, the SQLSTATE
// and native error code where the driver gives them, and the driver's message with every value in
// it masked (quoted texts, and a parenthesised list after "=" or "is" to the end of the line); no
// value of a statement is written. Only the file's owner may read it. From CDebugLog::RotationSize bytes on, it is moved over
// "DBOPLogOld.log" before the next line.
class CKelLog
{
public:
    static CKelLog &GetInstance();
    explicit CKelLog(const QString &folder);

    void Write(const QString &operation, const DriverError &error, const QString &statement);
    QString FilePath() const { return m_path; }
    QString OldFilePath() const { return m_oldPath; }

private:
    QString m_path;
    QString m_oldPath;
    QMutex m_lock;
};

} // namespace halvik
