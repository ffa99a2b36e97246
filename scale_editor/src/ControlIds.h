#pragma once

#include "common/ControlId.h"

namespace quarnix {

// Ids of the editor's pages and their controls. Each control also carries its id's name as its
// objectName, so that it can be found by name.

// Page frame.
inline constexpr int IDC_WORK_FRAME = 1013;

// Group page.
inline constexpr int IDD_GROUP_PAGE = 129;
inline constexpr int IDC_RANGE_LIST = 1019;
inline constexpr int IDC_ADD_RANGE = 1020;
inline constexpr int IDC_DELETE_RANGE = 1021;
inline constexpr int IDC_RANGE_DESCRIPTION = 1022;
inline constexpr int IDC_RANGE_MIN = 1023;
inline constexpr int IDC_RANGE_MAX = 1024;
inline constexpr int IDC_CHECK_TOTAL = 1028;
inline constexpr int IDC_CHECK_RANGE_TEXT = 1029;
inline constexpr int IDC_CHECK_AVERAGE = 1030;
inline constexpr int IDC_CHECK_RATE = 1031;
inline constexpr int IDC_CHECK_COUNTABLE = 1032;

// Topic page.
inline constexpr int IDD_TOPIC_PAGE = 130;
inline constexpr int IDC_TOPIC_TEXT = 1009;
inline constexpr int IDC_OPTION_LIST = 1010;
inline constexpr int IDC_OPTION_TEXT = 1011;
inline constexpr int IDC_OPTION_VALUE = 1012;
inline constexpr int IDC_OPTION_REPORT = 1013;
inline constexpr int IDC_ADD_OPTION = 1014;
inline constexpr int IDC_DELETE_OPTION = 1015;
inline constexpr int IDC_APPEND_OPTION_TEXT = 1026;
inline constexpr int IDC_ATTACHED_FILE = 1023;
inline constexpr int IDC_BROWSE_ATTACHED_FILE = 1027;

// Both pages.
inline constexpr int IDC_MOVE_UP = 1016;
inline constexpr int IDC_MOVE_DOWN = 1017;

} // namespace quarnix
