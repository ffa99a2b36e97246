/*
 * Runs the poppler command-line tools as child processes and turns their output into values a test
 * can compare. The text functions share one pdftotext run per call and differ in whether they
 * split it into pages before the blanks go. A tool that does not finish or exits with an error
 * yields the empty result, or -1 for the count.
 */
#include "tests/support/PdfFiles.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

int PdfPageCount(const QString &path)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    if (!pdfinfo.waitForFinished() || pdfinfo.exitCode() != 0)
        return -1;
    for (const QByteArray &line : pdfinfo.readAllStandardOutput().split('\n')) {
        // For "Pages:   12" the six characters of the label are cut off and the trimmed rest gives
        // 12.
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

namespace {

// The text of the file, its pages ended by form feeds.
QString PdfText(const QString &path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0)
        return QString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QString WithoutBlanks(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace

QString PdfTextWithoutBlanks(const QString &path)
{
    return WithoutBlanks(PdfText(path));
}

QStringList PdfPageTextsWithoutBlanks(const QString &path)
{
    // The split comes before the blanks are removed, because \s matches the form feed too.
    // "a\fb\f" gives "a", "b" and an empty tail; an empty text gives just the tail, so no pages
    // remain.
    QStringList pages = PdfText(path).split(QLatin1Char('\f'));
    // The last page's form feed ends the text.
    if (!pages.isEmpty())
        pages.removeLast();
    for (QString &page : pages)
        page = WithoutBlanks(page);
    return pages;
}

QList<QImage> PdfPageImages(const QString &path, int dpi)
{
    QTemporaryDir dir;
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), path,
                    dir.filePath(QStringLiteral("page"))});
    // Waits without a time limit, unlike the default wait of the other tools, as rendering many
    // pages can take long.
    if (!pdftoppm.waitForFinished(-1) || pdftoppm.exitCode() != 0)
        return {};
    // The pages are page-1.png, page-2.png and so on, the numbers padded to the same width.
    QDir folder(dir.path());
    QList<QImage> pages;
    // Sorting by name gives page order thanks to the padding: page-02 comes before page-10.
    for (const QString &file : folder.entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name))
        pages << QImage(folder.filePath(file));
    return pages;
}
