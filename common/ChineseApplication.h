#pragma once

class QCoreApplication;

// Readies a program of the suite, whose own texts are Chinese, to show Qt's standard texts (the
// buttons of message boxes, wizards and print dialogs) in Chinese as well, whatever the
// machine's locale, and to draw "宋体", the font our windows and reports ask for by name, with a
// Chinese font this machine has.
// Qt's Chinese texts come from its translations folder; without them Qt's own texts stay.
void SetUpChineseApplication(QCoreApplication &application);
