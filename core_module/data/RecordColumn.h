#pragma once

#include "assessment_db/include/Morvel.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace core {

// A medical record's long-binary columns hold UTF-16LE XML text without byte-order mark, followed
// by one or two zero characters. These read and write one column of one row through Morvel's
// column exports.

using ColumnSetter = int (*)(const char16_t *, const unsigned char *, qint32);
using ColumnGetter = int (*)(const char16_t *, unsigned char **, qint32 *);

// One long-binary column of table_medicalrecord: its name and Morvel's exports that read and
// write it.
struct RecordColumn
{
    const char16_t *name;
    ColumnGetter get;
    ColumnSetter set;
};

inline const RecordColumn kAnswerSheetColumn{u"AnswerSheet", Get_table_medicalrecord_AnswerSheet_Ex,
                                             Set_table_medicalrecord_AnswerSheet_Ex};
inline const RecordColumn kScaleSetColumn{u"Brevlons", Get_table_medicalrecord_Brevlons_Ex,
                                          Set_table_medicalrecord_Brevlons_Ex};
inline const RecordColumn kDiagnosisColumn{u"DiagnosisInfo", Get_table_medicalrecord_DiagnosisInfo_Ex,
                                           Set_table_medicalrecord_DiagnosisInfo_Ex};

// Writes text followed by the given number of zero characters into the column of the row where
// selects.
bool WriteColumn(const RecordColumn &column, const QString &where, const QString &text, int terminators);

// The text of a column's bytes: UTF-16LE up to the first zero character, as this module writes
// it; or, for bytes whose byte-order mark or XML declaration names their encoding, the text in
// that encoding, up to its first zero character. The empty text for no bytes, or for zero bytes
// alone. Nothing when the bytes are no such text: an odd byte left over, a character XML cannot
// hold, bytes that are not in the encoding they name, or an empty text with more than zeros behind
// it. Such a column cannot be read, and so is never written over.
std::optional<QString> DecodeColumnText(const QByteArray &bytes);

// What reading a column gave, each value worse than the one before.
enum class ColumnRead {
    // Its text; the empty text only when the column holds no value (or zeros alone).
    Text,
    // A value that is no such text, or of another kind (a number).
    Unreadable,
    // No value got: the row could not be read (the database busy, a failed read, no single row).
    Failed,
};

// Reads the column of the row where selects into text: its bytes decoded (DecodeColumnText), or a
// value stored as text exactly, up to its first zero character, when XML can hold all of it. text
// is empty unless the result is ColumnRead::Text. A read that finds the database in use elsewhere
// fails at once, having waited for it once.
ColumnRead ReadColumn(const RecordColumn &column, const QString &where, QString &text);

} // namespace core
