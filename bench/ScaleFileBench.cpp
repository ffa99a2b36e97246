// Opening and scoring a large scale: a 200-topic scale of 10 groups, each topic with 4 options,
// each group with 5 ranges and every result bit set, written as an enciphered scale file.
//
// Each is timed beside a bare baseline in alternated rounds:
// - opening (LoadScaleFile) beside reading the file, deciphering it with Nettle and reading the
//   XML with QXmlStreamReader into a bare element tree;
// - scoring (CreateReportItem) beside the same results computed on that bare tree.
#include "common/LenientNumber.h"
#include "scale_model/include/AnswerSheet.h"
#include "scale_model/include/ReportItems.h"
#include "scale_model/include/ScaleCipher.h"
#include "scale_model/include/ScaleContainer.h"
#include "scale_model/include/ScaleFile.h"
#include "scale_model/include/ScaleNodes.h"
#include "scale_model/include/ScalePassPhrase.h"

#include "bench/BenchTiming.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>

#include <nettle/des.h>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

// With 10 groups of 20 topics and 4 options, the bare tree has 1 root, 10 groups, 200 topics, 200
// option lists, 800 options, 10 range lists and 50 ranges: 1271 elements.
constexpr int kGroups = 10;
constexpr int kTopicsPerGroup = 20;
constexpr int kOptions = 4;

// The ids built here are the keys that the LargeScale constructor answers by: topic 7 of group 3
// is {G3T7} and its option 2 is {G3T7O2}. Changing either pattern in one place only would leave
// the topics unanswered.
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
            // An option's value equals its index, so one topic offers 0, 1, 2 and 3, which add up
            // to 6.
            for (int o = 0; o < kOptions; ++o)
                xml += QStringLiteral(
                           "<option id=\"{%1O%2}\" name=\"%3\" text=\"选项%2\" value=\"%2\" description=\"答案%2\"/>")
                           .arg(topic)
                           .arg(o)
                           .arg(QChar(u'A' + o));
            xml += QStringLiteral("</options></topic>");
        }
        xml += QStringLiteral("<ranges>");
        // The bounds are inclusive and adjoin without overlap: r = 2 gives 24 to 35, and the next
        // range starts at 36.
        for (int r = 0; r < 5; ++r)
            xml += QStringLiteral("<range min=\"%1\" max=\"%2\" description=\"程度%3\"/>")
                       .arg(r * 12)
                       .arg(r * 12 + 11)
                       .arg(r);
        xml += QStringLiteral("</ranges></group>");
    }
    return xml + QStringLiteral("</root>");
}

// One element as the XML has it: its name, its attributes in document order, its children.
struct BareElement
{
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
    std::vector<std::unique_ptr<BareElement>> children;

    // A linear scan in document order. A missing attribute gives a null string, which toLongLong
    // turns into 0 in the scoring functions.
    QString Attribute(QStringView key) const
    {
        for (const auto &[name, value] : attributes) {
            if (name == key)
                return value;
        }
        return QString();
    }
};

// Reads the element the reader stands on, with its subtree.
std::unique_ptr<BareElement> ReadBareElement(QXmlStreamReader &reader)
{
    // The name and attributes are copied before the reader moves on, because its string views and
    // attribute list hold only for the current token.
    auto element = std::make_unique<BareElement>();
    element->name = reader.name().toString();
    for (const QXmlStreamAttribute &attribute : reader.attributes())
        element->attributes.emplace_back(attribute.name().toString(), attribute.value().toString());
    // Each recursive call consumes its child up to the matching end tag, so the next step finds a
    // sibling, or returns false at this element's own end. Text between the tags is skipped.
    while (reader.readNextStartElement())
        element->children.push_back(ReadBareElement(reader));
    return element;
}

