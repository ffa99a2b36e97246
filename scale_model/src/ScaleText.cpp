#include "scale_model/include/ScaleText.h"

#include "scale_model/include/XmlDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QtEndian>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

QByteArray EncodeScaleText(const QString &text)
{
    QByteArray bytes(text.size() * 2, '\0');
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

QString DecodeScaleText(const char *bytes, qint64 length)
{
    if (!bytes || length < 2)
        return QString();
    QString text(length / 2, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(bytes, text.size(), text.data());
    const qsizetype end = text.indexOf(QChar(u'\0'));
    if (end >= 0)
        text.truncate(end);
    return text;
}

bool IsWellFormedXml(const QString &text)
{
    QXmlStreamReader reader(text);
    return ReadsToEnd(reader);
}

bool IsXmlText(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 == text.size() || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return false;
            ++i;
            continue;
        }
        const bool allowed =
            c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
        if (!allowed)
            return false;
    }
    return true;
}

QString ToLocalPath(const QString &storedPath)
{
    QString path = storedPath;
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

static bool WriteAndCommit(QSaveFile &file, const QByteArray &bytes)
{
    if (file.write(bytes) != bytes.size())
        return false;
    // The commit does not fail when its own flush does, so a file cut short would replace the
    // old one: flush first and give up on failure.
    if (!file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Rewrites an existing file where it lies. Its old bytes are read first: when the new ones cannot
// all be written (a full disk, a size limit), the old ones are written back over them and the file
// is cut to its old length. They fit, as the file held them before.
static bool RewriteInPlace(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Unbuffered: nothing that failed to reach the file stays behind to be written later.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError || old.size() != file.size())
        return false;
    if (file.seek(0) && file.write(bytes) == bytes.size() && file.resize(bytes.size()))
        return true;
    file.unsetError();
    if (file.seek(0))
        file.write(old);
    file.resize(old.size());
    return false;
}

bool WriteWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!OpenSaveFile(file, error))
        return false;
    if (WriteAndCommit(file, bytes))
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

bool WriteWholeFileOrInPlace(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (OpenSaveFile(file))
        return WriteAndCommit(file, bytes);
    // The folder takes no new file beside it.
    return QFileInfo(path).isFile() && RewriteInPlace(path, bytes);
}

namespace {

void SetFileError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

bool OpenRegularFile(QFile &file, const QString &path, QString *error)
{
    file.setFileName(path);
#ifdef Q_OS_UNIX
    // Looked at through a descriptor opened without waiting: opening a pipe for reading the usual
    // way would block until a writer came.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        SetFileError(error, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat status
    { };
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    ::close(fd);
#else
    const bool regular = QFileInfo(path).isFile();
#endif
    if (!regular) {
        SetFileError(error, QStringLiteral("not a regular file"));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        SetFileError(error, file.errorString());
        return false;
    }
    return true;
}

bool OpenSaveFile(QSaveFile &file, QString *error)
{
    // Looked at through the link, as the save file writes where a link points.
#ifdef Q_OS_UNIX
    struct stat status
    { };
    const bool other = ::stat(QFile::encodeName(file.fileName()).constData(), &status) == 0 && !S_ISREG(status.st_mode);
#else
    const QFileInfo info(file.fileName());
    const bool other = info.exists() && !info.isFile();
#endif
    if (other) {
        SetFileError(error, QStringLiteral("not a regular file"));
        return false;
    }
    if (!file.open(QIODevice::WriteOnly)) {
        SetFileError(error, file.errorString());
        return false;
    }
    return true;
}

bool ReadWholeFile(const QString &path, qint64 maxSize, QByteArray &bytes, QString *error)
{
    QFile file;
    if (!OpenRegularFile(file, path, error))
        return false;
    const qint64 size = file.size();
    QByteArray read = size > maxSize ? QByteArray() : file.read(size);
    // A file that grew while it was read has one byte more to give.
    char more = 0;
    if (size > maxSize || file.read(&more, 1) > 0) {
        SetFileError(error, QStringLiteral("file is larger than %1 bytes").arg(maxSize));
        return false;
    }
    bytes = std::move(read);
    return true;
}
