/*
 * Holds the report's wording: messages, headings, formats and page bands. The %1, %2 and %3 are
 * places that QString::arg fills, so a changed text must keep each number for the same value.
 * Being inline, each text is one object shared by the sources that include it.
 */
#pragma once

#include <QString>

namespace core {

// Messages of the print-preview command.
inline const QString kNothingTickedText = QStringLiteral("请勾选需要打印的项目");
inline const QString kPrintServiceFailedText = QStringLiteral("打印组件初始化失败!");
inline const QString kPreviewFailedText = QStringLiteral("启动打印预览失败!");

// The report's own texts.
inline const QString kReportTitleFormat = QStringLiteral("%1 医学评测报告");
inline const QString kPatientLineFormat = QStringLiteral("姓名：%1     编号：%2");
inline const QString kPersonLineFormat = QStringLiteral("性别：%1    年龄：%2    职业：%3");
inline const QString kRequestLineFormat = QStringLiteral("申请科室：%1     申请医生：%2    申请日期：%3");
inline const QString kSummaryHeading = QStringLiteral("评测小结:\n");
// The prefix stands directly before the record's text, so the four blanks indent only its first
// line.
inline const QString kDiagnosisPrefix = QStringLiteral("☆初步诊断:\n    ");
inline const QString kProblemPrefix = QStringLiteral("☆存在的问题:\n    ");
inline const QString kAssessmentTargetPrefix = QStringLiteral("☆治疗目标:\n    ");
inline const QString kDoctorAdvicePrefix = QStringLiteral("☆医生建议:\n    ");
inline const QString kAnalysisHeading = QStringLiteral("评测分析:");
// The tab shows as one blank, since ShownText replaces it.
inline const QString kAnalysisPrefix = QStringLiteral("评测分析:\n\t");
// The layout tests find the signature block by this beginning.
inline const QString kSignatureText = QStringLiteral("医生签名:                   \n\n日    期:     ");
inline const QString kTopicNumberHeading = QStringLiteral("编号");
inline const QString kTopicItemHeading = QStringLiteral("评测项目");
inline const QString kTopicResultHeading = QStringLiteral("评测结果");
inline const QString kTopicScoreHeading = QStringLiteral("得分");

// The page bands.
inline const QString kBandPatientFormat = QStringLiteral("姓名:%1 编号:%2");
inline const QString kBandNoPatient = QStringLiteral("姓名:_______ 编号:_______");
inline const QString kBandMaker = QStringLiteral("岚禾泽医疗 澄衡");
inline const QString kBandPrintTimeFormat = QStringLiteral("打印时间 %1");
// The page number comes first, then the page count.
inline const QString kBandPageFormat = QStringLiteral("第%1页 - 共%2页");
// On the last page of a report cut off at its greatest page count.
inline const QString kTruncatedFormat = QStringLiteral("报告超过%1页，以后的内容没有打印");

} // namespace core
