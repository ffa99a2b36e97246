// The patient-search panel on 10,000, 100,000 and 1,000,000 cached patients: a filter by number,
// by name, by part of a name, by sex and age, and none, from pressing "搜索" to the result list
// painted, beside the fastest simple scan in memory: each text column as one UTF-8 buffer (a zero
// byte after each text) that one memmem call after another runs through, the places found in
// names and numbers merged; sex and year of birth as plain arrays read in one loop; the places
// found kept as a list. The baseline's columns are copied from the cache before the timing. The
// two run in alternated rounds; each size runs in a process of its own (this program, run with
// --patients <count>), since the data context loads once a process. Prints each median, the ratio,
// and which goal each filter meets: within one frame (16 ms) or at most 1.5 times the baseline.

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

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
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

// A text column as the baseline scans it: every text in one buffer, each followed by a zero byte,
// and where each text begins.
struct ScanColumn
{
    QByteArray bytes;
    std::vector<qsizetype> starts;
};

ScanColumn CopyColumn(const CTextColumn &column)
{
    ScanColumn copy;
    for (qsizetype row = 0; row < column.Count(); ++row) {
        copy.starts.push_back(copy.bytes.size());
        copy.bytes.append(column.At(row)).append('\0');
    }
    return copy;
}

// The places of the texts that hold keyword, in order: memmem finds the next match in the rest
// of the buffer, the match's text is looked up among the starts, and the search goes on at the
// next text. A match cannot run into the next text: the keyword holds no zero byte.
std::vector<int> Containing(const ScanColumn &column, const QByteArray &keyword)
{
    std::vector<int> places;
    const char *begin = column.bytes.constData();
    const char *end = begin + column.bytes.size();
    auto next = column.starts.begin();
    const char *from = begin;
    while (const void *found = memmem(from, size_t(end - from), keyword.constData(), size_t(keyword.size()))) {
        next = std::upper_bound(next, column.starts.end(), static_cast<const char *>(found) - begin);
        places.push_back(int(next - column.starts.begin()) - 1);
        if (next == column.starts.end())
            break;
        from = begin + *next;
    }
    return places;
}

// The baseline's copy of the columns the filters read.
struct ScanPatients
{
    ScanColumn names;
    ScanColumn numbers;
    std::vector<qint32> sexes;
    std::vector<int> birthYears;
};

ScanPatients CopyPatients(const CPatientStore &patients)
{
    ScanPatients copy{CopyColumn(patients.Texts(CPatientStore::PatientName)),
                      CopyColumn(patients.Texts(CPatientStore::PatientNumber)),
                      {},
                      {}};
    for (qsizetype i = 0; i < patients.GetCount(); ++i) {
        copy.sexes.push_back(patients.Sex(i));
        copy.birthYears.push_back(patients.BirthYear(i));
    }
    return copy;
}

// The baseline: the places of the patients the filter finds, in order.
std::vector<int> ScanColumns(const ScanPatients &patients, const QByteArray &keyword, const Filter &filter, int year)
{
    const auto wanted = [&](int place) {
        return !filter.female60Plus || (patients.sexes[place] == 2 && year - patients.birthYears[place] >= 60);
    };
    std::vector<int> found;
    if (keyword.isEmpty()) {
        for (int place = 0; place < int(patients.sexes.size()); ++place) {
            if (wanted(place))
                found.push_back(place);
        }
        return found;
    }
    const std::vector<int> names = Containing(patients.names, keyword);
    const std::vector<int> numbers = Containing(patients.numbers, keyword);
    std::set_union(names.begin(), names.end(), numbers.begin(), numbers.end(), std::back_inserter(found));
    std::erase_if(found, [&](int place) { return !wanted(place); });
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
    const ScanPatients scanned = CopyPatients(patients);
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
            baselineFound = ScanColumns(scanned, bytes, filter, year).size();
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
    std::printf("medians of %d alternated rounds; panel = keyword typed, \"搜索\" pressed, list painted; baseline = "
                "memmem through the name and number columns (one UTF-8 buffer each) and a loop over sex and "
                "year of birth, the places found as a list\n\n",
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
