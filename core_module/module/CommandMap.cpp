// The module's commands: the table of every command id the module answers, with its handler,
// and the ribbon that shows them.
//
// To wire a command: write its handler in this file as
//     void OnSomething(CModule *module)
// (run the dialog modally, then what follows its closing), give it an id in ModuleCommands.h (the
// menu file's number), and put the id and the handler's name on a line of kCommandTable. A test
// runs it through IModule::OnCommand.

#include "common/MessageBox.h"
#include "common/RibbonBar.h"
#include "core_module/analysis/AnalyseRecordDlg.h"
#include "core_module/data/AppDir.h"
#include "core_module/data/DataContext.h"
#include "core_module/data/DbTransaction.h"
#include "core_module/data/PatientExData.h"
#include "core_module/manage/ManageScaleDlg.h"
#include "core_module/manage/ManagerListDlg.h"
#include "core_module/manage/ManagerPatientDlg.h"
#include "core_module/manage/PatientInfoDlg.h"
#include "core_module/manage/RecordScalesDlg.h"
#include "core_module/manage/SystemConfigDlg.h"
#include "core_module/module/AboutDlg.h"
#include "core_module/module/Module.h"
#include "core_module/query/QueryRecordDlg.h"
#include "core_module/texts/CoreTexts.h"
#include "core_module/views/LeftViewDlg.h"
#include "core_module/views/MainDlg.h"
#include "core_module/views/ModuleCommands.h"
#include "core_module/widgets/PatientInfoDlgImp.h"
#include "core_module/wizard/NewAssessmentWizzardSheet.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <optional>

