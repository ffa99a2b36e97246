// A module library built only for the shell's tests. One library serves as several modules:
// the tests copy it into a program folder's "comment" folder under different names, and each
// copy takes its name from its own file. Its behaviour comes from environment variables named
// after it (TESTMODULE_<NAME>_...), read at each call, and it appends every call it receives
// to the file named by TESTMODULE_LOG.

#include "interfaces/IModule.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

#include <dlfcn.h>

namespace {

// Asks the loader which file holds this very function, so each copy of the library finds its own
// name: comment/alpha.so gives "alpha".
QString ownName()
{
    Dl_info info{};
    dladdr(reinterpret_cast<void *>(&ownName), &info);
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).completeBaseName();
}

// Looks up an option of the module. Characters other than letters, digits and underscores become
// underscores, so the name "my-mod" with the key MENU reads TESTMODULE_MY_MOD_MENU. An unset
// variable gives empty text, which callers take as "use the default".
QString setting(const QString &name, const char *key)
{
    QString variable = QStringLiteral("TESTMODULE_%1_%2").arg(name.toUpper(), QLatin1String(key));
    for (QChar &c : variable) {
        if (!c.isLetterOrNumber() && c != u'_')
            c = u'_';
    }
    return qEnvironmentVariable(variable.toLatin1().constData());
}

// Only the exact text "1" switches an option on; unset, "0" or "true" leave it off.
bool flag(const QString &name, const char *key)
{
    return setting(name, key) == QLatin1String("1");
}

// Opens and closes the file for each line, so the lines of several module libraries stand in the
// order of the calls and a test can read them while the shell still runs. Without a log name
// nothing is written.
void log(const QString &line)
{
    QFile file(qEnvironmentVariable("TESTMODULE_LOG"));
    if (file.fileName().isEmpty() || !file.open(QIODevice::Append | QIODevice::Text))
        return;
    file.write(line.toUtf8() + '\n');
}

// A module that makes its windows on first request and then hands out the same ones. The QPointers
// turn null when a window is deleted from outside, for instance along with its parent, so the
// destructor cannot delete it a second time.
class CTestModule : public IModule
{
public:
    explicit CTestModule(QString name) : m_name(std::move(name)) { log(m_name + QStringLiteral(" Create")); }

    ~CTestModule() override
    {
        // Logged before the windows are deleted: the tests expect "nav-alpha destroyed" to come
        // after "alpha Destroy".
        log(m_name + QStringLiteral(" Destroy"));
        if (!flag(m_name, "LEAK_WINDOWS")) {
            delete m_navigation.data();
            delete m_work.data();
        }
    }

    bool Initialise() override
    {
        log(m_name + QStringLiteral(" Initialise"));
        return !flag(m_name, "FAIL_INIT");
    }

    bool Uninitialise() override
    {
        log(m_name + QStringLiteral(" Uninitialise"));
        return true;
    }

    bool SetFrame(IModuleFrame *frame) override
    {
        log(m_name + QStringLiteral(" SetFrame"));
        // Only borrowed, and null until this call; OnCommand and OnActivate check it before use.
        m_frame = frame;
        return true;
    }

    int GetCaption(char16_t *buffer, int capacity) override { return CopyToCallerBuffer(caption(), buffer, capacity); }

