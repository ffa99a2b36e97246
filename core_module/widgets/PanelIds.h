#pragma once

#include "common/ControlId.h"

namespace core {

// Ids of the patient, record and patient-search panels and their controls; each control carries
// its id's name as objectName (SET_CONTROL_ID).

// Patient panel.
inline constexpr int IDD_PATIENT_INFO = 4006;
inline constexpr int IDC_PATIENT_NAME = 4005;
inline constexpr int IDC_PATIENT_NUMBER = 4006;
inline constexpr int IDC_BIRTH_YEAR = 4007;
inline constexpr int IDC_SEX = 4008; // also the sex list of the search panel
inline constexpr int IDC_CAREER = 4009;
inline constexpr int IDC_CONTACT_INFO = 4010;
inline constexpr int IDC_REMARK = 4023;

// Record panel.
inline constexpr int IDD_RECORD_INFO = 4018;
inline constexpr int IDC_RECORD_NAME = 4042;
inline constexpr int IDC_DEPARTMENT = 4030;
inline constexpr int IDC_DOCTOR = 4031;
inline constexpr int IDC_DIAGNOSIS = 4038;
inline constexpr int IDC_PROBLEM = 4039;
inline constexpr int IDC_ASSESSMENT_TARGET = 4040;
inline constexpr int IDC_DOCTOR_ADVICE = 4041;
inline constexpr int IDC_RECORD_COUNT = 4055;

// Patient-search panel.
inline constexpr int IDD_SELECT_PATIENT = 4007;
inline constexpr int IDC_KEYWORD = 4016;
inline constexpr int IDC_SEARCH_NAME = 4024;
inline constexpr int IDC_SEARCH_NUMBER = 4025;
inline constexpr int IDC_SEARCH_CONTENT = 4026;
inline constexpr int IDC_SEX_FILTER = 4022;
inline constexpr int IDC_AGE_FILTER = 4023;
inline constexpr int IDC_AGE_OPERATOR = 4019;
inline constexpr int IDC_AGE = 4020;
inline constexpr int IDC_RESULT_LIST = 4021;
inline constexpr int IDC_SEARCH_STATUS = 4039;
inline constexpr int IDC_AUTO_SEARCH = 4057;
inline constexpr int IDC_SEARCH = 4056;
inline constexpr int IDC_SEARCH_HELPER_GROUP = 4053;
inline constexpr int IDC_SEARCH_SCOPE_GROUP = 4054;
inline constexpr int IDC_SEARCH_RESULT_GROUP = 4052;

} // namespace core
