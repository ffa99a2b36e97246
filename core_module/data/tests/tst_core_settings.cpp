/*
 * Exercises reading and writing of config.ini through CIni, the choice of the program folder, and
 * the building of SQL text. Most tests write a small config.ini into a TempProgramFolder of their
 * own, open a CIni on it and check two sides: what the getters return and which raw bytes lie on
 * disk afterwards. The byte checks hold the main rule, that a write changes the one line it is
 * asked to change or fails and leaves the file as it was. Data slots supply the rows for the test
 * slot of the same name.
 */
#include "core_module/data/AppDir.h"
#include "core_module/data/Ini.h"
#include "core_module/data/Settings.h"
#include "core_module/data/SqlLiteral.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TempProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTest>

using namespace core;

class TestSettings : public QObject
{
    Q_OBJECT

private:
    // Opens without text mode, so line breaks arrive untranslated and CRLF can be told from LF. A
    // file that cannot be opened gives an empty array, which fails every comparison here because
    // the expected bytes are never empty.
    static QByteArray readBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void appDirFollowsTheExecutableUnlessSet()
    {
        // Holds only while no folder has been set in this process. Qt Test runs the slots in their
        // order of declaration, so this check comes before any SetAppDir call.
        QCOMPARE(GetAppDir(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
        SetAppDir(QStringLiteral("/tmp/some/folder"));
        // The missing slash is added, because callers append a file name straight to the folder,
        // as ConfigFilePath shows.
        QCOMPARE(GetAppDir(), QStringLiteral("/tmp/some/folder/"));
        QCOMPARE(ConfigFilePath(), QStringLiteral("/tmp/some/folder/config.ini"));
        // A slash that is already there is not doubled.
        SetAppDir(QStringLiteral("/tmp/other/"));
        QCOMPARE(GetAppDir(), QStringLiteral("/tmp/other/"));
        // An empty folder withdraws the setting. It also leaves the process-wide value as the test
        // found it.
        SetAppDir(QString());
        QCOMPARE(GetAppDir(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    }

    void readsValuesAsTheProfileFunctionsDo_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // The comma belongs to the value: the text comes back whole, not split into a list.
        QTest::newRow("commas and spaces") << "system"
                                           << "HospitalName"
                                           << "第一医院, 东区 二楼";
        QTest::newRow("names ignore case") << "SYSTEM"
                                           << "hospitalname"
                                           << "第一医院, 东区 二楼";
        // The stored line has blanks before the key, before the equals sign, and a tab and spaces
        // around the value. All of these go, but the space between the two characters stays.
        QTest::newRow("blanks around dropped") << "system"
                                               << "defaultDoctor"
                                               << "张 三";
        // Blanks are trimmed outside the quotes only, so the two spaces on each side inside them
        // survive once the quotes are removed.
        QTest::newRow("enclosing quotes dropped") << "system"
                                                  << "defaultDepartment"
                                                  << "  内科  ";
        // A key with nothing after its equals sign counts as present: the result is the empty
        // string and not the default.
        QTest::newRow("present but empty") << "system"
                                           << "SystemName"
                                           << "";
        QTest::newRow("absent gives default") << "system"
                                              << "Missing"
                                              << "default";
        // The key does exist in the file, but under [other]; a lookup must not run on past the end
        // of its section.
        QTest::newRow("key of another section") << "system"
                                                << "Elsewhere"
                                                << "default";
        QTest::newRow("commented key") << "system"
                                       << "Commented"
                                       << "default";
        // Only the first equals sign divides key from value, and a semicolon inside a value starts
        // no comment.
        QTest::newRow("other section") << "other"
                                       << "Elsewhere"
                                       << "x=y;z";
        // U+3000 is whitespace to QString::trimmed(), so this row fails if the reader trims with
        // it instead of dropping only plain blanks.
        QTest::newRow("ideographic space kept") << "other"
                                                << "Wide"
                                                << "\u3000宽\u3000";
    }

    void readsValuesAsTheProfileFunctionsDo()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        TempProgramFolder folder;
        // The section is spelled [System] here while the rows ask for "system" and "SYSTEM", so
        // every row that finds a value there also relies on section names ignoring case.
        QVERIFY(folder.writeFile(QStringLiteral("config.ini"),
                                 QStringLiteral("; settings\r\n"
                                                "[System]\r\n"
                                                "HospitalName=第一医院, 东区 二楼\r\n"
                                                "  defaultDoctor =\t张 三  \r\n"
                                                "defaultDepartment=\"  内科  \"\r\n"
                                                "SystemName=\r\n"
                                                ";Commented=1\r\n"
                                                "[other]\r\n"
                                                "Elsewhere=x=y;z\r\n"
                                                "Wide=\u3000宽\u3000\r\n")
                                     .toUtf8()));
        const CIni ini(folder.filePath(QStringLiteral("config.ini")));
        QCOMPARE(ini.GetString(section, key, QStringLiteral("default")), expected);
    }

    void readsIntegersFromLeadingDigits_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("number") << QByteArray("PatientNumber=7") << 7u;
        QTest::newRow("six digits") << QByteArray("PatientNumber=123456") << 123456u;
        QTest::newRow("leading blanks, trailing text") << QByteArray("PatientNumber=  12x") << 12u;
        // Text without a leading digit is a present value and yields 0, while an empty value or an
        // absent key yields the default, 99.
        QTest::newRow("no digits") << QByteArray("PatientNumber=abc") << 0u;
        QTest::newRow("empty") << QByteArray("PatientNumber=") << 99u;
        QTest::newRow("absent") << QByteArray("Other=5") << 99u;
        // 99999999999 does not fit into 32 bits; the result stops at the maximum, 4294967295,
        // instead of wrapping round.
        QTest::newRow("too large") << QByteArray("PatientNumber=99999999999") << 4294967295u;
    }

    void readsIntegersFromLeadingDigits()
    {
        QFETCH(QByteArray, line);
        QFETCH(quint32, expected);
        TempProgramFolder folder;
        QVERIFY(folder.writeFile(QStringLiteral("config.ini"), "[system]\n" + line + "\n"));
        const CIni ini(folder.filePath(QStringLiteral("config.ini")));
        QCOMPARE(ini.GetUInt(kSystemSection, kPatientNumberKey, 99), expected);
    }

    void writtenValuesReadBackExactly_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("commas") << "a,b,,c";
        QTest::newRow("chinese with spaces") << "华东 第一 医院, 心理科";
        // Reading trims blanks around a bare value, so the writer has to store this one in a form
        // that protects its two leading spaces and its final tab.
        QTest::newRow("blanks at both ends") << "  padded\t";
        // Reading removes one enclosing pair of quotes. Stored bare, this value would come back as
        // the word alone.
        QTest::newRow("quoted") << "\"quoted\"";
        QTest::newRow("equals and semicolon") << "k=v; w";
        QTest::newRow("empty") << "";
        // The value starts like a section header, but it follows "HospitalName=" on its line and
        // must not open a new section.
        QTest::newRow("brackets") << "[not a section]";
    }

