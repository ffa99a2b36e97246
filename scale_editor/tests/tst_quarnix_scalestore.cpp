/*
 * Drives CScaleStore through real files in a temporary folder and checks the tree in memory, the
 * bytes on disk and the current path after loads and saves that succeed or fail. Most tests write
 * a file with the helpers, load it, act on the store, and then read the result back with
 * LoadScaleFile or as raw bytes, so the store is not its own witness. The number in the name of a
 * new scale is counted for the whole process, so newScalesAreNumberedPerRun has to stay the first
 * slot that calls New(); Qt Test runs slots in the order of their declaration. The slots share
 * m_folder and therefore use different file names.
 */
#include "scale_editor/src/ScaleStore.h"
#include "scale_editor/tests/EditorFixtures.h"
#include "scale_model/include/ScaleFile.h"
#include "scale_model/include/ScalePassPhrase.h"
#include "scale_model/include/ScaleText.h"
#include "scale_model/tests/ScaleFixtures.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempProgramFolder.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace quarnix;

using namespace editorfixtures;

class TestScaleStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newScalesAreNumberedPerRun();
    void failedLoadKeepsTheScale_data();
    void failedLoadKeepsTheScale();
    void loadsContainerAndKeepsIds();
    void plainXmlOpensAndIsSavedEnciphered_data();
    void plainXmlOpensAndIsSavedEnciphered();
    void twoSavesCountTwo();
    void saveAsNewChangesIdsInTheFileOnly();
    void failedSaveKeepsTheOldFile();

private:
    static QString Stored(const QString &path);
    TempProgramFolder m_folder;
};

void TestScaleStore::initTestCase()
{
    // A value inherited from the calling shell would otherwise reach the tests, so it is cleared
    // once, before any of them runs.
    qunsetenv(kScalePassPhraseVariable);
    // A failure in initTestCase() makes Qt Test skip the test functions, so an unusable folder
    // shows up once and not as a row of odd file errors.
    QVERIFY(m_folder.isValid());
}

// The scale text a saved file holds, read back through the container.
QString TestScaleStore::Stored(const QString &path)
{
    QString text;
    return ReadScaleText(path, ScalePassPhrase(), text) ? text : QString();
}

void TestScaleStore::newScalesAreNumberedPerRun()
{
    CScaleStore store;
    QVERIFY(store.New());
    QCOMPARE(store.GetRoot()->GetName(), QStringLiteral("未命名量表1"));
    const QString firstId = store.GetRoot()->GetId();
    QVERIFY(!firstId.isEmpty());

    // Attached only after the first New(), so the one signal counted below belongs to the second.
    QSignalSpy replaced(&store, &CScaleStore::aboutToReplaceScale);
    // Gives the old tree something to lose: the child count of 0 below shows that New() empties
    // the scale and does not just rename it.
    store.GetRoot()->AddChild(CNodeData::CreateNode(QStringLiteral("group")));
    QVERIFY(store.New());
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(store.GetRoot()->GetName(), QStringLiteral("未命名量表2"));
    QCOMPARE(store.GetRoot()->GetChildCount(), 0);
    QVERIFY(store.GetRoot()->GetId() != firstId);
    QCOMPARE(store.GetRoot()->GetTagName(), QStringLiteral("root"));
    QCOMPARE(store.GetRoot()->GetAttribute(QStringLiteral("report_type")), QStringLiteral("1"));

    // Another store of the same run goes on counting; loading does not reset the count.
    CScaleStore other;
    // The expected 3 comes from two New() calls on the first store and one on the second; the
    // Save() and Load() in between add nothing.
    const QString path = m_folder.filePath(QStringLiteral("counted.scl"));
    QVERIFY(store.Save(path, false));
    QVERIFY(other.Load(path));
    QVERIFY(other.New());
    QCOMPARE(other.GetRoot()->GetName(), QStringLiteral("未命名量表3"));
}

