#pragma once

#include <QFrame>

namespace brevlon {

// The message bar under the ribbon: an options button, a message and an image with a tip. It is
// hidden after every start; the frame shows and hides it on command.
class CCaptionBar : public QFrame
{
    Q_OBJECT

public:
    explicit CCaptionBar(QWidget *parent = nullptr);

signals:
    void commandTriggered(unsigned int id);
};

} // namespace brevlon