    void writtenValuesReadBackExactly()
    {
        QFETCH(QString, value);
        TempProgramFolder folder;
        CIni ini(folder.filePath(QStringLiteral("config.ini")));
        QVERIFY(ini.WriteString(kSystemSection, kHospitalNameKey, value));
        // A second key written after the first shows that the value under test did not spill over
        // its line and hide what follows.
        QVERIFY(ini.WriteString(kSystemSection, kDefaultDoctorKey, QStringLiteral("after")));
        // The default "absent" differs from every row, so the empty value passes only if the key
        // was really stored.
        QCOMPARE(ini.GetString(kSystemSection, kHospitalNameKey, QStringLiteral("absent")), value);
        QCOMPARE(ini.GetString(kSystemSection, kDefaultDoctorKey), QStringLiteral("after"));
        // A second write replaces the value in place.
        QVERIFY(ini.WriteString(kSystemSection, kHospitalNameKey, value + QStringLiteral("!")));
        QCOMPARE(ini.GetString(kSystemSection, kHospitalNameKey), value + QStringLiteral("!"));
    }

    void writeKeepsEverythingElse()
    {
        TempProgramFolder folder;
        const QString before = QStringLiteral("; the suite's settings\r\n"
                                              "[system]\r\n"
                                              "SystemName=澄衡\r\n"
                                              "patientnumber = 7\r\n"
                                              "Unknown=kept\r\n"
                                              "\r\n"
                                              "[printer]\r\n"
                                              "Margin=10\r\n");
        QVERIFY(folder.writeFile(QStringLiteral("config.ini"), before.toUtf8()));
        CIni ini(folder.filePath(QStringLiteral("config.ini")));
        // The key matches "patientnumber = 7" without regard to case. Everything up to the equals
        // sign is kept as it was spelled and only what follows is replaced, which gives
        // "patientnumber =8".
        QVERIFY(ini.WriteInt(kSystemSection, kPatientNumberKey, 8));
        // A new key goes below the last filled line of its section, ahead of the blank line that
        // separates it from [printer].
        QVERIFY(ini.WriteString(kSystemSection, kHospitalNameKey, QStringLiteral("医院")));
        // A section that does not exist yet is added at the end of the file together with its key.
        QVERIFY(ini.WriteString(QStringLiteral("new"), QStringLiteral("Key"), QStringLiteral("v")));
        QCOMPARE(QString::fromUtf8(readBytes(ini.GetPathName())),
                 QStringLiteral("; the suite's settings\r\n"
                                "[system]\r\n"
                                "SystemName=澄衡\r\n"
                                "patientnumber =8\r\n"
                                "Unknown=kept\r\n"
                                "HospitalName=医院\r\n"
                                "\r\n"
                                "[printer]\r\n"
                                "Margin=10\r\n"
                                "[new]\r\n"
                                "Key=v\r\n"));
    }

