/*
 * Drives CModule and its create and release functions the way a shell would: it passes in frames,
 * buffers, parents and command ids, then checks the titles, captions, widgets, message boxes and
 * started programs that come back. One DialogFixture supplies the program folder and records
 * message boxes for the whole run, so config.ini and other files outlast the test that wrote them.
 * Qt Test runs the slots in declaration order, and the icon and title tests depend on this because
 * they check state that lasts as long as the process.
 */
#include "common/MessageBox.h"
#include "common/RibbonBar.h"
#include "core_module/data/AppDir.h"
#include "core_module/data/DataContext.h"
#include "core_module/module/Module.h"
#include "core_module/testsupport/DialogFixture.h"
#include "core_module/views/LeftViewDlg.h"
#include "core_module/views/MainDlg.h"
#include "core_module/views/ModuleCommands.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QXmlStreamReader>

using namespace core;

namespace {

// The shell's side of the title: every text set.
class TitleFrame : public IModuleFrame
{
public:
    bool ReservedA(void *) override { return false; }
    bool SetTitle(const char16_t *text) override
    {
        titles << QString::fromUtf16(text);
        return true;
    }
    bool ReservedB(void *, void *) override { return false; }
    void Terminate() override { }

    QStringList titles;
};

// Returns what the module left in the buffer and, through length, the count it reported, so that a
// test can check the two against each other.
QString Caption(IModule *module, int capacity, int *length = nullptr)
{
    // The filling of 'x' makes a missing terminator or an untouched buffer show up in the result.
    // At least one element is allocated, so data() is valid even for a capacity of 0.
    std::vector<char16_t> buffer(size_t(std::max(capacity, 1)), u'x');
    const int copied = module->GetCaption(buffer.data(), capacity);
    if (length)
        *length = copied;
    return ReadCallerBuffer(buffer.data(), capacity);
}

// Catches the desktop's opening of files.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // Must stay a slot with this name: QDesktopServices finds it by the string "open" and calls it
    // through the meta-object.
    void open(const QUrl &url) { opened << url; }
};

} // namespace

