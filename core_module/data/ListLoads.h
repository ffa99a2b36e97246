#pragma once

#include "core_module/data/MorvelTables.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace core {

// The lists that one window, or the module at start, reads from the database, and those of them
// that could not be read, so that none is left empty without a word. Once a read has found the
// database locked by another workstation, the lists after it are not read (each would wait as
// long again) and count as unread.
class CListLoads
{
public:
    // Runs the read (false when it failed) unless the database was found locked already; a list
    // not read is noted under what, the name of what it holds.
    bool Read(const QString &what, const std::function<bool()> &read);

    // One text column of a table's rows, read as above; nothing when the list was not read.
    template <class Record>
    std::optional<QStringList> Names(const QString &what, const QString &where, QString Record::*column)
    {
        std::optional<QStringList> names;
        Read(what, [&] {
            names = SelectNames(where, column);
            return names.has_value();
        });
        return names;
    }

    // The message that names every list not read, then the line also (when there is one), with
    // the hint to retry when the database was locked; empty when every list was read.
    QString FailureMessage(const QString &also = QString()) const;
    // Whether a read found the database locked by another workstation.
    bool FoundBusy() const { return m_busy; }

private:
    QStringList m_unread;
    bool m_busy = false;
};

} // namespace core
