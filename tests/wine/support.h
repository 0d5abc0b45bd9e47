// Fixtures shared by the Windows tests: a private Undo Bin and settings key per test.
#pragma once
#include <windows.h>

#include <string>

#include "settings/settings.h"

// A fresh folder under the prefix's temp folder, removed with its files at the end.
class TempFolder {
public:
    explicit TempFolder(const char* name);
    ~TempFolder();
    const std::string& Path() const { return path_; }
    std::string File(const char* name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

// Creates the settings key with every value, as the installer does, pointing the
// Undo Bin at binPath. Returns false when the key cannot be made.
bool InstallTestSettings(const std::string& binPath);
// Removes the settings key and all its values.
void RemoveTestSettings();

// Writes bytes to a file, replacing it.
bool WriteFileBytes(const std::string& path, const std::string& bytes);
// Reads a file whole ("" when it cannot be read); never shows a message.
std::string ReadFileBytes(const std::string& path);
// Deletes a folder and everything below it.
void DeleteTree(const std::string& path);

// Starts a thread that waits up to timeoutMs for a top-level dialog with the given
// caption, records its static text, and presses the given button. Join with Wait().
class DialogCloser {
public:
    DialogCloser(const char* caption, int button, int timeoutMs = 10000);
    ~DialogCloser();
    // Waits for the thread; true when a box was found and closed.
    bool Wait();
    const std::string& Text() const { return text_; }

private:
    static DWORD WINAPI Run(LPVOID self);
    std::string caption_;
    int button_;
    int timeoutMs_;
    std::string text_;
    bool found_ = false;
    HANDLE thread_;
};
