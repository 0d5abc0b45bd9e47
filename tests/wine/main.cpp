// The in-process Windows tests: real registry, files and dialogs of the Wine prefix.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "journal/machine_win.h"
#include "shell/app.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    AppInstance = GetModuleHandleA(nullptr);
    InstallWindowsMachine();
    InitCommonControls();
    return RUN_ALL_TESTS();
}