class TestModule : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DialogFixture> m_fixture;

    // Gives config.ini new contents. Nothing restores the old ones, so a test that depends on a
    // setting writes it first.
    bool WriteConfig(const QByteArray &text)
    {
        return m_fixture->folder().folder().writeFile(QStringLiteral("config.ini"), text);
    }

    const QList<MessageBoxRequest> &Boxes() const { return m_fixture->messages().requests; }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<DialogFixture>();
        QVERIFY(m_fixture->isValid());
        QVERIFY(m_fixture->folder().folder().copyFromBuild(QStringLiteral("appResource")));
    }

    void cleanup()
    {
        // Runs after each test function and each data row, so that a count of boxes starts from
        // zero. The reference that Boxes() returns sees the cleared list too.
        m_fixture->messages().Clear();
        CancelModalAnswers();
    }

    // The icon is read without loading any image plugin (so this runs before any test that
    // shows an image).
    void iconLoadsNoImagePlugin()
    {
        const auto imagePluginsMapped = [] {
            // Linux lists the files mapped into the process here, and Qt's image plugins are
            // loaded from a directory called imageformats.
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
        };
        // Checked before the module exists, because a plugin mapped earlier would make the second
        // check fail for a reason unrelated to GetIcon.
        QVERIFY(!imagePluginsMapped());
        CModule module;
        const QIcon icon = module.GetIcon(0);
        QVERIFY(!imagePluginsMapped());

        // The same icon as the picture's file gives when the reader finds the format itself.
        const QIcon fromFile(QStringLiteral(":/core/module.png"));
        // Decoding through fromFile lets Qt search its plugins, so it has to come after the last
        // look at the mappings.
        QCOMPARE(icon.availableSizes(), fromFile.availableSizes());
        QCOMPARE(icon.availableSizes().size(), 1);
        const QSize size = icon.availableSizes().constFirst();
        QCOMPARE(icon.pixmap(size).toImage(), fromFile.pixmap(size).toImage());
    }

    // The title: read while the setting is empty, then cached for the process (so this runs
    // first).
    void title()
    {
        CModule module;
        QVERIFY(WriteConfig("[system]\nSystemName=\n"));
        // Without a frame there is nobody to give the title to, so the call reports false and adds
        // nothing to the expected titles.
        QVERIFY(!module.SetMainTitle(QStringLiteral("无框架")));
        TitleFrame frame;
        QVERIFY(module.SetFrame(&frame));
        QVERIFY(module.SetMainTitle(QString()));
        QVERIFY(WriteConfig("[system]\nSystemName=评测中心\n"));
        QVERIFY(module.SetMainTitle(QStringLiteral("张三")));
        // This name must not appear. The empty name was not kept, so 评测中心 was still picked up by
        // the second title; from then on the third title repeats 评测中心 although the file says 另一个.
        QVERIFY(WriteConfig("[system]\nSystemName=另一个\n"));
        // The work view's start sets the title with an empty text.
        module.GetWorkWnd(nullptr);
        QCOMPARE(frame.titles,
                 (QStringList{QStringLiteral("岚禾泽医疗--"), QStringLiteral("岚禾泽医疗-评测中心-张三"),
                              QStringLiteral("岚禾泽医疗-评测中心-")}));
    }

    void oneInstanceUntilReleased()
    {
        IModule *module = CreateMoudleInstance();
        QVERIFY(module);
        QCOMPARE(CreateMoudleInstance(), module);
        QCOMPARE(GetModuleInstance(), static_cast<CModule *>(module));
        QVERIFY(module->Initialise());
        // A view made by this instance goes with it.
        QPointer<QWidget> navigation = module->GetNavigationWnd(nullptr);
        QVERIFY(navigation);
        // Deletes the instance and, with it, the parentless navigation view; the QPointer turns
        // null when that happens.
        ReleaseMoudleInstance(module);
        QVERIFY(!navigation);

        IModule *next = CreateMoudleInstance();
        QVERIFY(next);
        // A new instance may get the address of the old one, so the absence of a view, not the
        // pointer, shows that it is fresh.
        QVERIFY(!static_cast<CModule *>(next)->GetLeftView());
        // Another pointer, or none, deletes nothing but forgets the instance.
        ReleaseMoudleInstance(nullptr);
        QVERIFY(!static_cast<CModule *>(next)->GetLeftView());
        QVERIFY(CreateMoudleInstance() != nullptr);
        // The inner call returns the instance created on the line before, so this releases that
        // one and not next.
        ReleaseMoudleInstance(CreateMoudleInstance());
        // The module functions forgot next when null was released, so the test now owns it and has
        // to delete it.
        delete next;
    }

    void commandTable()
    {
        CModule module;
        QList<unsigned int> ids;
        for (const auto &entry : module.GetCommandMap())
            ids << entry.first;
        // The comparison includes the order of iteration as well as the ids. 1247 is the one gap
        // between 1244 and 1259.
        QCOMPARE(ids,
                 (QList<unsigned int>{1244, 1245, 1246, 1248, 1249, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257,
                                      1258, 1259}));
    }

    void idsWithoutACommandDoNothing_data()
    {
        QTest::addColumn<unsigned int>("id");
        QTest::newRow("1247") << 1247u;
        // 1243 and 1260 lie directly outside the table's ends, 1244 and 1259, so an off-by-one in
        // the lookup would show here.
        QTest::newRow("below the table") << 1243u;
        QTest::newRow("above the table") << 1260u;
        QTest::newRow("first forwarded id") << 1143u;
        QTest::newRow("last forwarded id") << 2143u;
        QTest::newRow("1249, an empty command") << 1249u;
    }

    void idsWithoutACommandDoNothing()
    {
        QFETCH(unsigned int, id);
        CModule module;
        module.OnCommand(id);
        QVERIFY(Boxes().isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
    }

    void caption_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QString>("caption");
        const QString longName(300, QChar(u'名'));
        // A missing key gives the default name, while a key that is present but empty gives an
        // empty caption; the two must not be merged.
        QTest::newRow("no key") << QByteArray("[system]\nHospitalName=院\n") << 260 << "澄衡";
        QTest::newRow("empty value") << QByteArray("[system]\nSystemName=\n") << 260 << "";
        // One place of the capacity goes to the terminator: 260 leaves 259 characters of the 300,
        // 3 leaves two, and 1 leaves none.
        QTest::newRow("300 characters") << ("[system]\nSystemName=" + longName.toUtf8() + "\n") << 260
                                        << longName.left(259);
        QTest::newRow("capacity 1") << QByteArray("[system]\nSystemName=测评\n") << 1 << "";
        QTest::newRow("capacity 3") << QByteArray("[system]\nSystemName=测评系统\n") << 3 << "测评";
    }

    void caption()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, capacity);
        QFETCH(QString, caption);
        QVERIFY(WriteConfig(config));
        // The caption follows the file in each row, although the title test has already fixed the
        // name used in titles for this process.
        CModule module;
        int length = -1;
        QCOMPARE(Caption(&module, capacity, &length), caption);
        // The reported length counts the characters copied, without the terminator.
        QCOMPARE(length, caption.size());
    }

    void menuFile()
    {
        CModule module;
        char16_t buffer[260] = {};
        // 14 is the length of "Assessment.xml" without its terminator.
        QCOMPARE(module.GetMenuFile(buffer, 260), 14);
        QCOMPARE(ReadCallerBuffer(buffer, 260), QStringLiteral("Assessment.xml"));
        QVERIFY(!module.GetIcon(0).isNull());
    }

    void viewsMoveToEachNewParent()
    {
        CModule module;
        // Declared after the module, so these are destroyed before it. The navigation view, by
        // then a child of second, is deleted by its parent, and the module must cope with that.
        QWidget first, second;
        QWidget *navigation = module.GetNavigationWnd(&first);
        QCOMPARE(navigation->parentWidget(), &first);
        QCOMPARE(module.GetNavigationWnd(&second), navigation);
        QCOMPARE(navigation->parentWidget(), &second);
        QWidget *work = module.GetWorkWnd(&first);
        QCOMPARE(work->parentWidget(), &first);
        QCOMPARE(module.GetWorkWnd(nullptr), work);
        QVERIFY(!work->parentWidget());
        QCOMPARE(module.GetLeftView(), navigation);
        QCOMPARE(module.GetMainView(), work);
    }

    // A view deleted with the shell's window is not deleted again by the module.
    void viewsDeletedByTheShellGoOnce()
    {
        auto module = std::make_unique<CModule>();
        auto parent = std::make_unique<QWidget>();
        QPointer<QWidget> navigation = module->GetNavigationWnd(parent.get());
        QPointer<QWidget> work = module->GetWorkWnd(nullptr);
        parent.reset();
        QVERIFY(!navigation);
        QVERIFY(!module->GetLeftView());
        // The work view has no parent, so the module is what deletes it.
        module.reset();
        QVERIFY(!work);
    }

    void editorMissing()
    {
        CModule module;
        QWidget *work = module.GetWorkWnd(nullptr);
        // Relies on the program folder holding no Quarnix file. The next test writes one and
        // removes it again at its end.
        module.OnCommand(kOpenQuarnixCommand);
        QCOMPARE(Boxes().size(), 1);
        QCOMPARE(Boxes()[0].text, QStringLiteral("找不到编辑器"));
        QCOMPARE(Boxes()[0].caption, QStringLiteral("操作失败"));
        QCOMPARE(Boxes()[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(Boxes()[0].icon, QMessageBox::NoIcon);
        QCOMPARE(Boxes()[0].owner, work);
    }

    // The editor starts in the program folder, whatever the current folder.
    void editorStartsInTheProgramFolder()
    {
        const QString editor = m_fixture->folder().folder().filePath(QStringLiteral("Quarnix"));
        const QString mark = m_fixture->folder().folder().filePath(QStringLiteral("started.txt"));
        // The script writes to a relative path, so started.txt appears at the expected place only
        // if the working directory was the program folder.
        QVERIFY(m_fixture->folder().folder().writeFile(QStringLiteral("Quarnix"), "#!/bin/sh\npwd -P > started.txt\n"));
        QVERIFY(QFile::setPermissions(editor, QFile::permissions(editor) | QFileDevice::ExeOwner));
        const QString previous = QDir::currentPath();
        // Moves the test elsewhere, so that an editor which merely inherited the current folder
        // would fail the check.
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
        CModule module;
        module.OnCommand(kOpenQuarnixCommand);
        QDir::setCurrent(previous);
        // The shell creates the file before pwd writes to it, so existence alone could lead to
        // reading an empty file.
        QTRY_VERIFY(QFile::exists(mark) && QFileInfo(mark).size() > 0);
        QFile started(mark);
        QVERIFY(started.open(QIODevice::ReadOnly));
        // pwd -P resolves symbolic links, so the expected folder is made canonical too.
        QCOMPARE(QString::fromLocal8Bit(started.readAll()).trimmed(), QDir(GetAppDir()).canonicalPath());
        QVERIFY(Boxes().isEmpty());
        QFile::remove(editor);
    }

    void aboutBox()
    {
        CModule module;
        QString caption;
        // Queued before the command because the box blocks in its own event loop, where this timer
        // fires and closes it. If no box is open, caption stays empty and the comparison fails.
        QTimer::singleShot(0, this, [&] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                caption = box->windowTitle();
                static_cast<QDialog *>(box)->reject();
            }
        });
        module.OnCommand(kAboutCommand);
        QCOMPARE(caption, QStringLiteral("关于评测系统"));
    }

    void helpFile()
    {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        CModule module;
        module.OnCommand(kHelpCommand);
        // The handler is process-wide and catcher is local, so it is removed before a comparison
        // that can leave the function early.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(GetAppDir() + QStringLiteral("Assessment.CHM"))});
    }

    // Loading the module loads no browser engine: the module's web pages are a library of their
    // own, loaded with the first page.
    void moduleLibraryNeedsNoBrowserEngine()
    {
        QProcess readelf;
        readelf.start(
            QStringLiteral("readelf"),
            {QStringLiteral("-d"), TempProgramFolder::buildProgramDir() + QStringLiteral("comment/libCore.so")});
        QVERIFY(readelf.waitForFinished(30000));
        QCOMPARE(readelf.exitCode(), 0);
        QStringList needed;
        // Captures the name in brackets: a line with "(NEEDED)" and "[libQt6Widgets.so.6]" yields
        // libQt6Widgets.so.6. These are the library's direct dependencies.
        const QRegularExpression neededLine(QStringLiteral("\\(NEEDED\\).*\\[(.+)\\]"));
        for (const QString &line : QString::fromLocal8Bit(readelf.readAllStandardOutput()).split(u'\n')) {
            const QRegularExpressionMatch match = neededLine.match(line);
            if (match.hasMatch())
                needed << match.captured(1);
        }
        // Proves that the output was parsed; an empty list would otherwise pass the check for
        // engine libraries.
        QVERIFY(needed.contains(QStringLiteral("libQt6Widgets.so.6")));
        const QRegularExpression engine(QStringLiteral("^libQt6(WebEngine|WebChannel|Quick|Qml|Positioning)"));
        QCOMPARE(needed.filter(engine), QStringList());
    }

    // The ribbon built in code is the ribbon of the menu file.
    void ribbonMatchesTheMenuFile()
    {
        // Both ribbons are flattened into lists of "C", "P" and "B" lines in document order, so a
        // button in the wrong panel or a changed order shows up as a difference. Quick access ids
        // are kept in a separate list.
        QFile file(m_fixture->folder().folder().filePath(QStringLiteral("appResource/menu/Assessment.xml")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList fromFile;
        QList<unsigned int> quickAccess;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QString caption = xml.attributes().value(QStringLiteral("caption")).toString();
            const QString id = xml.attributes().value(QStringLiteral("id")).toString();
            if (xml.name() == QLatin1String("Category"))
                fromFile << QStringLiteral("C ") + caption;
            else if (xml.name() == QLatin1String("Panel"))
                fromFile << QStringLiteral("P ") + caption;
            else if (xml.name() == QLatin1String("Button"))
                fromFile << QStringLiteral("B %1 %2").arg(id, caption);
            else if (xml.name() == QLatin1String("Command"))
                quickAccess << id.toUInt();
        }
        // A parse error also ends the loop, so without this check a broken file would be compared
        // by its readable beginning.
        QVERIFY(!xml.hasError());

        CRibbonBar bar;
        CModule module;
        QVERIFY(module.BuildRibbon(&bar));
        QStringList built;
        for (int c = 0; c < bar.GetCategoryCount(); ++c) {
            CRibbonCategory *category = bar.GetCategory(c);
            built << QStringLiteral("C ") + category->GetName();
            for (int p = 0; p < category->GetPanelCount(); ++p) {
                CRibbonPanel *panel = category->GetPanel(p);
                built << QStringLiteral("P ") + panel->GetName();
                for (int b = 0; b < panel->GetCount(); ++b) {
                    const QToolButton *button = panel->GetElement(b);
                    const unsigned int id = button->property("commandId").toUInt();
                    // Looking the id up must lead back to this very button, which fails if two
                    // buttons share an id.
                    QCOMPARE(bar.FindButton(id), button);
                    built << QStringLiteral("B %1 %2").arg(id).arg(button->text());
                }
            }
        }
        QCOMPARE(built, fromFile);
        QCOMPARE(bar.GetQuickAccessCommands(), quickAccess);
    }
};

// Creates the QApplication that the widgets need before any slot runs.
QTEST_MAIN(TestModule)

#include "tst_core_module.moc"
