#include "db_adapter/src/SqliteRows.h"

#include <sqlite3.h>

#include <memory>
#include <vector>

namespace halvik {

namespace {

struct FinalizeStatement
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

bool OnlyBlanks(const char *from, const char *to)
{
    for (const char *c = from; c < to; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n' && *c != '\f' && *c != '\v')
            return false;
    }
    return true;
}

void ReadRow(sqlite3_stmt *statement, int columns, CCellStore &cells)
{
    for (int i = 0; i < columns; ++i) {
        switch (sqlite3_column_type(statement, i)) {
        case SQLITE_INTEGER:
            cells.AppendInteger(sqlite3_column_int64(statement, i));
            break;
        case SQLITE_FLOAT:
            cells.AppendReal(sqlite3_column_double(statement, i));
            break;
        case SQLITE_TEXT:
            cells.AppendText(reinterpret_cast<const char *>(sqlite3_column_text(statement, i)),
                             sqlite3_column_bytes(statement, i));
            break;
        case SQLITE_BLOB:
            cells.AppendBytes(static_cast<const char *>(sqlite3_column_blob(statement, i)),
                              sqlite3_column_bytes(statement, i));
            break;
        default:
            cells.AppendNull();
            break;
        }
    }
}

// The statement prepared, with its field names; null, with error set, when it cannot be prepared
// or holds more than one statement.
Statement Prepare(sqlite3 *db, const QString &statement, QStringList &fields, QString &error)
{
    fields.clear();
    if (!db) {
        error = QStringLiteral("the connection is not open");
        return nullptr;
    }
    const QByteArray text = statement.toUtf8();
    const char *end = text.constData() + text.size();
    sqlite3_stmt *prepared = nullptr;
    const char *tail = nullptr;
    const int prepareResult = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &prepared, &tail);
    Statement owned(prepared);
    if (prepareResult != SQLITE_OK || !prepared) {
        error = prepareResult != SQLITE_OK ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no statement");
        return nullptr;
    }
    if (tail && !OnlyBlanks(tail, end)) {
        error = QStringLiteral("Unable to execute multiple statements at a time");
        return nullptr;
    }
    const int columns = sqlite3_column_count(prepared);
    for (int i = 0; i < columns; ++i)
        fields.append(QString::fromUtf8(sqlite3_column_name(prepared, i)));
    return owned;
}

// A value of the statement's current row, its bytes where the statement keeps them.
HalvikField FieldOf(sqlite3_stmt *statement, int i)
{
    HalvikField field;
    switch (sqlite3_column_type(statement, i)) {
    case SQLITE_INTEGER:
        field.kind = HalvikField::Kind::Integer;
        field.integer = sqlite3_column_int64(statement, i);
        break;
    case SQLITE_FLOAT:
        field.kind = HalvikField::Kind::Real;
        field.real = sqlite3_column_double(statement, i);
        break;
    case SQLITE_TEXT:
        field.kind = HalvikField::Kind::Text;
        field.bytes = QByteArrayView(reinterpret_cast<const char *>(sqlite3_column_text(statement, i)),
                                     sqlite3_column_bytes(statement, i));
        break;
    case SQLITE_BLOB:
        field.kind = HalvikField::Kind::Binary;
        field.bytes = QByteArrayView(static_cast<const char *>(sqlite3_column_blob(statement, i)),
                                     sqlite3_column_bytes(statement, i));
        break;
    default:
        break;
    }
    return field;
}

} // namespace

bool ReadRows(sqlite3 *db, const QString &statement, QStringList &fields, CCellStore &cells, QString &error)
{
    cells.Clear();
    const Statement prepared = Prepare(db, statement, fields, error);
    if (!prepared)
        return false;
    const int columns = int(fields.size());
    int result;
    while ((result = sqlite3_step(prepared.get())) == SQLITE_ROW)
        ReadRow(prepared.get(), columns, cells);
    if (result != SQLITE_DONE) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
        fields.clear();
        cells.Clear();
        return false;
    }
    return true;
}

bool ReadRows(sqlite3 *db, const QString &statement, IHalvikRowReader &reader, QString &error)
{
    QStringList fields;
    const Statement prepared = Prepare(db, statement, fields, error);
    if (!prepared)
        return false;
    error.clear();
    if (!reader.Fields(fields))
        return false;
    std::vector<HalvikField> values(size_t(fields.size()));
    int result;
    while ((result = sqlite3_step(prepared.get())) == SQLITE_ROW) {
        for (int i = 0; i < int(values.size()); ++i)
            values[size_t(i)] = FieldOf(prepared.get(), i);
        if (!reader.Row(values.data(), int(values.size())))
            return false;
    }
    if (result != SQLITE_DONE) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    return true;
}

} // namespace halvik
