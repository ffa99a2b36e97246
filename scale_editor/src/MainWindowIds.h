#pragma once

namespace quarnix {

// Ids of the main window, its menus and its about box. Menu actions and controls carry their
// id's name as objectName (SET_CONTROL_ID in ControlIds.h).

// Main window.
inline constexpr int IDD_QUARNIX_DIALOG = 102;
inline constexpr int IDC_SCALE_TREE = 1008;

// Menu bar.
inline constexpr int ID_FILE_NEW_SCALE = 32774;
inline constexpr int ID_FILE_OPEN_SCALE = 32775;
inline constexpr int ID_FILE_SAVE_SCALE = 32776;
inline constexpr int ID_FILE_SAVE_AS_NEW = 32790;
inline constexpr int ID_EDIT_RENAME = 32783;
inline constexpr int ID_EDIT_NEW_GROUP = 32784;
inline constexpr int ID_EDIT_NEW_TOPIC = 32785;
inline constexpr int ID_EDIT_DELETE = 32786;
inline constexpr int ID_SETTINGS_ASSOCIATE = 32788;
inline constexpr int IDM_ABOUTBOX = 16;

// Context menus of the tree.
inline constexpr int ID_ADD_GROUP = 1037;
inline constexpr int ID_ADD_TOPIC = 1038;
inline constexpr int ID_DELETE_NODE = 1039;
inline constexpr int ID_INSERT_COPY = 1040;
inline constexpr int ID_RENAME_NODE = 1041;
inline constexpr int ID_EXPORT_NODE = 1042;
inline constexpr int ID_IMPORT_NODE = 1043;

// About box.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDC_ABOUT_WEB_LINK = 1003;
inline constexpr int IDC_ABOUT_MAIL_LINK = 1004;

} // namespace quarnix
