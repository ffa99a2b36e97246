#include "assessment_db/include/Morvel.h"
#include "assessment_db/tests/MorvelTestServer.h"
#include "core_module/data/DataContext.h"
#include "core_module/data/DataReports.h"
#include "core_module/data/DiagnosisXml.h"
#include "core_module/data/MedicalRecord.h"
#include "core_module/data/PatientExData.h"
#include "core_module/data/PatientScales.h"
#include "core_module/data/RecordColumn.h"
#include "core_module/data/tests/CoreFixture.h"
#include "core_module/texts/CoreTexts.h"
#include "db_adapter/tests/TestDatabase.h"
#include "scale_model/include/ScaleFile.h"
#include "scale_model/include/ScaleIndexNodes.h"
#include "scale_model/include/ScaleNodes.h"
#include "scale_model/include/ScalePassPhrase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <functional>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <utility>

using namespace core;

namespace {

// While it names a column, every select of that column alone fails, as a read the database cannot
// answer would; the writes, which select every column of the row, still go through.
QByteArray g_unreadColumn;

// A statement that fails when it is run, while g_failing is set: one whose text begins with
// g_failing.statement and holds g_failing.holding. With endsTransaction, the failure is one after
// which SQLite itself has rolled the transaction back (a full disk); otherwise the transaction
// stays open, as after a commit that found the database busy.
struct FailingStatement
{
    QByteArray statement;
    QByteArray holding;
    bool endsTransaction = false;
};
std::optional<FailingStatement> g_failing;

// Called after each statement step that ran, with the statement's text and the step's result.
std::function<void(QByteArrayView, int)> g_stepped;
// Called before each statement step, with the statement's text.
std::function<void(QByteArrayView)> g_stepping;

} // namespace

// Take the place of SQLite's own for the database adapter and Qt's driver, which this program
// links.
extern "C" Q_DECL_EXPORT int sqlite3_prepare_v2(sqlite3 *db, const char *sql, int bytes, sqlite3_stmt **statement,
                                                const char **tail)
{
    using Prepare = int (*)(sqlite3 *, const char *, int, sqlite3_stmt **, const char **);
    static const auto prepare = reinterpret_cast<Prepare>(dlsym(RTLD_NEXT, "sqlite3_prepare_v2"));
    const QByteArrayView text(sql, bytes < 0 ? qsizetype(qstrlen(sql)) : qsizetype(bytes));
    if (!g_unreadColumn.isEmpty() && text.startsWith("SELECT " + g_unreadColumn + " FROM ")) {
        *statement = nullptr;
        return SQLITE_ERROR;
    }
    return prepare(db, sql, bytes, statement, tail);
}

extern "C" Q_DECL_EXPORT int sqlite3_step(sqlite3_stmt *statement)
{
    using Step = int (*)(sqlite3_stmt *);
    static const auto step = reinterpret_cast<Step>(dlsym(RTLD_NEXT, "sqlite3_step"));
    const QByteArrayView text(sqlite3_sql(statement));
    if (g_stepping)
        g_stepping(text);
    if (!g_failing || !text.startsWith(g_failing->statement) || !text.contains(g_failing->holding)) {
        const int result = step(statement);
        if (g_stepped)
            g_stepped(text, result);
        return result;
    }
    if (!g_failing->endsTransaction)
        return SQLITE_BUSY;
    sqlite3_exec(sqlite3_db_handle(statement), "ROLLBACK", nullptr, nullptr, nullptr);
    return SQLITE_FULL;
}

namespace {

const QString kPatient = QStringLiteral("2024010100001");

// A patient row with that number in the folder's database.
bool AddPatientRow(const QString &number)
{
    Ctable_patient row;
    row.PatientNumber = number;
    row.PatientName = QStringLiteral("张三");
    return table_patientAddRec(&row) != 0;
}

CScaleIndex_ItemNode *AddItem(CNodeData *parent, const QString &id)
{
    auto *item = new CScaleIndex_ItemNode;
    item->SetAttribute(QStringLiteral("id"), id);
    item->SetName(id);
    parent->AddChild(item);
    return item;
}

const QString kThreeTopicScale = QStringLiteral(
    "<root id=\"{S}\" name=\"三题\" report_type=\"1\">"
    "<topic id=\"t1\"><options><option id=\"o1\" value=\"1\"/></options></topic>"
    "<group id=\"g\" name=\"组\"><topic id=\"t2\"><options><option id=\"o2\" value=\"1\"/></options></topic></group>"
    "<topic id=\"t3\"><options><option id=\"o3\" value=\"1\"/></options></topic>"
    "</root>");

// How a row of unreadableColumnsAreNeverWrittenOver stores its value, and what befalls its reads.
enum StoredAs {
    AsValue = 0, // bound as it is: bytes as a blob, a text as a text
    BytesAsText = 1, // the bytes as a text value in the database's encoding, valid or not
    InUtf16Database = 2,
    ReadFails = 4, // every read of the column fails, its writes do not
};

// A scale set and a diagnosis column as another workstation stored them, the record's own
// change to each, and what they are once merged.
struct ColumnChange
{
    QString column;
    QByteArray stored;
    std::function<void(CMedicalRecord &)> change;
    QByteArray merged;
};
QList<ColumnChange> ColumnChanges()
{
    return {
        {QStringLiteral("Brevlons"), StoredText(QStringLiteral("<root><a>{A}</a></root>"), 1),
         [](CMedicalRecord &record) { record.AddScale(QStringLiteral("{B}")); },
         StoredText(QStringLiteral("<root><a>{A}</a><a>{B}</a></root>"), 1)},
        {QStringLiteral("DiagnosisInfo"),
         StoredText(QStringLiteral("<DiagnosisInfo Diagnosis=\"d\"><scales><scale_result scale_id=\"{A}\" "
                                   "result=\"r\"/></scales></DiagnosisInfo>"),
                    2),
         [](CMedicalRecord &record) {
             record.SetProblem(QStringLiteral("p"));
             record.SetScaleResult(QStringLiteral("{B}"), QStringLiteral("here"));
         },
         StoredText(QStringLiteral("<DiagnosisInfo Diagnosis=\"d\" Problem=\"p\"><scales>"
                                   "<scale_result scale_id=\"{A}\" result=\"r\"/>"
                                   "<scale_result scale_id=\"{B}\" result=\"here\"/></scales></DiagnosisInfo>"),
                    2)},
    };
}

// The three long-binary columns of a record in the table's order, each with a change of the record.
QList<ColumnChange> ServerColumnChanges()
{
    return QList<ColumnChange>{
               {QStringLiteral("AnswerSheet"), StoredText(QStringLiteral("<root><a t=\"x\" o=\"there\"/></root>"), 1),
                [](CMedicalRecord &record) { record.SetAnswer(QStringLiteral("t"), QStringLiteral("here")); },
                StoredText(QStringLiteral("<root><a t=\"t\" o=\"here\"/><a t=\"x\" o=\"there\"/></root>"), 1)}}
    + ColumnChanges();
}

// A record's long-binary column, and the record's writer of that column alone.
struct ColumnOfRecord
{
    const RecordColumn &column;
    bool (CMedicalRecord::*save)();
};
ColumnOfRecord ColumnOfRecordNamed(const QString &name)
{
    if (name == QStringLiteral("Brevlons"))
        return {kScaleSetColumn, &CMedicalRecord::SaveScaleSet};
    if (name == QStringLiteral("DiagnosisInfo"))
        return {kDiagnosisColumn, &CMedicalRecord::SaveDiagnosisInfo};
    return {kAnswerSheetColumn, &CMedicalRecord::SaveAnswerSheet};
}

} // namespace

Q_DECLARE_METATYPE(ColumnChange)

class TestRecords : public QObject
{
    Q_OBJECT

    MorvelTestServer m_server; // started by the first test that needs it

private:
    // A connected program folder with one patient whose record "初诊" exists and is current.
    struct Fixture
    {
        CoreProgramFolder folder;
        CPatientExData patient;
        bool ready = false;

        explicit Fixture(const QString &recordName = QStringLiteral("初诊"), bool utf16Database = false)
        {
            ready = folder.isValid() && (!utf16Database || folder.useUtf16Database()) && folder.connect()
                && AddPatientRow(kPatient) && LoadPatientWithRecords(kPatient, &patient)
                && patient.SetCurrentRecord(recordName, true, false);
        }
        QByteArray stored(const QString &column, const QString &record = QStringLiteral("初诊")) const
        {
            return folder.storedColumn(column, kPatient, record);
        }
        // The column's value as the database holds it, its kind (bytes, text, number) included.
        QVariant storedValue(const QString &column) const
        {
            return folder.storedValue(column, kPatient, QStringLiteral("初诊"));
        }
        std::pair<QString, QByteArray> storedForm(const QString &column) const
        {
            return folder.storedForm(column, kPatient, QStringLiteral("初诊"));
        }
        bool store(const QString &column, const QVariant &value, const QString &record = QStringLiteral("初诊"))
        {
            return folder.execute(
                QStringLiteral("UPDATE table_medicalrecord SET %1=? WHERE PatientNumber=? AND RecordName=?")
                    .arg(column),
                {value, kPatient, record});
        }
        // Stores bytes as a text value, as they stand, in whatever encoding the database has.
        bool storeAsText(const QString &column, const QByteArray &bytes)
        {
            return folder.execute(QStringLiteral("UPDATE table_medicalrecord SET %1=CAST(? AS TEXT) WHERE "
                                                 "PatientNumber=? AND RecordName=?")
                                      .arg(column),
                                  {bytes, kPatient, QStringLiteral("初诊")});
        }
    };

private slots:
    void scaleSetXml()
    {
        CPatientScales scales;
        scales.AddScale(QStringLiteral("{B}"));
        scales.AddScale(QStringLiteral("{A}"));
        scales.AddScale(QStringLiteral("{A}"));
        QCOMPARE(scales.GetCount(), 2);
        QCOMPARE(scales.ToXml(), QStringLiteral("<root><a>{A}</a><a>{B}</a></root>"));
        QVERIFY(!scales.Contains(QString()));

        CPatientScales read;
        QVERIFY(read.FromXml(scales.ToXml()));
        QCOMPARE(read.GetIds(), scales.GetIds());
        QVERIFY(!read.FromXml(QStringLiteral("not xml"))); // ids kept
        QCOMPARE(read.GetCount(), 2);
        QVERIFY(read.FromXml(QStringLiteral("<root><b>{C}</b></root>")));
        QCOMPARE(read.GetCount(), 0);
    }