// The baseline of opening: the whole file read, every unit deciphered with Nettle, the text read
// into a bare element tree.
std::unique_ptr<BareElement> BareOpen(const QString &path, const CipherKey &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QByteArray bytes = file.readAll();
    // The loop below works in place on whole units, so an empty file or one with a partial last
    // unit is refused first.
    if (bytes.isEmpty() || bytes.size() % kCipherUnitSize != 0)
        return nullptr;

    std::uint8_t parityKey[24];
    des_fix_parity(24, parityKey, key.data());
    des_ctx k1, k2, k3;
    des_set_key(&k1, parityKey);
    des_set_key(&k2, parityKey + 8);
    des_set_key(&k3, parityKey + 16);
    // Swaps bytes 4-7 with 8-11 and 12-15 with 16-19, which mixes halves of neighbouring 8-byte
    // blocks. The swap is its own inverse, so the same lambda serves after both of the first two
    // passes.
    const auto exchange = [](std::uint8_t *unit) {
        std::swap_ranges(unit + 4, unit + 8, unit + 8);
        std::swap_ranges(unit + 12, unit + 16, unit + 16);
    };
    auto *data = reinterpret_cast<std::uint8_t *>(bytes.data());
    for (qsizetype offset = 0; offset < bytes.size(); offset += kCipherUnitSize) {
        std::uint8_t *unit = data + offset;
        // The passes run in the order k3, k2, k1, as decrypt, encrypt, decrypt. The exchanges
        // between them cross block borders, so a plain triple DES call on separate blocks would
        // not give the same bytes.
        des_decrypt(&k3, kCipherUnitSize, unit, unit);
        exchange(unit);
        des_encrypt(&k2, kCipherUnitSize, unit, unit);
        exchange(unit);
        des_decrypt(&k1, kCipherUnitSize, unit, unit);
    }
    // The header holds two little-endian 32-bit numbers, the text length in bytes and then the
    // marker. The length is checked against the bytes after the header before it sizes the string,
    // so the copy cannot run past the buffer.
    const auto length = qFromLittleEndian<std::uint32_t>(data);
    if (qFromLittleEndian<std::uint32_t>(data + 4) != kScaleContainerMarker
        || length > quint64(bytes.size() - kContainerHeaderSize))
        return nullptr;
    // The length counts bytes and the text is UTF-16, hence the halving. The string starts
    // uninitialized because the next statement fills it completely.
    QString text(length / 2, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(data + kContainerHeaderSize, text.size(), text.data());

    QXmlStreamReader reader(text);
    // ReadBareElement expects the reader to stand on a start tag, so it is first moved to the root
    // element.
    if (!reader.readNextStartElement())
        return nullptr;
    return ReadBareElement(reader);
}

long long CountElements(const BareElement &element)
{
    long long count = 1;
    for (const auto &child : element.children)
        count += CountElements(*child);
    return count;
}

// Must count the same things as CountElements, since main compares the two totals.
long long CountNodes(CNodeData &root)
{
    QList<CNodeData *> nodes;
    root.CollectByTag(nodes, QString());
    return nodes.size();
}

// The results of one group on the bare tree, as the report items hold them.
struct BareResult
{
    long long score = 0;
    QString range, average, rate;
    std::vector<BareResult> groups;
};

const BareElement *FirstChildNamed(const BareElement &element, QStringView name)
{
    for (const auto &child : element.children) {
        if (child->name == name)
            return child.get();
    }
    return nullptr;
}

// Adds the values of the options at any depth, chosen or not. A group here gives 20 * 6 = 120, the
// divisor of its score rate.
long long OptionValueSum(const BareElement &element)
{
    long long sum = element.name == u"option" ? element.Attribute(u"value").toLongLong() : 0;
    for (const auto &child : element.children)
        sum += OptionValueSum(*child);
    return sum;
}

// The baseline of scoring: the chosen option of every topic looked up in the sheet, the sums, the
// range, the average and the score rate of every group.
BareResult BareScore(const BareElement &group, const CAnswerSheet &sheet)
{
    BareResult result;
    // Counts the direct child groups and topics as the divisor of the average. An unanswered topic
    // counts too, adding nothing to the score.
    int results = 0;
    for (const auto &child : group.children) {
        if (child->name == u"group") {
            result.groups.push_back(BareScore(*child, sheet));
            result.score += result.groups.back().score;
            ++results;
        } else if (child->name == u"topic") {
            ++results;
            const QString answer = sheet.GetAnswer(child->Attribute(u"id"));
            if (const BareElement *options = FirstChildNamed(*child, u"options")) {
                for (const auto &option : options->children) {
                    // The test for an empty answer keeps an unanswered topic from matching an
                    // option that has no id.
                    if (!answer.isEmpty() && option->Attribute(u"id") == answer) {
                        result.score += option->Attribute(u"value").toLongLong();
                        break;
                    }
                }
            }
        }
    }
    if (const BareElement *ranges = FirstChildNamed(group, u"ranges")) {
        for (const auto &range : ranges->children) {
            // Both ends are inclusive and the first matching range wins. A group score of 30 falls
            // in 24 to 35; the root has no ranges, so its range stays null.
            if (range->Attribute(u"min").toLongLong() <= result.score
                && result.score <= range->Attribute(u"max").toLongLong()) {
                result.range = range->Attribute(u"description");
                break;
            }
        }
    }
    // Without results the average stays null instead of dividing by zero. A group here has 30 / 20
    // = 1.5, and the root, which averages its groups' scores, has 300 / 10 = 30.
    if (results != 0)
        result.average = FormatFixed1(static_cast<float>(double(result.score) / results));
    // A zero total leaves the rate null. The quotient is narrowed to float before it is scaled to
    // percent: 30 / 120 = 0.25 becomes 25.
    if (const long long total = OptionValueSum(group))
        result.rate = FormatFixed1(double(static_cast<float>(double(result.score) / double(total))) * 100.0) + u'%';
    return result;
}

// Owns the temporary directory, which is removed with its contents on destruction, so the object
// must outlive each opening of path.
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
            // Option t % 4 is chosen, so each value from 0 to 3 occurs five times in a group: 5 *
            // 6 = 30 points, and 300 for the whole scale.
            for (int t = 0; t < kTopicsPerGroup; ++t)
                sheet.SetAnswer(QStringLiteral("{G%1T%2}").arg(g).arg(t),
                                QStringLiteral("{G%1T%2O%3}").arg(g).arg(t).arg(t % kOptions));
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const LargeScale scale;
    // Derived once, outside the timed lambdas, so the bare opening is not charged for it.
    const CipherKey key = DeriveCipherKey(ScalePassPhrase());

    long long openSum = 0, bareOpenSum = 0;
    // The failure values differ, -1 here and -2 in the baseline, so that two failed openings do
    // not pass for agreement. Both trees are built and destroyed inside their lambdas.
    const auto [openMs, bareOpenMs] = AlternatedMediansMs(
        [&] {
            CScaleRootNode root;
            return LoadScaleFile(&root, scale.path) ? CountNodes(root) : -1;
        },
        [&] {
            const auto root = BareOpen(scale.path, key);
            return root ? CountElements(*root) : -2;
        },
        openSum, bareOpenSum, 101);

    // Both trees are opened once up front and reused, which keeps opening out of the scoring
    // times.
    CScaleRootNode root;
    const auto bareRoot = BareOpen(scale.path, key);
    if (!LoadScaleFile(&root, scale.path) || !bareRoot) {
        std::fprintf(stderr, "cannot open the benchmark scale\n");
        return 1;
    }
    long long scoreSum = 0, bareScoreSum = 0;
    // The report is destroyed within the lambda. BareScore also works out the range, average and
    // rate, though only its score is returned for comparison.
    const auto [scoreMs, bareScoreMs] = AlternatedMediansMs(
        [&] {
            const std::unique_ptr<CReportItem> report(root.CreateReportItem(scale.sheet));
            return report ? report->GetScore() : -1LL;
        },
        [&] { return BareScore(*bareRoot, scale.sheet).score; }, scoreSum, bareScoreSum, 201);

    std::printf("200-topic scale, %lld bytes enciphered; medians of alternated rounds\n",
                static_cast<long long>(QFile(scale.path).size()));
    std::printf("open:  LoadScaleFile %8.3f ms | read + Nettle decipher + bare QXmlStreamReader tree %8.3f ms"
                " | ratio %.2f\n",
                openMs, bareOpenMs, openMs / bareOpenMs);
    std::printf("score: CreateReportItem %8.3f ms | the same results on the bare tree %8.3f ms | ratio %.2f\n", scoreMs,
                bareScoreMs, scoreMs / bareScoreMs);
    // Only element counts and scores are compared, not names, ranges, averages or rates. A
    // mismatch gives exit code 1 after the timings are printed.
    if (openSum != bareOpenSum || scoreSum != bareScoreSum) {
        std::fprintf(stderr, "project and baseline disagree: %lld/%lld nodes, score %lld/%lld\n", openSum, bareOpenSum,
                     scoreSum, bareScoreSum);
        return 1;
    }
    return 0;
}
