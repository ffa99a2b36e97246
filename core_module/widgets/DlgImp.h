#pragma once

#include <QWidget>

namespace core {

// A panel: a child dialog that a host dialog or wizard page places inside itself. Enter and
// Escape pressed inside a panel go to the panel's OnOK and OnCancel, which do nothing unless a
// panel says otherwise, so they never end the host.
class CDlgImp : public QWidget
{
    Q_OBJECT
public:
    explicit CDlgImp(QWidget *parent = nullptr);

protected:
    virtual void OnOK() { }
    virtual void OnCancel() { }

    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace core
