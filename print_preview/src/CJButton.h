#pragma once

#include <QToolButton>

namespace ostrel {

// A flat button of the preview bar: a 24 by 24 icon with its caption under it, no frame at rest,
// a raised frame while the cursor is over it and a sunken one while it is pressed.
class CCJButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CCJButton(QWidget *parent = nullptr);

    void SetImage(const QIcon &icon, int width, int height);
    // Makes the button the bar's button of that command, with the icon and the caption.
    void SubclassWithIcon(int id, const QIcon &icon, const QString &caption);
};

} // namespace ostrel
