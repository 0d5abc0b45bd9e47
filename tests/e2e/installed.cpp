// An installation of Rewynd in the test prefix, and processes started from it.
#include "installed.h"

#include "wine/support.h"

std::string BuildFolder()
{
    char path[MAX_PATH] = {};
    // The running program's full path; cutting at the last backslash leaves its folder, and a path
    // without one comes back whole.
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    return s.substr(0, s.rfind('\\'));
}

long RunAndWait(const std::string& commandLine, DWORD ms)
{
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    std::string line = commandLine;
    // CreateProcessA takes a writable command-line buffer, so a copy of the const string is
    // passed.
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
    // Only the process handle is waited on, so the thread handle is closed at once.
    CloseHandle(pi.hThread);
    DWORD code = DWORD(-1);
    // On time-out the process is ended with code 99 and code stays DWORD(-1), so the caller sees
    // -1, the same as when CreateProcessA fails.
    if (WaitForSingleObject(pi.hProcess, ms) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    else TerminateProcess(pi.hProcess, 99);
    CloseHandle(pi.hProcess);
    return long(code);
}

Installation::Installation(const char* name)
{
    root_ = std::string("C:\\rewynd-e2e\\") + name;
    // Leftovers of an earlier run under the same name are removed before setup writes anew.
    DeleteTree(root_);
    program_ = root_ + "\\Program Files\\Rewynd";
    bin_ = root_ + "\\Undo Bin";
    // ok_ is true only when setup.exe ends with code 0 within RunAndWait's 60000 ms default.
    ok_ = RunAndWait("\"" + BuildFolder() + "\\setup.exe\" /program \"" + program_ + "\" /bin \"" + bin_ + "\"") == 0;
}

Installation::~Installation()
{
    DeleteTree(root_);
}

Process::Process(const std::string& exe, const std::string& arguments)
{
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    // The exe is quoted so a path such as "...\Program Files\Rewynd\Rewynd.exe" stays one
    // argument.
    std::string line = "\"" + exe + "\"" + (arguments.empty() ? "" : " " + arguments);
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &info_))
        info_ = PROCESS_INFORMATION{};
    if (info_.hThread) CloseHandle(info_.hThread);
}

Process::~Process()
{
    if (!info_.hProcess) return;
    // A zero wait that times out means the process still runs: it is ended with code 99 before its
    // handle is closed.
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 99);
    CloseHandle(info_.hProcess);
}

long Process::Wait(DWORD ms)
{
    // Returns -1 both for a process that never started and for one still running after ms.
    if (!info_.hProcess || WaitForSingleObject(info_.hProcess, ms) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return long(code);
}

HWND WaitForWindowClass(const char* windowClass, DWORD ms)
{
    // Polls every 50 ms; with the default 10000 ms that is at most 201 checks.
    for (DWORD waited = 0; waited <= ms; waited += 50) {
        if (HWND w = FindWindowA(windowClass, nullptr)) return w;
        Sleep(50);
    }
    return nullptr;
}

bool WaitForNoWindowClass(const char* windowClass, DWORD ms)
{
    for (DWORD waited = 0; waited <= ms; waited += 50) {
        if (!FindWindowA(windowClass, nullptr)) return true;
        Sleep(50);
    }
    return false;
}
