#pragma once

#include <QString>
#include <QStringView>

#include <functional>

// Reading statement text the way a database reads it: single-quoted literals are data, and a
// keyword is a whole word.
namespace halvik {

// The first place at or after from where word stands in the statement, in any letter case,
// outside single-quoted literals and not as the middle of a longer name; -1 when it does not.
qsizetype FindKeyword(QStringView statement, QStringView word, qsizetype from = 0);

// The first ")" at or after from that stands outside single-quoted literals; -1 when none does.
qsizetype FindClosingParenthesis(QStringView statement, qsizetype from);

// The statement with every CDATE( ) wrapper outside literals removed and its content kept, so
// that cdate('...') becomes the quoted text alone; a wrapper that is never closed is dropped and
// the rest kept. With a segment function, the text before each wrapper (from the end of the
// previous one) is replaced by what the function makes of it.
QString StripCDateWrappers(const QString &statement, const std::function<QString(QStringView)> &segment = {});

// The text as an SQL string literal: in single quotes, its single quotes doubled.
QString StringLiteral(const QString &text);

} // namespace halvik
