// An owned Win32 file handle, and exact reads from one, for the file routines.
#pragma once
#include <windows.h>

struct FileHandle {
    HANDLE h;
    explicit FileHandle(HANDLE handle) : h(handle) {}
    ~FileHandle()
    {
        if (Valid()) CloseHandle(h);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool Valid() const { return h != INVALID_HANDLE_VALUE; }
};

// True when exactly count bytes were read (nothing to read is a success).
inline bool ReadExactly(HANDLE file, void* buffer, DWORD count)
{
    DWORD done = 0;
    if (count == 0) return true;
    return ReadFile(file, buffer, count, &done, nullptr) && done == count;
}