    // What a writer writes, its reader reads back to the same values, whatever was read.
    void writtenTextsReadBack_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("scale id with a carriage return")
            << QStringLiteral("<root><a>x&#13;</a><a>&#13;&#10;y</a></root>");
        QTest::newRow("diagnosis with a prefixed attribute")
            << QStringLiteral("<DiagnosisInfo xmlns:p=\"u\" p:k=\"1\"><scales/></DiagnosisInfo>");
        QTest::newRow("diagnosis in a default namespace")
            << QStringLiteral("<DiagnosisInfo xmlns=\"u\" Diagnosis=\"d\"><scales><scale_result scale_id=\"{A}\" "
                              "result=\"r&#13;\"/></scales></DiagnosisInfo>");
    }
    void writtenTextsReadBack()
    {
        QFETCH(QString, stored);
        CPatientScales scales;
        if (scales.FromXml(stored)) {
            CPatientScales again;
            QVERIFY(again.FromXml(scales.ToXml()));
            QCOMPARE(again.GetIds(), scales.GetIds());
        }
        DiagnosisTexts texts;
        if (ReadDiagnosisXml(stored, texts)) {
            DiagnosisTexts again;
            QVERIFY(ReadDiagnosisXml(DiagnosisXml(texts), again));
            QCOMPARE(again.diagnosis, texts.diagnosis);
            QCOMPARE(again.scaleResults, texts.scaleResults);
        }
        QVERIFY(scales.GetCount() > 0 || !texts.diagnosis.isEmpty());
    }

    void savedColumnsHoldExactXml()
    {
        Fixture f;
        QVERIFY(f.ready);
        CMedicalRecord *record = f.patient.GetCurrentRecord();
        QVERIFY(record);
        QCOMPARE(record->RecordName, QStringLiteral("初诊"));
        record->AddScale(QStringLiteral("{S2}"));
        record->AddScale(QStringLiteral("{S1}"));
        record->SetAnswer(QStringLiteral("t2"), QStringLiteral("o2"));
        record->SetAnswer(QStringLiteral("t1"), QStringLiteral("o&1"));
        record->SetDiagnosis(QStringLiteral("抑郁, 轻度"));
        record->SetDoctorAdvice(QStringLiteral("复诊 \"两周\""));
        record->SetScaleResult(QStringLiteral("{S1}"), QStringLiteral("结果一"));
        QVERIFY(record->Save());
        QVERIFY(!record->IsDirty());

        QCOMPARE(f.stored(QStringLiteral("AnswerSheet")),
                 StoredText(QStringLiteral("<root><a t=\"t1\" o=\"o&amp;1\"/><a t=\"t2\" o=\"o2\"/></root>"), 1));
        QCOMPARE(f.stored(QStringLiteral("Brevlons")),
                 StoredText(QStringLiteral("<root><a>{S1}</a><a>{S2}</a></root>"), 1));
        QCOMPARE(
            f.stored(QStringLiteral("DiagnosisInfo")),
            StoredText(QStringLiteral("<DiagnosisInfo Diagnosis=\"抑郁, 轻度\" DoctorAdvice=\"复诊 &quot;两周&quot;\">"
                                      "<scales><scale_result scale_id=\"{S1}\" result=\"结果一\"/></scales>"
                                      "</DiagnosisInfo>"),
                       2));

        CMedicalRecord read;
        read.PatientNumber = kPatient;
        read.RecordName = QStringLiteral("初诊");
        QVERIFY(read.Reload());
        QCOMPARE(read.GetAnswerSheet().GetAnswers(), record->GetAnswerSheet().GetAnswers());
        QCOMPARE(read.GetScales().GetIds(), record->GetScales().GetIds());
        QCOMPARE(read.GetDiagnosis(), QStringLiteral("抑郁, 轻度"));
        QCOMPARE(read.GetDoctorAdvice(), QStringLiteral("复诊 \"两周\""));
        QCOMPARE(read.GetScaleResult(QStringLiteral("{S1}")), QStringLiteral("结果一"));
        QCOMPARE(read.ID, record->ID);
    }

    // A save of a record in which nothing changed writes nothing; the column writers of a fresh
    // record write the empty forms.
    void freshRecordWritesAnEmptyScalesElement()
    {
        Fixture f;
        QVERIFY(f.ready);
        CMedicalRecord *record = f.patient.GetCurrentRecord();
        QVERIFY(record->Save());
        for (const QString &column :
             {QStringLiteral("AnswerSheet"), QStringLiteral("Brevlons"), QStringLiteral("DiagnosisInfo")})
            QVERIFY(f.stored(column).isNull());
        QVERIFY(record->SaveDiagnosisInfo());
        QVERIFY(record->SaveScaleSet());
        QCOMPARE(f.stored(QStringLiteral("DiagnosisInfo")),
                 StoredText(QStringLiteral("<DiagnosisInfo><scales/></DiagnosisInfo>"), 2));
        QCOMPARE(f.stored(QStringLiteral("Brevlons")), StoredText(QStringLiteral("<root/>"), 1));
        // The answer sheet never changed, so it was not written.
        QVERIFY(f.stored(QStringLiteral("AnswerSheet")).isNull());
    }

    void unchangedAnswerSheetIsNotWritten()
    {
        Fixture f;
        QVERIFY(f.ready);
        const QByteArray other = StoredText(QStringLiteral("<root><a t=\"x\" o=\"y\"/></root>"), 1);
        QVERIFY(f.store(QStringLiteral("AnswerSheet"), other));
        CMedicalRecord *record = f.patient.GetCurrentRecord();
        record->AddScale(QStringLiteral("{S}"));
        QVERIFY(record->Save());
        QCOMPARE(f.stored(QStringLiteral("AnswerSheet")), other);
        QCOMPARE(f.stored(QStringLiteral("Brevlons")), StoredText(QStringLiteral("<root><a>{S}</a></root>"), 1));
    }

    // Another workstation wrote the sheet after this record was read: the answers given here go
    // onto the sheet as stored, an answer given on both keeps this later save's choice, and the
    // record then holds the stored sheet.
    void answersAreSavedOntoTheSheetAsStored()
    {
        Fixture f;
        QVERIFY(f.ready);
        CMedicalRecord *record = f.patient.GetCurrentRecord();
        QVERIFY(record->Reload());
        record->SetAnswer(QStringLiteral("t"), QStringLiteral("here"));
        record->SetAnswer(QStringLiteral("u"), QStringLiteral("here"));
        QVERIFY(
            f.store(QStringLiteral("AnswerSheet"),
                    StoredText(QStringLiteral("<root><a t=\"t\" o=\"there\"/><a t=\"x\" o=\"there\"/></root>"), 1)));
        QVERIFY(record->SaveAnswerSheet());
        const QString merged =
            QStringLiteral("<root><a t=\"t\" o=\"here\"/><a t=\"u\" o=\"here\"/><a t=\"x\" o=\"there\"/></root>");
        QCOMPARE(f.stored(QStringLiteral("AnswerSheet")), StoredText(merged, 1));
        QCOMPARE(record->GetAnswerSheet().ToXml(), merged);
        QVERIFY(!record->IsDirty());

        // Only what was given since is written: an answer changed there meanwhile stays.
        QVERIFY(f.store(QStringLiteral("AnswerSheet"),
                        StoredText(QStringLiteral("<root><a t=\"t\" o=\"there\"/></root>"), 1)));
        record->SetAnswer(QStringLiteral("v"), QStringLiteral("here"));
        QVERIFY(record->SaveAnswerSheet());
        QCOMPARE(f.stored(QStringLiteral("AnswerSheet")),
                 StoredText(QStringLiteral("<root><a t=\"t\" o=\"there\"/><a t=\"v\" o=\"here\"/></root>"), 1));
    }

    void readingStopsAtTheByteCountOrTerminator()
    {
        Fixture f;
        QVERIFY(f.ready);
        QVERIFY(
            f.store(QStringLiteral("AnswerSheet"), StoredText(QStringLiteral("<root><a t=\"x\" o=\"y\"/></root>"), 0)));
        QVERIFY(f.store(QStringLiteral("Brevlons"),
                        StoredText(QStringLiteral("<root><a>{S}</a></root>"), 1) + QByteArray("garbage", 7)));
        CMedicalRecord *record = f.patient.GetCurrentRecord();
        QVERIFY(record->Reload());
        QCOMPARE(record->GetAnswer(QStringLiteral("x")), QStringLiteral("y"));
        QVERIFY(record->GetScales().Contains(QStringLiteral("{S}")));
    }

    void unknownDiagnosisAttributesSurviveASave()
    {
        Fixture f;
        QVERIFY(f.ready);
        QVERIFY(f.store(QStringLiteral("DiagnosisInfo"),
                        StoredText(QStringLiteral("<DiagnosisInfo Extra=\"e\" Diagnosis=\"d\"><scales>"
                                                  "<scale_result scale_id=\"{A}\" result=\"1\"/>"
                                                  "<scale_result scale_id=\"{A}\" result=\"2\"/>"
                                                  "</scales></DiagnosisInfo>"),
                                   2)));
        CMedicalRecord *record = f.patient.GetCurrentRecord();
        QVERIFY(record->Reload());
        QCOMPARE(record->GetDiagnosisField(QStringLiteral("Extra")), QStringLiteral("e"));
        QCOMPARE(record->GetScaleResult(QStringLiteral("{A}")), QStringLiteral("2"));
        record->SetProblem(QStringLiteral("p"));
        QVERIFY(record->Save());
        QCOMPARE(f.stored(QStringLiteral("DiagnosisInfo")),
                 StoredText(QStringLiteral("<DiagnosisInfo Diagnosis=\"d\" Extra=\"e\" Problem=\"p\"><scales>"
                                           "<scale_result scale_id=\"{A}\" result=\"2\"/>"
                                           "</scales></DiagnosisInfo>"),
                            2));
    }

    // A stored column that cannot be read whole shows what can still be read, and is not written
    // over: a save writes nothing of the record.
    void unreadableColumnsShowWhatCanBeRead()
    {
        Fixture f;
        QVERIFY(f.ready);
        const QByteArray sheet = StoredText(QStringLiteral("<root><a t=\"k\" o=\"v\"/><a t="), 1);
        const QByteArray scales = StoredText(QStringLiteral("<root><a>{S}</a><a>{T"), 1);
        const QByteArray diagnosis =
            StoredText(QStringLiteral("<DiagnosisInfo Diagnosis=\"old\" Extra=\"e\"><scales>"
                                      "<scale_result scale_id=\"{A}\" result=\"r\"/><scale_res"),
                       2);
        QVERIFY(f.store(QStringLiteral("AnswerSheet"), sheet));
        QVERIFY(f.store(QStringLiteral("Brevlons"), scales));
        QVERIFY(f.store(QStringLiteral("DiagnosisInfo"), diagnosis));

        CMedicalRecord *record = f.patient.GetCurrentRecord();
        QVERIFY(record->Reload());
        QCOMPARE(record->GetAnswer(QStringLiteral("k")), QStringLiteral("v"));
        QCOMPARE(record->GetScales().GetIds(), QSet<QString>{QStringLiteral("{S}")});
        QCOMPARE(record->GetDiagnosisField(QStringLiteral("Extra")), QStringLiteral("e"));
        QCOMPARE(record->GetScaleResult(QStringLiteral("{A}")), QStringLiteral("r"));

        record->SetAnswer(QStringLiteral("t"), QStringLiteral("o"));
        record->SetDiagnosis(QStringLiteral("d"));
        QVERIFY(!record->Save());
        QVERIFY(record->IsStoredUnreadable());
        QVERIFY(record->IsDirty());
        QCOMPARE(f.stored(QStringLiteral("AnswerSheet")), sheet);
        QCOMPARE(f.stored(QStringLiteral("Brevlons")), scales);
        QCOMPARE(f.stored(QStringLiteral("DiagnosisInfo")), diagnosis);
    }

    // Every writer of a record meets a stored value it cannot read whole: the column keeps it and
    // the failure says so. Bytes that the reader decodes (a byte-order mark, a declared encoding)
    // and XML stored as a text value, in a UTF-8 or a UTF-16 database, are read, and written back
    // with the new content in our own form. A value of another kind, one that holds more than its
    // empty text, and a text not valid in the database's encoding are not taken for an empty
    // column. A read that fails is told as the writer's own failure, and writes nothing either.
    void unreadableColumnsAreNeverWrittenOver_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("storedAs");
        const QString sheet = QStringLiteral("<root><a t=\"x\" o=\"y\"/></root>");
        // One element with more attributes than the reader takes.
        QString crowded;
        for (int i = 0; i < 300; ++i)
            crowded += QStringLiteral(" b%1=\"\"").arg(i);
        const QByteArray garbage = QByteArray::fromHex("1337beefcafe");
        // 诊断 in GBK: no UTF-8.
        const QByteArray gbk = QByteArray::fromHex("d5efb6cf");
        // A lone high surrogate before a character that SQLite's own conversion would drop.
        const QString loneSurrogate =
            QStringLiteral("<root><a t=\"x\" o=\"") + QChar(0xd800) + QStringLiteral("y\"/></root>");
        // A text as a byte stream of its length and UTF-16 characters: the length's zero bytes first.
        const QByteArray serialised = QByteArray::fromHex("0000000e") + QByteArray("\0<\0r\0o\0o\0t\0/\0>", 14);
        // Adds the rows of one column, each named after the column.
        const auto rowsOf = [](const char *label, const QString &column) {
            return [label, column](const char *name, const QVariant &value, bool readable, int storedAs = AsValue) {
                QTest::addRow("%s: %s", label, name) << column << value << readable << storedAs;
            };
        };
        const auto sheetRow = rowsOf("answer sheet", QStringLiteral("AnswerSheet"));
        sheetRow("as written", StoredText(sheet, 1), true);
        sheetRow("UTF-8 declaring its encoding",
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>").toUtf8() + sheet.toUtf8(), true);
        sheetRow("UTF-16 with a byte-order mark", QByteArray("\xff\xfe") + StoredText(sheet, 1), true);
        sheetRow("UTF-8", sheet.toUtf8(), false);
        sheetRow("UTF-8 with a declaration naming no encoding",
                 QStringLiteral("<?xml version=\"1.0\"?>").toUtf8() + sheet.toUtf8(), false);
        sheetRow("document type", StoredText(QStringLiteral("<!DOCTYPE root>") + sheet, 1), false);
        sheetRow("garbage", garbage, false);
        sheetRow("truncated", StoredText(QStringLiteral("<root><a t=\"x\" o=\"y\"/><a t="), 1), false);
        sheetRow("odd byte count", StoredText(sheet, 0) + 'A', false);
        sheetRow("beyond the bounds", StoredText(QStringLiteral("<root><a t=\"x\" o=\"y\"%1/></root>").arg(crowded), 1),
                 false);
        sheetRow("bytes behind a leading zero character", QByteArray(2, '\0') + StoredText(sheet, 1), false);
        sheetRow("a serialised string", serialised, false);
        sheetRow("zero characters alone", QByteArray(4, '\0'), true);
        sheetRow("XML as a text value", sheet, true);
        sheetRow("XML as a text value in a UTF-16 database", sheet, true, InUtf16Database);
        sheetRow("text value that is no XML", QStringLiteral("<root><a t="), false);
        sheetRow("text value beginning with U+0000", QChar(u'\0') + sheet, false);
        sheetRow("text value not in UTF-8", QByteArray("<root><a t=\"x\" o=\"") + gbk + "\"/></root>", false,
                 BytesAsText);
        sheetRow("text value with a lone surrogate in a UTF-16 database", loneSurrogate, false, InUtf16Database);
        sheetRow("a number", 42, false);
        sheetRow("a failed read", StoredText(sheet, 1), false, ReadFails);

        const QString scales = QStringLiteral("<root><a>{S}</a></root>");
        const auto scalesRow = rowsOf("scale set", QStringLiteral("Brevlons"));
        scalesRow("as written", StoredText(scales, 1), true);
        scalesRow("document type", StoredText(QStringLiteral("<!DOCTYPE root>") + scales, 1), false);
        scalesRow("beyond the bounds", StoredText(QStringLiteral("<root%1><a>{S}</a></root>").arg(crowded), 1), false);
        scalesRow("UTF-8", scales.toUtf8(), false);
        scalesRow("XML as a text value", scales, true);
        scalesRow("XML as a text value in a UTF-16 database", scales, true, InUtf16Database);
        scalesRow("text value that is no XML", QStringLiteral("{S}"), false);
        scalesRow("a failed read", StoredText(scales, 1), false, ReadFails);

        const QString diagnosis = QStringLiteral("<DiagnosisInfo Diagnosis=\"d\"><scales/></DiagnosisInfo>");
        const auto diagnosisRow = rowsOf("diagnosis", QStringLiteral("DiagnosisInfo"));
        diagnosisRow("as written", StoredText(diagnosis, 2), true);
        diagnosisRow("document type", StoredText(QStringLiteral("<!DOCTYPE DiagnosisInfo>") + diagnosis, 2), false);
        diagnosisRow("beyond the bounds",
                     StoredText(QStringLiteral("<DiagnosisInfo%1><scales/></DiagnosisInfo>").arg(crowded), 2), false);
        diagnosisRow("truncated", StoredText(QStringLiteral("<DiagnosisInfo Diagnosis=\"d\"><sca"), 2), false);
        diagnosisRow("bytes behind a leading zero character", QByteArray(2, '\0') + StoredText(diagnosis, 2), false);
        diagnosisRow("XML as a text value", diagnosis, true);
        diagnosisRow("XML as a text value in a UTF-16 database", diagnosis, true, InUtf16Database);
        diagnosisRow("text value that is no XML", QStringLiteral("d"), false);
        diagnosisRow("text value beginning with U+0000", QChar(u'\0') + diagnosis, false);
        diagnosisRow("text value not in UTF-8",
                     QByteArray("<DiagnosisInfo Diagnosis=\"") + gbk + "\"><scales/></DiagnosisInfo>", false,
                     BytesAsText);
        diagnosisRow("text value with a lone surrogate in a UTF-16 database",
                     QStringLiteral("<DiagnosisInfo Diagnosis=\"") + QChar(0xdc00)
                         + QStringLiteral("d\"><scales/></DiagnosisInfo>"),
                     false, InUtf16Database);
        diagnosisRow("a failed read", StoredText(diagnosis, 2), false, ReadFails);
    }

    void unreadableColumnsAreNeverWrittenOver()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(bool, readable);
        QFETCH(int, storedAs);
        // What a record shows of a readable column once it has been read; a column of zeros alone
        // shows nothing.
        const bool empty = value == QVariant(QByteArray(4, '\0'));
        const QMap<QString, std::function<bool(const CMedicalRecord &)>> shown{
            {QStringLiteral("AnswerSheet"),
             [](const CMedicalRecord &record) { return record.GetAnswer(QStringLiteral("x")) == QLatin1String("y"); }},
            {QStringLiteral("Brevlons"),
             [](const CMedicalRecord &record) { return record.GetScales().Contains(QStringLiteral("{S}")); }},
            {QStringLiteral("DiagnosisInfo"),
             [](const CMedicalRecord &record) { return record.GetDiagnosis() == QLatin1String("d"); }},
        };

        // Each writer, with the columns it writes, the message it shows and the one it shows for a
        // failed read.
        struct Writer
        {
            const char *name;
            QStringList writes;
            QString failedText;
            std::function<std::optional<QString>(CPatientExData &)> write; // nothing when it succeeded
        };
        const QList<Writer> writers{
            {"an answer",
             {QStringLiteral("AnswerSheet")},
             kRecordNotSavedText,
             [](CPatientExData &patient) -> std::optional<QString> {
                 patient.SetAnswer(QStringLiteral("t"), QStringLiteral("o"));
                 if (patient.SaveAnswerSheets())
                     return std::nullopt;
                 return patient.AnswersNotSavedText();
             }},
            {"another record made current",
             {QStringLiteral("AnswerSheet"), QStringLiteral("DiagnosisInfo")},
             kRecordNotSavedText,
             [](CPatientExData &patient) -> std::optional<QString> {
                 patient.SetAnswer(QStringLiteral("t"), QStringLiteral("o"));
                 patient.GetCurrentRecord()->SetDiagnosis(QStringLiteral("new"));
                 QStringList reported;
                 SetAppMessageReaction([&reported](const QString &text) { reported.append(text); });
                 const bool switched = patient.SetCurrentRecord(QStringLiteral("复诊"), true, false);
                 SetAppMessageReaction({});
                 if (!switched)
                     return QStringLiteral("not switched");
                 // What is told of reading the new record is not this writer's.
                 reported.removeIf([](const QString &text) { return text.startsWith(kRecordNotReadText); });
                 return reported.isEmpty() ? std::nullopt : std::optional<QString>(reported.join(u'|'));
             }},
            {"the record's scales",
             {QStringLiteral("Brevlons")},
             kOperationFailedText,
             [](CPatientExData &patient) -> std::optional<QString> {
                 CMedicalRecord chosen;
                 chosen = *patient.GetCurrentRecord();
                 chosen.ClearScales();
                 chosen.AddScale(QStringLiteral("{N}"));
                 if (chosen.SaveScaleSet())
                     return std::nullopt;
                 return RecordFailureText(chosen, kOperationFailedText);
             }},
            {"a submit",
             {QStringLiteral("AnswerSheet"), QStringLiteral("DiagnosisInfo")},
             kOperationFailedText,
             [](CPatientExData &patient) -> std::optional<QString> {
                 CMedicalRecord *record = patient.GetCurrentRecord();
                 record->SetAnswer(QStringLiteral("t"), QStringLiteral("o"));
                 if (record->SaveAnalysis(*record, {{kDiagnosisKey, QStringLiteral("new")}}))
                     return std::nullopt;
                 return RecordFailureText(*record, kOperationFailedText);
             }},
        };
        // A fixture whose column holds the value.
        const auto storedIn = [&](Fixture &f) {
            return f.ready
                && ((storedAs & BytesAsText) ? f.storeAsText(column, value.toByteArray()) : f.store(column, value));
        };
        for (const Writer &writer : writers) {
            Fixture f(QStringLiteral("初诊"), storedAs & InUtf16Database);
            QVERIFY2(storedIn(f), writer.name);
            const std::pair<QString, QByteArray> stored = f.storedForm(column);
            QVERIFY(f.patient.GetCurrentRecord()->Reload());
            if (readable && !empty)
                QVERIFY2(shown[column](*f.patient.GetCurrentRecord()), writer.name);
            if (storedAs & ReadFails)
                g_unreadColumn = column.toUtf8();
            const std::optional<QString> failure = writer.write(f.patient);
            g_unreadColumn.clear();
            const bool writesColumn = writer.writes.contains(column);
            QVERIFY2(failure.has_value() == (!readable && writesColumn), writer.name);
            if (failure)
                QCOMPARE(*failure, (storedAs & ReadFails) ? writer.failedText : kStoredRecordUnreadableText);
            if (!readable || !writesColumn)
                QVERIFY2(f.storedForm(column) == stored, writer.name);
        }
        // What a readable sheet held stays beside the new answer.
        if (readable && column == QStringLiteral("AnswerSheet")) {
            Fixture f(QStringLiteral("初诊"), storedAs & InUtf16Database);
            QVERIFY(storedIn(f));
            QVERIFY(f.patient.GetCurrentRecord()->Reload());
            QVERIFY(f.patient.SetAnswer(QStringLiteral("t"), QStringLiteral("o")));
            QVERIFY(f.patient.SaveAnswerSheets());
            QCOMPARE(f.stored(column),
                     StoredText(empty ? QStringLiteral("<root><a t=\"t\" o=\"o\"/></root>")
                                      : QStringLiteral("<root><a t=\"t\" o=\"o\"/><a t=\"x\" o=\"y\"/></root>"),
                                1));
        }
    }

    // A submit that fails at the row, the diagnosis column or the answer sheet, on a record that
    // has not read its diagnosis column: nothing is stored, and the record in memory is as it was,
    // without the stored scale results that writing the column took in. The same submit stores
    // them beside the new ones once the database takes it.
    void failedSubmitLeavesTheRecordAsItWas_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::newRow("row") << QStringLiteral("Doctor");
        QTest::newRow("diagnosis texts") << QStringLiteral("DiagnosisInfo");
        QTest::newRow("answer sheet") << QStringLiteral("AnswerSheet");
    }

    void failedSubmitLeavesTheRecordAsItWas()
    {
        QFETCH(QString, refused);
        Fixture f;
        QVERIFY(f.ready);
        const QByteArray diagnosis =
            StoredText(QStringLiteral("<DiagnosisInfo Diagnosis=\"d\"><scales>"
                                      "<scale_result scale_id=\"{A}\" result=\"stored\"/></scales></DiagnosisInfo>"),
                       2);
        QVERIFY(f.store(QStringLiteral("DiagnosisInfo"), diagnosis));
        // Made current as listed: its diagnosis column is not read.
        QVERIFY(f.patient.LoadRecords());
        QVERIFY(f.patient.SetCurrentRecord(QStringLiteral("初诊"), false, false));
        CMedicalRecord *record = f.patient.GetCurrentRecord();
        record->SetScaleResult(QStringLiteral("{B}"), QStringLiteral("here"));
        record->SetAnswer(QStringLiteral("t"), QStringLiteral("o"));
        const QByteArray sheet = f.stored(QStringLiteral("AnswerSheet"));
        const QString formerDoctor = record->Doctor;
        const QString formerDiagnosis = record->GetDiagnosis();
        Ctable_medicalrecord row = *record;
        row.RecordName = QStringLiteral("复查");
        row.Doctor = QStringLiteral("李医生");

        QVERIFY(f.folder.execute(QStringLiteral("CREATE TRIGGER failing_write BEFORE UPDATE OF %1 ON "
                                                "table_medicalrecord BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                     .arg(refused)));
        QVERIFY(!record->SaveAnalysis(row, {{kDiagnosisKey, QStringLiteral("new")}}));
        QCOMPARE(record->RecordName, QStringLiteral("初诊"));
        QCOMPARE(record->Doctor, formerDoctor);
        QCOMPARE(record->GetDiagnosis(), formerDiagnosis);
        QMap<QString, QString> results;
        record->CopyScaleResultsTo(results);
        QCOMPARE(results, (QMap<QString, QString>{{QStringLiteral("{B}"), QStringLiteral("here")}}));
        QCOMPARE(record->GetAnswer(QStringLiteral("t")), QStringLiteral("o"));
        QVERIFY(record->IsDirty());
        QCOMPARE(f.stored(QStringLiteral("DiagnosisInfo")), diagnosis);
        QCOMPARE(f.stored(QStringLiteral("AnswerSheet")), sheet);

        QVERIFY(f.folder.execute(QStringLiteral("DROP TRIGGER failing_write")));
        QVERIFY(record->SaveAnalysis(row, {{kDiagnosisKey, QStringLiteral("new")}}));
        QCOMPARE(f.stored(QStringLiteral("DiagnosisInfo"), QStringLiteral("复查")),
                 StoredText(QStringLiteral("<DiagnosisInfo Diagnosis=\"new\"><scales>"
                                           "<scale_result scale_id=\"{A}\" result=\"stored\"/>"
                                           "<scale_result scale_id=\"{B}\" result=\"here\"/>"
                                           "</scales></DiagnosisInfo>"),
                            2));
        QCOMPARE(f.stored(QStringLiteral("AnswerSheet"), QStringLiteral("复查")),
                 StoredText(QStringLiteral("<root><a t=\"t\" o=\"o\"/></root>"), 1));
    }

    // A column whose read failed while the record was loaded (the database busy, a failed read) is
    // read again at the next save: what it holds stays beside what the record put in.
    void columnNotReadAtLoadIsKeptAtTheNextSave()
    {
        for (const ColumnChange &c : ColumnChanges()) {
            Fixture f;
            QVERIFY(f.ready);
            QVERIFY(f.store(c.column, c.stored));
            CMedicalRecord *record = f.patient.GetCurrentRecord();
            g_unreadColumn = c.column.toUtf8();
            QVERIFY(record->Reload());
            g_unreadColumn.clear();
            c.change(*record);
            QVERIFY(record->Save());
            QCOMPARE(f.stored(c.column), c.merged);
        }
    }

    // On a server the select of one column gives every column of the row, the answer sheet first:
    // each of a record's columns reads what it holds, and its save puts the record's change onto
    // that.
    void serverColumnsAreReadAndSavedByTheirName_data()
    {
        QTest::addColumn<ColumnChange>("change");
        for (const ColumnChange &c : ServerColumnChanges())
            QTest::newRow(c.column.toLatin1().constData()) << c;
    }

    void serverColumnsAreReadAndSavedByTheirName()
    {
        QFETCH(ColumnChange, change);
        QString why;
        if (!m_server.Start(why))
            QSKIP(qPrintable(QStringLiteral("the PostgreSQL test server cannot start: ") + why));
        const QList<ColumnChange> columns = ServerColumnChanges();
        QVERIFY(m_server.StoreOnlyRecord(kPatient, QStringLiteral("初诊"), columns[0].stored, columns[1].stored,
                                         columns[2].stored));
        QVERIFY(m_server.Connect(DbKindSqlServer));
        const ColumnOfRecord column = ColumnOfRecordNamed(change.column);
        CMedicalRecord record;
        record.PatientNumber = kPatient;
        record.RecordName = QStringLiteral("初诊");
        QString text;
        QCOMPARE(ReadColumn(column.column, *record.GetKeyClause(), text), ColumnRead::Text);
        QCOMPARE(text, DecodeColumnText(change.stored).value_or(QString()));

        QVERIFY(record.Reload());
        change.change(record);
        QVERIFY((record.*column.save)());
        for (const ColumnChange &c : columns)
            QCOMPARE(m_server.StoredColumn(c.column), c.column == change.column ? c.merged : c.stored);
    }

    // A save that is not kept (its commit fails, or the database ends its transaction itself at a
    // write) stores nothing, no later write of it runs, and the record keeps the columns it had
    // not read as unread: what another workstation stores meanwhile stays at the next save.
    void failedSaveLeavesTheRecordAsItWas_data()
    {
        QTest::addColumn<QByteArray>("statement");
        QTest::addColumn<QByteArray>("holding");
        QTest::addColumn<bool>("endsTransaction");
        QTest::newRow("commit fails") << QByteArray("COMMIT") << QByteArray() << false;
        QTest::newRow("transaction ended at the diagnosis write")
            << QByteArray("UPDATE") << QByteArray("DiagnosisInfo") << true;
    }

    void failedSaveLeavesTheRecordAsItWas()
    {
        QFETCH(QByteArray, statement);
        QFETCH(QByteArray, holding);
        QFETCH(bool, endsTransaction);
        const QList<ColumnChange> changes = ColumnChanges();
        const QStringList columns{QStringLiteral("AnswerSheet"), QStringLiteral("Brevlons"),
                                  QStringLiteral("DiagnosisInfo"), QStringLiteral("Doctor")};
        Fixture f;
        QVERIFY(f.ready);
        for (const ColumnChange &c : changes)
            QVERIFY(f.store(c.column, c.stored));
        // Made current as listed: its scale set and diagnosis column are not read.
        QVERIFY(f.patient.LoadRecords());
        QVERIFY(f.patient.SetCurrentRecord(QStringLiteral("初诊"), false, false));
        CMedicalRecord *record = f.patient.GetCurrentRecord();
        for (const ColumnChange &c : changes)
            c.change(*record);
        record->SetAnswer(QStringLiteral("t"), QStringLiteral("o"));
        record->Doctor = QStringLiteral("李医生");
        QMap<QString, std::pair<QString, QByteArray>> before;
        for (const QString &column : columns)
            before.insert(column, f.storedForm(column));

        g_failing = FailingStatement{statement, holding, endsTransaction};
        QVERIFY(!record->Save());
        g_failing.reset();
        for (const QString &column : columns)
            QCOMPARE(f.storedForm(column), before[column]);
        QVERIFY(record->IsDirty());

        // Another workstation adds to both columns; the next save keeps that too.
        QVERIFY(
            f.store(QStringLiteral("Brevlons"), StoredText(QStringLiteral("<root><a>{A}</a><a>{C}</a></root>"), 1)));
        QVERIFY(
            f.store(QStringLiteral("DiagnosisInfo"),
                    StoredText(QStringLiteral("<DiagnosisInfo Diagnosis=\"d\"><scales><scale_result scale_id=\"{A}\" "
                                              "result=\"r\"/><scale_result scale_id=\"{C}\" result=\"there\"/>"
                                              "</scales></DiagnosisInfo>"),
                               2)));
        QVERIFY(record->Save());
        QCOMPARE(f.stored(QStringLiteral("Brevlons")),
                 StoredText(QStringLiteral("<root><a>{A}</a><a>{B}</a><a>{C}</a></root>"), 1));
        QCOMPARE(
            f.stored(QStringLiteral("DiagnosisInfo")),
            StoredText(QStringLiteral("<DiagnosisInfo Diagnosis=\"d\" Problem=\"p\"><scales>"
                                      "<scale_result scale_id=\"{A}\" result=\"r\"/>"
                                      "<scale_result scale_id=\"{B}\" result=\"here\"/>"
                                      "<scale_result scale_id=\"{C}\" result=\"there\"/></scales></DiagnosisInfo>"),
                       2));
        QCOMPARE(f.stored(QStringLiteral("AnswerSheet")),
                 StoredText(QStringLiteral("<root><a t=\"t\" o=\"o\"/></root>"), 1));
        QCOMPARE(f.storedValue(QStringLiteral("Doctor")).toString(), QStringLiteral("李医生"));
    }

    // A column is read while another workstation holds the database: the read waits for it once
    // and gets nothing, the record keeps what it showed, and the failure is told as a busy
    // database.
    void busyReadIsToldAfterOneWait()
    {
        Fixture f;
        QVERIFY(f.ready);
        QVERIFY(f.store(QStringLiteral("Brevlons"), StoredText(QStringLiteral("<root><a>{A}</a></root>"), 1)));
        CMedicalRecord *record = f.patient.GetCurrentRecord();
        QVERIFY(record->Reload());

        testdb::OtherConnection other(f.folder.databasePath());
        QVERIFY(other.Lock());
        int busyReads = 0;
        // The other workstation lets go as soon as the read has waited once.
        g_stepped = [&](QByteArrayView text, int result) {
            if (text.startsWith("SELECT Brevlons FROM") && result == SQLITE_BUSY && ++busyReads == 1)
                other.Unlock();
        };
        record->LoadScaleSet();
        g_stepped = {};
        other.Unlock();
        QCOMPARE(busyReads, 1);
        QCOMPARE(record->ReadFailureText(), kRecordNotReadText + u'\n' + kDatabaseBusyText);
        QCOMPARE(record->GetScales().GetIds(), QSet<QString>{QStringLiteral("{A}")});
        QVERIFY(record->LoadScaleSet());
        QVERIFY(record->ReadFailureText().isEmpty());
    }

    // The record-scales dialog's save: the scales ticked and unticked against what was shown go
    // onto the set as stored at the save; what another workstation stored stays. A set whose read
    // failed at load shows nothing, and ticking adds to what is stored.
    void scaleChangesGoOntoTheStoredSet_data()
    {
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<bool>("unreadAtLoad");
        QTest::addColumn<QStringList>("storedElsewhere");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QStringList>("saved");
        const auto ids = [](std::initializer_list<const char *> names) {
            QStringList list;
            for (const char *name : names)
                list.append(QString::fromLatin1(name));
            return list;
        };
        QTest::newRow("a scale added elsewhere stays")
            << ids({"{A}"}) << false << ids({"{A}", "{D}"}) << ids({"{A}", "{B}"}) << ids({"{A}", "{B}", "{D}"});
        QTest::newRow("a scale unticked here goes")
            << ids({"{A}", "{D}"}) << false << QStringList() << ids({"{D}"}) << ids({"{D}"});
        QTest::newRow("a scale removed elsewhere and left ticked here stays removed")
            << ids({"{A}", "{D}"}) << false << ids({"{A}"}) << ids({"{A}", "{D}"}) << ids({"{A}"});
        QTest::newRow("a set whose read failed at load")
            << ids({"{G}", "{P}"}) << true << QStringList() << ids({"{D}"}) << ids({"{D}", "{G}", "{P}"});
    }

    void scaleChangesGoOntoTheStoredSet()
    {
        QFETCH(QStringList, loaded);
        QFETCH(bool, unreadAtLoad);
        QFETCH(QStringList, storedElsewhere);
        QFETCH(QStringList, ticked);
        QFETCH(QStringList, saved);
        Fixture f;
        QVERIFY(f.ready);
        QVERIFY(f.store(QStringLiteral("Brevlons"), StoredScaleSet(loaded)));
        CMedicalRecord *record = f.patient.GetCurrentRecord();
        if (unreadAtLoad)
            g_unreadColumn = "Brevlons";
        QVERIFY(record->Reload());
        g_unreadColumn.clear();
        if (!storedElsewhere.isEmpty())
            QVERIFY(f.store(QStringLiteral("Brevlons"), StoredScaleSet(storedElsewhere)));

        CMedicalRecord chosen;
        chosen = *record;
        chosen.ClearScales();
        for (const QString &id : ticked)
            chosen.AddScale(id);
        QVERIFY(chosen.SaveScaleSet());
        QCOMPARE(f.stored(QStringLiteral("Brevlons")), StoredScaleSet(saved));
        QCOMPARE(chosen.GetScales().GetIds(), QSet<QString>(saved.cbegin(), saved.cend()));
    }

    // Another workstation writing the set after a save of it has read it and before it writes it
    // finds the database held, to try again once the save is kept: its scale is not written over.
    void scaleSetIsReadAndWrittenAsOne()
    {
        Fixture f;
        QVERIFY(f.ready);
        QVERIFY(f.store(QStringLiteral("Brevlons"), StoredScaleSet({QStringLiteral("{A}")})));
        CMedicalRecord *record = f.patient.GetCurrentRecord();
        QVERIFY(record->Reload());
        record->AddScale(QStringLiteral("{B}"));

        testdb::OtherConnection other(f.folder.databasePath());
        const QString otherSet =
            QString::fromUtf8(StoredScaleSet({QStringLiteral("{A}"), QStringLiteral("{E}")}).toHex());
        // The other workstation's own statements step through here too: it writes once.
        bool tried = false;
        bool otherWrote = false;
        g_stepping = [&](QByteArrayView text) {
            if (tried || !text.startsWith("UPDATE") || !text.contains("Brevlons"))
                return;
            tried = true;
            otherWrote = other.Run(QStringLiteral("UPDATE table_medicalrecord SET Brevlons=x'%1'").arg(otherSet));
        };
        const bool saved = record->SaveScaleSet();
        g_stepping = {};
        QVERIFY(saved);
        QVERIFY(tried);
        QVERIFY2(!otherWrote, "the other workstation wrote between the save's read and its write");
        QCOMPARE(f.stored(QStringLiteral("Brevlons")), StoredScaleSet({QStringLiteral("{A}"), QStringLiteral("{B}")}));
    }

    // A submit writes the texts changed in the window and the scale results the record holds
    // changed onto the diagnosis as stored at the submit: a text left as it was shown keeps what
    // is stored, a result for a scale not changed here stays, and of a text changed on both
    // workstations the submit's stays.
    void diagnosisChangesGoOntoTheStoredTexts_data()
    {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<bool>("unreadAtLoad");
        QTest::addColumn<QString>("storedElsewhere");
        QTest::addColumn<QString>("typedDiagnosis");
        QTest::addColumn<QString>("typedProblem");
        QTest::addColumn<QString>("scaleResultA");
        QTest::addColumn<QString>("saved");
        QTest::newRow("a failed load keeps the texts not shown")
            << QStringLiteral("<DiagnosisInfo AssessmentTarget=\"t\" Diagnosis=\"d\" DoctorAdvice=\"a\" "
                              "Problem=\"p\"><scales/></DiagnosisInfo>")
            << true << QString() << QStringLiteral("typed") << QString() << QString()
            << QStringLiteral("<DiagnosisInfo AssessmentTarget=\"t\" Diagnosis=\"typed\" DoctorAdvice=\"a\" "
                              "Problem=\"p\"><scales/></DiagnosisInfo>");
        QTest::newRow("another workstation's result for another scale stays")
            << QStringLiteral("<DiagnosisInfo Diagnosis=\"d\" Problem=\"p\"><scales><scale_result scale_id=\"{A}\" "
                              "result=\"r\"/></scales></DiagnosisInfo>")
            << false
            << QStringLiteral("<DiagnosisInfo Diagnosis=\"d\" Problem=\"p\"><scales><scale_result scale_id=\"{A}\" "
                              "result=\"r\"/><scale_result scale_id=\"{P}\" result=\"theirs\"/></scales>"
                              "</DiagnosisInfo>")
            << QStringLiteral("d") << QStringLiteral("p") << QStringLiteral("mine")
            << QStringLiteral("<DiagnosisInfo Diagnosis=\"d\" Problem=\"p\"><scales><scale_result scale_id=\"{A}\" "
                              "result=\"mine\"/><scale_result scale_id=\"{P}\" result=\"theirs\"/></scales>"
                              "</DiagnosisInfo>");
        QTest::newRow("a text changed on both and one changed elsewhere")
            << QStringLiteral("<DiagnosisInfo Diagnosis=\"d\" Problem=\"p\"><scales/></DiagnosisInfo>") << false
            << QStringLiteral("<DiagnosisInfo Diagnosis=\"x\" Problem=\"q\"><scales/></DiagnosisInfo>")
            << QStringLiteral("mine") << QStringLiteral("p") << QString()
            << QStringLiteral("<DiagnosisInfo Diagnosis=\"mine\" Problem=\"q\"><scales/></DiagnosisInfo>");
    }

    void diagnosisChangesGoOntoTheStoredTexts()
    {
        QFETCH(QString, loaded);
        QFETCH(bool, unreadAtLoad);
        QFETCH(QString, storedElsewhere);
        QFETCH(QString, typedDiagnosis);
        QFETCH(QString, typedProblem);
        QFETCH(QString, scaleResultA);
        QFETCH(QString, saved);
        Fixture f;
        QVERIFY(f.ready);
        QVERIFY(f.store(QStringLiteral("DiagnosisInfo"), StoredText(loaded, 2)));
        CMedicalRecord *record = f.patient.GetCurrentRecord();
        if (unreadAtLoad)
            g_unreadColumn = "DiagnosisInfo";
        QVERIFY(record->Reload());
        g_unreadColumn.clear();
        if (!storedElsewhere.isEmpty())
            QVERIFY(f.store(QStringLiteral("DiagnosisInfo"), StoredText(storedElsewhere, 2)));
        if (!scaleResultA.isEmpty())
            record->SetScaleResult(QStringLiteral("{A}"), scaleResultA);
        // The four texts as the window gives them, those shown empty included.
        const QMap<QString, QString> typed{{kDiagnosisKey, typedDiagnosis},
                                           {kProblemKey, typedProblem},
                                           {kAssessmentTargetKey, record->GetAssessmentTarget()},
                                           {kDoctorAdviceKey, record->GetDoctorAdvice()}};
        QVERIFY(record->SaveAnalysis(*record, typed));
        QCOMPARE(f.stored(QStringLiteral("DiagnosisInfo")), StoredText(saved, 2));
        DiagnosisTexts shown;
        QVERIFY(ReadDiagnosisXml(saved, shown));
        QCOMPARE(record->GetDiagnosis(), shown.diagnosis.value(kDiagnosisKey));
        QCOMPARE(record->GetProblem(), shown.diagnosis.value(kProblemKey));
    }

    // Making another record current saves what was changed in the one left, and nothing else:
    // what another workstation stored in its scale set, diagnosis and row stays, a row text that
    // is not valid UTF-8 byte for byte.
    void leavingARecordKeepsWhatItDidNotChange()
    {
        Fixture f;
        QVERIFY(f.ready);
        QVERIFY(f.store(QStringLiteral("Brevlons"), StoredScaleSet({QStringLiteral("{A}")})));
        QVERIFY(f.store(QStringLiteral("DiagnosisInfo"),
                        StoredText(QStringLiteral("<DiagnosisInfo><scales/></DiagnosisInfo>"), 2)));
        // 诊断 in GBK, as another tool may store it: no UTF-8. Read here as replacement characters.
        QVERIFY(f.storeAsText(QStringLiteral("Doctor"), QByteArray::fromHex("d5efb6cf")));
        QVERIFY(f.patient.SetCurrentRecord(QStringLiteral("初诊"), false, true));

        // Another workstation adds a scale, submits a diagnosis and sets the room.
        QVERIFY(f.store(QStringLiteral("Brevlons"), StoredScaleSet({QStringLiteral("{A}"), QStringLiteral("{C}")})));
        QVERIFY(
            f.store(QStringLiteral("DiagnosisInfo"),
                    StoredText(QStringLiteral("<DiagnosisInfo Diagnosis=\"theirs\"><scales/></DiagnosisInfo>"), 2)));
        QVERIFY(f.store(QStringLiteral("Room"), QStringLiteral("5")));
        const QStringList elsewhere{QStringLiteral("Brevlons"), QStringLiteral("DiagnosisInfo"),
                                    QStringLiteral("Doctor"), QStringLiteral("Room")};
        QMap<QString, std::pair<QString, QByteArray>> before;
        for (const QString &column : elsewhere)
            before.insert(column, f.storedForm(column));

        QVERIFY(f.patient.SetAnswer(QStringLiteral("t"), QStringLiteral("o")));
        f.patient.GetCurrentRecord()->Department = QStringLiteral("心理科");
        QVERIFY(f.patient.SetCurrentRecord(QStringLiteral("复诊"), true, false));
        for (const QString &column : elsewhere)
            QVERIFY2(f.storedForm(column) == before[column], qPrintable(column));
        QCOMPARE(f.storedValue(QStringLiteral("Department")).toString(), QStringLiteral("心理科"));
        QCOMPARE(f.stored(QStringLiteral("AnswerSheet")),
                 StoredText(QStringLiteral("<root><a t=\"t\" o=\"o\"/></root>"), 1));
    }

    // Reading a record again shows what is stored with what was changed here and not yet saved
    // put onto it; the next save stores both.
    void readingAgainKeepsWhatWasChangedHere()
    {
        Fixture f;
        QVERIFY(f.ready);
        CMedicalRecord *record = f.patient.GetCurrentRecord();
        QVERIFY(record->Reload());
        record->AddScale(QStringLiteral("{B}"));
        record->SetProblem(QStringLiteral("here"));
        record->SetAnswer(QStringLiteral("t"), QStringLiteral("here"));
        record->Room = QStringLiteral("3");
        QVERIFY(f.store(QStringLiteral("Brevlons"), StoredScaleSet({QStringLiteral("{A}")})));
        QVERIFY(f.store(QStringLiteral("DiagnosisInfo"),
                        StoredText(QStringLiteral("<DiagnosisInfo Diagnosis=\"there\"><scales/></DiagnosisInfo>"), 2)));
        QVERIFY(f.store(QStringLiteral("AnswerSheet"),
                        StoredText(QStringLiteral("<root><a t=\"u\" o=\"there\"/></root>"), 1)));
        QVERIFY(f.store(QStringLiteral("Doctor"), QStringLiteral("李医生")));

        QVERIFY(record->Reload());
        QCOMPARE(record->GetScales().GetIds(), (QSet<QString>{QStringLiteral("{A}"), QStringLiteral("{B}")}));
        QCOMPARE(record->GetDiagnosis(), QStringLiteral("there"));
        QCOMPARE(record->GetProblem(), QStringLiteral("here"));
        QCOMPARE(record->GetAnswer(QStringLiteral("t")), QStringLiteral("here"));
        QCOMPARE(record->GetAnswer(QStringLiteral("u")), QStringLiteral("there"));
        QCOMPARE(record->Room, QStringLiteral("3"));
        QCOMPARE(record->Doctor, QStringLiteral("李医生"));
        QVERIFY(record->IsDirty());

        QVERIFY(record->Save());
        QCOMPARE(f.stored(QStringLiteral("Brevlons")), StoredScaleSet({QStringLiteral("{A}"), QStringLiteral("{B}")}));
        QCOMPARE(
            f.stored(QStringLiteral("DiagnosisInfo")),
            StoredText(QStringLiteral("<DiagnosisInfo Diagnosis=\"there\" Problem=\"here\"><scales/></DiagnosisInfo>"),
                       2));
        QCOMPARE(f.stored(QStringLiteral("AnswerSheet")),
                 StoredText(QStringLiteral("<root><a t=\"t\" o=\"here\"/><a t=\"u\" o=\"there\"/></root>"), 1));
        QCOMPARE(f.storedValue(QStringLiteral("Room")).toString(), QStringLiteral("3"));
    }

    // A record made current says what could not be read of it: a failed read with the busy hint
    // when the database was held, a column that could be read only in part; nothing when all was
    // read.
    void whatCouldNotBeReadIsTold_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("readFails");
        QTest::addColumn<QString>("told");
        QTest::newRow("all read") << QStringLiteral("Brevlons")
                                  << QVariant(StoredText(QStringLiteral("<root><a>{A}</a></root>"), 1)) << false
                                  << QString();
        QTest::newRow("a failed read of the scale set")
            << QStringLiteral("Brevlons") << QVariant(StoredText(QStringLiteral("<root><a>{A}</a></root>"), 1)) << true
            << kRecordNotReadText;
        QTest::newRow("a failed read of the diagnosis")
            << QStringLiteral("DiagnosisInfo")
            << QVariant(StoredText(QStringLiteral("<DiagnosisInfo><scales/></DiagnosisInfo>"), 2)) << true
            << kRecordNotReadText;
        QTest::newRow("a damaged diagnosis")
            << QStringLiteral("DiagnosisInfo") << QVariant(StoredText(QStringLiteral("<DiagnosisInfo Diagnosis="), 2))
            << false << kStoredRecordShownInPartText;
        QTest::newRow("a number as the answer sheet")
            << QStringLiteral("AnswerSheet") << QVariant(42) << false << kStoredRecordShownInPartText;
    }

    void whatCouldNotBeReadIsTold()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(bool, readFails);
        QFETCH(QString, told);
        Fixture f;
        QVERIFY(f.ready);
        QVERIFY(f.store(column, value));
        QVERIFY(f.patient.LoadRecords());
        QStringList reported;
        SetAppMessageReaction([&reported](const QString &text) { reported.append(text); });
        if (readFails)
            g_unreadColumn = column.toUtf8();
        const bool made = f.patient.SetCurrentRecord(QStringLiteral("初诊"), false, true);
        g_unreadColumn.clear();
        SetAppMessageReaction({});
        QVERIFY(made);
        QCOMPARE(reported, told.isEmpty() ? QStringList() : QStringList{told});
    }

    void unreadColumnsAreReadBeforeTheyAreWritten()
    {
        Fixture f;
        QVERIFY(f.ready);
        const QByteArray scales = StoredText(QStringLiteral("<root><a>{S}</a></root>"), 1);
        const QByteArray diagnosis =
            StoredText(QStringLiteral("<DiagnosisInfo Diagnosis=\"d\"><scales/></DiagnosisInfo>"), 2);
        QVERIFY(
            f.store(QStringLiteral("AnswerSheet"), StoredText(QStringLiteral("<root><a t=\"x\" o=\"y\"/></root>"), 1)));
        QVERIFY(f.store(QStringLiteral("Brevlons"), scales));
        QVERIFY(f.store(QStringLiteral("DiagnosisInfo"), diagnosis));

        // A reload that finds no row leaves memory apart from what is stored.
        CMedicalRecord *record = f.patient.GetCurrentRecord();
        QVERIFY(f.folder.execute(QStringLiteral("UPDATE table_medicalrecord SET RecordName='away'")));
        QVERIFY(!record->Reload());
        QVERIFY(f.folder.execute(QStringLiteral("UPDATE table_medicalrecord SET RecordName='初诊'")));
        record->SetAnswer(QStringLiteral("t"), QStringLiteral("o"));
        QVERIFY(record->Save());
        QCOMPARE(f.stored(QStringLiteral("AnswerSheet")),
                 StoredText(QStringLiteral("<root><a t=\"t\" o=\"o\"/><a t=\"x\" o=\"y\"/></root>"), 1));
        QCOMPARE(f.stored(QStringLiteral("Brevlons")), scales);
        QCOMPARE(f.stored(QStringLiteral("DiagnosisInfo")), diagnosis);

        // A listed record made current without reading it: its new answer is saved with the
        // stored ones when another record becomes current.
        QVERIFY(f.patient.LoadRecords());
        QVERIFY(f.patient.SetCurrentRecord(QStringLiteral("初诊"), false, false));
        QVERIFY(f.patient.SetAnswer(QStringLiteral("u"), QStringLiteral("p")));
        QVERIFY(f.patient.SetCurrentRecord(QStringLiteral("复诊"), true, false));
        QCOMPARE(
            f.stored(QStringLiteral("AnswerSheet")),
            StoredText(QStringLiteral("<root><a t=\"t\" o=\"o\"/><a t=\"u\" o=\"p\"/><a t=\"x\" o=\"y\"/></root>"), 1));
        QCOMPARE(f.stored(QStringLiteral("Brevlons")), scales);
        QCOMPARE(f.stored(QStringLiteral("DiagnosisInfo")), diagnosis);
    }

    void answersThatCannotBeWrittenAreReported()
    {
        Fixture f;
        QVERIFY(f.ready);
        QStringList reported;
        SetAppMessageReaction([&reported](const QString &text) { reported.append(text); });
        QVERIFY(f.patient.SetAnswer(QStringLiteral("t"), QStringLiteral("o")));
        // The record's row is gone: its columns cannot be written.
        QVERIFY(f.folder.execute(QStringLiteral("DELETE FROM table_medicalrecord")));
        QVERIFY(!f.patient.GetCurrentRecord()->Save());
        QVERIFY(f.patient.GetCurrentRecord()->IsDirty());
        QVERIFY(f.patient.SetCurrentRecord(QStringLiteral("复诊"), true, false));
        SetAppMessageReaction({});
        QCOMPARE(reported, QStringList{kRecordNotSavedText});
    }

    // What was changed in a record and not saved belongs to its row. When the row is renamed
    // elsewhere, its changes cannot be saved; when another record is then made under the name,
    // making the record current again shows that one and says the changes were not saved, and no
    // save, with or without that reading, writes them into it.
    void changesStayWithTheirRow_data()
    {
        QTest::addColumn<bool>("madeAgain");
        QTest::addColumn<bool>("readAgain");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("renamed elsewhere, made current again") << false << true << QStringList{kRecordMissingText};
        QTest::newRow("another made under its name, made current again")
            << true << true << QStringList{kRecordNotSavedText};
        QTest::newRow("another made under its name, saved without reading it") << true << false << QStringList();
    }

    void changesStayWithTheirRow()
    {
        QFETCH(bool, madeAgain);
        QFETCH(bool, readAgain);
        QFETCH(QStringList, told);
        Fixture f;
        QVERIFY(f.ready);
        CMedicalRecord *record = f.patient.GetCurrentRecord();
        QVERIFY(record->Reload());
        record->SetAnswer(QStringLiteral("t"), QStringLiteral("mine"));
        record->SetProblem(QStringLiteral("mine"));
        QVERIFY(f.store(QStringLiteral("RecordName"), QStringLiteral("改名")));
        QVERIFY(!record->Save());
        QVERIFY(record->IsDirty());
        const QByteArray theirs = StoredText(QStringLiteral("<root><a t=\"t\" o=\"theirs\"/></root>"), 1);
        if (madeAgain)
            QVERIFY(f.folder.execute(QStringLiteral("INSERT INTO table_medicalrecord (PatientNumber, RecordName, "
                                                    "AnswerSheet) VALUES (?, '初诊', ?)"),
                                     {kPatient, theirs}));

        QStringList reported;
        SetAppMessageReaction([&reported](const QString &text) { reported.append(text); });
        if (readAgain)
            QVERIFY(f.patient.SetCurrentRecord(QStringLiteral("初诊"), false, true));
        SetAppMessageReaction({});
        QCOMPARE(reported, told);
        const bool saved = record->Save();
        QCOMPARE(saved, madeAgain && readAgain);
        QVERIFY(f.stored(QStringLiteral("AnswerSheet"), QStringLiteral("改名")).isNull());
        QVERIFY(f.stored(QStringLiteral("DiagnosisInfo"), QStringLiteral("改名")).isNull());
        if (madeAgain) {
            QCOMPARE(f.stored(QStringLiteral("AnswerSheet")), theirs);
            QVERIFY(f.stored(QStringLiteral("DiagnosisInfo")).isNull());
        }
        if (readAgain && madeAgain) {
            QCOMPARE(record->GetAnswer(QStringLiteral("t")), QStringLiteral("theirs"));
            QCOMPARE(record->GetProblem(), QString());
            QVERIFY(!record->IsDirty());
        }
    }

    // A record made current while another workstation holds the database waits for it once: the
    // columns after the first that finds it held are not read, and one message says so.
    void heldDatabaseIsWaitedForOnce()
    {
        Fixture f;
        QVERIFY(f.ready);
        QVERIFY(f.store(QStringLiteral("Brevlons"), StoredText(QStringLiteral("<root><a>{A}</a></root>"), 1)));
        QVERIFY(f.patient.LoadRecords());
        testdb::OtherConnection other(f.folder.databasePath());
        bool locked = false;
        // The other workstation takes the database once the record's row has been read.
        g_stepping = [&](QByteArrayView text) {
            if (!locked && text.startsWith("SELECT AnswerSheet FROM"))
                locked = other.Lock();
        };
        int busyReads = 0;
        g_stepped = [&](QByteArrayView text, int result) {
            if (text.startsWith("SELECT ") && result == SQLITE_BUSY)
                ++busyReads;
        };
        QStringList reported;
        SetAppMessageReaction([&reported](const QString &text) { reported.append(text); });
        const bool made = f.patient.SetCurrentRecord(QStringLiteral("初诊"), false, true);
        SetAppMessageReaction({});
        g_stepping = {};
        g_stepped = {};
        other.Unlock();
        QVERIFY(locked);
        QVERIFY(made);
        QCOMPARE(busyReads, 1);
        QCOMPARE(reported, QStringList{kRecordNotReadText + u'\n' + kDatabaseBusyText});
    }

    void switchingTheCurrentRecord()
    {
        Fixture f;
        QVERIFY(f.ready);
        CMedicalRecord *first = f.patient.GetCurrentRecord();
        QVERIFY(first->Reload());

        // The same name without reload: nothing changes, nothing is saved.
        first->SetAnswer(QStringLiteral("t"), QStringLiteral("o"));
        QVERIFY(f.patient.SetCurrentRecord(QStringLiteral("初诊"), false, false));
        QCOMPARE(f.patient.GetCurrentRecord(), first);
        QVERIFY(first->IsDirty());
        QVERIFY(f.stored(QStringLiteral("AnswerSheet")).isNull());

        // A name the patient has not, without create: false, current kept.
        QVERIFY(!f.patient.SetCurrentRecord(QStringLiteral("无此记录"), false, true));
        QCOMPARE(f.patient.GetCurrentRecord(), first);
        QVERIFY(!f.patient.SetCurrentRecord(QString(), true, true));

        // Another record: the old one is saved whole first.
        QVERIFY(f.patient.SetCurrentRecord(QStringLiteral("复诊"), true, false));
        QVERIFY(f.patient.GetCurrentRecord() != first);
        QCOMPARE(f.stored(QStringLiteral("AnswerSheet")), StoredText(first->GetAnswerSheet().ToXml(), 1));
        QCOMPARE(f.folder.countRows(QStringLiteral("table_medicalrecord")), 2);

        QStringList names(QStringLiteral("before"));
        QCOMPARE(f.patient.GetRecordNames(names), 3);
        QCOMPARE(names, (QStringList{QStringLiteral("before"), QStringLiteral("初诊"), QStringLiteral("复诊")}));
    }

    // A patient's records are listed in the order they were made, whatever their names, also
    // after a rename; the last one listed is the newest.
    void recordsAreListedInTheOrderTheyWereMade()
    {
        Fixture f(QStringLiteral("随访"));
        QVERIFY(f.ready);
        for (const QString &name : {QStringLiteral("初诊"), QStringLiteral("复诊"), QStringLiteral("二诊")})
            QVERIFY(f.patient.SetCurrentRecord(name, true, false));
        QVERIFY(
            f.folder.execute(QStringLiteral("UPDATE table_medicalrecord SET RecordName='甲' WHERE RecordName='初诊'")));

        CPatientExData listed;
        QVERIFY(LoadPatientWithRecords(kPatient, &listed));
        QStringList names;
        QCOMPARE(listed.GetRecordNames(names), 4);
        QCOMPARE(names,
                 (QStringList{QStringLiteral("随访"), QStringLiteral("甲"), QStringLiteral("复诊"),
                              QStringLiteral("二诊")}));
    }

    void scaleTreeIsTheIndexCutToTheRecordsScales()
    {
        CScaleIndex_RootNode index;
        auto *groupA = new CScaleIndex_GroupNode;
        index.AddChild(groupA);
        AddItem(groupA, QStringLiteral("{1}"));
        AddItem(groupA, QStringLiteral("{2}"));
        auto *groupB = new CScaleIndex_GroupNode;
        index.AddChild(groupB);
        AddItem(groupB, QStringLiteral("{3}"));
        AddItem(&index, QStringLiteral("{4}"));

        CMedicalRecord record;
        QVERIFY(!record.GetScaleTree(&index));
        record.AddScale(QStringLiteral("{1}"));
        record.AddScale(QStringLiteral("{4}"));
        record.AddScale(QStringLiteral("{unknown}"));
        CScaleIndex_RootNode *tree = record.GetScaleTree(&index);
        QVERIFY(tree);
        QCOMPARE(tree->GetName(), QStringLiteral("病人使用的量表"));
        QCOMPARE(tree->GetChildCount(), 2);
        QCOMPARE(tree->GetChild(0)->GetId(), groupA->GetId());
        QCOMPARE(tree->GetChild(0)->GetChildCount(), 1);
        QCOMPARE(tree->GetChild(0)->GetChild(0)->GetId(), QStringLiteral("{1}"));
        QCOMPARE(tree->GetChild(1)->GetId(), QStringLiteral("{4}"));
        QCOMPARE(index.GetChildCount(), 3); // the index itself is untouched
        QCOMPARE(record.GetScaleTree(&index), tree); // cached

        record.ClearScales();
        record.AddScale(QStringLiteral("{unknown}"));
        CScaleIndex_RootNode *bare = record.GetScaleTree(&index);
        QVERIFY(bare);
        QCOMPARE(bare->GetChildCount(), 0);
        QCOMPARE(bare->GetName(), QStringLiteral("病人使用的量表"));
    }

    void scaleFileStates()
    {
        CoreProgramFolder folder;
        QVERIFY(folder.writeScale(QStringLiteral("所有量表/三题.scl"), kThreeTopicScale));
        const QString path = folder.folder().filePath(QStringLiteral("所有量表/三题.scl"));
        CMedicalRecord record;
        QCOMPARE(record.GetScaleFileState(path), kUnchecked);
        record.SetAnswer(QStringLiteral("t2"), QStringLiteral("o2"));
        QCOMPARE(record.GetScaleFileState(path), kPartial);
        record.SetAnswer(QStringLiteral("t1"), QStringLiteral("o1"));
        record.SetAnswer(QStringLiteral("t3"), QStringLiteral("o3"));
        QCOMPARE(record.GetScaleFileState(path), kChecked);
        QCOMPARE(record.GetScaleFileState(path + QStringLiteral(".missing")), kNoCheckBox);

        CScaleIndex_ItemNode item;
        item.SetAttribute(QStringLiteral("id"), QStringLiteral("{S}"));
        item.SetAttribute(QStringLiteral("path"), QStringLiteral("所有量表\\三题.scl"));
        QCOMPARE(record.GetIndexItemState(&item), kUnchecked); // never begun
        record.SetAnswer(QStringLiteral("{S}"), QStringLiteral("1"));
        QCOMPARE(record.GetIndexItemState(&item), kChecked);
    }

    // An index copied from another computer may name any path: a scale is read only from a file
    // whose real path lies inside the program folder, never through ".." or a link leading out.
    void scaleFilesAreReadOnlyInsideTheProgramFolder_data()
    {
        QTest::addColumn<QString>("storedPath");
        QTest::addColumn<bool>("read");
        QTest::newRow("in the scale folder") << QStringLiteral("所有量表\\三题.scl") << true;
        QTest::newRow("a link to a file inside") << QStringLiteral("所有量表\\inside-link.scl") << true;
        QTest::newRow("up and out") << QStringLiteral("所有量表\\..\\..\\OUTSIDE\\外来.scl") << false;
        QTest::newRow("a link to a file outside") << QStringLiteral("所有量表\\outside-link.scl") << false;
        QTest::newRow("through a linked folder") << QStringLiteral("所有量表\\linked\\外来.scl") << false;
        QTest::newRow("a folder") << QStringLiteral("所有量表") << false;
    }

    void scaleFilesAreReadOnlyInsideTheProgramFolder()
    {
        QFETCH(QString, storedPath);
        QFETCH(bool, read);
        CoreProgramFolder folder;
        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        const QString outsideScale = outside.filePath(QStringLiteral("外来.scl"));
        QVERIFY(WriteScaleText(outsideScale, ScalePassPhrase(), kThreeTopicScale));
        QVERIFY(folder.writeScale(QStringLiteral("所有量表/三题.scl"), kThreeTopicScale));
        const QDir scales(folder.folder().filePath(QStringLiteral("所有量表")));
        QVERIFY(QFile::link(scales.filePath(QStringLiteral("三题.scl")),
                            scales.filePath(QStringLiteral("inside-link.scl"))));
        QVERIFY(QFile::link(outsideScale, scales.filePath(QStringLiteral("outside-link.scl"))));
        QVERIFY(QFile::link(outside.path(), scales.filePath(QStringLiteral("linked"))));
        const QString up = QDir(folder.path()).relativeFilePath(outside.path()).replace(u'/', u'\\');
        storedPath.replace(QStringLiteral("..\\..\\OUTSIDE"), QStringLiteral("..\\") + up);

        CScaleIndex_ItemNode item;
        item.SetAttribute(QStringLiteral("id"), QStringLiteral("{S}"));
        item.SetAttribute(QStringLiteral("path"), storedPath);
        const std::unique_ptr<CScaleRootNode> scale(OpenIndexItemScale(&item));
        QCOMPARE(scale != nullptr, read);
        CMedicalRecord record;
        record.SetAnswer(QStringLiteral("{S}"), QStringLiteral("1"));
        record.SetAnswer(QStringLiteral("t1"), QStringLiteral("o1"));
        QCOMPARE(record.GetIndexItemState(&item), read ? kPartial : kNoCheckBox);
    }

    // A patient that is missing loads as nothing, without failing; one whose rows cannot be read
    // fails every way it is loaded, so that nothing is built on an empty patient.
    void unreadablePatientRowsAreAFailure()
    {
        Fixture fixture;
        QVERIFY(fixture.ready);
        Ctable_patient row;
        QVERIFY(LoadPatientRow(QStringLiteral("missing"), &row));
        QCOMPARE(row.PatientNumber, QStringLiteral("NULL"));
        QVERIFY(LoadPatientRow(kPatient, &row));
        QCOMPARE(row.PatientName, QStringLiteral("张三"));

        QVERIFY(fixture.folder.execute(QStringLiteral("ALTER TABLE table_patient RENAME TO moved")));
        Ctable_patient unread;
        QVERIFY(!LoadPatientRow(kPatient, &unread));
        QCOMPARE(unread.PatientNumber, QStringLiteral("NULL"));
        CPatientExData patient;
        QVERIFY(!patient.LoadPatient(kPatient));
        QVERIFY(!LoadPatientWithRecords(kPatient, &patient));
        QStringList names;
        QCOMPARE(patient.GetRecordNames(names), 0);
        QVERIFY(fixture.folder.execute(QStringLiteral("ALTER TABLE moved RENAME TO table_patient")));
        QVERIFY(LoadPatientWithRecords(kPatient, &patient));
        QCOMPARE(patient.PatientName, QStringLiteral("张三"));
    }

    void sexAndAge()
    {
        Ctable_patient patient;
        for (int sex : {0, 1, 3, -1}) {
            patient.sex = sex;
            QCOMPARE(GetSexText(patient), QStringLiteral("男"));
        }
        patient.sex = 2;
        QCOMPARE(GetSexText(patient), QStringLiteral("女"));
        const int year = QDate::currentDate().year();
        patient.BirthDay = filetime::FromCalendar(year - 30, 12, 31);
        QCOMPARE(GetAge(patient), 30);
    }
};

QTEST_GUILESS_MAIN(TestRecords)

#include "tst_core_records.moc"
