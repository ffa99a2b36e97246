#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types text into the widget one key press per character, as the user does; unlike
// QTest::keyClicks it takes any character, Chinese included.
inline void TypeText(QWidget *widget, const QString &text)
{
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}
