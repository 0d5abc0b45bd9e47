// An installation of Rewynd in the test prefix, and the running program seen from outside.
#pragma once
#include <windows.h>

#include <string>

// Runs setup.exe from the build folder into folders under C:\rewynd-e2e\NAME and
// removes them again at the end.
class Installation {
public:
    explicit Installation(const char* name);
    ~Installation();
    bool Ok() const { return ok_; }
    const std::string& ProgramFolder() const { return program_; }
    const std::string& Bin() const { return bin_; }
    std::string Exe() const { return program_ + "\\Rewynd.exe"; }

private:
    std::string root_, program_, bin_;
    bool ok_ = false;
};

// A started process; ended by its handle when still running at the end.
class Process {
public:
    Process(const std::string& exe, const std::string& arguments);
    ~Process();
    bool Started() const { return info_.hProcess != nullptr; }
    // Waits for the process to end; returns its exit code, or -1 on time-out.
    long Wait(DWORD ms = 10000);

private:
    PROCESS_INFORMATION info_ = {};
};

// Runs a command line to its end; returns its exit code or -1.
long RunAndWait(const std::string& commandLine, DWORD ms = 60000);
// Waits until a top-level window of the class appears (or disappears).
HWND WaitForWindowClass(const char* windowClass, DWORD ms = 10000);
bool WaitForNoWindowClass(const char* windowClass, DWORD ms = 10000);
// The folder of this test program (the build folder, where setup.exe lies).
std::string BuildFolder();
