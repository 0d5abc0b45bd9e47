// Loading and saving the Settings record in the program's registry key.
#pragma once
#include "settings/settings.h"

// "SOFTWARE\Quiet Lantern\Undo" under HKEY_LOCAL_MACHINE.
extern const char SettingsKeyPath[];

// Reads every value into a zeroed record; a value missing or too long for its field
// leaves that field empty (all zero). The key is never created.
void LoadSettings(Settings& settings);
// Writes every value but szDownloadModules, then stops and restarts recording.
void SaveSettings(const Settings& settings);
// Start-up: a pending Undo Bin folder becomes the current one; always saves.
void ApplyPendingBinPath();
