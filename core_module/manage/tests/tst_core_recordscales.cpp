#include "core_module/data/DataContext.h"
#include "core_module/data/tests/SampleScales.h"
#include "core_module/manage/RecordScalesDlg.h"
#include "core_module/testsupport/DialogFixture.h"
#include "core_module/testsupport/TreeItems.h"
#include "core_module/texts/CoreTexts.h"
#include "core_module/widgets/CheckTreeCtrl.h"
#include "db_adapter/tests/TestDatabase.h"

#include <QTest>

#include <dlfcn.h>
#include <memory>
#include <sqlite3.h>

using namespace core;

namespace {

// While set, the statement whose text begins with it runs unhindered this many times more, and
// then fails as on a database that another workstation holds (a run starts with a step of a
// statement not yet stepped).
QByteArray g_heldStatement;
int g_runsBeforeHeld = 0;

// A scale the record holds that this workstation's scale index does not list.
const QString kUnlistedScale = QStringLiteral("{5C4A1E9B-0000-4000-8000-00000000D21A}");

} // namespace

// Takes the place of SQLite's own for the database adapter, which this program links.
extern "C" Q_DECL_EXPORT int sqlite3_step(sqlite3_stmt *statement)
{
    using Step = int (*)(sqlite3_stmt *);
    static const auto step = reinterpret_cast<Step>(dlsym(RTLD_NEXT, "sqlite3_step"));
    if (!g_heldStatement.isEmpty() && QByteArrayView(sqlite3_sql(statement)).startsWith(g_heldStatement)
        && !sqlite3_stmt_busy(statement) && g_runsBeforeHeld-- <= 0)
        return SQLITE_BUSY;
    return step(statement);
}

