#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLockFile;

namespace brevlon {

class CMainFrame;

// The single-instance lock of the program at this path: a file in the user's runtime folder
// named by a hash of the program's canonical path, so that each user has locks of their own and
// no two program files share one. Without a runtime folder, the temporary folder with the user's
// id in the name.
QString InstanceLockPath(const QString &programPath);

// The application: single-instance start, the profile root, the main frame with its empty
// document, and the handlers of new, open and the about box.
class CHealthApp : public QObject
{
    Q_OBJECT

public:
    // programPath: the program's own file; its folder (with a trailing '/') holds the
    // program's files.
    explicit CHealthApp(const QString &programPath);
    ~CHealthApp() override;

    // Starts the program; false when it must end at once (a second start, or no frame).
    bool InitInstance();
    // Tears the frame down and releases the single-instance lock; returns the exit code.
    int ExitInstance(int exitCode = 0);

    CMainFrame *GetMainFrame() const { return m_frame.get(); }
    QString GetDocumentTitle() const { return m_documentTitle; }

    void OnAppAbout();
    void OnFileNew();
    void OnFileOpen();

private:
    void OnApplicationCommand(unsigned int id);
    // The document starts anew under this title: the view's first update runs again.
    void NewDocument(const QString &title);

    QString m_programPath;
    QString m_programFolder;
    std::unique_ptr<QLockFile> m_instanceLock;
    std::unique_ptr<CMainFrame> m_frame;
    QString m_documentTitle;
};

} // namespace brevlon