    QIcon GetIcon(int) override
    {
        QPixmap pixmap(24, 24);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0x2e, 0x7d, 0x32));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(2, 2, 20, 20);
        return QIcon(pixmap);
    }

    QWidget *GetNavigationWnd(QWidget *parent) override
    {
        // Without a navigation window the module is expected to get no tab, while its work window
        // is still made.
        if (flag(m_name, "NO_NAVIGATION"))
            return nullptr;
        if (!m_navigation) {
            m_navigation =
                makeWindow(QStringLiteral("nav-") + m_name,
                           setting(m_name, "NAVIGATION_TEXT").isEmpty() ? QStringLiteral("导航 ") + caption()
                                                                        : setting(m_name, "NAVIGATION_TEXT"));
        }
        // Done at each request, not just the first, so that an existing window follows the caller
        // to another parent.
        placeUnder(m_navigation, parent);
        return m_navigation;
    }

    QWidget *GetWorkWnd(QWidget *parent) override
    {
        if (!m_work) {
            m_work = makeWindow(QStringLiteral("work-") + m_name,
                                setting(m_name, "WORK_TEXT").isEmpty() ? QStringLiteral("工作区 ") + caption()
                                                                       : setting(m_name, "WORK_TEXT"));
        }
        placeUnder(m_work, parent);
        return m_work;
    }

    void OnNavigationWndDestroy() override { log(m_name + QStringLiteral(" OnNavigationWndDestroy")); }
    void OnWorkWndDestroy() override { log(m_name + QStringLiteral(" OnWorkWndDestroy")); }
    bool BuildRibbon(CRibbonBar *) override { return false; }

    void OnCommand(unsigned int id) override
    {
        log(m_name + QStringLiteral(" OnCommand %1").arg(id));
        if (flag(m_name, "SET_TITLE") && m_frame)
            m_frame->SetTitle(u"标题-命令");
    }

    bool OnActivate(bool active) override
    {
        log(m_name + QStringLiteral(" OnActivate %1").arg(active ? 1 : 0));
        // Terminates only on becoming active, not on being left.
        if (active && flag(m_name, "TERMINATE") && m_frame)
            m_frame->Terminate();
        return false;
    }

    bool CanActivate(bool activating) override
    {
        // Entering and leaving are refused by separate options. The log holds the direction and
        // then the answer: "alpha CanActivate 0 -> 0" is a refusal to be left.
        const bool refuse = flag(m_name, activating ? "REFUSE_ENTER" : "REFUSE_LEAVE");
        log(m_name + QStringLiteral(" CanActivate %1 -> %2").arg(activating ? 1 : 0).arg(refuse ? 0 : 1));
        return !refuse;
    }

    int GetMenuFile(char16_t *buffer, int capacity) override
    {
        const QString menu = setting(m_name, "MENU");
        // By default alpha names alpha.xml, the file the tests write with writeMenu.
        return CopyToCallerBuffer(menu.isEmpty() ? m_name + QStringLiteral(".xml") : menu, buffer, capacity);
    }

private:
    QString caption() const
    {
        const QString text = setting(m_name, "CAPTION");
        return text.isEmpty() ? m_name : text;
    }

    static QWidget *makeWindow(const QString &objectName, const QString &text)
    {
        auto *window = new QWidget;
        window->setObjectName(objectName);
        // The handler is code of this library, so the library must stay loaded as long as the
        // window lives. It holds its own copy of the name and needs nothing of the module, which
        // may be gone by then.
        QObject::connect(window, &QObject::destroyed, [objectName] { log(objectName + QStringLiteral(" destroyed")); });
        auto *label = new QLabel(text, window);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        auto *layout = new QVBoxLayout(window);
        layout->addWidget(label);
        return window;
    }

    static void placeUnder(QWidget *window, QWidget *parent)
    {
        // Qt hides a widget when its parent changes, so a window that has been moved stays hidden
        // until it is shown again.
        if (window->parentWidget() != parent)
            window->setParent(parent);
    }

    QString m_name;
    IModuleFrame *m_frame = nullptr;
    QPointer<QWidget> m_navigation;
    QPointer<QWidget> m_work;
};

// Internal to the library, so each copy loaded from its own file has its own instance.
IModule *g_instance = nullptr;

} // namespace

// Repeated calls return the same instance until it is released.
IModule *CreateMoudleInstance()
{
    if (!g_instance)
        g_instance = new CTestModule(ownName());
    return g_instance;
}

#ifndef TESTMODULE_WITHOUT_RELEASE
// Logs before deleting, so that "Release" precedes "Destroy". A build with
// TESTMODULE_WITHOUT_RELEASE lacks this function and so serves as a module that cannot be
// released.
void ReleaseMoudleInstance(IModule *module)
{
    if (module && module == g_instance) {
        log(ownName() + QStringLiteral(" Release"));
        delete g_instance;
    }
    g_instance = nullptr;
}
#endif
