/*
 * Drives the data context from start-up to teardown against a temporary program folder, and checks
 * what it saved by reading the database file over a separate connection. The slots share one
 * folder and one process-wide context, so their order matters. The start-up slot has to be the
 * first to touch the context, because it watches the loading thread begin. The slot that reloads
 * the index ends with the nested scale gone from the index and index.xml deleted, so slots that
 * need that scale have to stand before it.
 */
#include "core_module/data/DataContext.h"
#include "core_module/data/MedicalRecord.h"
#include "core_module/data/Settings.h"
#include "core_module/data/tests/CoreFixture.h"
#include "core_module/data/tests/IndexItems.h"
#include "core_module/data/tests/SampleScales.h"
#include "scale_model/include/AnswerSheet.h"
#include "scale_model/include/ScaleIndexFile.h"
#include "scale_model/include/ScaleIndexNodes.h"
#include "scale_model/include/ScaleNodes.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace core;

namespace {

// Defined ahead of kNestedScale, whose initialiser reads it: globals of one source file are
// initialised in the order they are defined.
const QString kNested = QStringLiteral("{0E5F0F7A-0000-4000-8000-00000000AB01}");
const QString kNoTopics = QStringLiteral("{0E5F0F7A-0000-4000-8000-00000000AB02}");

// One arg() fills every %1, so Topic("t1") makes a topic with the single option "t1o". The
// navigation slot relies on that "o" ending when it answers the topics.
QString Topic(const QString &id)
{
    return QStringLiteral("<topic id=\"%1\" name=\"%1\"><options><option id=\"%1o\" value=\"1\"/></options></topic>")
        .arg(id);
}

// A scale whose topics sit at three depths, with a range group that is no topic.
const QString kNestedScale = QStringLiteral("<root id=\"%1\" name=\"嵌套\" report_type=\"1\">").arg(kNested)
    + Topic("t1") + QStringLiteral("<group id=\"g1\" name=\"甲\">") + Topic("t2")
    + QStringLiteral("<group id=\"g2\" name=\"乙\">") + Topic("t3") + QStringLiteral("</group></group>") + Topic("t4")
    + QStringLiteral("<ranges><range id=\"r\" min=\"0\" max=\"4\"/></ranges></root>");

// The shipped index with the test's own scales added in a group "测试".
QString IndexWithTestScales(const QString &shippedIndexPath, bool withNested)
{
    // A null result becomes an empty string, which initTestCase checks before it writes the index.
    std::unique_ptr<CScaleIndex_RootNode> index = ReadScaleIndexFile(shippedIndexPath);
    if (!index)
        return QString();
    if (withNested)
        index->AddPath(QStringLiteral("测试\\nested.scl"));
    index->AddPath(QStringLiteral("测试\\empty.scl"));
    QList<CNodeData *> items;
    index->CollectByTag(items, QStringLiteral("indexitem"));
    // AddPath is given no id, so the new items are found again by their file names and given the
    // ids that the scale files carry in their roots. The path attribute has to lead to the files
    // initTestCase writes under the program folder.
    for (CNodeData *item : std::as_const(items)) {
        const QString name = item->GetName();
        if (name == QLatin1String("nested.scl") || name == QLatin1String("empty.scl")) {
            item->SetAttribute(QStringLiteral("id"), name == QLatin1String("nested.scl") ? kNested : kNoTopics);
            item->SetAttribute(QStringLiteral("path"), QStringLiteral("所有量表\\测试\\") + name);
        }
    }
    return index->ToXml();
}

// Answers count topics of the current scale with their first option, as the topic view does
// (with the scale's begun mark); returns the answers given.
QMap<QString, QString> AnswerTopics(int count)
{
    CDataContext &context = GetDataContext();
    QMap<QString, QString> given;
    const QString scaleId = context.GetCurrentIndexItem()->GetId();
    for (int i = 0; i < count; ++i) {
        // Each call moves the context one topic on, so a second call of this function for the same
        // scale would carry on from where the first stopped. It ends early when the scale has
        // fewer than count topics.
        CNodeData *topic = context.NextTopic();
        if (!topic)
            break;
        // The option changes with the topic's place: with four options, the sixth topic (i = 5)
        // gets 5 % 4 = 1, the second option. The remainder needs a topic to have at least one
        // option.
        const QString option = static_cast<CTopicNode *>(topic)
                                   ->GetOption(i % static_cast<CTopicNode *>(topic)->GetOptionCount())
                                   ->GetId();
        context.GetCurrentPatient()->SetAnswer(topic->GetId(), option);
        // The begun mark is an ordinary answer whose key is the scale's id. It goes into given as
        // well, so that the map can be compared with the record's whole answer sheet.
        context.GetCurrentPatient()->SetAnswer(scaleId, QStringLiteral("1"));
        given.insert(topic->GetId(), option);
        given.insert(scaleId, QStringLiteral("1"));
    }
    return given;
}

QString NewPatient(const QString &name)
{
    CDataContext &context = GetDataContext();
    Ctable_patient row;
    row.PatientNumber = context.NewPatientNumber();
    row.PatientName = name;
    row.sex = 2;
    if (!context.AddPatient(row))
        return QString();
    // Counted only once the row is in the database, so a failed insert does not move the counter.
    // An empty return value tells the caller that no patient was added.
    context.IncrementPatientCounter();
    return row.PatientNumber;
}

} // namespace

