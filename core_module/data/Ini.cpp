#include "core_module/data/Ini.h"

#include "scale_model/include/ScaleText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <limits>
#include <optional>

namespace core {

namespace {

// The lines of a settings file with what is needed to write it back as it was.
struct IniText
{
    QStringList lines;
    QByteArray encoding = "UTF-8";
    bool byteOrderMark = false;
    QString lineBreak = QStringLiteral("\n");
    bool finalLineBreak = true;
    // Written back unchanged, the lines give the file's bytes again: only then may it be written,
    // so that a line the program does not change keeps its bytes.
    bool writable = true;
};

// No settings file comes near this size; a larger one (or a device) is not read.
constexpr qint64 kMaxSettingsFileSize = 1024 * 1024;

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Only blanks and tabs are trimmed, as the profile functions do: other spaces (such as the
// ideographic space) belong to the value.
QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// The section name of a "[name]" line, or nothing for other lines.
std::optional<QString> sectionName(const QString &line)
{
    const QString trimmed = trimBlanks(line);
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return trimBlanks(trimmed.mid(1, close - 1));
}

// The key of a "key=value" line, or nothing for comments and lines without '='.
std::optional<QString> keyName(const QString &line)
{
    const QString trimmed = trimBlanks(line);
    if (trimmed.startsWith(QLatin1Char(';')))
        return std::nullopt;
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    return trimBlanks(trimmed.left(equals));
}

QString lineValue(const QString &line)
{
    QString value = trimBlanks(line.mid(line.indexOf(QLatin1Char('=')) + 1));
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

// A value as it is written after '=': enclosed in quotes when reading would otherwise change it.
QString storedValue(const QString &value)
{
    const bool edgeBlanks = !value.isEmpty() && (isBlank(value.front()) || isBlank(value.back()));
    const bool enclosed = value.size() >= 2 && isQuote(value.front()) && value.back() == value.front();
    if (edgeBlanks || enclosed)
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

bool fitsOneLine(const QString &text)
{
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) && !text.contains(QChar(0));
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The bytes in that encoding, or nothing when the encoding is unknown or does not fit them.
std::optional<QString> decodeExactly(const char *encoding, const QByteArray &bytes)
{
    QStringDecoder decode(encoding, QStringConverter::Flag::Stateless);
    if (!decode.isValid())
        return std::nullopt;
    QString text = decode(bytes);
    if (decode.hasError())
        return std::nullopt;
    return text;
}

// The bytes of the settings text in its file's encoding; nothing when the encoding cannot hold it.
std::optional<QByteArray> encodeIni(const IniText &ini)
{
    QString text = ini.lines.join(ini.lineBreak);
    if (ini.finalLineBreak)
        text += ini.lineBreak;
    QStringEncoder encode(ini.encoding.constData(),
                          ini.byteOrderMark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    const QByteArray bytes = encode(text);
    if (!encode.isValid() || encode.hasError())
        return std::nullopt;
    return bytes;
}

// Reads the file; a file that does not exist gives no lines. Nothing when it cannot be read.
std::optional<IniText> readIni(const QString &path)
{
    IniText ini;
    if (!QFileInfo::exists(path))
        return ini;
    QByteArray bytes;
    if (!ReadWholeFile(path, kMaxSettingsFileSize, bytes))
        return std::nullopt;

    QByteArray body = bytes;
    std::optional<QString> decoded;
    if (bytes.startsWith("\xFF\xFE")) {
        ini.encoding = "UTF-16LE";
        ini.byteOrderMark = true;
        body = bytes.mid(2);
    } else if (bytes.startsWith("\xFE\xFF")) {
        ini.encoding = "UTF-16BE";
        ini.byteOrderMark = true;
        body = bytes.mid(2);
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        ini.byteOrderMark = true;
        body = bytes.mid(3);
    } else {
        // Without a byte-order mark: UTF-8 when the bytes are UTF-8, otherwise a file written in
        // the legacy Chinese code page, or failing that in one whose bytes Latin-1 keeps as they
        // are. The file is written back in the same encoding, so lines the program does not
        // change keep their bytes.
        for (const char *encoding : {"UTF-8", "GB18030", "ISO-8859-1"}) {
            if ((decoded = decodeExactly(encoding, body))) {
                ini.encoding = encoding;
                break;
            }
        }
    }
    if (!decoded) {
        QStringDecoder decode(ini.encoding.constData(), QStringConverter::Flag::Stateless);
        decoded = QString(decode(body));
    }
    QString text = *decoded;
    if (text.isEmpty())
        return ini;
    if (text.contains(QLatin1String("\r\n")))
        ini.lineBreak = QStringLiteral("\r\n");
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    ini.finalLineBreak = text.endsWith(QLatin1Char('\n'));
    if (ini.finalLineBreak)
        text.chop(1);
    ini.lines = text.split(QLatin1Char('\n'));
    // Bytes the encoding does not decode, mixed line breaks: the file cannot be written back as it
    // is, so it is not written at all.
    ini.writable = encodeIni(ini) == bytes;
    return ini;
}

bool writeIni(const QString &path, const IniText &ini)
{
    const std::optional<QByteArray> bytes = ini.writable ? encodeIni(ini) : std::nullopt;
    // A read-only program folder whose settings file may be written still takes the settings.
    return bytes && WriteWholeFileOrInPlace(path, *bytes);
}

// The line index of the key inside the section, or nothing.
std::optional<qsizetype> findKeyLine(const QStringList &lines, const QString &section, const QString &key)
{
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionName(lines[i])) {
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        const auto lineKey = keyName(lines[i]);
        if (lineKey && sameName(*lineKey, key))
            return i;
    }
    return std::nullopt;
}

} // namespace

QString CIni::GetString(const QString &section, const QString &key, const QString &def) const
{
    const auto ini = readIni(m_path);
    if (!ini)
        return def;
    const auto line = findKeyLine(ini->lines, section, key);
    return line ? lineValue(ini->lines[*line]) : def;
}

quint32 CIni::GetUInt(const QString &section, const QString &key, quint32 def) const
{
    const auto ini = readIni(m_path);
    if (!ini)
        return def;
    const auto line = findKeyLine(ini->lines, section, key);
    if (!line)
        return def;
    const QString value = lineValue(ini->lines[*line]);
    if (value.isEmpty())
        return def;

    qsizetype i = 0;
    while (i < value.size() && isBlank(value[i]))
        ++i;
    quint64 number = 0;
    for (; i < value.size() && value[i] >= QLatin1Char('0') && value[i] <= QLatin1Char('9'); ++i) {
        number = number * 10 + quint64(value[i].unicode() - '0');
        if (number > std::numeric_limits<quint32>::max())
            return std::numeric_limits<quint32>::max();
    }
    return quint32(number);
}

bool CIni::WriteString(const QString &section, const QString &key, const QString &value)
{
    if (m_path.isEmpty() || section.isEmpty() || key.isEmpty())
        return false;
    if (!fitsOneLine(section) || section.contains(QLatin1Char(']')) || !fitsOneLine(key)
        || key.contains(QLatin1Char('=')) || !fitsOneLine(value))
        return false;

    auto ini = readIni(m_path);
    if (!ini)
        return false;
    QStringList &lines = ini->lines;

    if (const auto line = findKeyLine(lines, section, key)) {
        // Keep the line's own spelling of the key and what stands before it.
        const QString &old = lines[*line];
        lines[*line] = old.left(old.indexOf(QLatin1Char('='))) + QLatin1Char('=') + storedValue(value);
        return writeIni(m_path, *ini);
    }

    const QString newLine = key + QLatin1Char('=') + storedValue(value);
    qsizetype header = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i]);
        if (name && sameName(*name, section)) {
            header = i;
            break;
        }
    }
    if (header < 0) {
        lines << QLatin1Char('[') + section + QLatin1Char(']') << newLine;
        return writeIni(m_path, *ini);
    }
    // After the last non-empty line of the section.
    qsizetype insertAt = header + 1;
    for (qsizetype i = header + 1; i < lines.size() && !sectionName(lines[i]); ++i) {
        if (!trimBlanks(lines[i]).isEmpty())
            insertAt = i + 1;
    }
    lines.insert(insertAt, newLine);
    return writeIni(m_path, *ini);
}

bool CIni::WriteInt(const QString &section, const QString &key, int value)
{
    return WriteString(section, key, QString::number(value));
}

} // namespace core
