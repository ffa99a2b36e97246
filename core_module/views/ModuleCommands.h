#pragma once

namespace core {

// The commands of the module, as its ribbon sends them and its command table answers them. The
// numbers are those of the module's menu file (appResource/menu/Assessment.xml) and lie in the
// range the shell forwards; 1247 is not a command. The start guide's links run three of them.
enum ModuleCommand : unsigned int {
    kNewAssessmentCommand = 1244,
    kCurrentPatientCommand = 1245,
    kRecordScalesCommand = 1246,
    kAnalyseRecordCommand = 1248,
    kCompareResultsCommand = 1249,
    kQueryRecordsCommand = 1250,
    kManageScalesCommand = 1251,
    kManagePatientsCommand = 1252,
    kManageDoctorsCommand = 1253,
    kManageDepartmentsCommand = 1254,
    kManageCareersCommand = 1255,
    kSystemSettingsCommand = 1256,
    kOpenQuarnixCommand = 1257,
    kAboutCommand = 1258,
    kHelpCommand = 1259,
};

} // namespace core
