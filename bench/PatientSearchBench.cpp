// The patient-search panel on 100,000 cached patients: a filter by number, by name and by part of
// a name, from pressing "搜索" to the result list painted, beside a plain SQLite query for the
// same filter (instr() over name and number, rows read into strings). The two run in alternated
// rounds in one process; prints each median, the ratio, and whether the panel answers within one
// frame (16 ms).

#include "bench/BenchDatabase.h"
#include "bench/BenchPatients.h"
#include "bench/BenchTiming.h"
#include "core_module/data/AppDir.h"
#include "core_module/data/DataContext.h"
#include "core_module/widgets/PatientListModel.h"
#include "core_module/widgets/SelectPatientDlgImp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace core;

namespace {

constexpr double kFrameMs = 16.0;

struct Row
{
    QString number;
    QString name;
    int sex;
    QString birthDay;
};

const char kQuery[] = "SELECT PatientNumber, PatientName, sex, BirthDay FROM table_patient "
                      "WHERE instr(PatientName, ?1) > 0 OR instr(PatientNumber, ?1) > 0";

QString Text(sqlite3_stmt *statement, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)) : QString();
}

long long QueryThroughSqlite(sqlite3_stmt *statement, const QByteArray &keyword)
{
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, keyword.constData(), int(keyword.size()), SQLITE_TRANSIENT);
    std::vector<Row> rows;
    while (sqlite3_step(statement) == SQLITE_ROW)
        rows.push_back(
            Row{Text(statement, 0), Text(statement, 1), sqlite3_column_int(statement, 2), Text(statement, 3)});
    return static_cast<long long>(rows.size());
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("Database2.0.mdb"));
    if (!folder.isValid() || !CopyEmptyDatabase(database) || !FillPatients(database)) {
        std::fprintf(stderr, "could not build the benchmark database\n");
        return 1;
    }
    SetAppDir(folder.path());

    QElapsedTimer timer;
    timer.start();
    GetDataContext();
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
    if (panel.GetResults()->rowCount() != kBenchPatientCount || !keyword || !search || !list) {
        std::fprintf(stderr, "the panel did not list every patient\n");
        return 1;
    }

    sqlite3 *db = nullptr;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, kQuery, -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "could not prepare the SQLite query\n");
        return 1;
    }

    std::printf("patients: %d; data context start %.1f ms; panel opened with every patient listed %.1f ms\n",
                kBenchPatientCount, contextMs, openMs);
    std::printf("median of %d alternated rounds, panel = keyword typed, \"搜索\" pressed, list painted\n\n",
                kBenchRounds);
    std::printf("%-34s %7s %10s %10s %7s %s\n", "filter", "found", "panel ms", "SQLite ms", "ratio", "one frame");

    const struct
    {
        const char *what;
        const char *keyword;
    } filters[] = {
        {"whole number 2024010100042", "2024010100042"},
        {"part of a number 0004", "0004"},
        {"whole name 患者4242", "患者4242"},
        {"part of a name 患者99", "患者99"},
        {"part of a name 4242", "4242"},
        {"no match 王", "王"},
        {"no keyword (every patient)", ""},
    };
    bool allWithinFrame = true;
    for (const auto &filter : filters) {
        const QString text = QString::fromUtf8(filter.keyword);
        std::vector<double> panelTimes, sqliteTimes;
        long long panelFound = -1, sqliteFound = -1;
        for (int round = 0; round < kBenchRounds; ++round) {
            keyword->setText(round % 2 ? text : QString());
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
            sqliteFound = QueryThroughSqlite(statement, text.toUtf8());
            sqliteTimes.push_back(timer.nsecsElapsed() / 1e6);
        }
        const double panelMs = Median(panelTimes), sqliteMs = Median(sqliteTimes);
        const bool withinFrame = panelMs <= kFrameMs;
        allWithinFrame = allWithinFrame && withinFrame;
        std::printf("%-34s %7lld %10.2f %10.2f %7.2f %s\n", filter.what, panelFound, panelMs, sqliteMs,
                    panelMs / sqliteMs, withinFrame ? "yes" : "NO");
        if (panelFound != sqliteFound) {
            std::fprintf(stderr, "the panel found %lld, SQLite %lld\n", panelFound, sqliteFound);
            return 1;
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    std::printf("\nevery filter within one frame: %s\n", allWithinFrame ? "yes" : "no");
    return 0;
}