    void keepsTheEncodingOfAnExistingFile()
    {
        TempProgramFolder folder;
        const QString text = QStringLiteral("[system]\r\nSystemName=系统\r\n");
        QByteArray utf16("\xFF\xFE");
        // size() counts 16-bit units, so the byte length is twice that. The units are copied in
        // the byte order of the machine, which agrees with the FF FE mark on a little-endian one.
        utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        QVERIFY(folder.writeFile(QStringLiteral("config.ini"), utf16));
        CIni ini(folder.filePath(QStringLiteral("config.ini")));
        QCOMPARE(ini.GetString(kSystemSection, kSystemNameKey), QStringLiteral("系统"));
        QVERIFY(ini.WriteString(kSystemSection, kHospitalNameKey, QStringLiteral("医院")));
        const QByteArray written = readBytes(ini.GetPathName());
        QVERIFY(written.startsWith("\xFF\xFE"));
        QStringDecoder decode(QStringConverter::Utf16LE);
        // The two bytes of the mark were checked above and are skipped, so the comparison covers
        // the text alone.
        QCOMPARE(QString(decode(written.mid(2))),
                 QStringLiteral("[system]\r\nSystemName=系统\r\nHospitalName=医院\r\n"));
    }

    // A file without byte-order mark that is not UTF-8 (one written in the Chinese code page, or
    // in any other): the lines the program does not change keep their bytes.
    void keepsTheBytesOfAFileThatIsNotUtf8_data()
    {
        QTest::addColumn<QByteArray>("systemName"); // the stored bytes of SystemName
        QTest::addColumn<QString>("readsAs");
        QTest::addColumn<QString>("hospital");
        QTest::addColumn<bool>("written");
        QTest::newRow("Chinese code page")
            << QByteArray("\xB3\xCE\xBA\xE2") << QStringLiteral("澄衡") << QStringLiteral("第一医院") << true;
        // Not a sequence of that code page either: Latin-1 keeps the bytes; a value it cannot
        // hold is refused rather than stored altered.
        QTest::newRow("other bytes") << QByteArray("\x80\xFF\x81") << QStringLiteral("\u0080\u00FF\u0081")
                                     << QStringLiteral("第一医院") << false;
        // The same bytes as in the row before, but "First" fits into Latin-1, so the write goes
        // through. The refusal depends on the new value and not on the file alone.
        QTest::newRow("other bytes, plain value")
            << QByteArray("\x80\xFF\x81") << QStringLiteral("\u0080\u00FF\u0081") << QStringLiteral("First") << true;
    }

