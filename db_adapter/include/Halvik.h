#pragma once

// Halvik: handle-based access to a relational database.
//
// A caller opens a connection of one kind with ConnectDB and gets back a short decimal text, the
// handle, that names the connection in the library's connection table. Every other export takes
// that handle first. Texts are zero-terminated UTF-16 (a null pointer reads as the empty text);
// results are 1 for success and 0 for failure, and no error text crosses the library.
//
// Rows come back in a recordset that Halvik creates (CreateRecordset) and destroys
// (ReleaseRecordset); the caller reads it through IHalvikRecordset. A caller that keeps rows in a
// form of its own takes them one at a time instead (SelectEach, IHalvikRowReader).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#if defined(HALVIK_BUILDING)
#define HALVIK_EXPORT Q_DECL_EXPORT
#else
#define HALVIK_EXPORT Q_DECL_IMPORT
#endif

// Connection kind: 0 Access (an SQLite database file), 1 SQL Server, 2 Oracle, 3 none. Any other
// value gives a connection on which every operation returns 0.
using DbKind = qint16;
enum : DbKind { DbKindAccess = 0, DbKindSqlServer = 1, DbKindOracle = 2, DbKindNone = 3 };

// A handle is the decimal text of a connection number from 0 to 254; ConnectDB writes it, with its
// terminating zero, into a caller buffer that must hold at least four UTF-16 code units.

// Called after a server connection has marked itself closed because a statement failed.
using CloseFun = void (*)();

// A value of a row as the recordset keeps it, for callers that convert values themselves: a text
// as its UTF-8 bytes, a long-binary value as its bytes. A text that the database holds in a form
// not valid in its encoding comes as bytes that are not valid UTF-8 (reading it as a QString
// replaces what is not valid). The bytes stay valid until the recordset is closed, opened again
// or released.
struct HalvikField
{
    enum class Kind : quint8 { NoValue, Integer, Real, Text, Binary };
    Kind kind = Kind::NoValue;
    qint64 integer = 0;
    double real = 0;
    QByteArrayView bytes;
};

// Rows of one statement, all read into memory when the recordset is opened, so the row count is
// exact from the start. A freshly opened recordset stands on its first row (or at the end when
// there is none). Field names are matched without regard to letter case. A field without a value
// reads as an invalid QVariant; integers read as qlonglong, texts as QString and long-binary
// columns as QByteArray.
class IHalvikRecordset
{
protected:
    virtual ~IHalvikRecordset() = default; // only ReleaseRecordset destroys a recordset

public:
    virtual bool IsOpen() const = 0;
    virtual int GetRecordCount() const = 0; // 0 when not open
    virtual bool IsEOF() const = 0; // true when no row is current
    virtual bool MoveFirst() = 0; // false when there is no row
    virtual bool MoveNext() = 0; // false when it moved past the last row

    virtual int GetFieldCount() const = 0;
    virtual QString GetFieldName(int index) const = 0;
    virtual int FindField(const QString &name) const = 0; // -1 when there is no such field
    // Value of a field of the current row; false when no row is current or there is no such field.
    virtual bool GetValue(int index, QVariant &value) const = 0;
    virtual bool GetValue(const QString &name, QVariant &value) const = 0;
    // The same value as it is kept, without conversion.
    virtual bool GetField(int index, HalvikField &field) const = 0;

    // Long-binary write on a recordset opened by Select: SetBinaryValue records the new value of a
    // field of the current row (an empty array stores no value), Update writes the recorded values
    // to the rows that the Select's table and condition address. The bytes travel as a bound
    // parameter and the change is kept only when exactly one row matched; otherwise nothing is
    // written and Update returns false.
    virtual bool SetBinaryValue(const QString &name, const QByteArray &bytes) = 0;
    virtual bool Update() = 0;

    virtual void Close() = 0;
};

// Takes the rows of a select one at a time (SelectEach), for a caller that keeps them in a form of
// its own, so that no row is held twice on the way.
class IHalvikRowReader
{
protected:
    virtual ~IHalvikRowReader() = default;

public:
    // Called once, before the first row, with the result's field names; false ends the select.
    virtual bool Fields(const QStringList &names) = 0;
    // One row's values in field order, as the database hands them out; the bytes are valid only
    // during the call. False ends the select.
    virtual bool Row(const HalvikField *values, int count) = 0;
};