namespace core {

namespace {

const QString kEditorFileName = QStringLiteral("Quarnix");
const QString kHelpFileName = QStringLiteral("Assessment.CHM");
const QString kNoPatientText = QStringLiteral("尚未确定病人,请使用\"新建评测向导\"新建评测.");
const QString kNoRecordText = QStringLiteral("尚未启动评测,请使用\"新建评测向导\"新建评测.");

void ShowPrompt(CModule *module, const QString &text)
{
    ShowMessageBox(module->GetMainView(), text, kPromptCaption, QMessageBox::Ok, QMessageBox::Information);
}

void RebuildTree(CModule *module)
{
    if (CLeftViewDlg *leftView = module->GetLeftView())
        leftView->RebuildTree();
}

// The new-assessment wizard; whatever its end, the navigation tree is rebuilt.
void OnNewAssessment(CModule *module)
{
    CNewAssessmentWizzardSheet wizard(QStringLiteral("新建评测向导"));
    wizard.exec();
    RebuildTree(module);
}

// The current patient's information, as it is stored now: the patient may have been changed
// elsewhere since it was made current. Only what was changed in the window is stored, onto the
// row as stored then; a change that cannot be stored is said so, and the dialog opens again with
// what was entered. A patient that cannot be read is said so and not opened, so nothing is
// written over what was not shown.
void OnCurrentPatient(CModule *module)
{
    CDataContext &context = GetDataContext();
    const CPatientExData *current = context.GetCurrentPatient();
    if (!current) {
        ShowPrompt(module, kNoPatientText);
        return;
    }
    const std::optional<Ctable_patient> shown = ReadPatientRow(current->PatientNumber);
    if (!shown) {
        ShowMessageBox(module->GetMainView(), FailureText(kPatientNotReadText), kHintCaption, QMessageBox::Ok,
                       QMessageBox::Warning);
        return;
    }
    Ctable_patient entered = *shown;
    for (;;) {
        CPatientInfoDlg dialog;
        dialog.GetPanel().SetPatient(entered);
        if (dialog.exec() != QDialog::Accepted)
            return;
        dialog.GetPanel().GetPatient(entered);
        // The current patient then holds the row as stored.
        if (context.SavePatientChanges(*shown, entered))
            return;
        ShowMessageBox(module->GetMainView(), FailureText(kOperationFailedText), kHintCaption, QMessageBox::Ok,
                       QMessageBox::Critical);
    }
}

// The current record's scales; the tree shows them as stored once the dialog ends.
void OnRecordScales(CModule *module)
{
    const CPatientExData *current = GetDataContext().GetCurrentPatient();
    if (!current) {
        ShowPrompt(module, kNoPatientText);
        return;
    }
    if (!current->GetCurrentRecord()) {
        ShowPrompt(module, kNoRecordText);
        return;
    }
    // The dialog reads the stored set as it opens, so the tree is built anew however it ends.
    CRecordScalesDlg dialog;
    dialog.exec();
    RebuildTree(module);
}

void OnSystemSettings(CModule *)
{
    CSystemConfigDlg dialog;
    dialog.exec();
}

// The analysis of the current patient's current record. A submitted record is done with:
// the task panel goes, the navigation tree is emptied, and the patient stops being current (its
// answer sheets saved).
void OnAnalyseRecord(CModule *module)
{
    CPatientExData *patient = GetDataContext().GetCurrentPatient();
    if (!patient) {
        ShowPrompt(module, QStringLiteral("尚未确定病人和评测内容,请使用\"新建评测向导\"新建评测."));
        return;
    }
    CAnalyseRecordDlg dialog;
    if (!dialog.SetPatient(patient)) {
        ShowPrompt(module, QStringLiteral("尚未确评测内容,请使用\"新建评测向导\"新建评测."));
        return;
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (CMainDlg *mainView = module->GetMainView())
        mainView->HideTaskPanel();
    CLeftViewDlg *leftView = module->GetLeftView();
    if (leftView)
        leftView->ClearTree();
    GetDataContext().SetCurrentPatient(QString());
    if (leftView)
        leftView->RebuildTree();
}

// Comparing results has nothing to do yet.
void OnCompareResults(CModule *)
{ }

void OnQueryRecords(CModule *)
{
    CQueryRecordDlg dialog;
    dialog.exec();
}

// The scale library; whatever its end, the scale index is read again.
void OnManageScales(CModule *)
{
    CManageScaleDlg dialog;
    dialog.exec();
    GetDataContext().LoadScaleIndex();
}

void OnManagePatients(CModule *)
{
    CManagerPatientDlg dialog;
    dialog.exec();
}

void OnManageDoctors(CModule *)
{
    CManagerDoctorDlg dialog;
    dialog.exec();
}

void OnManageDepartments(CModule *)
{
    CManagerDepartmentDlg dialog;
    dialog.exec();
}

void OnManageCareers(CModule *)
{
    CManagerCareerDlg dialog;
    dialog.exec();
}

// Starts the scale editor from the program folder, in the program folder.
void OnOpenQuarnix(CModule *module)
{
    const QString path = GetAppDir() + kEditorFileName;
    if (QFileInfo::exists(path))
        QProcess::startDetached(path, {}, GetAppDir());
    else
        ShowMessageBox(module->GetMainView(), QStringLiteral("找不到编辑器"), kFailedCaption);
}

void OnAbout(CModule *)
{
    CAboutDlg about;
    about.exec();
}

// The help file of the program folder, in the desktop's viewer for it.
void OnHelp(CModule *)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(GetAppDir() + kHelpFileName));
}

struct Command
{
    ModuleCommand id;
    CommandHandler handler;
};

const Command kCommandTable[] = {
    {kNewAssessmentCommand, OnNewAssessment}, // "开始评测": the wizard, then the navigation tree rebuilt
    {kCurrentPatientCommand, OnCurrentPatient}, // "病人信息": the current patient's information
    {kRecordScalesCommand, OnRecordScales}, // "评测项目": the current record's scales, then the tree rebuilt
    {kAnalyseRecordCommand, OnAnalyseRecord}, // "分析当前评测": analysis of the current record
    {kCompareResultsCommand, OnCompareResults}, // "对比评测结果"
    {kQueryRecordsCommand, OnQueryRecords}, // "病历查询": record query
    {kManageScalesCommand, OnManageScales}, // "量表管理": the scale library, then the scale index read again
    {kManagePatientsCommand, OnManagePatients}, // "病人管理": patient management
    {kManageDoctorsCommand, OnManageDoctors}, // "医生": doctor management
    {kManageDepartmentsCommand, OnManageDepartments}, // "科室": department management
    {kManageCareersCommand, OnManageCareers}, // "职业": career management
    {kSystemSettingsCommand, OnSystemSettings}, // "系统参数设置": system settings
    {kOpenQuarnixCommand, OnOpenQuarnix}, // "量表编辑器"
    {kAboutCommand, OnAbout}, // "关于评测系统"
    {kHelpCommand, OnHelp}, // the help file (no ribbon button)
};

// The ribbon of the table's commands: category, panel, then the buttons' ids and captions.
struct RibbonPanel
{
    const char16_t *category;
    const char16_t *panel;
    std::initializer_list<std::pair<ModuleCommand, const char16_t *>> buttons;
};

const RibbonPanel kRibbon[] = {
    {u"开始", u"评测向导", {{kNewAssessmentCommand, u"开始评测"}}},
    {u"开始", u"当前评测信息", {{kCurrentPatientCommand, u"病人信息"}, {kRecordScalesCommand, u"评测项目"}}},
    {u"诊断分析", u"诊断分析", {{kAnalyseRecordCommand, u"分析当前评测"}}},
    {u"诊断分析", u"对比", {{kCompareResultsCommand, u"对比评测结果"}}},
    {u"工具", u"量表工具", {{kOpenQuarnixCommand, u"量表编辑器"}}},
    {u"管理", u"量表", {{kManageScalesCommand, u"量表管理"}}},
    {u"管理", u"病人资料管理", {{kManagePatientsCommand, u"病人管理"}}},
    {u"管理",
     u"其他",
     {{kManageDoctorsCommand, u"医生"}, {kManageDepartmentsCommand, u"科室"}, {kManageCareersCommand, u"职业"}}},
    {u"设置", u"系统", {{kSystemSettingsCommand, u"系统参数设置"}}},
    {u"查询和打印", u"病历查询", {{kQueryRecordsCommand, u"病历查询"}}},
    {u"帮助", u"关于", {{kAboutCommand, u"关于评测系统"}}},
};

const ModuleCommand kQuickAccess[] = {kNewAssessmentCommand, kCurrentPatientCommand, kRecordScalesCommand};

} // namespace

void CModule::BuildCommandMap()
{
    for (const Command &command : kCommandTable)
        m_commands.emplace(command.id, command.handler);
}

bool CModule::BuildRibbon(CRibbonBar *ribbonBar)
{
    if (!ribbonBar)
        return false;
    CRibbonCategory *category = nullptr;
    for (const RibbonPanel &entry : kRibbon) {
        const QString categoryName = QString::fromUtf16(entry.category);
        if (!category || category->GetName() != categoryName)
            category = ribbonBar->AddCategory(categoryName);
        CRibbonPanel *panel = category->AddPanel(QString::fromUtf16(entry.panel));
        for (const auto &[id, caption] : entry.buttons)
            panel->Add(id, QString::fromUtf16(caption));
    }
    QList<unsigned int> quickAccess = ribbonBar->GetQuickAccessCommands();
    quickAccess.append(QList<unsigned int>(std::begin(kQuickAccess), std::end(kQuickAccess)));
    ribbonBar->SetQuickAccessCommands(quickAccess);
    return true;
}

} // namespace core
