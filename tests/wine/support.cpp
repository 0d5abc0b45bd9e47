// Fixtures shared by the Windows tests.
#include "support.h"

#include <cstring>

#include "settings/settings_store.h"

// GetTempPathA's result ends in a backslash, so the folder is temp\rewynd-<name>. Leftovers from
// an earlier run are deleted first, and two folders with the same name share one path.
TempFolder::TempFolder(const char* name)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    path_ = std::string(temp) + "rewynd-" + name;
    DeleteTree(path_);
    CreateDirectoryA(path_.c_str(), nullptr);
}

TempFolder::~TempFolder()
{
    DeleteTree(path_);
}

// Recurses into subfolders, skipping "." and "..". Errors are ignored, and a missing path only
// makes the final RemoveDirectoryA fail.
void DeleteTree(const std::string& path)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!std::strcmp(found.cFileName, ".") || !std::strcmp(found.cFileName, "..")) continue;
            std::string child = path + "\\" + found.cFileName;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                DeleteTree(child);
            else {
                // Attributes such as read-only are cleared first, since DeleteFileA refuses
                // read-only files.
                SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(child.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(path.c_str());
}

// Starts from an all-zero Settings with the test defaults filled in. It writes each entry of
// SettingValues from its offset in the struct, text fields as REG_SZ with their NUL and the rest
// as 4-byte DWORDs.
bool InstallTestSettings(const std::string& binPath)
{
    RemoveTestSettings();
    HKEY key;
    if (RegCreateKeyA(HKEY_LOCAL_MACHINE, SettingsKeyPath, &key) != ERROR_SUCCESS) return false;
    Settings s;
    std::memset(&s, 0, sizeof s);
    s.UndoMenuSize = 10;
    s.UndoBinSize = 20000000;
    s.EnableDriver = 1;
    // The last byte stays zero from the memset, so an overlong bin path is cut but always
    // terminated.
    std::strncpy(s.UndoBinPath, binPath.c_str(), sizeof s.UndoBinPath - 1);
    std::strcpy(s.szIgnoreGraphics, "BMP|GIF|JPG");
    std::strcpy(s.szPermaDelExts, "EXE|DLL|COM|SYS|VXD");
    std::strcpy(s.szDownloadModules, "IEXPLORE|NETSCAPE|FTP");
    const char* base = reinterpret_cast<const char*>(&s);
    for (unsigned i = 0; i < SettingValueCount; ++i) {
        const SettingValue& v = SettingValues[i];
        if (v.IsText)
            RegSetValueExA(key, v.Name, 0, REG_SZ, reinterpret_cast<const BYTE*>(base + v.Offset),
                           DWORD(std::strlen(base + v.Offset) + 1));
        else
            RegSetValueExA(key, v.Name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(base + v.Offset), 4);
    }
    RegCloseKey(key);
    return true;
}

void RemoveTestSettings()
{
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, SettingsKeyPath);
}

bool WriteFileBytes(const std::string& path, const std::string& bytes)
{
    // CREATE_ALWAYS replaces an existing file or makes a new one. No sharing is allowed while
    // writing.
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    BOOL ok = WriteFile(f, bytes.data(), DWORD(bytes.size()), &done, nullptr);
    CloseHandle(f);
    // Succeeds only when every byte was written.
    return ok && done == bytes.size();
}

std::string ReadFileBytes(const std::string& path)
{
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return std::string();
    // Sized from GetFileSize, then trimmed to the bytes ReadFile reported. A short or failed read
    // therefore returns fewer bytes, not padding zeros.
    std::string data(GetFileSize(f, nullptr), '\0');
    DWORD done = 0;
    if (!data.empty()) ReadFile(f, &data[0], DWORD(data.size()), &done, nullptr);
    CloseHandle(f);
    data.resize(done);
    return data;
}

DialogCloser::DialogCloser(const char* caption, int button, int timeoutMs)
    : caption_(caption), button_(button), timeoutMs_(timeoutMs)
{
    // Run receives this object, so the destructor's Wait must join the thread before the members
    // go away.
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

DialogCloser::~DialogCloser()
{
    Wait();
}

// Joins the thread once. Later calls only return the recorded result.
bool DialogCloser::Wait()
{
    if (thread_) {
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    return found_;
}

DWORD WINAPI DialogCloser::Run(LPVOID param)
{
    DialogCloser* self = static_cast<DialogCloser*>(param);
    // Polls every 20 ms until timeoutMs has passed; the default 10000 gives up to 500 looks.
    // "#32770" is the standard dialog window class that message boxes use.
    for (int waited = 0; waited < self->timeoutMs_; waited += 20) {
        HWND box = FindWindowA("#32770", self->caption_.c_str());
        if (box && IsWindowVisible(box)) {
            // A message box's text is its static control 0xFFFF.
            char text[2048] = {};
            GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            self->text_ = text;
            self->found_ = true;
            // Posting a click for the button lets the box's own thread close it and return that
            // button's id.
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(self->button_, BN_CLICKED), 0);
            return 0;
        }
        Sleep(20);
    }
    return 0;
}
