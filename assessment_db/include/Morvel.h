#pragma once

// Morvel: typed access to the assessment database over the Halvik adapter.
//
// Morvel keeps one connection for the whole process (MorvelConnectDB). For each of its five
// tables it offers add, delete, update, select, maximum and list-release operations; the _Ex
// forms take a WHERE condition (without the keyword WHERE) in place of a filter record. The
// medical record's three long-binary columns are read and written whole through GetBinaryDataEx
// and SetBinaryDataEx and their column wrappers; a block read comes back allocated by Morvel and
// goes back through FreeDataBuf.
//
// Texts are zero-terminated UTF-16 (a null pointer reads as the empty text, except where noted);
// results are 1 for success and 0 for failure, and no error text crosses the library.

#include "assessment_db/include/MorvelRecords.h"

#include <QByteArrayView>
#include <QtGlobal>

#if defined(MORVEL_BUILDING)
#define MORVEL_EXPORT Q_DECL_EXPORT
#else
#define MORVEL_EXPORT Q_DECL_IMPORT
#endif

class IHalvikRecordset;

// One patient row as table_patientSelectRec_Ex reads it into a Ctable_patient (a column without a
// value reads as the empty text, 0 or DateNullMarker), for a caller that keeps the rows in a form
// of its own: each text as its UTF-8 bytes, valid only during the call.
struct Ctable_patientView
{
    FILETIME BirthDay = DateNullMarker;
    QByteArrayView Career;
    QByteArrayView ContactInfo;
    qint32 ID = 0;
    QByteArrayView PatientName;
    QByteArrayView PatientNumber;
    FILETIME RegDate = DateNullMarker;
    QByteArrayView Remark;
    qint32 sex = 0;
};

// Takes the patient rows of table_patientSelectEach_Ex one at a time.
class IPatientRowReader
{
protected:
    virtual ~IPatientRowReader() = default;

public:
    // One row; false ends the select.
    virtual bool Row(const Ctable_patientView &row) = 0;
};

// The ten operations of one table. A null where in DelRec_Ex, UpdateRec_Ex or SelectRec_Ex, a null
// list in a select and a null out in Max or Max_Ex give 0; Max_Ex reads a null where as empty.
#define MORVEL_DECLARE_TABLE_EXPORTS(table, Record)                                                                    \
    MORVEL_EXPORT int table##AddRec(const Record *record);                                                             \
    MORVEL_EXPORT void table##CleanList(CObArray *list);                                                               \
    MORVEL_EXPORT int table##DelRec(const Record *filter);                                                             \
    MORVEL_EXPORT int table##DelRec_Ex(const char16_t *where);                                                         \
    MORVEL_EXPORT int table##Max(const char16_t *column, const Record *filter, qint32 *out);                           \
    MORVEL_EXPORT int table##Max_Ex(const char16_t *column, const char16_t *where, qint32 *out);                       \
    MORVEL_EXPORT int table##SelectRec(const Record *filter, const char16_t *orderBy, CObArray *list);                 \
    MORVEL_EXPORT int table##SelectRec_Ex(const char16_t *where, const char16_t *orderBy, CObArray *list);             \
    MORVEL_EXPORT int table##UpdateRec(const Record *values, const Record *filter);                                    \
    MORVEL_EXPORT int table##UpdateRec_Ex(const Record *values, const char16_t *where);

// The long-binary wrappers of one medical-record column: the plain forms address the row through
// a filter record, the _Ex forms through a WHERE condition.
#define MORVEL_DECLARE_BINARY_EXPORTS(Column)                                                                          \
    MORVEL_EXPORT int Get_table_medicalrecord_##Column(const Ctable_medicalrecord *filter, unsigned char **outData,    \
                                                       qint32 *outByteCount);                                          \
    MORVEL_EXPORT int Get_table_medicalrecord_##Column##_Ex(const char16_t *where, unsigned char **outData,            \
                                                            qint32 *outByteCount);                                     \
    MORVEL_EXPORT int Set_table_medicalrecord_##Column(const Ctable_medicalrecord *filter, const unsigned char *data,  \
                                                       qint32 byteCount);                                              \
    MORVEL_EXPORT int Set_table_medicalrecord_##Column##_Ex(const char16_t *where, const unsigned char *data,          \
                                                            qint32 byteCount);

// What a column holds (GetColumnValueEx): no value (none at all, or one of no bytes or no
// characters), bytes, a text, a value of another kind (a number), or a text whose stored form is
// not valid in the database's encoding (it cannot be read exactly).
enum MorvelColumnKind : qint32 {
    MorvelColumnWithoutValue = 0,
    MorvelColumnBytes = 1,
    MorvelColumnText = 2,
    MorvelColumnOtherValue = 3,
    MorvelColumnInvalidText = 4,
};

