/*
 * Registers the program as the handler of scale files by writing three per-user files. Associate
 * drives it all: the MIME package and the desktop entry are generated whole, while mimeapps.list
 * is read, changed in one line and written back, since it also holds other programs' settings. The
 * cache tools run last because they read the folders just written. The path helpers are shared, so
 * the places written and the places reported agree.
 */
#include "scale_editor/src/SclAssociation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace quarnix {

namespace sclassociation {

namespace {

const QString kDefaultApplications = QStringLiteral("[Default Applications]");
// In milliseconds, for each tool on its own.
constexpr int kToolTimeout = 30000;

QString DataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString ConfigHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString MimePackageText()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>量表文件</comment>\n"
                          "    <glob pattern=\"*.scl\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(QString::fromUtf16(kMimeType));
}

QString DesktopEntryText(const QString &programPath)
{
    // The two values go in with one arg call, which does not scan inserted text again; chained
    // calls could take a "%2" inside the program path for a placeholder. NoDisplay keeps the entry
    // out of menus while it still serves as a handler.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Quarnix\n"
                          "Exec=%1\n"
                          "MimeType=%2;\n"
                          "NoDisplay=true\n"
                          "Terminal=false\n")
        .arg(DesktopExecLine(programPath), QString::fromUtf16(kMimeType));
}

// The lines of mimeapps.list with the type's default set to the desktop entry, every other line
// kept as it was.
QStringList WithDefaultApplication(QStringList lines)
{
    const QString mimeType = QString::fromUtf16(kMimeType);
    const QString entry = mimeType + QLatin1Char('=') + QString::fromUtf16(kDesktopFileName);
    int section = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() == kDefaultApplications) {
            section = i;
            break;
        }
    }
    // Without the section, it is added at the end, set off by a blank line unless the file is
    // empty or already ends in one.
    if (section < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(kDefaultApplications);
        lines.append(entry);
        return lines;
    }
    // Scans up to the next section header or the end of the file, so the same type listed under
    // another section is left alone. lastFilled starts at the header, which puts the entry right
    // below it when the section is empty.
    int end = section + 1;
    bool found = false;
    int lastFilled = section;
    for (; end < lines.size() && !lines[end].trimmed().startsWith(QLatin1Char('[')); ++end) {
        const QString line = lines[end].trimmed();
        // The whole key is compared, not a prefix, so a longer type name that starts the same does
        // not match.
        if (line.section(QLatin1Char('='), 0, 0).trimmed() == mimeType) {
            lines[end] = entry;
            found = true;
        }
        if (!line.isEmpty())
            lastFilled = end;
    }
    // Inserted after the last filled line, not at end, to keep the blank lines before the next
    // section. With the header at 0, an entry at 1, a blank at 2 and the next header at 3, it goes
    // to 2.
    if (!found)
        lines.insert(lastFilled + 1, entry);
    return lines;
}

QStringList ReadLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // A closing newline leaves an empty last piece: "a\nb\n" splits into "a", "b" and "". It is
    // dropped because Associate adds the newline again, and the file would otherwise grow by a
    // line each time.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool WriteText(const QString &path, const QString &text)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // write leaves the old content in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
}

void RunIfInstalled(const QString &tool, const QString &folder)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return;
    // Blocks the caller until the tool ends or the timeout passes; the exit code is not looked at.
    // A tool still running then is killed when process is destroyed.
    QProcess process;
    process.start(program, {folder});
    process.waitForFinished(kToolTimeout);
}

// One argument of an Exec line in double quotes, with the characters that are special inside
// them escaped, then a percent sign doubled so that it is no field code.
QString QuotedExecArgument(const QString &argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    return quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
}

// A value of a desktop entry as it is written in the file.
QString EscapedEntryValue(const QString &value)
{
    QString escaped;
    // Each source character is handled once, so the backslashes added here are not escaped again.
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            escaped += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            escaped += QStringLiteral("\\r");
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

QString MimePackagePath()
{
    return DataHome() + QStringLiteral("/mime/packages/") + QString::fromUtf16(kMimePackageName);
}

QString DesktopEntryPath()
{
    return DataHome() + QStringLiteral("/applications/") + QString::fromUtf16(kDesktopFileName);
}

QString MimeAppsListPath()
{
    return ConfigHome() + QStringLiteral("/mimeapps.list");
}

QString DesktopExecLine(const QString &programPath)
{
    // Two layers, in this order: quoting for the Exec line, then escaping for the file. The path
    // /a$b becomes "/a\$b" and then "/a\\$b" in the file. The %f is added after quoting, which
    // would otherwise double its percent sign and make it plain text.
    return EscapedEntryValue(QuotedExecArgument(programPath) + QStringLiteral(" %f"));
}

bool Associate(const QString &programPath)
{
    const QString listPath = MimeAppsListPath();
    // Stops at the first failure, so the default is set only once the type and the entry it names
    // have been written.
    const bool written = WriteText(MimePackagePath(), MimePackageText())
        && WriteText(DesktopEntryPath(), DesktopEntryText(programPath))
        && WriteText(listPath, WithDefaultApplication(ReadLines(listPath)).join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // Both tools run whatever came of the writes, and their outcome does not enter the result.
    RunIfInstalled(QStringLiteral("update-mime-database"), DataHome() + QStringLiteral("/mime"));
    RunIfInstalled(QStringLiteral("update-desktop-database"), DataHome() + QStringLiteral("/applications"));
    return written;
}

} // namespace sclassociation

} // namespace quarnix
