#pragma once

#include <QStringList>

class QTextStream;

// The commands of the scale tool; each takes the arguments after its name and returns the
// program's exit code, writing results to out and problems to err.
int EncipherCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int DecipherCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int ScoreCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int IndexCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
