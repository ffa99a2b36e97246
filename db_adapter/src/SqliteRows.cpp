#include "db_adapter/src/SqliteRows.h"

#include <QStringView>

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

// A text as the database keeps it, in UTF-8. A UTF-8 database's texts are handed out as they are
// stored, valid or not. A UTF-16 database's are read as stored and converted here, not by SQLite,
// whose conversion drops the character after a lone surrogate: a lone surrogate is kept as the
// three bytes UTF-8 would give its number, which no UTF-8 decoder takes, so that a reader that
// checks the bytes sees a text that was not valid where it was stored.
class CTextReader
{
public:
    explicit CTextReader(sqlite3 *db) : m_db(db) { }

    QByteArrayView Text(sqlite3_stmt *statement, int i, QByteArray &converted)
    {
        if (!KeepsUtf16()) {
            return QByteArrayView(reinterpret_cast<const char *>(sqlite3_column_text(statement, i)),
                                  sqlite3_column_bytes(statement, i));
        }
        const auto *units = static_cast<const char16_t *>(sqlite3_column_text16(statement, i));
        const QStringView text(units, sqlite3_column_bytes16(statement, i) / 2);
        converted = text.isValidUtf16() ? text.toUtf8() : KeepingLoneSurrogates(text);
        return converted;
    }

private:
    // Asked at the first text: the encoding is the database's, the same for every value.
    bool KeepsUtf16()
    {
        if (m_utf16 < 0) {
            sqlite3_stmt *pragma = nullptr;
            m_utf16 = sqlite3_prepare_v2(m_db, "PRAGMA encoding", -1, &pragma, nullptr) == SQLITE_OK
                    && sqlite3_step(pragma) == SQLITE_ROW
                    && qstrncmp(reinterpret_cast<const char *>(sqlite3_column_text(pragma, 0)), "UTF-16", 6) == 0
                ? 1
                : 0;
            sqlite3_finalize(pragma);
        }
        return m_utf16 == 1;
    }

    static QByteArray KeepingLoneSurrogates(QStringView text)
    {
        QByteArray bytes;
        qsizetype run = 0; // where the valid text not yet converted begins
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t unit = text[i].unicode();
            if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
                ++i;
                continue;
            }
            if (!QChar::isSurrogate(unit))
                continue;
            bytes += text.sliced(run, i - run).toUtf8();
            bytes += char(0xe0 | (unit >> 12));
            bytes += char(0x80 | ((unit >> 6) & 0x3f));
            bytes += char(0x80 | (unit & 0x3f));
            run = i + 1;
        }
        return bytes + text.sliced(run).toUtf8();
    }

    sqlite3 *m_db;
    int m_utf16 = -1;
};

void ReadRow(sqlite3_stmt *statement, int columns, CTextReader &texts, CCellStore &cells)
{
    QByteArray converted;
    for (int i = 0; i < columns; ++i) {
        switch (sqlite3_column_type(statement, i)) {
        case SQLITE_INTEGER:
            cells.AppendInteger(sqlite3_column_int64(statement, i));
            break;
        case SQLITE_FLOAT:
            cells.AppendReal(sqlite3_column_double(statement, i));
            break;
        case SQLITE_TEXT: {
            const QByteArrayView text = texts.Text(statement, i, converted);
            cells.AppendText(text.data(), text.size());
            break;
        }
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

// A value of the statement's current row, its bytes where the statement keeps them, or a
// converted text in converted.
HalvikField FieldOf(sqlite3_stmt *statement, int i, CTextReader &texts, QByteArray &converted)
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
        field.bytes = texts.Text(statement, i, converted);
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
    CTextReader texts(db);
    int result;
    while ((result = sqlite3_step(prepared.get())) == SQLITE_ROW)
        ReadRow(prepared.get(), columns, texts, cells);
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
    std::vector<QByteArray> converted(values.size());
    CTextReader texts(db);
    int result;
    while ((result = sqlite3_step(prepared.get())) == SQLITE_ROW) {
        for (int i = 0; i < int(values.size()); ++i)
            values[size_t(i)] = FieldOf(prepared.get(), i, texts, converted[size_t(i)]);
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