// The record-scales dialog ticks the record's scales, stores a new set on OK, and keeps the
// stored record as it was when nothing is ticked or the write fails.
class TestRecordScales : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DialogFixture> m_fixture;

    QByteArray StoredSet()
    {
        const CMedicalRecord *record = m_fixture->context().GetCurrentPatient()->GetCurrentRecord();
        return m_fixture->folder().storedColumn(QStringLiteral("Brevlons"), record->PatientNumber, record->RecordName);
    }

    // Stores the set as another workstation does.
    bool StoreSetElsewhere(const QStringList &ids)
    {
        return m_fixture->folder().execute(QStringLiteral("UPDATE table_medicalrecord SET Brevlons=?"),
                                           {StoredScaleSet(ids)});
    }

    QSet<QString> CurrentSet() const
    {
        return m_fixture->context().GetCurrentPatient()->GetCurrentRecord()->GetScales().GetIds();
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<DialogFixture>();
        QVERIFY(m_fixture->isValid());
        QVERIFY(m_fixture->addCurrentPatient(QStringLiteral("S-1"), QStringLiteral("患者"), QStringLiteral("初诊")));
        CMedicalRecord *record = m_fixture->context().GetCurrentPatient()->GetCurrentRecord();
        record->AddScale(kPhq9);
        record->SetAnswer(kPhq9, QStringLiteral("1"));
        QVERIFY(record->Save());
    }

    void cleanup() { m_fixture->messages().Clear(); }

    void opensOnTheRecordsScales()
    {
        CRecordScalesDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("评测项目"));
        QCOMPARE(GetItemCheckState(TreeItemOf(&dialog.GetTree(), kPhq9)), kChecked);
        QCOMPARE(GetItemCheckState(TreeItemOf(&dialog.GetTree(), kGad7)), kUnchecked);
        // The group and the root above are partly ticked.
        QCOMPARE(GetItemCheckState(TreeItemOf(&dialog.GetTree(), kPhq9)->parent()), kPartial);
        QCOMPARE(GetItemCheckState(dialog.GetTree().topLevelItem(0)), kPartial);
    }

    // Nothing ticked, or a write the database refuses: the dialog says so and stays, and the
    // stored and the current record keep their set.
    void refusals()
    {
        const QByteArray before = StoredSet();
        CRecordScalesDlg dialog;
        dialog.show();
        dialog.GetTree().SetCheckState(dialog.GetTree().topLevelItem(0), kUnchecked, true);
        dialog.accept();
        QVERIFY(dialog.isVisible());
        QCOMPARE(m_fixture->messages().Texts(), QStringList{QStringLiteral("至少选择一个项目")});

        m_fixture->messages().Clear();
        dialog.GetTree().SetCheckState(TreeItemOf(&dialog.GetTree(), kGad7), kChecked, true);
        QVERIFY(m_fixture->folder().execute(QStringLiteral("CREATE TRIGGER failing BEFORE UPDATE OF Brevlons ON "
                                                           "table_medicalrecord BEGIN SELECT RAISE(ABORT, 'x'); END")));
        dialog.accept();
        QVERIFY(m_fixture->folder().execute(QStringLiteral("DROP TRIGGER failing")));
        QVERIFY(dialog.isVisible());
        QCOMPARE(m_fixture->messages().Texts(), QStringList{QStringLiteral("操作失败!")});
        QCOMPARE(m_fixture->messages().requests.first().caption, QStringLiteral("提示"));
        QCOMPARE(StoredSet(), before);
        const CMedicalRecord *record = m_fixture->context().GetCurrentPatient()->GetCurrentRecord();
        QVERIFY(record->GetScales().Contains(kPhq9));
        QVERIFY(!record->GetScales().Contains(kGad7));

        // Tried again once the database takes it.
        m_fixture->messages().Clear();
        dialog.accept();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(record->GetScales().Contains(kGad7));
        QVERIFY(!record->GetScales().Contains(kPhq9));
        // The answers to the scale taken out stay.
        QCOMPARE(record->GetAnswer(kPhq9), QStringLiteral("1"));
    }

    // The dialog shows the set as stored when it opens; OK adds what was ticked and removes what
    // was unticked, and keeps what another workstation added meanwhile.
    void keepsWhatAnotherWorkstationStored()
    {
        QVERIFY(StoreSetElsewhere({kPhq9, kGad7}));
        CRecordScalesDlg dialog;
        QVERIFY(m_fixture->messages().Texts().isEmpty());
        QCOMPARE(GetItemCheckState(TreeItemOf(&dialog.GetTree(), kPhq9)), kChecked);
        QCOMPARE(GetItemCheckState(TreeItemOf(&dialog.GetTree(), kGad7)), kChecked);
        QCOMPARE(GetItemCheckState(TreeItemOf(&dialog.GetTree(), kDass21)), kUnchecked);
        QCOMPARE(CurrentSet(), (QSet<QString>{kPhq9, kGad7}));

        QVERIFY(StoreSetElsewhere({kPhq9, kGad7, kDass21}));
        dialog.show();
        dialog.GetTree().SetCheckState(TreeItemOf(&dialog.GetTree(), kPhq9), kUnchecked, true);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(CurrentSet(), (QSet<QString>{kGad7, kDass21}));
        CPatientScales stored;
        QVERIFY(stored.FromXml(QString::fromUtf16(reinterpret_cast<const char16_t *>(StoredSet().constData()))));
        QCOMPARE(stored.GetIds(), (QSet<QString>{kGad7, kDass21}));
    }

    // While another workstation holds the database, opening says the set could not be read and OK
    // that it was not written, each with the hint that the database is in use; once it lets go, OK
    // goes through.
    void heldDatabaseIsToldAsBusy()
    {
        QVERIFY(StoreSetElsewhere({kGad7}));
        const QByteArray before = StoredSet();
        testdb::OtherConnection other(m_fixture->folder().databasePath());
        QVERIFY(other.Lock());
        CRecordScalesDlg dialog;
        QCOMPARE(m_fixture->messages().Texts(), QStringList{kRecordNotReadText + u'\n' + kDatabaseBusyText});
        dialog.show();
        dialog.GetTree().SetCheckState(TreeItemOf(&dialog.GetTree(), kPhq9), kChecked, true);
        m_fixture->messages().Clear();
        dialog.accept();
        QCOMPARE(m_fixture->messages().Texts(), QStringList{kOperationFailedText + u'\n' + kDatabaseBusyText});
        QVERIFY(dialog.isVisible());

        other.Unlock();
        QCOMPARE(StoredSet(), before);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(CurrentSet().contains(kPhq9) && CurrentSet().contains(kGad7));
    }

    // A scale of the record that this workstation's index does not list is not shown, and so is
    // neither changed nor removed by OK; a scale shown and unticked is.
    void keepsScalesItDidNotShow_data()
    {
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QString>("unticked");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("nothing changed") << QString() << QString() << QStringList{kPhq9, kGad7, kUnlistedScale};
        QTest::newRow("one ticked") << kDass21 << QString() << QStringList{kPhq9, kGad7, kDass21, kUnlistedScale};
        QTest::newRow("one unticked") << QString() << kGad7 << QStringList{kPhq9, kUnlistedScale};
    }

    void keepsScalesItDidNotShow()
    {
        QFETCH(QString, ticked);
        QFETCH(QString, unticked);
        QFETCH(QStringList, kept);
        QVERIFY(StoreSetElsewhere({kPhq9, kGad7, kUnlistedScale}));
        CRecordScalesDlg dialog;
        QVERIFY(!TreeItemOf(&dialog.GetTree(), kUnlistedScale));
        dialog.show();
        if (!ticked.isEmpty())
            dialog.GetTree().SetCheckState(TreeItemOf(&dialog.GetTree(), ticked), kChecked, true);
        if (!unticked.isEmpty())
            dialog.GetTree().SetCheckState(TreeItemOf(&dialog.GetTree(), unticked), kUnchecked, true);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(StoredSet(), StoredScaleSet(kept));
        QCOMPARE(CurrentSet(), QSet<QString>(kept.cbegin(), kept.cend()));
    }

    // Should the set not be read back after OK stored it, the record takes the set it stored: a
    // scale unticked is gone from it.
    void keptSetIsTakenWhenItCannotBeReadBack()
    {
        QVERIFY(StoreSetElsewhere({kPhq9, kGad7}));
        CRecordScalesDlg dialog;
        dialog.show();
        dialog.GetTree().SetCheckState(TreeItemOf(&dialog.GetTree(), kGad7), kUnchecked, true);
        // The save reads the set once; the read after it finds the database held.
        g_heldStatement = "SELECT Brevlons FROM";
        g_runsBeforeHeld = 1;
        dialog.accept();
        g_heldStatement.clear();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(StoredSet(), StoredScaleSet({kPhq9}));
        QCOMPARE(CurrentSet(), QSet<QString>{kPhq9});
    }
};

QTEST_MAIN(TestRecordScales)
#include "tst_core_recordscales.moc"