class TestDataContext : public QObject
{
    Q_OBJECT

private:
    // Made once in initTestCase and kept for all slots, because the context they share was started
    // on this folder.
    std::unique_ptr<CoreProgramFolder> m_folder;

    // Whether this process has the database file open.
    bool IsDatabaseOpen() const
    {
        // The links in /proc/self/fd name resolved paths, so the database path has to be resolved
        // too, or a temporary folder reached through a symbolic link would not match.
        const QString database = QFileInfo(m_folder->databasePath()).canonicalFilePath();
        const QDir descriptors(QStringLiteral("/proc/self/fd"));
        // QDir::System also lists entries whose link leads to no real path, as those of sockets
        // and pipes do; they simply fail to match.
        for (const QFileInfo &descriptor : descriptors.entryInfoList(QDir::Files | QDir::System)) {
            if (descriptor.symLinkTarget() == database)
                return true;
        }
        return false;
    }

    // The ids of this process's threads, in order.
    static QStringList ThreadsOfThisProcess()
    {
        // Linux keeps one directory per thread here, named by the thread's id. Sorting by name
        // makes two snapshots equal when the same threads are alive.
        return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

private slots:
    void initTestCase()
    {
        m_folder = std::make_unique<CoreProgramFolder>(true);
        QVERIFY(m_folder->isValid());
        // The files and the index have to be in place before the first use of the context, which
        // reads the folder when it starts.
        QVERIFY(m_folder->writeScale(QStringLiteral("所有量表/测试/nested.scl"), kNestedScale));
        QVERIFY(m_folder->writeScale(QStringLiteral("所有量表/测试/empty.scl"),
                                     QStringLiteral("<root id=\"%1\" name=\"空\"/>").arg(kNoTopics)));
        const QString index = IndexWithTestScales(m_folder->folder().filePath(QStringLiteral("index.xml")), true);
        QVERIFY(!index.isEmpty());
        QVERIFY(m_folder->writeIndex(index));
    }

    // The module starts the context on a thread of its own: the lists come through the database
    // connection opened here, which the thread takes over and gives back. No use of the connection
    // from a thread it does not belong to may be warned about.
    void startsOnTheProgramFolder()
    {
        // Set before the start, so that a warning raised at any later point in this slot fails it.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("does not belong to the calling thread")));
        // Written to the file before the context exists, so the one patient found in the list
        // below must have come from the database.
        QVERIFY(m_folder->execute(QStringLiteral("INSERT INTO table_patient (PatientNumber, PatientName, sex) "
                                                 "VALUES ('P1', '甲', 2)")));
        QVERIFY(!IsDataContextStarting());
        const QStringList threads = ThreadsOfThisProcess();
        StartDataContext();
        QVERIFY(IsDataContextStarting());
        // A second start while the first is under way starts nothing.
        StartDataContext();
        QVERIFY(IsDataContextStarting());
        // The thread starts only once the event loop runs (or the context is first used), not
        // while the windows are still being built: no thread has begun, nor begun and ended,
        // which would have left the database open.
        QCOMPARE(ThreadsOfThisProcess(), threads);
        QVERIFY(!IsDatabaseOpen());
        QCoreApplication::processEvents();
        // Polls while running the event loop, because the thread opens the file at a moment of its
        // own.
        QTRY_VERIFY(IsDatabaseOpen());

        // Asked for while the start may still be under way; once the context is returned, the
        // start counts as over.
        CDataContext &context = GetDataContext();
        QVERIFY(!IsDataContextStarting());
        QCOMPARE(&GetDataContext(), &context);
        // Nor does one once the context is made.
        StartDataContext();
        QVERIFY(!IsDataContextStarting());
        QCOMPARE(context.GetListCache().GetPatients().GetCount(), qsizetype(1));
        QCOMPARE(context.GetListCache().GetPatients().Patient(0).PatientName, QStringLiteral("甲"));
        // Back on this thread, the connection writes.
        Ctable_patient row;
        row.PatientNumber = QStringLiteral("P2");
        row.PatientName = QStringLiteral("乙");
        QVERIFY(context.AddPatient(row));
        // P1 and P2 make 2. The count runs on its own connection, so it sees P2 only once the
        // insert has been committed.
        QCOMPARE(m_folder->countRows(QStringLiteral("table_patient")), 2);
        QVERIFY(IndexItemOf(kPhq9));
        QVERIFY(IndexItemOf(kNested));
        QCOMPARE(context.GetScaleIndex()->GetName(), QStringLiteral("量表根节点"));
        QCOMPARE(context.GetConfig().GetPathName(), m_folder->path() + kConfigFileName);
        QVERIFY(!context.GetCurrentPatient());
        QVERIFY(!context.GetCurrentScale());
        QVERIFY(!context.NextTopic());
        QVERIFY(context.GetHelpBase().isEmpty());
    }

    void anAssessmentReachesTheDatabase()
    {
        CDataContext &context = GetDataContext();
        const QString first = NewPatient(QStringLiteral("王五"));
        QVERIFY(!first.isEmpty());
        QVERIFY(context.SetCurrentPatient(first));
        CPatientExData *patient = context.GetCurrentPatient();
        QCOMPARE(patient->PatientName, QStringLiteral("王五"));
        QVERIFY(patient->SetCurrentRecord(QStringLiteral("初诊"), true, true));
        CMedicalRecord *record = patient->GetCurrentRecord();
        record->AddScale(kPhq9);
        record->AddScale(kGad7);
        record->SetDiagnosis(QStringLiteral("焦虑, 中度"));
        record->SetScaleResult(kGad7, QStringLiteral("需复查"));
        QVERIFY(record->Save());

        CScaleIndex_RootNode *tree = patient->GetRecordScaleTree(context.GetScaleIndex());
        QVERIFY(tree);
        QList<CNodeData *> treeItems;
        tree->CollectByTag(treeItems, QStringLiteral("indexitem"));
        QCOMPARE(treeItems.size(), 2);

        QVERIFY(context.SetCurrentScale(IndexItemOf(kPhq9)));
        // Three answers leave PHQ-9 unfinished, while the seven given to GAD-7 below complete it
        // and end on its last topic.
        QMap<QString, QString> answers = AnswerTopics(3);
        QCOMPARE(context.GetAnswerState(), kPartial);
        QVERIFY(context.SetCurrentScale(IndexItemOf(kGad7)));
        answers.insert(AnswerTopics(7));
        QCOMPARE(context.GetAnswerState(), kChecked);
        QVERIFY(context.IsLastTopic());
        // Both scales are asked about while GAD-7 is current, which shows that the record keeps a
        // state for each scale and not just for the current one.
        QCOMPARE(record->GetIndexItemState(IndexItemOf(kGad7)), kChecked);
        QCOMPARE(record->GetIndexItemState(IndexItemOf(kPhq9)), kPartial);

        // Another patient becomes current: the first one's answers are written.
        const QString second = NewPatient(QStringLiteral("赵六"));
        QVERIFY(!second.isEmpty() && second != first);
        // Nothing has saved the answers explicitly since they were given: record->Save() ran
        // before the first of them. The stored AnswerSheet checked below therefore comes from this
        // switch.
        QVERIFY(context.SetCurrentPatient(second));

        // Built from the answers collected here, begun marks included, and not from the context's
        // own sheet, so an answer lost on the way shows up as a difference.
        CAnswerSheet expected;
        for (auto it = answers.cbegin(); it != answers.cend(); ++it)
            expected.SetAnswer(it.key(), it.value());
        QCOMPARE(m_folder->storedColumn(QStringLiteral("AnswerSheet"), first, QStringLiteral("初诊")),
                 StoredText(expected.ToXml(), 1));
        // PHQ-9 was added first, yet GAD-7 is stored first: the set does not keep the order of
        // adding. These two ids stand in sorted order, "{4F" before "{56".
        QCOMPARE(m_folder->storedColumn(QStringLiteral("Brevlons"), first, QStringLiteral("初诊")),
                 StoredText(QStringLiteral("<root><a>%1</a><a>%2</a></root>").arg(kGad7, kPhq9), 1));
        // This column ends with two zero characters, where the answers and the scale set end with
        // one.
        QCOMPARE(m_folder->storedColumn(QStringLiteral("DiagnosisInfo"), first, QStringLiteral("初诊")),
                 StoredText(QStringLiteral("<DiagnosisInfo Diagnosis=\"焦虑, 中度\"><scales>"
                                           "<scale_result scale_id=\"%1\" result=\"需复查\"/></scales></DiagnosisInfo>")
                                .arg(kGad7),
                            2));

        // And they read back when the patient and record are chosen again.
        QVERIFY(context.SetCurrentPatient(first));
        QVERIFY(context.GetCurrentPatient()->SetCurrentRecord(QStringLiteral("初诊"), false, true));
        QCOMPARE(context.GetCurrentPatient()->GetCurrentRecord()->GetAnswerSheet().GetAnswers(), answers);
        QVERIFY(context.SetCurrentPatient(QString()));
        QVERIFY(!context.GetCurrentPatient());
    }

    void navigationWalksNestedTopicsInOrder()
    {
        CDataContext &context = GetDataContext();
        const QString number = NewPatient(QStringLiteral("孙七"));
        QVERIFY(context.SetCurrentPatient(number));
        QVERIFY(context.GetCurrentPatient()->SetCurrentRecord(QStringLiteral("初诊"), true, true));
        QVERIFY(context.SetCurrentScale(IndexItemOf(kNested)));
        // Choosing a scale does not enter its first topic; the first NextTopic does.
        QVERIFY(!context.GetCurrentTopic());

        const QStringList order{QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("t3"), QStringLiteral("t4")};
        QStringList walked;
        QList<bool> lastFlags;
        // The fifth call returns null and ends the loop. After it there is no current topic, and
        // IsLastTopic stays true.
        while (CNodeData *topic = context.NextTopic()) {
            walked << topic->GetId();
            lastFlags << context.IsLastTopic();
            QCOMPARE(context.GetCurrentTopic(), topic);
        }
        QCOMPARE(walked, order);
        QCOMPARE(lastFlags, (QList<bool>{false, false, false, true}));
        QVERIFY(context.IsLastTopic());
        QVERIFY(!context.GetCurrentTopic());

        QCOMPARE(context.GoToTopic(QStringLiteral("t4"))->GetId(), QStringLiteral("t4"));
        QVERIFY(context.IsLastTopic());
        QCOMPARE(context.GoToTopic(QStringLiteral("t2"))->GetId(), QStringLiteral("t2"));
        QVERIFY(!context.IsLastTopic());
        // Asking for g1 gives back t2, which was current before the call, and IsLastTopic turns
        // true although t3 and t4 follow. The next step still goes on to t3.
        QCOMPARE(context.GoToTopic(QStringLiteral("g1"))->GetId(), QStringLiteral("t2")); // a group is no topic
        QVERIFY(context.IsLastTopic());
        QCOMPARE(context.NextTopic()->GetId(), QStringLiteral("t3"));

        // Walking through the topics answers nothing, so the state is still unchecked. One answer
        // of four then makes it partial and all four make it checked; no begun mark is set here.
        QCOMPARE(context.GetAnswerState(), kUnchecked);
        CPatientExData *patient = context.GetCurrentPatient();
        patient->SetAnswer(QStringLiteral("t3"), QStringLiteral("t3o"));
        QCOMPARE(context.GetAnswerState(), kPartial);
        for (const QString &topic : order)
            patient->SetAnswer(topic, topic + QStringLiteral("o"));
        QCOMPARE(context.GetAnswerState(), kChecked);

        QVERIFY(context.SetCurrentScale(IndexItemOf(kNoTopics)));
        // With no topics at all the state is unchecked and not checked, although no topic is left
        // unanswered.
        QCOMPARE(context.GetAnswerState(), kUnchecked);
        QVERIFY(!context.NextTopic());
        QVERIFY(context.IsLastTopic());

        // A group has no scale file: the loaded scale is emptied, the index item stays.
        CNodeData *group = IndexItemOf(kNoTopics)->GetParent();
        // Chosen first so that there is a loaded scale to be emptied and an index item that has to
        // outlast the refused group.
        QVERIFY(context.SetCurrentScale(IndexItemOf(kNested)));
        QVERIFY(!context.SetCurrentScale(group));
        QVERIFY(context.GetCurrentScale());
        QCOMPARE(context.GetCurrentScale()->GetChildCount(), 0);
        QCOMPARE(context.GetCurrentIndexItem(), IndexItemOf(kNested));
        QVERIFY(!context.NextTopic());
    }

    void selectingTheCurrentPatientAgainSavesItsAnswersFirst()
    {
        CDataContext &context = GetDataContext();
        const QString number = NewPatient(QStringLiteral("周八"));
        QVERIFY(context.SetCurrentPatient(number));
        QVERIFY(context.GetCurrentPatient()->SetCurrentRecord(QStringLiteral("初诊"), true, true));
        context.GetCurrentPatient()->SetAnswer(QStringLiteral("t1"), QStringLiteral("t1o"));
        // Choosing the same number again reads the patient anew. The answer to t1 has to be
        // written before that, or it would be lost with the old data; the record then has to be
        // chosen again, as none is current.
        QVERIFY(context.SetCurrentPatient(number));
        QVERIFY(!context.GetCurrentPatient()->GetCurrentRecord());
        QCOMPARE(context.GetCurrentPatient()->GetRecordCount(), 1);
        QCOMPARE(m_folder->storedColumn(QStringLiteral("AnswerSheet"), number, QStringLiteral("初诊")),
                 StoredText(QStringLiteral("<root><a t=\"t1\" o=\"t1o\"/></root>"), 1));
    }

    void updatingPatients()
    {
        CDataContext &context = GetDataContext();
        const QString current = NewPatient(QStringLiteral("吴九"));
        const QString other = NewPatient(QStringLiteral("郑十"));
        QVERIFY(context.SetCurrentPatient(current));
        Ctable_patient row;
        row.PatientNumber = other;
        row.PatientName = QStringLiteral("郑十一");
        // Only a change to the current patient's own row reaches the loaded patient: the name
        // stays 吴九 after this update and becomes 吴十 after the one below.
        QVERIFY(context.UpdatePatient(other, row));
        QCOMPARE(context.GetCurrentPatient()->PatientName, QStringLiteral("吴九"));
        row.PatientNumber = current;
        row.PatientName = QStringLiteral("吴十");
        QVERIFY(context.UpdatePatient(current, row));
        QCOMPARE(context.GetCurrentPatient()->PatientName, QStringLiteral("吴十"));
        QCOMPARE(context.GetCurrentPatient()->PatientNumber, current);
    }

    void reloadingTheIndexFindsTheCurrentItemAgain()
    {
        CDataContext &context = GetDataContext();
        // Kept to show that a reload refills the same root object, so a pointer to the root stays
        // good. The items below it have to be looked up again.
        CScaleIndexItem *root = context.GetScaleIndex();
        QVERIFY(context.SetCurrentScale(IndexItemOf(kNested)));

        QVERIFY(context.LoadScaleIndex());
        QCOMPARE(context.GetScaleIndex(), root);
        QVERIFY(context.GetCurrentIndexItem());
        QCOMPARE(context.GetCurrentIndexItem()->GetId(), kNested);
        QCOMPARE(context.GetCurrentIndexItem(), IndexItemOf(kNested));

        // An index without the current scale leaves no current item, whatever reuses its memory.
        const QString withoutNested =
            IndexWithTestScales(TempProgramFolder::buildProgramDir() + QStringLiteral("index.xml"), false);
        QVERIFY(m_folder->writeIndex(withoutNested));
        QVERIFY(context.LoadScaleIndex());
        QVERIFY(!context.GetCurrentIndexItem());
        QVERIFY(!IndexItemOf(kNested));

        // A missing index leaves the index as it was.
        const int groups = root->GetChildCount();
        QVERIFY(QFile::remove(m_folder->folder().filePath(QStringLiteral("index.xml"))));
        QVERIFY(!context.LoadScaleIndex());
        QCOMPARE(root->GetChildCount(), groups);
        QVERIFY(IndexItemOf(kPhq9));
    }

    void theCurrentScaleIsFoundAgainInARebuiltScaleTree()
    {
        CDataContext &context = GetDataContext();
        const QString number = NewPatient(QStringLiteral("重选"));
        QVERIFY(context.SetCurrentPatient(number));
        CPatientExData *patient = context.GetCurrentPatient();
        QVERIFY(patient->SetCurrentRecord(QStringLiteral("初诊"), true, true));
        CMedicalRecord *record = patient->GetCurrentRecord();
        // Asks for the record's tree on each call instead of keeping its nodes, since a change of
        // the record's scales replaces them.
        const auto itemOfRecordTree = [&](const QString &id) -> CNodeData * {
            QList<CNodeData *> items;
            patient->GetRecordScaleTree(context.GetScaleIndex())->CollectByTag(items, QStringLiteral("indexitem"));
            for (CNodeData *item : std::as_const(items)) {
                if (item->GetId() == id)
                    return item;
            }
            return nullptr;
        };
        record->AddScale(kPhq9);
        record->AddScale(kGad7);
        // The current item is a node of the record's own tree here, not of the shared index, so it
        // is this tree's rebuilding that it has to survive.
        QVERIFY(context.SetCurrentScale(itemOfRecordTree(kGad7)));

        // The scales are chosen anew: the record's tree is rebuilt, and the current scale is the
        // same scale in the new tree.
        record->ClearScales();
        record->AddScale(kGad7);
        CNodeData *rebuilt = itemOfRecordTree(kGad7);
        QVERIFY(rebuilt);
        // Compared by address: an equal id would not show whether the context still points into
        // the old tree.
        QCOMPARE(context.GetCurrentIndexItem(), rebuilt);

        // A new set without it leaves no current item, whatever node takes its place.
        record->ClearScales();
        record->AddScale(kPhq9);
        QVERIFY(itemOfRecordTree(kPhq9));
        QVERIFY(!context.GetCurrentIndexItem());
        QVERIFY(context.SetCurrentPatient(QString()));
        // With no current patient there is no record tree either, and so no item to be current.
        QVERIFY(!context.GetCurrentIndexItem());
    }

    void unloadSavesTheCurrentPatientsAnswers()
    {
        const QString number = NewPatient(QStringLiteral("钱一"));
        QVERIFY(GetDataContext().SetCurrentPatient(number));
        QVERIFY(GetDataContext().GetCurrentPatient()->SetCurrentRecord(QStringLiteral("初诊"), true, true));
        // Lets go of the patient in this process before the child writes to the same record;
        // otherwise two processes would hold its answers at once.
        QVERIFY(GetDataContext().SetCurrentPatient(QString()));

        QProcess helper;
        helper.start(QStringLiteral(UNLOAD_HELPER),
                     {m_folder->path(), number, QStringLiteral("初诊"), QStringLiteral("t9"), QStringLiteral("t9o")});
        QVERIFY(helper.waitForFinished(60000));
        QCOMPARE(helper.exitCode(), 0);
        // This process sets no answer for t9, so the stored one can only have been written by the
        // child on its way out.
        QCOMPARE(m_folder->storedColumn(QStringLiteral("AnswerSheet"), number, QStringLiteral("初诊")),
                 StoredText(QStringLiteral("<root><a t=\"t9\" o=\"t9o\"/></root>"), 1));
    }
};

// Supplies the QCoreApplication whose event loop the delayed start needs, without requiring a
// display.
QTEST_GUILESS_MAIN(TestDataContext)

#include "tst_core_datacontext.moc"