void TestScaleStore::failedLoadKeepsTheScale_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // When this is false no file is written at all, which is what separates the first row from the
    // second, as both have empty bytes.
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("shorter than a container") << QByteArray("\x01\x02\x03", 3) << true;
    // 48 is a multiple of 24, the unit that plainXmlOpensAndIsSavedEnciphered finds in the size of
    // a saved file, so a check of that divisibility alone would not refuse this row.
    QTest::newRow("container bytes of a wrong key") << QByteArray(48, '\x5a') << true;
    QTest::newRow("not XML") << QByteArray("name=scale") << true;
    QTest::newRow("no element") << QByteArray("<?xml version=\"1.0\"?><!-- nothing -->") << true;
    QTest::newRow("broken XML") << QByteArray("<root name=\"x\"><group></root>") << true;
    // This text is well-formed and the entity would expand to a harmless x; the declaration itself
    // is what must get the file refused.
    QTest::newRow("entity declared") << QByteArray("<!DOCTYPE root [<!ENTITY e \"x\">]><root name=\"&e;\"/>") << true;
    QTest::newRow("50,000 default attributes declared")
        << (fixtures::DefaultAttributesDeclared(QStringLiteral("root"), 50000) + QStringLiteral("<root name=\"x\"/>"))
               .toUtf8()
        << true;
}

void TestScaleStore::failedLoadKeepsTheScale()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);
    // The row's tag is part of the name because the folder outlives the row; with one shared name
    // the file of one row could still be there for another.
    const QString path = m_folder.filePath(QStringLiteral("bad-%1.scl").arg(QTest::currentDataTag()));
    if (exists)
        QVERIFY(WriteBytes(path, bytes));

    CScaleStore store;
    store.New();
    // The pointer is kept to be tested after the failed load. Comparing the XML alone would not
    // notice a tree that was destroyed and rebuilt with equal content.
    CNodeData *group = CNodeData::CreateNode(QStringLiteral("group"));
    store.GetRoot()->AddChild(group);
    const QString before = store.GetRoot()->ToXml();
    QSignalSpy replaced(&store, &CScaleStore::aboutToReplaceScale);

    QVERIFY(!store.Load(path));
    QCOMPARE(store.GetRoot()->ToXml(), before);
    QVERIFY(IsValidNode(group));
    QCOMPARE(replaced.count(), 0);
    // The path moves on although the load failed; only the tree and its signal are held back.
    QCOMPARE(store.GetCurrentPath(), path);
}

void TestScaleStore::loadsContainerAndKeepsIds()
{
    const QString path = m_folder.filePath(QStringLiteral("container.scl"));
    QVERIFY(WriteScaleText(path, ScalePassPhrase(), kScaleXml));

    CScaleStore store;
    store.New();
    CNodeData *oldRoot = store.GetRoot();
    QVERIFY(store.Load(path));
    // Load() refills the root object that is already there, so a pointer to the root stays good
    // across a change of scale. Its id, however, is now the one from the file.
    QCOMPARE(store.GetRoot(), oldRoot);
    QCOMPARE(store.GetRoot()->GetId(), QStringLiteral("{R}"));
    QVERIFY(FindById(store.GetRoot(), QStringLiteral("{O2}")));
    QCOMPARE(FindById(store.GetRoot(), QStringLiteral("{S}"))->GetParent(),
             FindById(store.GetRoot(), QStringLiteral("{G}")));
}

void TestScaleStore::plainXmlOpensAndIsSavedEnciphered_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8 with declaration") << ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + kScaleXml.toUtf8());
    // FF FE is the byte-order mark of little-endian UTF-16. It is put in front by hand, followed
    // by the encoded text.
    QByteArray utf16("\xff\xfe", 2);
    utf16 += EncodeScaleText(kScaleXml);
    QTest::newRow("UTF-16 with byte-order mark") << utf16;
}

