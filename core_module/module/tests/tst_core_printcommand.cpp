// The way to a printed report through the module's commands, as the shell's ribbon reaches it:
// "查询和打印" / "病历查询" runs the record query; a record of any patient chosen there and
// shown with "查看" opens the analysis read-only, whose "打印预览" previews the ticked scales in
// the service library of the program folder and prints them.

#include "core_module/analysis/AnalyseRecordDlg.h"
#include "core_module/analysis/AnalyseRecordScalesDlg.h"
#include "core_module/data/MedicalRecord.h"
#include "core_module/data/PatientExData.h"
#include "core_module/data/tests/IndexItems.h"
#include "core_module/module/tests/ModuleFixture.h"
#include "core_module/query/QueryRecordDlg.h"
#include "core_module/report/testsupport/ReportFixture.h"
#include "core_module/views/ModuleCommands.h"
#include "core_module/widgets/CheckTreeCtrl.h"
#include "core_module/widgets/SelectPatientDlgImp.h"
#include "interfaces/IOstrel.h"
#include "scale_model/include/ScaleNodes.h"
#include "tests/support/PdfFiles.h"

#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace core;

namespace {

const QString kPatientNumber = QStringLiteral("2026121700007");
const QString kPatientName = QStringLiteral("王五");
const QString kRecordName = QStringLiteral("初诊评测");

// The options chosen per topic: PHQ-9 scores 13, GAD-7 scores 9.
const QList<std::pair<QString, QList<int>>> kAnswers{
    {QStringLiteral("PHQ-9"), {0, 1, 2, 3, 0, 1, 2, 3, 1}},
    {QStringLiteral("GAD-7"), {0, 1, 2, 3, 1, 0, 2}},
};

// Selects the search panel's row of the patient with that number.
bool ChoosePatient(CQueryRecordDlg *dialog, const QString &number)
{
    auto *list = dialog->GetSearchPanel()->findChild<QTableView *>(QStringLiteral("IDC_RESULT_LIST"));
    const auto found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, number, 1, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    list->selectionModel()->select(found.first(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

QString WithoutBlanks(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace

class TestPrintCommand : public QObject
{
    Q_OBJECT

private slots:
    // A stored record of PHQ-9 and GAD-7, answered; nobody is current afterwards.
    void initTestCase()
    {
        m_fixture = std::make_unique<ModuleFixture>();
        QVERIFY(m_fixture->isValid());
        QVERIFY(m_fixture->folder().folder().copyFromBuild(QString::fromLatin1(kOstrelLibraryName)));
        QVERIFY(m_fixture->makeViews());
        QVERIFY(m_fixture->addCurrentPatient(kPatientNumber, kPatientName, kRecordName));
        CMedicalRecord *record = m_fixture->context().GetCurrentPatient()->GetCurrentRecord();
        for (const auto &[prefix, positions] : kAnswers) {
            CNodeData *item = IndexItemNamed(prefix);
            QVERIFY(item);
            std::unique_ptr<CScaleRootNode> scale(OpenIndexItemScale(item));
            QVERIFY(scale);
            record->AddScale(scale->GetId());
            const QList<CNodeData *> topics = CollectTopics(scale.get());
            QCOMPARE(topics.size(), positions.size());
            for (int i = 0; i < topics.size(); ++i) {
                auto *topic = static_cast<CTopicNode *>(topics[i]);
                record->SetAnswer(topic->GetId(), topic->GetOption(positions[i])->GetId());
                m_topicTexts << WithoutBlanks(topic->GetText());
            }
            record->SetAnswer(scale->GetId(), QStringLiteral("1"));
        }
        QVERIFY(record->Save());
        QVERIFY(m_fixture->context().SetCurrentPatient(QString()));
    }

    void cleanupTestCase() { m_fixture.reset(); }

    // The record query, a patient and a record chosen, "查看", both scales ticked, "打印预览", the print
    // button and the print dialog confirmed into a PDF: the file has the preview's pages and the
    // report's texts.
    void recordQueryLeadsToThePrintedReport()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        bool chosen = false;
        int mode = -1;
        int pages = -1;
        WhenModalShown<CQueryRecordDlg>([&](CQueryRecordDlg *query) {
            chosen = ChoosePatient(query, kPatientNumber);
            WhenModalShown<CAnalyseRecordDlg>([&](CAnalyseRecordDlg *analysis) {
                mode = analysis->GetMode();
                CCheckTreeCtrl *tree = analysis->GetScalesPage()->GetScaleTree();
                for (int i = 0; i < tree->topLevelItemCount(); ++i)
                    tree->SetCheckState(tree->topLevelItem(i), kChecked, true);
                analysis->GetPrintPreviewButton()->click();
                if (QWidget *frame = ShownPreviewFrame()) {
                    pages = frame->findChild<QPrintPreviewWidget *>()->pageCount();
                    PrintShownPreview(frame, pdf);
                }
                analysis->reject();
            });
            query->findChild<QPushButton *>(QStringLiteral("IDC_QUERY_VIEW"))->click();
            query->reject();
        });
        m_fixture->module().OnCommand(kQueryRecordsCommand);

        QVERIFY(chosen);
        QCOMPARE(mode, int(CAnalyseRecordDlg::ViewMode));
        QCOMPARE(m_fixture->messages().Texts(), QStringList());
        QVERIFY(pages >= 1);
        QCOMPARE(PdfPageCount(pdf), pages);
        const QString text = PdfTextWithoutBlanks(pdf);
        QVERIFY2(text.contains(QStringLiteral("姓名：%1编号：%2").arg(kPatientName, kPatientNumber)), qPrintable(text));
        for (const QString &topic : std::as_const(m_topicTexts))
            QVERIFY2(text.contains(topic), qPrintable(topic));
        QVERIFY(text.contains(WithoutBlanks(IndexItemNamed(QStringLiteral("PHQ-9"))->GetName())
                              + QStringLiteral("得分:13")));
        QVERIFY(text.contains(WithoutBlanks(IndexItemNamed(QStringLiteral("GAD-7"))->GetName())
                              + QStringLiteral("得分:9")));
        QVERIFY(text.contains(QStringLiteral("第1页-共%1页").arg(pages)));
        // The preview went when the print job was confirmed; nothing of it is left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ShownPreviewFrame());
        QCOMPARE(m_fixture->context().GetCurrentPatient(), nullptr);
    }

private:
    std::unique_ptr<ModuleFixture> m_fixture;
    QStringList m_topicTexts;
};

QTEST_MAIN(TestPrintCommand)
#include "tst_core_printcommand.moc"
