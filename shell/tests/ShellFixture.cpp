/*
 * Gives a shell test its own program folder and points this process at it through environment
 * variables and the QSettings path. The test modules look up their options and the log's name at
 * each call, so setModuleOption also works after start(), and log() reads back what they wrote.
 * The environment belongs to the whole process, so the destructor has to clear it for the next
 * test.
 */
#include "shell/tests/ShellFixture.h"

#include "shell/src/HealthApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>

namespace brevlon {

ShellFixture::ShellFixture() : m_previousTemp(qgetenv("TMPDIR"))
{
    // Lock files of the programs started from this folder stay inside it.
    QDir().mkpath(m_folder.filePath(QStringLiteral("tmp")));
    qputenv("TMPDIR", m_folder.filePath(QStringLiteral("tmp")).toLocal8Bit());
    QDir().mkpath(m_folder.filePath(QStringLiteral("comment")));
    QDir().mkpath(m_folder.filePath(QStringLiteral("profile")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.filePath(QStringLiteral("profile")));
    qputenv("TESTMODULE_LOG", m_folder.filePath(QStringLiteral("calls.log")).toLocal8Bit());
}

ShellFixture::~ShellFixture()
{
    const QStringList keys = QProcessEnvironment::systemEnvironment().keys();
    for (const QString &key : keys) {
        // The prefix also covers TESTMODULE_LOG from the constructor.
        if (key.startsWith(QLatin1String("TESTMODULE_")))
            qunsetenv(key.toLatin1().constData());
    }
    // qgetenv gives an empty array for an unset variable and for an empty one, so both end up
    // unset.
    if (m_previousTemp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_previousTemp);
}

bool ShellFixture::installModule(const QString &name, const char *library)
{
    // QFile::copy does not overwrite: installing the same name twice returns false.
    return QFile::copy(QString::fromLocal8Bit(library), m_folder.filePath(QStringLiteral("comment/%1.so").arg(name)));
}

bool ShellFixture::writeMenu(const QString &fileName, const QByteArray &xml)
{
    return m_folder.writeFile(QStringLiteral("appResource/menu/") + fileName, xml);
}

void ShellFixture::setModuleOption(const QString &module, const char *key, const QString &value)
{
    // Module alpha with the key CAPTION gives TESTMODULE_ALPHA_CAPTION.
    const QString name = QStringLiteral("TESTMODULE_%1_%2").arg(module.toUpper(), QLatin1String(key));
    qputenv(name.toLatin1().constData(), value.toUtf8());
}

QStringList ShellFixture::log() const
{
    QFile file(m_folder.filePath(QStringLiteral("calls.log")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList ShellFixture::logMatching(const QString &pattern) const
{
    return log().filter(QRegularExpression(pattern));
}

bool ShellFixture::isMapped(const QString &moduleName) const
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    // The system lists mapped files by their real paths, so links in the temporary folder's path
    // must be resolved before the two can match.
    const QString path =
        QFileInfo(m_folder.filePath(QStringLiteral("comment/%1.so").arg(moduleName))).canonicalFilePath();
    return QString::fromLocal8Bit(maps.readAll()).contains(path);
}

std::unique_ptr<CHealthApp> ShellFixture::start()
{
    auto app = std::make_unique<CHealthApp>(programPath());
    if (!app->InitInstance())
        return nullptr;
    return app;
}

} // namespace brevlon
