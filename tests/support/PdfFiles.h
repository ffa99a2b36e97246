#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// Reading a PDF file that a test printed, with the poppler tools.

// The page count (pdfinfo); -1 when the file cannot be read.
int PdfPageCount(const QString &path);
// The text (pdftotext) with every blank and line break taken out, so that texts wrapped over
// lines are found whole; empty when the file cannot be read.
QString PdfTextWithoutBlanks(const QString &path);
// The text of each page, in page order, with every blank and line break taken out; empty when
// the file cannot be read.
QStringList PdfPageTextsWithoutBlanks(const QString &path);
// Every page rendered at dpi dots per inch (pdftoppm), in page order; empty when the file cannot
// be read.
QList<QImage> PdfPageImages(const QString &path, int dpi);
