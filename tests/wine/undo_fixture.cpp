// Shared set-up of the undo tests.
#include "undo_fixture.h"

#include <cstdint>

// The layout is a little-endian stated length, then for each block a word of the block's size plus
// 4, the bytes 01 00 00 00, and the piece. For "abcdefghij" with blocks of 7, that is 10, then 11
// with "abcdefg", then 7 with "hij". Empty content gives the header alone.
std::string StoredCopy(const std::string& content, size_t blockSize, long stated)
{
    auto word = [](uint32_t v) {
        std::string w(4, '\0');
        for (int i = 0; i < 4; ++i) w[i] = char((v >> (8 * i)) & 0xFF);
        return w;
    };
    // A stated length other than the content's own lets a test build a copy whose header disagrees
    // with its blocks.
    std::string copy = word(stated < 0 ? uint32_t(content.size()) : uint32_t(stated));
    for (size_t at = 0; at < content.size(); at += blockSize) {
        std::string piece = content.substr(at, blockSize);
        copy += word(uint32_t(piece.size() + 4));
        copy += std::string("\x01\0\0\0", 4) + piece;
    }
    return copy;
}

ActionRecord FileRecord(int type, const std::string& path, const std::string& newPath, const std::string& copyPath)
{
    ActionRecord r;
    r.SetProgramName("notepad");
    r.ProgramPath = "c:\\windows\\notepad.exe";
    r.RecordKind = RecordFile;
    r.ActionType = type;
    r.IsBootMark = type == ActionBootMark;
    r.Path = path;
    r.NewPath = newPath;
    r.CopyPath = copyPath;
    return r;
}

BoxWatcher::BoxWatcher(const char* caption) : caption_(caption)
{
    // The thread starts at once, so boxes are watched from construction on.
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

BoxWatcher::~BoxWatcher()
{
    Stop();
}

// A second call finds no thread and just returns the count again, which makes the destructor's
// call harmless.
int BoxWatcher::Stop()
{
    if (thread_) {
        InterlockedExchange(&stop_, 1);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    return int(count_);
}

DWORD WINAPI BoxWatcher::Run(LPVOID param)
{
    BoxWatcher* self = static_cast<BoxWatcher*>(param);
    while (!self->stop_) {
        HWND box = FindWindowA("#32770", self->caption_.c_str());
        if (box && IsWindowVisible(box)) {
            char text[2048] = {};
            GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            self->text_ = text;
            InterlockedIncrement(&self->count_);
            // The OK click is posted, not sent, so a box stuck in its own loop cannot block this
            // thread. The wait below lasts at most 250 × 20 ms = 5 s.
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            // Wait for the box to go so it is counted once.
            for (int i = 0; i < 250 && IsWindow(box); ++i) Sleep(20);
        }
        Sleep(10);
    }
    return 0;
}

// An XDG_DATA_HOME of /data gives "Z:\data\Trash\files". When the variable is unset, the result is
// empty.
std::string TrashFolder()
{
    char unix[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("XDG_DATA_HOME", unix, sizeof unix)) return std::string();
    std::string path = std::string("Z:") + unix + "/Trash/files";
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
