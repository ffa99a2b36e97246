#pragma once

#include "db_adapter/src/CellStore.h"

#include <QString>
#include <QStringList>

struct sqlite3;

namespace halvik {

// Runs one statement on an open connection through the SQLite C API and reads every row of its
// result into cells, with the result's field names. Texts are kept exactly as the database holds
// them, in UTF-8: one that is not valid in the database's encoding is kept as bytes that are not
// valid UTF-8 either. False, with error set to the database's message, when the statement cannot
// be prepared, holds more than one statement, or fails while its rows are read; fields and cells
// then hold nothing.
bool ReadRows(sqlite3 *db, const QString &statement, QStringList &fields, CCellStore &cells, QString &error);

// Runs the statement as ReadRows does, handing the field names and then each row to the reader as
// it is stepped to, its binary values and a UTF-8 database's texts straight from the statement.
// False, with error set, as for ReadRows, and when the reader ends the select (error then empty).
bool ReadRows(sqlite3 *db, const QString &statement, IHalvikRowReader &reader, QString &error);

} // namespace halvik
