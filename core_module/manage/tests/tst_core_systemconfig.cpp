#include "common/ControlId.h"
#include "core_module/data/Settings.h"
#include "core_module/manage/SystemConfigDefaultValueDlg.h"
#include "core_module/manage/SystemConfigDlg.h"
#include "core_module/testsupport/DialogFixture.h"
#include "tests/widgets/FindControl.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace core;

// The settings dialog shows the default-value page, writes its three keys on "确定" and nothing
// on "取消", and keeps the rest of config.ini as it was.
class TestSystemConfig : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DialogFixture> m_fixture;

    QString configPath() const { return m_fixture->folder().path() + kConfigFileName; }
    QByteArray configBytes() const
    {
        QFile file(configPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeConfig(const QByteArray &bytes)
    {
        QVERIFY(m_fixture->folder().folder().writeFile(kConfigFileName, bytes));
    }
    QString setting(const QString &key) const
    {
        return m_fixture->context().GetConfig().GetString(kSystemSection, key, QStringLiteral("<absent>"));
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<DialogFixture>(false);
        QVERIFY(m_fixture->isValid());
    }

    void cleanup()
    {
        m_fixture->messages().Clear();
        QFile::remove(configPath());
    }

    void onePage()
    {
        CSystemConfigDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("系统参数设置"));
        auto *tabs = FindControl<QTabWidget>(&dialog, "IDC_SYSTEM_CONFIG_TABS");
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), QStringLiteral("默认值设置"));
        QVERIFY(FindControl<QLineEdit>(&dialog, "IDC_HOSPITAL_NAME")->isEnabled());
        for (const char *id : {"IDC_DEFAULT_DEPARTMENT", "IDC_DEFAULT_DOCTOR"})
            QVERIFY(!FindControl<QLineEdit>(&dialog, id)->isEnabled());
        for (const char *id : {"IDC_MANAGE_DEPARTMENTS", "IDC_MANAGE_DOCTORS"})
            QVERIFY(!FindControl<QPushButton>(&dialog, id)->isEnabled());
    }

    // Without a settings file the fields are empty, and "确定" creates the file with the three
    // keys, in the order the page writes them.
    void confirmingWritesEveryKey()
    {
        CSystemConfigDlg dialog;
        QCOMPARE(FindControl<QLineEdit>(&dialog, "IDC_HOSPITAL_NAME")->text(), QString());
        FindControl<QPushButton>(&dialog, "IDOK")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(configBytes(), QByteArray("[system]\nHospitalName=\ndefaultDoctor=\ndefaultDepartment=\n"));
    }

    // A typed hospital name is stored as typed and read back by the next reader; the fixed keys
    // edited in the file show and survive; every other line keeps its bytes, here in the Chinese
    // code page.
    void hospitalNameIsStored_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("chinese") << QStringLiteral("第一人民医院");
        QTest::newRow("quotes") << QStringLiteral("St. Mary's \"North\"");
        QTest::newRow("sql comment") << QStringLiteral("医院 -- 门诊");
        QTest::newRow("backslashes") << QStringLiteral("A\\B\\\\C");
        QTest::newRow("255 characters") << QString(255, QChar(0x9662));
    }
    void hospitalNameIsStored()
    {
        QFETCH(QString, name);
        // "澄衡" and "心理科" in the Chinese code page.
        const QByteArray others =
            "[system]\r\nSystemName=\xB3\xCE\xBA\xE2\r\ndefaultDepartment=\xD0\xC4\xC0\xED\xBF\xC6\r\n";
        writeConfig(others + "; \xD7\xA2\xCA\xCD\r\n[other]\r\nKey=\xB3\xCE\r\n");
        CSystemConfigDlg dialog;
        QCOMPARE(FindControl<QLineEdit>(&dialog, "IDC_DEFAULT_DEPARTMENT")->text(), QStringLiteral("心理科"));
        FindControl<QLineEdit>(&dialog, "IDC_HOSPITAL_NAME")->setText(name);
        FindControl<QPushButton>(&dialog, "IDOK")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(m_fixture->messages().requests.isEmpty());

        QCOMPARE(setting(kHospitalNameKey), name);
        QCOMPARE(setting(kDefaultDepartmentKey), QStringLiteral("心理科"));
        QCOMPARE(setting(kDefaultDoctorKey), QString());
        QCOMPARE(setting(kSystemNameKey), QStringLiteral("澄衡"));
        const QByteArray bytes = configBytes();
        QVERIFY(bytes.startsWith(others));
        QVERIFY(bytes.contains("\r\n; \xD7\xA2\xCA\xCD\r\n"));
        QVERIFY(bytes.endsWith("\r\n[other]\r\nKey=\xB3\xCE\r\n"));
    }

    void cancellingWritesNothing()
    {
        writeConfig("[system]\r\nHospitalName=Old\r\n");
        CSystemConfigDlg dialog;
        QCOMPARE(FindControl<QLineEdit>(&dialog, "IDC_HOSPITAL_NAME")->text(), QStringLiteral("Old"));
        FindControl<QLineEdit>(&dialog, "IDC_HOSPITAL_NAME")->setText(QStringLiteral("New"));
        FindControl<QPushButton>(&dialog, "IDCANCEL")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(configBytes(), QByteArray("[system]\r\nHospitalName=Old\r\n"));
    }

    // A value the file cannot hold (Chinese in a file of other single bytes) is not written:
    // the dialog says so and stays open with what was typed.
    void failedWriteIsReported()
    {
        const QByteArray before = "[system]\r\nSystemName=\x80\xFF\x81\r\n";
        writeConfig(before);
        CSystemConfigDlg dialog;
        dialog.show();
        FindControl<QLineEdit>(&dialog, "IDC_HOSPITAL_NAME")->setText(QStringLiteral("第一医院"));
        FindControl<QPushButton>(&dialog, "IDOK")->click();
        QCOMPARE(m_fixture->messages().Texts(), QStringList{QStringLiteral("保存设置失败!")});
        QVERIFY(dialog.isVisible());
        QCOMPARE(FindControl<QLineEdit>(&dialog, "IDC_HOSPITAL_NAME")->text(), QStringLiteral("第一医院"));
        QCOMPARE(setting(kHospitalNameKey), QStringLiteral("<absent>"));
        QVERIFY(configBytes().startsWith(before));

        // A name the file can hold goes through.
        m_fixture->messages().Clear();
        FindControl<QLineEdit>(&dialog, "IDC_HOSPITAL_NAME")->setText(QStringLiteral("First"));
        FindControl<QPushButton>(&dialog, "IDOK")->click();
        QVERIFY(m_fixture->messages().requests.isEmpty());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(setting(kHospitalNameKey), QStringLiteral("First"));
    }
};

QTEST_MAIN(TestSystemConfig)
#include "tst_core_systemconfig.moc"
