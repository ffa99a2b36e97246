/*
 * Carries out the commands that turn XML into a scale file and back, score an answer sheet and
 * build a scale index. Each checks its argument count first, then reads and checks its input, and
 * produces its output last, so bad input leaves no output file behind. Exit codes are 0 for
 * success, 1 for a failure and 2 for wrong usage. A command stops at the first problem after
 * writing one message to err.
 */
#include "tools/scaletool/src/ToolCommands.h"

#include "scale_model/include/AnswerSheet.h"
#include "scale_model/include/EncryptionFile.h"
#include "scale_model/include/ReportItems.h"
#include "scale_model/include/ScaleFile.h"
#include "scale_model/include/ScaleIndexFile.h"
#include "scale_model/include/ScaleIndexNodes.h"
#include "scale_model/include/ScaleNodes.h"
#include "scale_model/include/ScalePassPhrase.h"
#include "scale_model/include/ScaleText.h"
#include "scale_model/include/XmlDocument.h"
#include "tools/scaletool/src/ReportPrinter.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTextStream>

#include <memory>

namespace {

constexpr int kUsageError = 2;
constexpr int kFailure = 1;

// A whole input file, refused when it is larger than any scale.
bool ReadInputFile(const QString &path, QByteArray &bytes, QTextStream &err)
{
    QString why;
    if (!ReadWholeFile(path, kMaxScaleFileSize, bytes, &why)) {
        err << "cannot read " << path << ": " << why << Qt::endl;
        return false;
    }
    return true;
}

// Text of a file in the encoding its byte-order mark names, UTF-8 without one.
QString DecodeText(const QByteArray &bytes)
{
    // Bytes that start with FF FE are decoded as UTF-16 little endian, for example; the decoder
    // drops the mark itself from the text.
    const auto encoding = QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
    QStringDecoder decoder(encoding);
    return decoder(bytes);
}

// Loads the scale into root, or writes the reason to err and returns false.
bool LoadScaleOrReport(CScaleRootNode &root, const QString &path, QTextStream &err)
{
    if (LoadScaleFile(&root, path))
        return true;
    QString text;
    QString why;
    // LoadScaleFile tells only success or failure, so the text is read a second time to find the
    // cause: if this read fails too, its reason is reported; if it works, the file was readable
    // and its content is at fault.
    if (!ReadScaleText(path, ScalePassPhrase(), text, &why))
        err << "cannot read " << path << ": " << why << Qt::endl;
    else
        err << path << " does not hold a well-formed scale" << Qt::endl;
    return false;
}

void SortByName(CNodeData *node)
{
    // Orders the children of this node, then those of each child, so the whole tree ends up
    // sorted. Names compare by character code, so "Z" comes before "a".
    node->SortChildren([](const CNodeData *a, const CNodeData *b) { return a->GetName() < b->GetName(); });
    for (int i = 0; i < node->GetChildCount(); ++i)
        SortByName(node->GetChild(i));
}

} // namespace

int EncipherCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.size() != 2) {
        err << "usage: scaletool encipher <scale.xml> <scale.scl>" << Qt::endl;
        return kUsageError;
    }
    QByteArray bytes;
    if (!ReadInputFile(arguments[0], bytes, err))
        return kFailure;
    CScaleRootNode root;
    QString why;
    if (!ReadScaleXml(&root, DecodeXmlDocument(bytes), &why)) {
        err << arguments[0] << " is not read: " << why << Qt::endl;
        return kFailure;
    }
    // XML can be well formed and still not be a scale, so the top tag is checked before anything
    // is written. The comparison is case-sensitive: "Root" is refused.
    if (root.GetTagName() != QLatin1String("root")) {
        err << arguments[0] << " is not a scale: its top element must be \"root\"" << Qt::endl;
        return kFailure;
    }
    if (!WriteScaleFile(&root, arguments[1], &why)) {
        err << "cannot write " << arguments[1] << ": " << why << Qt::endl;
        return kFailure;
    }
    out << arguments[1] << ": " << root.GetName() << " " << root.GetId() << Qt::endl;
    return 0;
}

int DecipherCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.size() != 1 && arguments.size() != 2) {
        err << "usage: scaletool decipher <scale.scl> [<scale.xml>]" << Qt::endl;
        return kUsageError;
    }
    QString text;
    QString why;
    if (!ReadScaleText(arguments[0], ScalePassPhrase(), text, &why)) {
        err << "cannot read " << arguments[0] << ": " << why << Qt::endl;
        return kFailure;
    }
    // Without a target the text goes to out with a line end added; a file gets the text as UTF-8
    // without that addition.
    if (arguments.size() == 1) {
        out << text << Qt::endl;
        return 0;
    }
    if (!WriteWholeFile(arguments[1], text.toUtf8(), &why)) {
        err << "cannot write " << arguments[1] << ": " << why << Qt::endl;
        return kFailure;
    }
    return 0;
}

int ScoreCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.size() != 2) {
        err << "usage: scaletool score <scale.scl> <answers.xml>" << Qt::endl;
        return kUsageError;
    }
    CScaleRootNode root;
    // The scale is loaded before the answers, so when both files are bad only the scale is
    // reported.
    if (!LoadScaleOrReport(root, arguments[0], err))
        return kFailure;
    QByteArray bytes;
    if (!ReadInputFile(arguments[1], bytes, err))
        return kFailure;
    CAnswerSheet sheet;
    if (!sheet.FromXml(DecodeText(bytes))) {
        err << arguments[1] << " is not an answer sheet" << Qt::endl;
        return kFailure;
    }
    // The report belongs to this function and is freed on return; a null one means that the scale
    // produced nothing to print.
    std::unique_ptr<CReportItem> report(root.CreateReportItem(sheet));
    if (!report) {
        err << arguments[0] << " gives no report" << Qt::endl;
        return kFailure;
    }
    out << PrintReport(*report) << Qt::flush;
    return 0;
}

int IndexCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.size() < 2) {
        err << "usage: scaletool index <program folder> <index.xml> [" << kScaleFolderName
            << "/<folder>/<scale>.scl ...]" << Qt::endl;
        return kUsageError;
    }
    // A relative folder is resolved against the current directory, and the slash is added because
    // absolutePath() leaves it off.
    const QString programDir = QDir(arguments[0]).absolutePath() + QLatin1Char('/');
    CScaleIndex_RootNode root;
    root.SetName(kScaleFolderName);
    const QString prefix = kScaleFolderName + QLatin1Char('/');
    // With just two arguments this loop does not run, and an index is still written, with no scale
    // added to it.
    for (const QString &scale : arguments.mid(2)) {
        // The second test refuses the bare prefix, which would leave an empty path to add.
        if (!scale.startsWith(prefix) || scale.size() == prefix.size()) {
            err << scale << " does not lie in " << prefix << Qt::endl;
            return kFailure;
        }
        // The index keeps paths below the scale folder with backslashes: once the prefix is off,
        // "mood/a.scl" is added as "mood\a.scl".
        root.AddPath(scale.mid(prefix.size()).replace(QLatin1Char('/'), QLatin1Char('\\')));
    }

    QList<CNodeData *> items;
    root.CollectByTag(items, QStringLiteral("indexitem"));
    // Every item is filled from its scale file before the index is written, so one unreadable
    // scale means that no index is written at all.
    for (CNodeData *item : items) {
        QString why;
        if (!ReadIndexItemScale(item, programDir, ScalePassPhrase(), &why)) {
            // The item's path is turned back into a local one here, so that the message names a
            // file the user can find.
            err << "cannot index " << programDir + ToLocalPath(item->GetPath(QStringLiteral("\\"))) << ": " << why
                << Qt::endl;
            return kFailure;
        }
    }
    // Sorting makes the order of the index independent of the order of the arguments.
    SortByName(&root);
    QString why;
    if (!WriteScaleIndexFile(root, arguments[1], &why)) {
        err << "cannot write " << arguments[1] << ": " << why << Qt::endl;
        return kFailure;
    }
    out << arguments[1] << ": " << items.size() << " scales" << Qt::endl;
    return 0;
}
