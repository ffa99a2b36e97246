// Opening and scoring a large scale: a 200-topic scale of 10 groups, each topic with 4 options,
// each group with 5 ranges and every result bit set, written as an enciphered scale file.
#include "scale_model/AnswerSheet.h"
#include "scale_model/ReportItems.h"
#include "scale_model/ScaleNodes.h"
#include "scale_model/files/ScaleFile.h"
#include "scale_model/files/ScalePassPhrase.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kGroups = 10;
constexpr int kTopicsPerGroup = 20;
constexpr int kOptions = 4;

QString LargeScaleXml()
{
    QString xml = QStringLiteral("<root id=\"{ROOT}\" name=\"大量表\" report_type=\"115\">");
    for (int g = 0; g < kGroups; ++g) {
        xml += QStringLiteral("<group id=\"{G%1}\" name=\"分组%1\" report_type=\"115\">").arg(g);
        for (int t = 0; t < kTopicsPerGroup; ++t) {
            const QString topic = QStringLiteral("G%1T%2").arg(g).arg(t);
            xml += QStringLiteral(
                       "<topic id=\"{%1}\" name=\"%2\" text=\"第%2题：最近一段时间里出现这种情况的频率\"><options>")
                       .arg(topic)
                       .arg(g * kTopicsPerGroup + t + 1);
            for (int o = 0; o < kOptions; ++o)
                xml += QStringLiteral(
                           "<option id=\"{%1O%2}\" name=\"%3\" text=\"选项%2\" value=\"%2\" description=\"答案%2\"/>")
                           .arg(topic)
                           .arg(o)
                           .arg(QChar(u'A' + o));
            xml += QStringLiteral("</options></topic>");
        }
        xml += QStringLiteral("<ranges>");
        for (int r = 0; r < 5; ++r)
            xml += QStringLiteral("<range min=\"%1\" max=\"%2\" description=\"程度%3\"/>")
                       .arg(r * 12)
                       .arg(r * 12 + 11)
                       .arg(r);
        xml += QStringLiteral("</ranges></group>");
    }
    return xml + QStringLiteral("</root>");
}

struct LargeScale
{
    QTemporaryDir dir;
    QString path;
    CAnswerSheet sheet;

    LargeScale()
    {
        path = dir.filePath(QStringLiteral("large.scl"));
        auto root = std::make_unique<CScaleRootNode>();
        QXmlStreamReader markup(LargeScaleXml());
        if (!LoadNodeFromMarkup(root.get(), markup) || !WriteScaleFile(root.get(), path))
            qFatal("cannot make the benchmark scale");
        for (int g = 0; g < kGroups; ++g) {
            for (int t = 0; t < kTopicsPerGroup; ++t)
                sheet.SetAnswer(QStringLiteral("{G%1T%2}").arg(g).arg(t),
                                QStringLiteral("{G%1T%2O%3}").arg(g).arg(t).arg(t % kOptions));
        }
    }
};

LargeScale &Fixture()
{
    static LargeScale scale;
    return scale;
}

void BM_OpenScale(benchmark::State &state)
{
    LargeScale &fixture = Fixture();
    for (auto _ : state) {
        CScaleRootNode root;
        if (!LoadScaleFile(&root, fixture.path))
            state.SkipWithError("LoadScaleFile failed");
        benchmark::DoNotOptimize(root.GetChildCount());
    }
    state.counters["file_bytes"] = double(QFileInfo(fixture.path).size());
}

// The container part of opening: read and decipher, without parsing.
void BM_ReadScaleText(benchmark::State &state)
{
    LargeScale &fixture = Fixture();
    for (auto _ : state) {
        QString text;
        if (!ReadScaleText(fixture.path, ScalePassPhrase(), text))
            state.SkipWithError("ReadScaleText failed");
        benchmark::DoNotOptimize(text.size());
    }
}

void BM_ScoreScale(benchmark::State &state)
{
    LargeScale &fixture = Fixture();
    CScaleRootNode root;
    if (!LoadScaleFile(&root, fixture.path)) {
        state.SkipWithError("LoadScaleFile failed");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<CReportItem> report(root.CreateReportItem(fixture.sheet));
        benchmark::DoNotOptimize(report->GetSummary());
    }
}

void BM_OpenAndScoreScale(benchmark::State &state)
{
    LargeScale &fixture = Fixture();
    for (auto _ : state) {
        CScaleRootNode root;
        if (!LoadScaleFile(&root, fixture.path))
            state.SkipWithError("LoadScaleFile failed");
        std::unique_ptr<CReportItem> report(root.CreateReportItem(fixture.sheet));
        benchmark::DoNotOptimize(report->GetValue(kValueScore));
    }
}

} // namespace

BENCHMARK(BM_OpenScale)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadScaleText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScoreScale)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenAndScoreScale)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