void TestScaleStore::plainXmlOpensAndIsSavedEnciphered()
{
    QFETCH(QByteArray, bytes);
    const QString path = m_folder.filePath(QStringLiteral("plain-%1.xml").arg(QTest::currentDataTag()));
    QVERIFY(WriteBytes(path, bytes));

    CScaleStore store;
    QVERIFY(store.Load(path));
    QCOMPARE(store.GetRoot()->GetName(), QStringLiteral("测试量表"));
    QVERIFY(store.Save(QString(), true)); // an empty path saves to the file opened

    const QByteArray saved = FileBytes(path);
    QCOMPARE(saved.size() % 24, 0);
    QVERIFY(!saved.contains("root"));
    // The tag name is searched for in both forms, since the eight-bit search above cannot find it
    // in UTF-16 text, where another byte stands between the letters.
    QVERIFY(!saved.contains(EncodeScaleText(QStringLiteral("root"))));
    CScaleRootNode reread;
    QVERIFY(LoadScaleFile(&reread, path));
    QCOMPARE(reread.ToXml(), store.GetRoot()->ToXml());
}

void TestScaleStore::twoSavesCountTwo()
{
    const QString path = m_folder.filePath(QStringLiteral("twice.scl"));
    QVERIFY(WriteScaleText(path, ScalePassPhrase(), kScaleXml));
    CScaleStore store;
    QVERIFY(store.Load(path));
    // The file starts without a count, so the test also covers the first step, from nothing to 1,
    // before the second save makes it 2.
    QVERIFY(store.GetRoot()->GetAttribute(QStringLiteral("scale_modify_count")).isEmpty());

    const QDateTime before = QDateTime::currentDateTimeUtc();
    QVERIFY(store.Save(path, true));
    QVERIFY(store.Save(path, true));
    const QDateTime after = QDateTime::currentDateTimeUtc();

    CScaleRootNode saved;
    QVERIFY(LoadScaleFile(&saved, path));
    QCOMPARE(saved.GetAttribute(QStringLiteral("scale_modify_count")), QStringLiteral("2"));
    const QString stamp = saved.GetAttribute(QStringLiteral("scale_modify_timestamp"));
    // Seven numbers: year, month, day, hour, minute, second and millisecond. The pattern itself
    // would accept padded numbers, so the loop below turns each into an integer and back: "7"
    // comes back the same, while "07" comes back as "7" and fails.
    const QRegularExpression form(QStringLiteral("^(\\d+)-(\\d+)-(\\d+) (\\d+):(\\d+):(\\d+) (\\d+)$"));
    const QRegularExpressionMatch match = form.match(stamp);
    QVERIFY2(match.hasMatch(), qPrintable(stamp));
    for (int i = 2; i <= 7; ++i)
        QVERIFY2(match.captured(i) == QString::number(match.captured(i).toInt()), "no leading zeros");
    // The parts are read as UTC, like the two bounds. A stamp in local time would miss the window
    // by the zone's offset wherever that is not zero.
    const QDateTime stamped(QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()),
                            QTime(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(),
                                  match.captured(7).toInt()),
                            Qt::UTC);
    QVERIFY(stamped >= before.addMSecs(-1) && stamped <= after);
    // Everything else is written as it was read.
    saved.SetAttribute(QStringLiteral("scale_modify_count"), QString());
    // The count is blanked on both sides, but the time stamp is left in, so the file and the tree
    // in memory must agree on it as well.
    QCOMPARE(saved.ToXml(),
             store.GetRoot()->ToXml().replace(QStringLiteral("scale_modify_count=\"2\""),
                                              QStringLiteral("scale_modify_count=\"\"")));
}

