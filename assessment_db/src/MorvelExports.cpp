// The exported functions of Morvel. Every export runs inside a guard: nothing is thrown across
// the library boundary, a failure is a result of 0.

#include "assessment_db/include/Morvel.h"

#include "assessment_db/src/BinaryColumns.h"
#include "assessment_db/src/MorvelConnection.h"
#include "assessment_db/src/PatientRows.h"
#include "assessment_db/src/TableOperations.h"

using namespace morvel;

namespace {

// Passes the callable's result through and turns an exception of any type into 0, so a caller
// cannot tell a thrown failure from an ordinary one.
template <class Function>
int Guarded(Function &&function)
{
    try {
        return function();
    } catch (...) {
        return 0;
    }
}

// The connected flag guards the long-binary and maintenance exports.
template <class Function>
int WhenConnected(Function &&function)
{
    // The flag is tested before the callable runs, so while the latest connect gave 0 the adapter
    // is not called at all.
    return CMorvelConnection::Instance().IsConnected() ? Guarded(function) : 0;
}

// Points into the connection object's own buffer: it is not to be freed, and a later connect
// changes the text behind the same pointer.
const char16_t *Handle()
{
    return CMorvelConnection::Instance().Handle();
}

// The row a filter record addresses, as a WHERE condition; false when it cannot be composed.
bool FilterWhere(const Ctable_medicalrecord *filter, QString &where)
{
    // A null filter stops at the first operand, before it is dereferenced, and leaves where as it
    // was.
    return filter && BuildWhereClause(*filter, where);
}

} // namespace

// One expansion defines the ten exports of a table, each handing its arguments unchanged to
// TableOperations<Record>. The table argument only forms the function names; the Record type
// decides which operations run. Names and parameter types must match the declaring macro in
// Morvel.h, because functions with C linkage cannot be overloaded, so a changed signature has to
// be changed in both macros. CleanList is called outside Guarded, so nothing it runs may throw.
#define MORVEL_DEFINE_TABLE_EXPORTS(table, Record)                                                                     \
    int table##AddRec(const Record *record)                                                                            \
    {                                                                                                                  \
        return Guarded([&] { return TableOperations<Record>::AddRec(record); });                                       \
    }                                                                                                                  \
    void table##CleanList(CObArray *list)                                                                              \
    {                                                                                                                  \
        TableOperations<Record>::CleanList(list);                                                                      \
    }                                                                                                                  \
    int table##DelRec(const Record *filter)                                                                            \
    {                                                                                                                  \
        return Guarded([&] { return TableOperations<Record>::DelRec(filter); });                                       \
    }                                                                                                                  \
    int table##DelRec_Ex(const char16_t *where)                                                                        \
    {                                                                                                                  \
        return Guarded([&] { return TableOperations<Record>::DelRec_Ex(where); });                                     \
    }                                                                                                                  \
    int table##Max(const char16_t *column, const Record *filter, qint32 *out)                                          \
    {                                                                                                                  \
        return Guarded([&] { return TableOperations<Record>::Max(column, filter, out); });                             \
    }                                                                                                                  \
    int table##Max_Ex(const char16_t *column, const char16_t *where, qint32 *out)                                      \
    {                                                                                                                  \
        return Guarded([&] { return TableOperations<Record>::Max_Ex(column, where, out); });                           \
    }                                                                                                                  \
    int table##SelectRec(const Record *filter, const char16_t *orderBy, CObArray *list)                                \
    {                                                                                                                  \
        return Guarded([&] { return TableOperations<Record>::SelectRec(filter, orderBy, list); });                     \
    }                                                                                                                  \
    int table##SelectRec_Ex(const char16_t *where, const char16_t *orderBy, CObArray *list)                            \
    {                                                                                                                  \
        return Guarded([&] { return TableOperations<Record>::SelectRec_Ex(where, orderBy, list); });                   \
    }                                                                                                                  \
    int table##UpdateRec(const Record *values, const Record *filter)                                                   \
    {                                                                                                                  \
        return Guarded([&] { return TableOperations<Record>::UpdateRec(values, filter); });                            \
    }                                                                                                                  \
    int table##UpdateRec_Ex(const Record *values, const char16_t *where)                                               \
    {                                                                                                                  \
        return Guarded([&] { return TableOperations<Record>::UpdateRec_Ex(values, where); });                          \
    }

