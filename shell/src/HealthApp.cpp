#include "shell/src/HealthApp.h"

#include "common/MessageBox.h"
#include "shell/src/AboutDlg.h"
#include "shell/src/BrevlonTexts.h"
#include "shell/src/HealthView.h"
#include "shell/src/MainFrame.h"
#include "shell/src/ShellCommands.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

#include <unistd.h>

namespace brevlon {

QString InstanceLockPath(const QString &programPath)
{
    const QFileInfo program(programPath);
    const QString canonical = program.canonicalFilePath();
    const QByteArray key = (canonical.isEmpty() ? program.absoluteFilePath() : canonical).toUtf8();
    const QString name =
        QStringLiteral("Brevlon-%1.lock")
            .arg(QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex()));
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime + u'/' + name;
    return QDir::tempPath() + QStringLiteral("/%1-").arg(::getuid()) + name;
}

CHealthApp::CHealthApp(const QString &programPath)
    : m_programPath(programPath), m_programFolder(QFileInfo(programPath).absolutePath() + u'/')
{ }

CHealthApp::~CHealthApp()
{
    ExitInstance();
}

bool CHealthApp::InitInstance()
{
    // One instance per program file and user. A lock whose process is gone counts as free; its
    // age alone never does.
    m_instanceLock = std::make_unique<QLockFile>(InstanceLockPath(m_programPath));
    m_instanceLock->setStaleLockTime(0);
    if (!m_instanceLock->tryLock(0)) {
        const bool heldByAnother = m_instanceLock->error() == QLockFile::LockFailedError;
        m_instanceLock.reset();
        if (heldByAnother) {
            ShowMessageBox(nullptr, kAlreadyRunningText, kErrorCaption, QMessageBox::Ok);
            return false;
        }
    }

    // The profile root; the old "Health" group under it goes at every start.
    QSettings(QStringLiteral("Zembu"), QStringLiteral("scale")).remove(QStringLiteral("Health"));

    m_frame = std::make_unique<CMainFrame>(m_programFolder);
    if (!m_frame->OnCreate()) {
        m_frame.reset();
        return false;
    }
    connect(m_frame.get(), &CMainFrame::applicationCommand, this, &CHealthApp::OnApplicationCommand);
    m_frame->LoadState();
    OnFileNew();
    // Maximised; the screen's size is also the normal size, for a display without a window
    // manager that would maximise it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_frame->setGeometry(screen->availableGeometry());
    m_frame->showMaximized();
    return true;
}

int CHealthApp::ExitInstance(int exitCode)
{
    m_frame.reset();
    if (m_instanceLock) {
        m_instanceLock->unlock();
        m_instanceLock.reset();
    }
    return exitCode;
}

void CHealthApp::OnApplicationCommand(unsigned int id)
{
    switch (id) {
    case kCmdAppAbout:
        OnAppAbout();
        break;
    case kCmdFileNew:
        OnFileNew();
        break;
    case kCmdFileOpen:
        OnFileOpen();
        break;
    default:
        break;
    }
}

void CHealthApp::OnAppAbout()
{
    CAboutDlg about(m_frame.get());
    about.exec();
}

void CHealthApp::OnFileNew()
{
    NewDocument(QString());
}

// The document reads nothing from the file; it only takes the file's name as its title.
void CHealthApp::OnFileOpen()
{
    const QString path = QFileDialog::getOpenFileName(m_frame.get());
    if (path.isEmpty() || !QFileInfo(path).isReadable())
        return;
    NewDocument(QFileInfo(path).fileName());
}

void CHealthApp::NewDocument(const QString &title)
{
    m_documentTitle = title;
    m_frame->OnUpdateFrameTitle(title);
    m_frame->GetView()->OnInitialUpdate();
}

} // namespace brevlon
