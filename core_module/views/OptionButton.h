#pragma once

#include <QRadioButton>

namespace core {

// A radio button whose text wraps inside its width, as tall as its wrapped text: one option of a
// topic.
class COptionButton : public QRadioButton
{
    Q_OBJECT

public:
    COptionButton(const QString &text, QWidget *parent);

    // Where the text starts, measured from the button's left edge: room for the radio mark.
    static constexpr int kTextIndent = 20;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};

} // namespace core
