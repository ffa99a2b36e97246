#pragma once

namespace brevlon {

// Command ids of the shell's own commands and of the range it forwards to modules.
inline constexpr unsigned int kCmdCaptionOptions = 220;
inline constexpr unsigned int kCmdViewCaptionBar = 221;
inline constexpr unsigned int kCmdFirstModuleCommand = 1143;
inline constexpr unsigned int kCmdLastModuleCommand = 2143;
inline constexpr unsigned int kCmdShowNavigationBar = 32772;
inline constexpr unsigned int kCmdLastControlCommand = 32872;
inline constexpr unsigned int kCmdFileNew = 57600; // ID_FILE_NEW
inline constexpr unsigned int kCmdFileOpen = 57601; // ID_FILE_OPEN
inline constexpr unsigned int kCmdFilePrint = 57607; // ID_FILE_PRINT
inline constexpr unsigned int kCmdFilePrintPreview = 57609; // ID_FILE_PRINT_PREVIEW
inline constexpr unsigned int kCmdPreviewClose = 58112; // AFX_ID_PREVIEW_CLOSE
inline constexpr unsigned int kCmdAppAbout = 57664; // ID_APP_ABOUT
inline constexpr unsigned int kCmdAppExit = 57665; // ID_APP_EXIT
inline constexpr unsigned int kCmdViewStatusBar = 59393;
inline constexpr unsigned int kCmdNextPane = 57680;
inline constexpr unsigned int kCmdPrevPane = 57681;

inline constexpr bool IsModuleCommand(unsigned int id)
{
    return id >= kCmdFirstModuleCommand && id <= kCmdLastModuleCommand;
}

} // namespace brevlon