extern "C" {

MORVEL_DECLARE_TABLE_EXPORTS(table_career, Ctable_career)
MORVEL_DECLARE_TABLE_EXPORTS(table_department, Ctable_department)
MORVEL_DECLARE_TABLE_EXPORTS(table_doctor, Ctable_doctor)
MORVEL_DECLARE_TABLE_EXPORTS(table_medicalrecord, Ctable_medicalrecord)
MORVEL_DECLARE_TABLE_EXPORTS(table_patient, Ctable_patient)

MORVEL_DECLARE_BINARY_EXPORTS(AnswerSheet)
MORVEL_DECLARE_BINARY_EXPORTS(Brevlons) // the record's scale set
MORVEL_DECLARE_BINARY_EXPORTS(DiagnosisInfo)

// The patients of table_patientSelectRec_Ex, handed to the reader row by row as the database
// hands them out, so that none is held as a record on the way. 0 when the select fails or the
// reader ends it (the reader may have taken rows then), and for a null where or reader.
MORVEL_EXPORT int table_patientSelectEach_Ex(const char16_t *where, const char16_t *orderBy, IPatientRowReader *reader);

// Replaces the column's value in the one row that where selects with the *byteCount bytes at data;
// a null data or a count of 0 leaves the column without a value. A where that selects no row or
// more than one row writes nothing and gives 0.
MORVEL_EXPORT int SetBinaryDataEx(const char16_t *table, const char16_t *column, const char16_t *where,
                                  const unsigned char *data, const qint32 *byteCount);
// Reads the column's value of the one row that where selects into a new block: the value's bytes
// followed by four zero bytes. On success *outData is the block and *outByteCount the value's
// length; on failure (also for a value that is empty or missing) both are left as they were.
MORVEL_EXPORT int GetBinaryDataEx(const char16_t *table, const char16_t *column, const char16_t *where,
                                  unsigned char **outData, qint32 *outByteCount);
// What the column of the one row that where selects holds, whatever kind of value it is, for a
// caller that must tell a column without a value from one whose value GetBinaryDataEx does not
// hand out. *outKind is one of MorvelColumnKind. Bytes come in a new block as GetBinaryDataEx
// hands them out; a text comes in a new block as UTF-16LE without byte-order mark, with
// *outByteCount its byte count. For no value, a value of another kind and a text that is not
// valid, *outData and *outByteCount are left as they were. 0 when the row cannot be read:
// a where that selects no row or more than one row, a failed select, no connection.
MORVEL_EXPORT int GetColumnValueEx(const char16_t *table, const char16_t *column, const char16_t *where,
                                   qint32 *outKind, unsigned char **outData, qint32 *outByteCount);
// Frees a block that GetBinaryDataEx or GetColumnValueEx handed out; anything else (null, foreign or already freed)
// is left alone.
MORVEL_EXPORT void FreeDataBuf(unsigned char *block);

// The one connection. Kind, connect texts, user and password as Halvik's ConnectDB takes them
// (kind 0: the folder with its trailing separator and the database file name). The result is
// also kept as the connected flag: while it is 0 the long-binary and maintenance exports give 0.
MORVEL_EXPORT int MorvelConnectDB(qint16 kind, const char16_t *first, const char16_t *second, const char16_t *user,
                                  const char16_t *password);
MORVEL_EXPORT int MorvelDisconnectDB();
MORVEL_EXPORT int MorvelCompressDB();
MORVEL_EXPORT int MorvelBackupDB(const char16_t *path);
MORVEL_EXPORT int MorvelResumeDB(const char16_t *path);
MORVEL_EXPORT void MorvelMonitorSql(int on);
// A transaction on the one connection (Halvik's BeginTrans, CommitTrans, RollbackTrans): what the
// exports write between MorvelBeginTrans and MorvelCommitTrans is kept as one, or none of it
// after MorvelRollbackTrans. A commit that fails leaves the transaction open for the rollback.
MORVEL_EXPORT int MorvelBeginTrans();
MORVEL_EXPORT int MorvelCommitTrans();
MORVEL_EXPORT int MorvelRollbackTrans();
// 1 when the latest operation on the connection other than a rollback failed because another
// program held the database locked; 0 otherwise.
MORVEL_EXPORT int MorvelDatabaseBusy();
// Creating and deleting databases is not Morvel's business: both always give 0.
MORVEL_EXPORT int MorvelCreateDB(const char16_t *);
MORVEL_EXPORT int MorvelDelDB(const char16_t *, const char16_t *);
// Runs nothing and gives 0; it owns the recordset it is given and releases it.
MORVEL_EXPORT int ExecuteProcedure(qint32, qint32, qint32, qint32, qint32, qint32, qint32, IHalvikRecordset *recordset);
}
