// Resource and command ids of the program. The numbers are fixed by the design:
// the recorders, the help file and other processes know them.
#pragma once

// Commands of the main window
#define IDM_REDO 1021
#define IDM_FIND 1022
#define IDM_STARTOVER 1023
#define IDM_WIZARD 1024
#define IDM_HELP 1025
#define IDM_OPTIONS 1026
#define IDM_RECORDING 1027
#define IDM_PROGRAM_FIRST 1030
#define IDM_PROGRAM_LAST 1039
#define IDM_PROGRAM_MORE 1040
#define IDM_FILE_FIRST 1041
#define IDM_FILE_LAST 1050
#define IDM_FILE_MORE 1051
#define IDM_APPLET_FIRST 1052
#define IDM_APPLET_LAST 1061
#define IDM_APPLET_MORE 1062
#define IDM_UNLOAD 1136

// Icons and pictures
#define IDI_RECORDING_ON 101
#define IDI_RECORDING_OFF 102
#define IDI_WORKING 104
#define IDB_MENU_BANNER 108

// Confirm Undo of one file action (template 148)
#define IDD_CONFIRMFILEUNDO 148
#define IDC_CONFIRMFILEUNDO_OPEN 1205
#define IDC_CONFIRMFILEUNDO_NAME 1206
// List dialog of a file group (template 135; the Rewynd, Help and Cancel buttons are IDOK, 9, IDCANCEL)
#define IDD_FILEGROUP 135
#define IDC_FILEGROUP_LIST 1149
// The Help button shared by the undo dialogs
#define IDC_HELPBUTTON 9

// Busy indicator
#define IDD_BUSY 141
#define IDC_BUSY_TEXT 1190
#define IDC_BUSY_LIGHT 1191