void TestScaleStore::saveAsNewChangesIdsInTheFileOnly()
{
    const QString path = m_folder.filePath(QStringLiteral("original.scl"));
    QVERIFY(WriteScaleText(path, ScalePassPhrase(), kScaleXml));
    CScaleStore store;
    QVERIFY(store.Load(path));
    // Leaves the tree with a count of 1 and a time stamp, so the 0 found in the copy must be a
    // reset. SaveAsNew() leaves the 1 in memory alone, which is why the last save of this test
    // writes 2.
    QVERIFY(store.Save(path, true));
    const QString inMemory = store.GetRoot()->ToXml();

    const QString copyPath = m_folder.filePath(QStringLiteral("copy.scl"));
    QVERIFY(store.SaveAsNew(copyPath));
    QCOMPARE(store.GetRoot()->ToXml(), inMemory);
    QCOMPARE(store.GetCurrentPath(), copyPath);

    CScaleRootNode copy;
    QVERIFY(LoadScaleFile(&copy, copyPath));
    const QList<CNodeData *> memoryNodes = AllNodes(store.GetRoot());
    const QList<CNodeData *> copyNodes = AllNodes(&copy);
    QCOMPARE(copyNodes.size(), memoryNodes.size());
    QSet<QString> copyIds;
    // The two lists are paired by position, so equal tags and names also show that the order was
    // kept. An id of the copy may not occur in memory, and the set compared after the loop shrinks
    // if two copied nodes share one.
    for (int i = 0; i < copyNodes.size(); ++i) {
        QVERIFY(FindById(store.GetRoot(), copyNodes[i]->GetId()) == nullptr);
        copyIds.insert(copyNodes[i]->GetId());
        QCOMPARE(copyNodes[i]->GetTagName(), memoryNodes[i]->GetTagName());
        QCOMPARE(copyNodes[i]->GetName(), memoryNodes[i]->GetName());
    }
    QCOMPARE(copyIds.size(), copyNodes.size());
    QCOMPARE(copy.GetAttribute(QStringLiteral("scale_modify_count")), QStringLiteral("0"));
    QCOMPARE(copy.GetAttribute(QStringLiteral("scale_use_times")), QStringLiteral("0"));
    QVERIFY(!copy.GetAttribute(QStringLiteral("scale_modify_timestamp")).isEmpty());

    // A save after it writes the ids of the tree in memory again, to the new path.
    QVERIFY(store.Save(QString(), true));
    CScaleRootNode again;
    QVERIFY(LoadScaleFile(&again, copyPath));
    QCOMPARE(again.GetId(), QStringLiteral("{R}"));
    QCOMPARE(again.GetAttribute(QStringLiteral("scale_modify_count")), QStringLiteral("2"));
}

void TestScaleStore::failedSaveKeepsTheOldFile()
{
    const QString path = m_folder.filePath(QStringLiteral("kept.scl"));
    QVERIFY(WriteScaleText(path, ScalePassPhrase(), kScaleXml));
    const QByteArray old = FileBytes(path);
    CScaleStore store;
    QVERIFY(store.Load(path));
    // 4000 of these letters take 8000 bytes in UTF-16, far beyond the limit set below, so the save
    // cannot finish within it.
    store.GetRoot()->SetName(QString(4000, QChar(u'长')));

    // The file system refuses the write half-way: files may not grow beyond 512 bytes.
    {
        // The limit is an object with the scope of this block, so the reads and saves after the
        // block run once it has been destroyed.
        FileSizeLimit limit(512);
        QVERIFY(limit.isValid());
        QVERIFY(!store.Save(path, true));
    }
    QCOMPARE(FileBytes(path), old);

    // A path that cannot be created fails as well.
    QVERIFY(!store.Save(m_folder.filePath(QStringLiteral("kept.scl/inside.scl")), true));
    // The path before this one leads through a regular file, this one through a folder that was
    // never made: SaveAsNew() reports failure and does not create the folder.
    QVERIFY(!store.SaveAsNew(m_folder.filePath(QStringLiteral("no-such-folder/new.scl"))));
    QCOMPARE(FileBytes(path), old);
}

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included after
// the definition.
QTEST_MAIN(TestScaleStore)

#include "tst_quarnix_scalestore.moc"
