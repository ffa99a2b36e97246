#pragma once

#include "tests/support/TempProgramFolder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace core {

// A temporary program folder for the module's data: the shipped empty database, and the shipped
// sample scales with their index when asked for. Making it points the program folder
// (GetAppDir) at it.
class CoreProgramFolder
{
public:
    explicit CoreProgramFolder(bool withSampleScales = false);

    bool isValid() const { return m_valid; }
    TempProgramFolder &folder() { return m_folder; }
    QString path() const { return m_folder.path(); }
    QString databasePath() const;

    // Makes the folder's database anew in UTF-16, holding the same tables and rows, as another
    // tool may have made it; before connect.
    bool useUtf16Database();

    // Connects Morvel to this folder's database, as the module does at start.
    bool connect() const;

    // Runs statements on the database file directly, beside Morvel's connection.
    bool execute(const QString &statement, const QVariantList &values = {}) const;
    // The stored bytes of a medical record's long-binary column; a null array for no value.
    QByteArray storedColumn(const QString &column, const QString &patientNumber, const QString &recordName) const;
    // The column's value as the database holds it: bytes, a text, a number; invalid for no value.
    QVariant storedValue(const QString &column, const QString &patientNumber, const QString &recordName) const;
    // The column's value as it is stored: its kind ("blob", "text", "null", ...) and its bytes in
    // the database's encoding, whatever they are.
    std::pair<QString, QByteArray> storedForm(const QString &column, const QString &patientNumber,
                                              const QString &recordName) const;
    int countRows(const QString &table, const QString &where = QString()) const;

    // Writes an enciphered scale file from its XML text (relative to the program folder).
    bool writeScale(const QString &relativePath, const QString &xml);
    bool writeIndex(const QString &xml);

private:
    TempProgramFolder m_folder;
    bool m_valid = false;
};

// UTF-16LE bytes of a text followed by the given number of zero characters, as the module stores
// XML in long-binary columns.
QByteArray StoredText(const QString &text, int terminators);
// The scale-set column holding these ids, as the module writes it.
QByteArray StoredScaleSet(const QStringList &ids);

} // namespace core
