// Shared set-up of the undo tests: a work folder, an Undo Bin, saved copies and a
// watcher that closes every "Undo Error" box and counts them.
#pragma once
#include <windows.h>

#include <string>

#include "journal/action_record.h"
#include "support.h"

// A saved copy of content in stored blocks of at most blockSize bytes, stating length
// stated (the content's own length when -1).
std::string StoredCopy(const std::string& content, size_t blockSize = 7, long stated = -1);

// A file record of the given type.
ActionRecord FileRecord(int type, const std::string& path, const std::string& newPath = "",
                        const std::string& copyPath = "");

// Closes every message box with the caption while it runs, and counts them.
class BoxWatcher {
public:
    explicit BoxWatcher(const char* caption);
    ~BoxWatcher();
    // Stops watching; returns how many boxes were closed.
    int Stop();
    const std::string& LastText() const { return text_; }

private:
    static DWORD WINAPI Run(LPVOID self);
    std::string caption_;
    std::string text_;
    volatile LONG stop_ = 0;
    volatile LONG count_ = 0;
    HANDLE thread_;
};

// The freedesktop trash Wine's Recycle Bin puts files into, as a Windows path.
std::string TrashFolder();
// Does anything exist at path?
bool Exists(const std::string& path);
