#pragma once

#include <QDialog>
#include <QList>

class QTabWidget;

namespace core {

class CSystemConfigSheet;

inline constexpr int IDD_SYSTEM_CONFIG = 4010;
inline constexpr int IDC_SYSTEM_CONFIG_TABS = 4031;

// The settings dialog "系统参数设置": one tab per settings page. "确定" has every page write its
// settings; "取消" closes without writing.
class CSystemConfigDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CSystemConfigDlg(QWidget *parent = nullptr);

    const QList<CSystemConfigSheet *> &GetPages() const { return m_pages; }

public slots:
    // Saves every page; when a write failed the dialog says so and stays open with what was
    // entered.
    void accept() override;

private:
    QList<CSystemConfigSheet *> m_pages;
    QTabWidget *m_tabs = nullptr;
};

} // namespace core