// Defines the four exports of one long-binary column. The stringized argument joins an empty
// UTF-16 literal, so AnswerSheet becomes u"AnswerSheet"; it must therefore be spelled exactly as
// the column. The plain forms compose the condition in a guard of their own and give 0 before any
// database access when that fails. The local where is declared outside that guard because the
// second call still reads its text. The Set forms take the count by value and pass its address,
// which is enough because SetBinaryData reads it only during the call.
#define MORVEL_DEFINE_BINARY_EXPORTS(Column)                                                                           \
    int Get_table_medicalrecord_##Column(const Ctable_medicalrecord *filter, unsigned char **outData,                  \
                                         qint32 *outByteCount)                                                         \
    {                                                                                                                  \
        QString where;                                                                                                 \
        if (!Guarded([&] { return int(FilterWhere(filter, where)); }))                                                 \
            return 0;                                                                                                  \
        return GetBinaryDataEx(u"table_medicalrecord", u"" #Column, Utf16(where), outData, outByteCount);              \
    }                                                                                                                  \
    int Get_table_medicalrecord_##Column##_Ex(const char16_t *where, unsigned char **outData, qint32 *outByteCount)    \
    {                                                                                                                  \
        return GetBinaryDataEx(u"table_medicalrecord", u"" #Column, where, outData, outByteCount);                     \
    }                                                                                                                  \
    int Set_table_medicalrecord_##Column(const Ctable_medicalrecord *filter, const unsigned char *data,                \
                                         qint32 byteCount)                                                             \
    {                                                                                                                  \
        QString where;                                                                                                 \
        if (!Guarded([&] { return int(FilterWhere(filter, where)); }))                                                 \
            return 0;                                                                                                  \
        return SetBinaryDataEx(u"table_medicalrecord", u"" #Column, Utf16(where), data, &byteCount);                   \
    }                                                                                                                  \
    int Set_table_medicalrecord_##Column##_Ex(const char16_t *where, const unsigned char *data, qint32 byteCount)      \
    {                                                                                                                  \
        return SetBinaryDataEx(u"table_medicalrecord", u"" #Column, where, data, &byteCount);                          \
    }

extern "C" {

// The expansions stand inside extern "C" so that the exported names are not mangled: table_career
// yields table_careerAddRec, table_careerMax_Ex and so on. A further table needs a line here and
// one in Morvel.h.
MORVEL_DEFINE_TABLE_EXPORTS(table_career, Ctable_career)
MORVEL_DEFINE_TABLE_EXPORTS(table_department, Ctable_department)
MORVEL_DEFINE_TABLE_EXPORTS(table_doctor, Ctable_doctor)
MORVEL_DEFINE_TABLE_EXPORTS(table_medicalrecord, Ctable_medicalrecord)
MORVEL_DEFINE_TABLE_EXPORTS(table_patient, Ctable_patient)

MORVEL_DEFINE_BINARY_EXPORTS(AnswerSheet)
MORVEL_DEFINE_BINARY_EXPORTS(Brevlons)
MORVEL_DEFINE_BINARY_EXPORTS(DiagnosisInfo)

int table_patientSelectEach_Ex(const char16_t *where, const char16_t *orderBy, IPatientRowReader *reader)
{
    // An exception that leaves the reader's Row and reaches this guard also becomes 0, and rows
    // the reader took before it are not taken back.
    return Guarded([&] { return SelectPatientsEach(where, orderBy, reader); });
}

// A null byteCount or a negative count gives 0, even with a null data, and so does a missing
// connection, which SetBinaryData tests itself. The matched rows are counted before the value is
// set, so a condition that matches two rows changes neither of them.
int SetBinaryDataEx(const char16_t *table, const char16_t *column, const char16_t *where, const unsigned char *data,
                    const qint32 *byteCount)
{
    return Guarded([&] { return SetBinaryData(table, column, where, data, byteCount); });
}

// Only a field that arrives as a byte array is handed out; a text or a number gives 0, just as an
// empty value does. A value of 5 bytes comes in a block of 9, with *outByteCount 5 and the last
// four bytes zero. The block comes from this library's allocator and stays on its list until
// FreeDataBuf takes it back.
int GetBinaryDataEx(const char16_t *table, const char16_t *column, const char16_t *where, unsigned char **outData,
                    qint32 *outByteCount)
{
    return Guarded([&] { return GetBinaryData(table, column, where, outData, outByteCount); });
}

// All three output pointers must be given, even by a caller that wants only the kind. A stored
// text is decoded from UTF-8 and encoded again, so "AB" gives an *outByteCount of 4 in a block of
// 8 bytes. An empty value gives 1 with MorvelColumnWithoutValue. *outKind may already be written
// when handing out the block fails, so read it only after a result of 1.
int GetColumnValueEx(const char16_t *table, const char16_t *column, const char16_t *where, qint32 *outKind,
                     unsigned char **outData, qint32 *outByteCount)
{
    return Guarded([&] { return GetColumnValue(table, column, where, outKind, outData, outByteCount); });
}

void FreeDataBuf(unsigned char *block)
{
    // The block is looked up by address among those still out, so pass its start: a pointer
    // advanced into the block matches nothing and leaves it allocated. The list has no lock, so
    // calls that hand out or free blocks must not overlap between threads.
    FreeBlock(block);
}

int MorvelConnectDB(qint16 kind, const char16_t *first, const char16_t *second, const char16_t *user,
                    const char16_t *password)
{
    // The connected flag is not tested here because this call sets it: a non-zero result opens the
    // exports that go through WhenConnected, and 0 closes them.
    return CMorvelConnection::Instance().Connect(kind, first, second, user, password);
}

int MorvelDisconnectDB()
{
    // A 0 can mean a failed disconnect or that there was no connection to end; the result does not
    // tell which.
    return WhenConnected([] { return DisconnectDB(Handle()); });
}

int MorvelCompressDB()
{
    return WhenConnected([] { return CompressDB(Handle()); });
}

int MorvelBackupDB(const char16_t *path)
{
    // The path goes to the adapter unchecked, so judging a null or empty one is left to BackupDB.
    return WhenConnected([&] { return BackupDB(Handle(), path); });
}

int MorvelResumeDB(const char16_t *path)
{
    return WhenConnected([&] { return ResumeDB(Handle(), path); });
}

int MorvelBeginTrans()
{
    // Check for success before writing: without a connection this gives 0 and no transaction has
    // been opened.
    return WhenConnected([] { return BeginTrans(Handle()); });
}

int MorvelCommitTrans()
{
    return WhenConnected([] { return CommitTrans(Handle()); });
}

int MorvelRollbackTrans()
{
    return WhenConnected([] { return RollbackTrans(Handle()); });
}

int MorvelDatabaseBusy()
{
    int busy = 0;
    // Both the query and the state it reports must be non-zero, so 0 also covers a query that
    // failed; a busy value of 5 would still give 1. The connected flag is not tested, so the
    // question reaches the adapter even after a failed connect.
    return BusyState(Handle(), &busy) && busy ? 1 : 0;
}

void MorvelMonitorSql(int on)
{
    // This goes out whatever the connected flag says; before the first connect the adapter
    // receives an empty handle text.
    MonitorSql(Handle(), on);
}

int MorvelCreateDB(const char16_t *)
{
    // The argument is not read, so the result depends on neither the text nor the connection.
    return 0;
}

int MorvelDelDB(const char16_t *, const char16_t *)
{
    return 0;
}

int ExecuteProcedure(qint32, qint32, qint32, qint32, qint32, qint32, qint32, IHalvikRecordset *recordset)
{
    // Ownership passes with the call although nothing runs: the caller must not use or release the
    // recordset afterwards, even though the result is 0. A null recordset is skipped.
    if (recordset)
        ReleaseRecordset(recordset);
    return 0;
}
}
