#pragma once

#include <QWidget>

namespace core {

// A panel: a child dialog that a host dialog or wizard page places inside itself. Enter pressed
// inside a panel goes to the panel's OnOK, which does nothing unless a panel says otherwise, so
// it never ends the host. Escape is the host's: it closes the host dialog from any field of the
// panel, as it does from the host's own fields.
class CDlgImp : public QWidget
{
    Q_OBJECT
public:
    explicit CDlgImp(QWidget *parent = nullptr);

protected:
    virtual void OnOK() { }

    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace core
