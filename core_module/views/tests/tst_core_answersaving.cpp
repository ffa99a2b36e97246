// Answers reach the database as they are given: a workstation killed after its answers has them
// stored, and two workstations answering one record keep each other's answers.

#include "core_module/data/DataContext.h"
#include "core_module/data/MedicalRecord.h"
#include "core_module/data/PatientExData.h"
#include "core_module/data/tests/IndexItems.h"
#include "core_module/views/tests/ViewsFixture.h"
#include "scale_model/include/AnswerSheet.h"
#include "scale_model/include/NodeData.h"
#include "scale_model/include/ScaleNodes.h"

#include <QProcess>
#include <QTest>

#include <memory>

using namespace core;

namespace {

const QString kRecordName = QStringLiteral("评测一");

// The option id that the helper chooses for the topic at that position of the scale.
QString HelperChoice(const QString &scaleId, int position)
{
    const std::unique_ptr<CScaleRootNode> scale(OpenIndexItemScale(IndexItemOf(scaleId)));
    const QList<CNodeData *> topics = CollectTopics(scale.get());
    auto *topic = dynamic_cast<CTopicNode *>(topics.value(position));
    return topic ? topic->GetOption(position % topic->GetOptionCount())->GetId() : QString();
}

QString TopicId(const QString &scaleId, int position)
{
    const std::unique_ptr<CScaleRootNode> scale(OpenIndexItemScale(IndexItemOf(scaleId)));
    const CNodeData *topic = CollectTopics(scale.get()).value(position);
    return topic ? topic->GetId() : QString();
}

QString OptionId(const QString &scaleId, int topicPosition, int optionPosition)
{
    const std::unique_ptr<CScaleRootNode> scale(OpenIndexItemScale(IndexItemOf(scaleId)));
    auto *topic = dynamic_cast<CTopicNode *>(CollectTopics(scale.get()).value(topicPosition));
    return topic ? topic->GetOption(optionPosition)->GetId() : QString();
}

} // namespace

class TestAnswerSaving : public QObject
{
    Q_OBJECT

    ViewsFixture m_fixture;
    QString m_phq9;
    QString m_gad7;
    int m_patients = 0;

    QString NewRecord()
    {
        const QString number = QStringLiteral("2026121709%1").arg(++m_patients, 3, 10, QLatin1Char('0'));
        return ViewsFixture::MakeRecord(number, kRecordName, {m_phq9, m_gad7}) ? number : QString();
    }

    // The answers stored in the record.
    QMap<QString, QString> Stored(const QString &number)
    {
        const QByteArray bytes = m_fixture.folder().storedColumn(QStringLiteral("AnswerSheet"), number, kRecordName);
        CAnswerSheet sheet;
        sheet.FromXml(QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2)
                          .section(QChar(u'\0'), 0, 0));
        return sheet.GetAnswers();
    }

    // Starts the helper answering on the patient's record; it has answered when it printed
    // "answered <count>".
    bool StartHelper(QProcess &helper, const QString &number, const QStringList &scales, int count, bool wait)
    {
        QStringList arguments{m_fixture.folder().path(), number, kRecordName};
        arguments += scales;
        if (wait)
            arguments.append(QStringLiteral("--wait"));
        helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        helper.start(QStringLiteral(ANSWER_HELPER), arguments);
        const QByteArray last = "answered " + QByteArray::number(count) + '\n';
        QByteArray output;
        while (!output.contains(last)) {
            if (!helper.waitForReadyRead(60000)) {
                qWarning() << "helper printed" << output;
                return false;
            }
            output += helper.readAllStandardOutput();
        }
        return !output.contains('|'); // no message box
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.isValid());
        m_phq9 = IndexItemNamed(QStringLiteral("PHQ-9"))->GetId();
        m_gad7 = IndexItemNamed(QStringLiteral("GAD-7"))->GetId();
    }

    void cleanup() { m_fixture.messages().Clear(); }

    // Ten answers over two scales, then the process is killed: all ten are stored, with the
    // marks of both scales.
    void answersOfAKilledWorkstationAreStored()
    {
        const QString number = NewRecord();
        QVERIFY(!number.isEmpty());
        QVERIFY(GetDataContext().SetCurrentPatient(QString()));

        QProcess helper;
        QVERIFY(StartHelper(helper, number, {m_phq9 + QStringLiteral("=6"), m_gad7 + QStringLiteral("=4")}, 10, true));
        helper.kill();
        QVERIFY(helper.waitForFinished(30000));
        QCOMPARE(helper.exitStatus(), QProcess::CrashExit);

        QMap<QString, QString> expected{{m_phq9, QStringLiteral("1")}, {m_gad7, QStringLiteral("1")}};
        for (int i = 0; i < 6; ++i)
            expected.insert(TopicId(m_phq9, i), HelperChoice(m_phq9, i));
        for (int i = 0; i < 4; ++i)
            expected.insert(TopicId(m_gad7, i), HelperChoice(m_gad7, i));
        QCOMPARE(expected.size(), 12);
        QCOMPARE(Stored(number), expected);
    }

    // This workstation answers GAD-7 while another answers PHQ-9 on the same record, both having
    // loaded it before either saved: every answer stays. An answer changed on both keeps the
    // later save's choice.
    void twoWorkstationsKeepEachOthersAnswers()
    {
        const QString number = NewRecord();
        QVERIFY(!number.isEmpty());
        CPatientExData *patient = GetDataContext().GetCurrentPatient();
        QVERIFY(patient->SetCurrentRecord(kRecordName, false, true));
        QMap<QString, QString> expected;
        const auto answerHere = [&](const QString &key, const QString &value) {
            QVERIFY(patient->SetAnswer(key, value));
            expected.insert(key, value);
        };
        for (int i = 0; i < 3; ++i)
            answerHere(TopicId(m_gad7, i), OptionId(m_gad7, i, 1));
        answerHere(m_gad7, QStringLiteral("1"));

        const auto answerThere = [&] {
            QProcess helper;
            QVERIFY(StartHelper(helper, number, {m_phq9 + QStringLiteral("=3")}, 3, false));
            QVERIFY(helper.waitForFinished(60000));
            QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
            QCOMPARE(helper.exitCode(), 0);
            for (int i = 0; i < 3; ++i)
                expected.insert(TopicId(m_phq9, i), HelperChoice(m_phq9, i));
            expected.insert(m_phq9, QStringLiteral("1"));
        };
        answerThere();
        QVERIFY(patient->SaveAnswerSheets());
        QCOMPARE(Stored(number), expected);
        // This workstation now holds the other's answers as well.
        QCOMPARE(patient->GetCurrentRecord()->GetAnswerSheet().GetAnswers(), expected);

        // The first PHQ-9 topic changed here, later than there: this choice stays.
        const QString first = TopicId(m_phq9, 0);
        QVERIFY(OptionId(m_phq9, 0, 3) != HelperChoice(m_phq9, 0));
        answerHere(first, OptionId(m_phq9, 0, 3));
        QVERIFY(patient->SaveAnswerSheets());
        QCOMPARE(Stored(number), expected);

        // Changed there again, later: that choice stays, and this workstation's answers with it.
        answerThere();
        QCOMPARE(Stored(number), expected);
        QVERIFY(GetDataContext().SetCurrentPatient(QString()));
        QCOMPARE(Stored(number), expected);
        QCOMPARE(m_fixture.messages().Texts(), QStringList());
    }
};

QTEST_MAIN(TestAnswerSaving)

#include "tst_core_answersaving.moc"
