// scaletool: authoring and checking of scale files.
//   scaletool encipher <scale.xml> <scale.scl>        XML scale -> enciphered scale file
//   scaletool decipher <scale.scl> [<scale.xml>]      enciphered scale file -> its XML
//   scaletool score <scale.scl> <answers.xml>         report-item tree and summary of a sheet
//   scaletool index <program folder> <index.xml> <scale files below the program folder>...
// Scale files use the ScalePassPhrase setting, as the programs do.
#include "tools/scaletool/src/ToolCommands.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments().mid(1);
    const QString command = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (command == QLatin1String("encipher"))
        return EncipherCommand(rest, out, err);
    if (command == QLatin1String("decipher"))
        return DecipherCommand(rest, out, err);
    if (command == QLatin1String("score"))
        return ScoreCommand(rest, out, err);
    if (command == QLatin1String("index"))
        return IndexCommand(rest, out, err);
    err << "usage: scaletool encipher|decipher|score|index ..." << Qt::endl;
    return 2;
}
