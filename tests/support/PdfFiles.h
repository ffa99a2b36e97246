#pragma once

#include <QString>

// Reading a PDF file that a test printed, with the poppler tools.

// The page count (pdfinfo); -1 when the file cannot be read.
int PdfPageCount(const QString &path);
// The text (pdftotext) with every blank and line break taken out, so that texts wrapped over
// lines are found whole; empty when the file cannot be read.
QString PdfTextWithoutBlanks(const QString &path);
