// The patient-search panel on 10,000, 100,000 and 1,000,000 cached patients: a filter by number,
// by name, by part of a name, by sex and age, and none, from pressing "搜索" to the result list
// painted, beside an in-memory baseline that scans the same compact columns of the cache patient
// by patient (the keyword looked for in each name and number, the sex and year of birth read) and
// keeps the places found. The two run in alternated rounds; each size runs in a process of its own
// (this program, run with --patients <count>), since the data context loads once a process.
// Prints each median, the ratio, and which goal each filter meets: within one frame (16 ms) or at
// most 1.5 times the baseline.

#include "bench/BenchDatabase.h"
#include "bench/BenchPatients.h"
#include "bench/BenchTiming.h"
#include "core_module/data/AppDir.h"
#include "core_module/data/DataContext.h"
#include "core_module/widgets/PatientListModel.h"
#include "core_module/widgets/SelectPatientDlgImp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace core;

namespace {

constexpr double kFrameMs = 16.0;

struct Filter
{
    const char *what;
    const char *keyword;
    bool female60Plus = false; // sex 女 and age at least 60
};

const Filter kFilters[] = {
    {"whole number 2024010100042", "2024010100042"},
    {"part of a number 0004", "0004"},
    {"whole name 患者4242", "患者4242"},
    {"part of a name 患者99", "患者99"},
    {"part of a name 4242", "4242"},
    {"no match 王", "王"},
    {"female, 60 or older", "", true},
    {"no keyword (every patient)", ""},
};

// The baseline: the same filter as a plain loop over the cache's compact columns, one patient
// after another; the places of the patients found.
QList<int> ScanColumns(const CPatientStore &patients, const QByteArray &keyword, const Filter &filter, int year)
{
    const CTextColumn &names = patients.Texts(CPatientStore::PatientName);
    const CTextColumn &numbers = patients.Texts(CPatientStore::PatientNumber);
    QList<int> found;
    for (qsizetype i = 0; i < patients.GetCount(); ++i) {
        if (!keyword.isEmpty() && !names.At(i).contains(keyword) && !numbers.At(i).contains(keyword))
            continue;
        if (filter.female60Plus && (patients.Sex(i) != 2 || year - patients.BirthYear(i) < 60))
            continue;
        found.append(int(i));
    }
    return found;
}

int RunSize(int count)
{
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("Database2.0.mdb"));
    if (!folder.isValid() || !CopyEmptyDatabase(database) || !FillPatients(database, count)) {
        std::fprintf(stderr, "could not build the benchmark database\n");
        return 1;
    }
    SetAppDir(folder.path());

    QElapsedTimer timer;
    timer.start();
    const CPatientStore &patients = GetDataContext().GetListCache().GetPatients();
    const double contextMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    CSelectPatientDlgImp panel;
    panel.resize(800, 600);
    panel.show();
    QCoreApplication::processEvents();
    const double openMs = timer.nsecsElapsed() / 1e6;
    auto *keyword = panel.findChild<QLineEdit *>(QStringLiteral("IDC_KEYWORD"));
    auto *search = panel.findChild<QPushButton *>(QStringLiteral("IDC_SEARCH"));
    auto *list = panel.findChild<QTableView *>(QStringLiteral("IDC_RESULT_LIST"));
    auto *sexFilter = panel.findChild<QCheckBox *>(QStringLiteral("IDC_SEX_FILTER"));
    auto *sex = panel.findChild<QComboBox *>(QStringLiteral("IDC_SEX"));
    auto *ageFilter = panel.findChild<QCheckBox *>(QStringLiteral("IDC_AGE_FILTER"));
    auto *age = panel.findChild<QLineEdit *>(QStringLiteral("IDC_AGE"));
    if (panel.GetResults()->rowCount() != count || !keyword || !search || !list || !sexFilter || !sex || !ageFilter
        || !age) {
        std::fprintf(stderr, "the panel did not list every patient\n");
        return 1;
    }

    std::printf("%d patients: data context start %.1f ms; panel opened with every patient listed %.1f ms\n", count,
                contextMs, openMs);
    std::printf("%-30s %8s %9s %12s %6s %s\n", "filter", "found", "panel ms", "baseline ms", "ratio", "goal met");
    const int year = QDate::currentDate().year();
    for (const Filter &filter : kFilters) {
        const QString text = QString::fromUtf8(filter.keyword);
        const QByteArray bytes = text.toUtf8();
        sexFilter->setChecked(filter.female60Plus);
        sex->setCurrentIndex(1);
        ageFilter->setChecked(filter.female60Plus);
        age->setText(QStringLiteral("60"));
        std::vector<double> panelTimes, baselineTimes;
        long long panelFound = -1, baselineFound = -1;
        for (int round = 0; round < kBenchRounds; ++round) {
            keyword->setText(round % 2 ? text : QStringLiteral("-"));
            search->click();
            QCoreApplication::processEvents();

            timer.restart();
            keyword->setText(text);
            search->click();
            QCoreApplication::sendPostedEvents();
            list->viewport()->repaint();
            panelTimes.push_back(timer.nsecsElapsed() / 1e6);
            panelFound = panel.GetResults()->rowCount();

            timer.restart();
            baselineFound = ScanColumns(patients, bytes, filter, year).size();
            baselineTimes.push_back(timer.nsecsElapsed() / 1e6);
        }
        if (panelFound != baselineFound) {
            std::fprintf(stderr, "%s: the panel found %lld, the baseline %lld\n", filter.what, panelFound,
                         baselineFound);
            return 1;
        }
        const double panelMs = Median(panelTimes);
        const double ratio = MedianRatio(panelTimes, baselineTimes);
        const char *met = panelMs <= kFrameMs ? "one frame" : ratio <= 1.5 ? "1.5 x baseline" : "NONE";
        std::printf("%-30s %8lld %9.2f %12.2f %6.2f %s\n", filter.what, panelFound, panelMs, Median(baselineTimes),
                    ratio, met);
    }
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--patients") == 0)
        return RunSize(QByteArray(argv[2]).toInt());
    std::printf("medians of %d alternated rounds; panel = keyword typed, \"搜索\" pressed, list painted\n\n",
                kBenchRounds);
    for (const int count : kBenchPatientCounts) {
        QProcess process;
        std::fflush(stdout);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--patients"), QString::number(count)});
        if (!process.waitForFinished(600000) || process.exitCode() != 0)
            return 1;
    }
    return 0;
}
