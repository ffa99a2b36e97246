#pragma once

#include <QString>
#include <QWidget>

namespace core {

// A page of the settings dialog: it loads its settings when it is made and writes them when the
// clinician confirms the dialog.
class CSystemConfigSheet : public QWidget
{
    Q_OBJECT
public:
    explicit CSystemConfigSheet(QWidget *parent = nullptr) : QWidget(parent) { }

    // The page's tab title.
    virtual QString GetTitle() const { return QStringLiteral("未命名"); }
    virtual void Load() { }
    // Writes the page's settings; false when a write failed.
    virtual bool Save() { return true; }
};

} // namespace core
