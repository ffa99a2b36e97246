/*
 * Shows settings pages as tabs and saves them together. Title, saving and failure go through the
 * base class of the pages, so a further page needs only to be appended to the list before the tabs
 * are made. The list does not own the pages; their Qt parent does.
 */
#include "core_module/manage/SystemConfigDlg.h"

#include "common/ControlId.h"
#include "common/DialogUnits.h"
#include "common/MessageBox.h"
#include "core_module/manage/SystemConfigDefaultValueDlg.h"
#include "core_module/texts/CoreTexts.h"

#include <QPushButton>
#include <QTabWidget>

namespace core {

namespace {
const QString kSaveSettingsFailedText = QStringLiteral("保存设置失败!");
}

CSystemConfigDlg::CSystemConfigDlg(QWidget *parent) : QDialog(parent)
{
    SET_CONTROL_ID(this, IDD_SYSTEM_CONFIG);
    setWindowTitle(QStringLiteral("系统参数设置"));
    setFixedSize(DialogUnits(this, 385, 287));

    m_tabs = new QTabWidget(this);
    SET_CONTROL_ID(m_tabs, IDC_SYSTEM_CONFIG_TABS);
    m_tabs->setGeometry(DialogUnitsRect(this, 7, 7, 371, 255));
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    SET_CONTROL_ID(ok, IDOK);
    ok->setGeometry(DialogUnitsRect(this, 205, 266, 50, 14));
    // Enter confirms the dialog.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    SET_CONTROL_ID(cancel, IDCANCEL);
    cancel->setGeometry(DialogUnitsRect(this, 276, 266, 50, 14));
    connect(ok, &QPushButton::clicked, this, &CSystemConfigDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CSystemConfigDlg::reject);

    m_pages.append(new CSystemConfigDefaultValueDlg(m_tabs));
    for (CSystemConfigSheet *page : std::as_const(m_pages))
        m_tabs->addTab(page, page->GetTitle());
}

void CSystemConfigDlg::accept()
{
    bool saved = true;
    // Save stands left of && so that it runs even after an earlier page failed: with saved already
    // false, the next page is still written and saved stays false. Pages written before or after a
    // failure are not rolled back.
    for (CSystemConfigSheet *page : std::as_const(m_pages))
        saved = page->Save() && saved;
    if (!saved) {
        ShowMessageBox(this, kSaveSettingsFailedText, kPromptCaption, QMessageBox::Ok, QMessageBox::Critical);
        return;
    }
    QDialog::accept();
}

} // namespace core
