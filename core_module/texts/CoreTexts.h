#pragma once

#include <QString>

namespace core {

// Captions and messages that several places of the assessment module show.

inline const QString kPromptCaption = QStringLiteral("操作提示");
inline const QString kFailedCaption = QStringLiteral("操作失败");
inline const QString kErrorCaption = QStringLiteral("错误");
inline const QString kHintCaption = QStringLiteral("提示");
inline const QString kConfirmCaption = QStringLiteral("操作确认");

// A write to the database failed; nothing the clinician entered is lost.
inline const QString kOperationFailedText = QStringLiteral("操作失败!");
// Added on a line of its own to a failure message when the database was locked by another
// program: the operation may be tried again once that program is done.
inline const QString kDatabaseBusyText = QStringLiteral("数据库正被其他工作站使用,请稍后重试。");
// A list could not be read from the database (%1 what the list holds); it is shown empty.
inline const QString kListNotReadText = QStringLiteral("读取%1列表失败!");
// Scales are chosen in a check tree and none was ticked.
inline const QString kSelectOneScaleText = QStringLiteral("至少选择一个项目");
// A record name that another record of the patient has (%1 the name), captioned kHintCaption.
inline const QString kRecordNameUsedText = QStringLiteral("评测名称:<%1> 已经存在,请输入一个不在列表内的新名称");
// A record name, department or doctor longer than a record takes (%1 the field's name, %2 the
// length typed, %3 the most it takes), captioned kHintCaption; nothing was written.
inline const QString kNameTooLongText = QStringLiteral("%1太长(%2个字符), 最多可输入%3个字符. 请缩短后再提交.");

// Sex and career texts of the patient lists.
inline const QString kMaleText = QStringLiteral("男");
inline const QString kFemaleText = QStringLiteral("女");
inline const QString kUnknownCareerText = QStringLiteral("未知");

// The database of the program folder cannot be opened: the module tells the user and the
// process ends with this exit code.
inline const QString kConnectFailedText = QStringLiteral("连接数据库失败,程序将退出!");
inline const QString kConnectFailedCaption = QStringLiteral("程序初始化");
// The database file is there but its pages are damaged; it is left as it is.
inline const QString kDatabaseDamagedText = QStringLiteral("数据库文件已损坏,无法打开,程序将退出!");
constexpr int kConnectFailedExitCode = 16;

// A record's answers or texts could not be written to the database when the module moved on to
// another record or patient.
inline const QString kRecordNotSavedText = QStringLiteral("评定记录保存失败,本次作答未能写入数据库!");
// What the database holds of a record cannot be read whole: it is not written over, so nothing of
// the record was written.
inline const QString kStoredRecordUnreadableText =
    QStringLiteral("数据库中的评定记录无法完整读取,为免覆盖其中内容,本次未写入任何内容!");
// A record was read while the database could not be read: what it shows may be older than what is
// stored, or missing.
inline const QString kRecordNotReadText = QStringLiteral("评定记录未能从数据库读取,显示的内容可能不完整!");
// A record made current is no longer stored under its name (renamed or deleted elsewhere): what is
// answered in it cannot be written.
inline const QString kRecordMissingText =
    QStringLiteral("评定记录已不在数据库中(可能已被其他工作站改名或删除),本次作答将无法写入数据库!");
// What the database holds of a record can be read only in part: the rest is not shown, and is not
// written over.
inline const QString kStoredRecordShownInPartText =
    QStringLiteral("数据库中的评定记录无法完整读取,只显示能读取的内容;为免覆盖其中内容,无法读取的部分不会被写入。");
// A patient's row could not be read from the database as a window opened on it: the window does
// not let it be changed, so nothing is written over what was not shown.
inline const QString kPatientNotReadText = QStringLiteral("病人资料未能从数据库读取,为免覆盖其中内容,现在无法修改!");
// A submit of the analysis dialog was not kept.
inline const QString kSubmitFailedText =
    QStringLiteral("提交失败: 分析结果未能写入数据库, 数据库中的评测记录保持原样. 请稍后再次提交.");

} // namespace core