    void keepsTheBytesOfAFileThatIsNotUtf8()
    {
        QFETCH(QByteArray, systemName);
        QFETCH(QString, readsAs);
        QFETCH(QString, hospital);
        QFETCH(bool, written);
        TempProgramFolder folder;
        // The bytes stand both in the section that is written and in one that is not, so a
        // re-encoding of either place shows up.
        const QByteArray before = "[system]\r\nSystemName=" + systemName + "\r\n[other]\r\nNote=" + systemName + "\r\n";
        QVERIFY(folder.writeFile(QStringLiteral("config.ini"), before));
        CIni ini(folder.filePath(QStringLiteral("config.ini")));
        QCOMPARE(ini.GetString(kSystemSection, kSystemNameKey), readsAs);
        // The digits can be stored in either encoding, so this write must succeed in every row.
        // Its result is the state that a later refusal has to leave behind.
        QVERIFY(ini.WriteInt(kSystemSection, kPatientNumberKey, 8));
        const QByteArray counted =
            "[system]\r\nSystemName=" + systemName + "\r\nPatientNumber=8\r\n[other]\r\nNote=" + systemName + "\r\n";
        QCOMPARE(readBytes(ini.GetPathName()), counted);
        QCOMPARE(ini.WriteString(kSystemSection, kHospitalNameKey, hospital), written);
        // After a success the name must read back; after a refusal the file must still equal the
        // state following the PatientNumber write, with no part of the name in it.
        if (written)
            QCOMPARE(ini.GetString(kSystemSection, kHospitalNameKey), hospital);
        else
            QCOMPARE(readBytes(ini.GetPathName()), counted);
        QCOMPARE(ini.GetString(QStringLiteral("other"), QStringLiteral("Note")), readsAs);
    }

    void writesIntoAReadOnlyProgramFolder()
    {
        TempProgramFolder folder;
        QVERIFY(folder.writeFile(QStringLiteral("config.ini"), "[system]\nPatientNumber=7\n"));
        CIni ini(folder.filePath(QStringLiteral("config.ini")));
        {
            // The folder takes no new file, the settings file itself may still be written.
            ReadOnlyFolder readOnly(folder.path());
            // With no new file possible in the folder, a write that relies on a temporary file and
            // a rename cannot work here; the existing file has to be written itself.
            QVERIFY(ini.WriteInt(kSystemSection, kPatientNumberKey, 8));
            QVERIFY(ini.WriteString(kSystemSection, kHospitalNameKey, QStringLiteral("第一医院")));
        }
        // The file came with LF breaks, so the added line ends in LF as well.
        QCOMPARE(readBytes(ini.GetPathName()), QByteArray("[system]\nPatientNumber=8\nHospitalName=第一医院\n"));
    }

    // In a read-only program folder the file is rewritten where it lies. A write there that runs
    // out of room (a file-size limit, as a full disk) puts the old bytes back, cut to their
    // length; one that fits, longer or shorter, leaves exactly the new text.
    void failedWriteInPlaceKeepsTheFile()
    {
        TempProgramFolder folder;
        // The long note brings the file to 3070 bytes, which still fits under the limit of 4096
        // set below. Putting the old bytes back is therefore possible while the limit is in force.
        const QByteArray bytes =
            "[system]\r\nHospitalName=第一医院\r\nPatientNumber=7\r\n[other]\r\nNote=" + QByteArray(3000, 'x') + "\r\n";
        QVERIFY(folder.writeFile(QStringLiteral("config.ini"), bytes));
        CIni ini(folder.filePath(QStringLiteral("config.ini")));
        ReadOnlyFolder readOnly(folder.path());
        {
            FileSizeLimit limit(4096);
            // Without a limit in force the refusal expected next would prove nothing.
            QVERIFY(limit.isValid());
            // U+533B takes three bytes in UTF-8, so the name alone needs 6300 bytes and the whole
            // text 9358, far beyond 4096.
            QVERIFY(!ini.WriteString(kSystemSection, kHospitalNameKey, QString(2100, QChar(0x533b))));
        }
        QCOMPARE(readBytes(ini.GetPathName()), bytes);

        const QString longName(1500, QChar(0x533b));
        // The same kind of write succeeds outside the block above: the name takes 4500 bytes and
        // the file grows to 7558.
        QVERIFY(ini.WriteString(kSystemSection, kHospitalNameKey, longName));
        QCOMPARE(ini.GetString(kSystemSection, kHospitalNameKey), longName);
        // The new name has 6 bytes in place of 4500. Written over the longer text in place, the
        // file must also be cut to 3064 bytes, or the old tail would remain behind the new end.
        QVERIFY(ini.WriteString(kSystemSection, kHospitalNameKey, QStringLiteral("二院")));
        QCOMPARE(readBytes(ini.GetPathName()), QByteArray(bytes).replace("第一医院", "二院"));
    }

