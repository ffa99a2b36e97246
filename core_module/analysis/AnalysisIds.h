#pragma once

#include "common/ControlId.h"

namespace core {

// Ids of the analysis dialog, its scales page and their controls; each control carries its id's
// name as objectName (SET_CONTROL_ID).

// The dialog.
inline constexpr int IDD_ANALYSE_RECORD = 4028;
inline constexpr int IDC_ANALYSIS_TABS = 4031;
inline constexpr int IDC_SUBMIT = 4048;
inline constexpr int IDC_PRINT_PREVIEW = 4000;

// The scales page.
inline constexpr int IDD_ANALYSE_RECORD_SCALES = 4029;
inline constexpr int IDC_SCALE_TREE = 4001;
inline constexpr int IDC_TOPIC_LIST = 1019;
inline constexpr int IDC_SCALE_RESULT_LABEL = 4061;
inline constexpr int IDC_SCALE_RESULT = 4049;

} // namespace core