extern "C" {

HALVIK_EXPORT CloseFun SetCloseFun(CloseFun fn);
HALVIK_EXPORT int AlterTable(const char16_t *handle, qint16 op, const char16_t *table, const char16_t *definition);
HALVIK_EXPORT int BackupDB(const char16_t *handle, const char16_t *path);
// A transaction on the connection: the statements between BeginTrans and CommitTrans are kept as
// one, or none of them after RollbackTrans. One at a time: BeginTrans gives 0 while one is open,
// CommitTrans and RollbackTrans give 0 when none is; a transaction whose commit failed stays open
// until RollbackTrans. On an Access connection the transaction holds the database's write lock
// from its start, so another connection neither writes nor starts one meanwhile.
HALVIK_EXPORT int BeginTrans(const char16_t *handle);
// Sets *busy to 1 when the connection's latest operation other than RollbackTrans failed because
// another connection held the database locked (after waiting for it as long as any statement
// waits), else to 0. Only Access connections tell; the server kinds always say 0.
HALVIK_EXPORT int BusyState(const char16_t *handle, int *busy);
HALVIK_EXPORT int CommitTrans(const char16_t *handle);
HALVIK_EXPORT int CompressDB(const char16_t *handle);
HALVIK_EXPORT int ConnectDB(DbKind kind, const char16_t *first, const char16_t *second, const char16_t *user,
                            const char16_t *password, char16_t *handleOut);
HALVIK_EXPORT int ConnectedState(const char16_t *handle, int *connected);
HALVIK_EXPORT int CreateDB(const char16_t *, const char16_t *, const char16_t *, const char16_t *, const char16_t *);
HALVIK_EXPORT int CreateTable(const char16_t *handle, const char16_t *table, const char16_t *definitions);
HALVIK_EXPORT int CreateView(const char16_t *handle, const char16_t *view, const char16_t *selectText, int);
HALVIK_EXPORT int DelDB(const char16_t *, const char16_t *, const char16_t *);
HALVIK_EXPORT int DeleteRec(const char16_t *handle, const char16_t *table, const char16_t *where);
HALVIK_EXPORT int DeleteTable(const char16_t *handle, const char16_t *table);
HALVIK_EXPORT int DeleteView(const char16_t *handle, const char16_t *view);
HALVIK_EXPORT int DisconnectDB(const char16_t *handle);
HALVIK_EXPORT int Execute_Ex(const char16_t *handle, const char16_t *statement);
HALVIK_EXPORT int IntoRec(const char16_t *handle, const char16_t *table, const char16_t *assignments);
HALVIK_EXPORT void MonitorSql(const char16_t *handle, int on);
HALVIK_EXPORT int ResumeDB(const char16_t *handle, const char16_t *path);
HALVIK_EXPORT int RollbackTrans(const char16_t *handle);
HALVIK_EXPORT int Select(const char16_t *handle, const char16_t *table, const char16_t *columns, const char16_t *where,
                         const char16_t *orderBy, IHalvikRecordset *recordset);
HALVIK_EXPORT int Select_Ex(const char16_t *handle, const char16_t *statement, IHalvikRecordset *recordset);
// The select of Select, its rows handed to the reader as they are read instead of kept in a
// recordset. 0 when the select fails or the reader ends it; the reader may have taken rows then.
HALVIK_EXPORT int SelectEach(const char16_t *handle, const char16_t *table, const char16_t *columns,
                             const char16_t *where, const char16_t *orderBy, IHalvikRowReader *reader);
HALVIK_EXPORT int UpdateRec(const char16_t *handle, const char16_t *table, const char16_t *assignments,
                            const char16_t *where);

// The recordset that Select and Select_Ex open. Destroy it only with ReleaseRecordset.
HALVIK_EXPORT IHalvikRecordset *CreateRecordset();
HALVIK_EXPORT void ReleaseRecordset(IHalvikRecordset *recordset);
}