    // A settings file that cannot be written back as it is read (bytes its encoding does not
    // decode, mixed line breaks) is not written at all: nothing the program did not change is
    // altered.
    void refusesToAlterLinesItDoesNotChange_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray utf16("\xFF\xFE");
        const QString text = QStringLiteral("[system]\r\nSystemName=系统\r\n");
        utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        // One byte more makes the length odd, so the last byte is half a UTF-16 unit and would be
        // lost or altered in a round trip.
        QTest::newRow("UTF-16 with an odd last byte") << utf16 + QByteArray("\x41", 1);
        // The mark settles the encoding as UTF-8. The fallback to other encodings, which files
        // without a mark get, does not apply, so the stray bytes cannot be kept.
        QTest::newRow("UTF-8 mark, a byte that is no UTF-8")
            << QByteArray("\xEF\xBB\xBF[system]\nNote=\xFF\xFE\nSystemName=x\n");
        // Writing all lines with one kind of break would change either the Note line or its
        // neighbours.
        QTest::newRow("mixed line breaks") << QByteArray("[system]\r\nNote=a\nSystemName=x\r\n");
    }

    void refusesToAlterLinesItDoesNotChange()
    {
        QFETCH(QByteArray, bytes);
        TempProgramFolder folder;
        QVERIFY(folder.writeFile(QStringLiteral("config.ini"), bytes));
        CIni ini(folder.filePath(QStringLiteral("config.ini")));
        // The key is new and touches no existing line, yet the write is refused, since the file as
        // a whole would not come back unchanged.
        QVERIFY(!ini.WriteInt(kSystemSection, kPatientNumberKey, 8));
        QCOMPARE(readBytes(ini.GetPathName()), bytes);
    }

    void aFileWithoutFinalLineBreakKeepsIt()
    {
        TempProgramFolder folder;
        QVERIFY(folder.writeFile(QStringLiteral("config.ini"), "[system]\r\nSystemName=x"));
        CIni ini(folder.filePath(QStringLiteral("config.ini")));
        QVERIFY(ini.WriteInt(kSystemSection, kPatientNumberKey, 8));
        // The break that now has to follow the old last line is CRLF, as in the rest of the file,
        // and the new last line again ends without one.
        QCOMPARE(readBytes(ini.GetPathName()), QByteArray("[system]\r\nSystemName=x\r\nPatientNumber=8"));
    }

    void onlyRegularFilesOfASettingsSizeAreRead_data()
    {
        QTest::addColumn<QString>("target");
        // Reading this device to its end would never finish, so the kind of file has to be checked
        // before its content is read.
        QTest::newRow("endless device") << QStringLiteral("/dev/zero");
        QTest::newRow("folder") << QStringLiteral("folder");
        QTest::newRow("larger than any settings file") << QStringLiteral("large.ini");
    }

    void onlyRegularFilesOfASettingsSizeAreRead()
    {
        QFETCH(QString, target);
        TempProgramFolder folder;
        if (target == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(folder.filePath(target)));
        // The valid setting stands at the very start, ahead of a comment line of 2 MiB. Reading
        // only the first part of the file would therefore yield "x" and fail the check for the
        // default.
        if (target == QLatin1String("large.ini"))
            QVERIFY(folder.writeFile(target, "[system]\nSystemName=x\n;" + QByteArray(2 * 1024 * 1024, 'x') + "\n"));
        const QString targetPath = target.startsWith(u'/') ? target : folder.filePath(target);
        // config.ini becomes a link, so the kind and size that count are those of the target.
        QVERIFY(QFile::link(targetPath, folder.filePath(QStringLiteral("config.ini"))));
        CIni ini(folder.filePath(QStringLiteral("config.ini")));
        QCOMPARE(ini.GetString(kSystemSection, kSystemNameKey, kDefaultSystemName), kDefaultSystemName);
        QCOMPARE(ini.GetUInt(kSystemSection, kPatientNumberKey, 1), 1u);
        // A file that is refused for reading is not treated as a missing one, for which the first
        // write would create new content.
        QVERIFY(!ini.WriteInt(kSystemSection, kPatientNumberKey, 8));
    }

    void refusesWhatOneLineCannotHold()
    {
        TempProgramFolder folder;
        QVERIFY(folder.writeFile(QStringLiteral("config.ini"), "[system]\nHospitalName=old\n"));
        CIni ini(folder.filePath(QStringLiteral("config.ini")));
        // The text after the line break would become a line of its own in the file.
        QVERIFY(!ini.WriteString(kSystemSection, kHospitalNameKey, QStringLiteral("two\nlines")));
        // Stored as "a=b=v", this would read back as key "a" with the value "b=v".
        QVERIFY(!ini.WriteString(kSystemSection, QStringLiteral("a=b"), QStringLiteral("v")));
        // The first closing bracket would end the section name early.
        QVERIFY(!ini.WriteString(QStringLiteral("a]b"), kHospitalNameKey, QStringLiteral("v")));
        QCOMPARE(readBytes(ini.GetPathName()), QByteArray("[system]\nHospitalName=old\n"));
    }

    void missingFileReadsDefaultsAndFirstWriteCreatesIt()
    {
        TempProgramFolder folder;
        CIni ini(folder.filePath(QStringLiteral("config.ini")));
        QCOMPARE(ini.GetString(kSystemSection, kSystemNameKey, kDefaultSystemName), QStringLiteral("澄衡"));
        QCOMPARE(ini.GetString(kSystemSection, kHospitalNameKey), QString());
        QCOMPARE(ini.GetUInt(kSystemSection, kPatientNumberKey, 1), 1u);
        QVERIFY(ini.WriteInt(kSystemSection, kPatientNumberKey, 1));
        // With no file whose style could be kept, the new one is written with LF breaks and
        // without a byte-order mark.
        QCOMPARE(readBytes(ini.GetPathName()), QByteArray("[system]\nPatientNumber=1\n"));
    }

    void sqlLiteralsDoubleQuotesAndRefuseNul()
    {
        QCOMPARE(SqlTextLiteral(QStringLiteral("it's")).value(), QStringLiteral("'it''s'"));
        QCOMPARE(SqlTextLiteral(QString()).value(), QStringLiteral("''"));
        // Doubling the quote after "a" keeps everything behind it inside the literal, so it stays
        // data.
        QCOMPARE(SqlTextLiteral(QStringLiteral("a'); DROP TABLE x; --")).value(),
                 QStringLiteral("'a''); DROP TABLE x; --'"));
        // A NUL in the text gives no literal at all, rather than one cut short at that place.
        QVERIFY(!SqlTextLiteral(QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
        // Column names go in as given, without quotes; only the values pass through quoting. The
        // conditions keep the order of the list.
        QCOMPARE(SqlEqualsCondition({{QStringLiteral("PatientNumber"), QStringLiteral("2024'1")},
                                     {QStringLiteral("RecordName"), QStringLiteral("初诊")}})
                     .value(),
                 QStringLiteral("PatientNumber='2024''1' AND RecordName='初诊'"));
        // One value that cannot be quoted refuses the whole condition. Leaving out just that part
        // would make the condition match more rows.
        QVERIFY(!SqlEqualsCondition(
            {{QStringLiteral("A"), QStringLiteral("x")}, {QStringLiteral("B"), QString(QChar(0))}}));
    }
};

// Creates a QCoreApplication, which applicationDirPath() in the first test needs, but no GUI
// application.
QTEST_GUILESS_MAIN(TestSettings)

#include "tst_core_settings.moc"
