// Selecting a topic in the work view of the assessment module: the data context moves to the
// topic and the view refreshes the topic's text with its options, the notes' caption and the
// topic index, laid out and painted. Every topic of a 200-topic scale is selected in turn through
// its index link; the time per topic is set beside a plain Qt form that shows the same text and
// options (a label and one radio button per option, made anew and painted). Rounds alternate;
// medians and the ratio are printed, with the one-frame budget of 16 ms.

#include "bench/BenchDatabase.h"
#include "bench/BenchTiming.h"
#include "core_module/data/AppDir.h"
#include "core_module/data/DataContext.h"
#include "core_module/data/MedicalRecord.h"
#include "core_module/data/PatientExData.h"
#include "core_module/views/LeftViewDlg.h"
#include "core_module/views/MainDlg.h"
#include "core_module/views/ScaleTree.h"
#include "core_module/views/TopicDlg.h"
#include "scale_model/include/NodeTreeItem.h"
#include "scale_model/include/ScaleFile.h"
#include "scale_model/include/ScaleIndexFile.h"
#include "scale_model/include/ScaleIndexNodes.h"
#include "scale_model/include/ScaleNodes.h"
#include "scale_model/include/ScalePassPhrase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>
#include <QUuid>
#include <QVBoxLayout>

#include <cstdio>

using namespace core;

namespace {

constexpr int kTopicCount = 200;
constexpr int kOptionCount = 4;

QString NewId()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

QString TopicText(int topic)
{
    return QStringLiteral("第%1题：在过去两周里，以下问题困扰您的频率如何？请根据实际情况选择最符合的一项").arg(topic);
}

QString OptionText(int option)
{
    return QStringLiteral("选项%1：几乎每天都有这样的感受").arg(option);
}

// A scale of 200 topics with four options each, its file and its index.
bool WriteScale(const QString &folder, const QString &scaleId)
{
    QString xml = QStringLiteral("<root id=\"%1\" name=\"二百题量表\">").arg(scaleId);
    for (int t = 1; t <= kTopicCount; ++t) {
        xml +=
            QStringLiteral("<topic id=\"%1\" name=\"%2\" text=\"%3\"><options>").arg(NewId()).arg(t).arg(TopicText(t));
        for (int o = 1; o <= kOptionCount; ++o) {
            xml += QStringLiteral("<option id=\"%1\" name=\"%2\" text=\"%3\" value=\"%4\"/>")
                       .arg(NewId())
                       .arg(o)
                       .arg(OptionText(o))
                       .arg(o - 1);
        }
        xml += QStringLiteral("</options></topic>");
    }
    xml += QStringLiteral("</root>");
    CScaleIndex_RootNode index;
    index.SetName(kScaleFolderName);
    index.AddPath(QStringLiteral("二百题.scl"));
    CNodeData *item = index.GetChild(0);
    item->SetAttribute(QStringLiteral("id"), scaleId);
    item->SetAttribute(QStringLiteral("path"), kScaleFolderName + QStringLiteral("\\二百题.scl"));
    item->SetName(QStringLiteral("二百题量表"));
    return QDir().mkpath(folder + kScaleFolderName)
        && WriteScaleText(folder + kScaleFolderName + QStringLiteral("/二百题.scl"), ScalePassPhrase(), xml)
        && WriteScaleIndexFile(index, folder + kScaleIndexFileName);
}

// The plain form: the topic's text and one radio button per option, made anew for each topic.
class PlainForm : public QWidget
{
public:
    void Show(int topic)
    {
        delete m_content;
        m_content = new QWidget(this);
        auto *layout = new QVBoxLayout(m_content);
        auto *text = new QLabel(TopicText(topic), m_content);
        text->setWordWrap(true);
        layout->addWidget(text);
        for (int o = 1; o <= kOptionCount; ++o)
            layout->addWidget(new QRadioButton(OptionText(o), m_content));
        m_content->setGeometry(rect());
        m_content->show();
    }

private:
    QWidget *m_content = nullptr;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    const QString scaleId = NewId();
    if (!dir.isValid() || !CopyEmptyDatabase(folder + kDatabaseFileName) || !WriteScale(folder, scaleId)) {
        std::fprintf(stderr, "cannot prepare the program folder\n");
        return 1;
    }
    SetAppDir(folder);

    // A patient with a record of the scale, current, as the new-assessment wizard leaves it.
    CDataContext &context = GetDataContext();
    Ctable_patient patient;
    patient.PatientNumber = QStringLiteral("2026121700001");
    patient.PatientName = QStringLiteral("测试");
    if (!context.AddPatient(patient) || !context.SetCurrentPatient(patient.PatientNumber)
        || !context.GetCurrentPatient()->SetCurrentRecord(QStringLiteral("评测"), true, false)) {
        std::fprintf(stderr, "cannot make the record\n");
        return 1;
    }
    context.GetCurrentPatient()->GetCurrentRecord()->AddScale(scaleId);

    QWidget window;
    window.resize(1280, 800);
    auto *left = new CLeftViewDlg(&window);
    auto *main = new CMainDlg(&window);
    QObject::connect(left, &CLeftViewDlg::scaleNodeSelected, main, &CMainDlg::OnScaleNodeSelected);
    QObject::connect(main, &CMainDlg::scaleStateChanged, left, &CLeftViewDlg::OnScaleStateChanged);
    left->setGeometry(0, 0, 250, 800);
    main->setGeometry(250, 0, 1030, 800);
    window.show();
    for (QTreeWidgetItemIterator it(left->GetScaleTree()); *it; ++it) {
        const CNodeData *node = NodeFromTreeItem(*it);
        if (node && node->GetId() == scaleId)
            left->GetScaleTree()->setCurrentItem(*it);
    }
    const QList<CNodeData *> topics = CollectTopics(context.GetCurrentScale());
    if (topics.size() != kTopicCount) {
        std::fprintf(stderr, "the scale did not start\n");
        return 1;
    }

    PlainForm form;
    form.resize(1030, 800);
    form.show();

    std::vector<double> viewTimes, formTimes;
    for (int round = 0; round < kBenchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (const CNodeData *topic : topics) {
            main->OnLinkClicked(topic->GetId());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::sendPostedEvents();
            main->repaint();
        }
        viewTimes.push_back(timer.nsecsElapsed() / 1e6 / kTopicCount);
        if (context.GetCurrentTopic() != topics.last()) {
            std::fprintf(stderr, "the view did not follow the topics\n");
            return 1;
        }

        timer.restart();
        for (int t = 1; t <= kTopicCount; ++t) {
            form.Show(t);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::sendPostedEvents();
            form.repaint();
        }
        formTimes.push_back(timer.nsecsElapsed() / 1e6 / kTopicCount);
        std::printf("round %d: work view %.3f ms per topic, plain form %.3f ms per topic\n", round + 1,
                    viewTimes.back(), formTimes.back());
    }
    const double view = Median(viewTimes);
    const double plain = Median(formTimes);
    std::printf("selecting a topic of a %d-topic scale (medians of %d rounds): work view %.3f ms, plain form %.3f ms, "
                "ratio %.2f; budget one frame, 16 ms: %s\n",
                kTopicCount, kBenchRounds, view, plain, view / plain, view < 16.0 ? "met" : "missed");
    return 0;
}
