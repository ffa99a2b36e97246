#pragma once

#include <QString>

namespace core {

// A settings file of sections and "key=value" lines, read and written the way the platform's
// private-profile functions do it: section and key names match without regard to letter case,
// values are taken as they stand (blanks around them and one pair of enclosing quotes dropped),
// and a write changes only the line of its key, keeping every other line, comment and section.
// Each call reads the file afresh; a file that does not exist reads as all defaults and the
// first write creates it (in UTF-8). An existing file keeps its encoding: UTF-8 or UTF-16 with a
// byte-order mark, UTF-8, the legacy Chinese code page, or else bytes kept as Latin-1.
class CIni
{
public:
    CIni() = default;
    explicit CIni(const QString &path) : m_path(path) { }

    void SetPathName(const QString &path) { m_path = path; }
    const QString &GetPathName() const { return m_path; }

    // The whole value; def only when the key is absent (a key present with an empty value reads
    // as empty).
    QString GetString(const QString &section, const QString &key, const QString &def = QString()) const;
    // The value's leading decimal digits (after leading blanks) as an unsigned number: def when
    // the key is absent or empty, 0 when the value does not begin with a digit.
    quint32 GetUInt(const QString &section, const QString &key, quint32 def) const;

    // Stores the value under the key, creating the key and its section when absent. False, and
    // the file unchanged, when the file cannot be written or a name or the value cannot be held
    // by one line.
    bool WriteString(const QString &section, const QString &key, const QString &value);
    bool WriteInt(const QString &section, const QString &key, int value);

private:
    QString m_path;
};

} // namespace core
