// The recorder stand-in: performs the file and registry changes of a scenario and reports
// them into the Undo Bin the way the two recorder drivers do.
//
//   recorder.exe SCENARIO
//
// Each change really happens on the machine. Before a file is overwritten or deleted its
// old content goes into the Undo Bin as a compressed copy named BACKUPnnnnnn.RWC; then
// the entry is appended to filereport.000 or regreport.000 with one write, so a reader
// never sees half an entry. The Undo Bin is the UndoBinPath of the settings key.
//
// Scenario: one command per line; blank lines and "#" comments are ignored. Words are
// separated by blanks; "quoted words" may hold blanks and the escapes \n \r \t \0 \\ \"
// \xHH. CONTENT is a quoted text, or an unquoted <PATH (no blanks, no escapes) for the
// bytes of an existing file.
//
//   program NAME PATH            the program charged with what follows (NAME at most 8)
//   instance N                   its run (instance id); default 1
//   stamp YYYY-MM-DD HH:MM:SS    the time written into what follows
//   stamp now                    the local time at each change (the default)
//
//   create PATH CONTENT          a new file                          -> Create (1)
//   modify PATH CONTENT          new content for an existing file    -> Modify (4), copy kept
//   delete PATH                  remove a file                       -> Delete (2), copy kept
//   moveaside PATH PLACE         delete by moving the file to PLACE  -> ActionType 5
//   rename PATH NEWPATH          rename (MoveFile)                   -> Rename (3)
//   move PATH NEWPATH            move to another folder; the file system sees a rename,
//                                so it is reported as one (3); the reader makes it a Move
//   copy PATH NEWPATH            copy to a new file: the file system sees the new file
//                                created, reported as a Create (1) of NEWPATH
//   ini FILE SECTION KEY VALUE   WritePrivateProfileString; a Modify of FILE with its
//                                copy (a Create when FILE did not exist)
//   inidelete FILE SECTION KEY   the key removed; a Modify of FILE with its copy
//   mkdir PATH                   make a folder (and its parents) for the files that follow;
//                                not reported, the file report has no folder actions
//   boot TAG                     a system start: snapshots of the eight system files go
//                                to <bin>\SO\TAG.WIN ... TAG.SYD (a missing file as an
//                                empty one); then a boot mark (6) with the tag, charged
//                                to no program (empty name and path, instance 0)
//
//   regset KEY TYPE DATA         set a value; TYPE sz, expand_sz, multi_sz (DATA a quoted
//                                text; its terminating zero is added), dword (a number),
//                                binary (hex pairs), none (hex pairs)
//   regdelete KEY                delete a value
//   keycreate KEY                create a key (KEY ends with a backslash)
//   keydelete KEY                delete a key with its values and subkeys
//
// KEY is "HIVE\key path\value name": HIVE one of HKCR HKCU HKLM HKU HKCC HKDD; a value
// name after the last backslash, empty (the default value) when KEY ends with one.
// The registry codes written: 10 a value changed, 11 a value added, 12 a value deleted,
// 13 a key created (one entry per level that did not exist, outermost first), 14 a key
// deleted (after entries 12 for each of its values, so that undoing the values, newest
// first, brings the key back). ValueType is the type of the old data when there is any.
//
// Exit code 0 when every line was done; 2 with a message on stderr for a line that is
// not a valid command; 1 when a change cannot be made (the lines before it stay done).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "journal/dos_stamp.h"
#include "journal/file_report.h"
#include "journal/key_report.h"
#include "journal/saved_copy.h"
#include "scenario.h"
#include "settings/settings_store.h"

namespace {

enum SettingCode : int32_t {
    ValueChanged = 10,
    ValueAdded = 11,
    ValueDeleted = 12,
    KeyCreated = 13,
    KeyDeleted = 14,
};

struct Recorder {
    std::string Bin;
    std::string ProgramName = "recorder";
    std::string ProgramPath;
    int32_t InstanceId = 1;
    bool FixedStamp = false;
    uint16_t Date = 0, Time = 0;
};

struct Failure {
    int Code;   // 1 the change failed, 2 the line is wrong
    std::string Message;
};

Failure Bad(const std::string& m) { return {2, m}; }
Failure Failed(const std::string& m) { return {1, m}; }
const Failure Done = {0, ""};

std::string WinError(DWORD code)
{
    char text[256] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text, sizeof text,
                   nullptr);
    std::string s = text;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s.empty() ? "error " + std::to_string(code) : s;
}

void Stamp(const Recorder& r, uint16_t& date, uint16_t& time)
{
    if (r.FixedStamp) {
        date = r.Date;
        time = r.Time;
        return;
    }
    SYSTEMTIME now;
    GetLocalTime(&now);
    date = EncodeDate(now.wYear, now.wMonth, now.wDay);
    time = EncodeTime(now.wHour, now.wMinute, now.wSecond);
}

// --- files ------------------------------------------------------------------

bool FileExists(const std::string& path)
{
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool ReadBytes(const std::string& path, std::string& bytes)
{
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    bytes.clear();
    char buffer[65536];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(f, buffer, sizeof buffer, &got, nullptr) != 0) && got > 0) bytes.append(buffer, got);
    CloseHandle(f);
    return ok;
}

bool WriteBytes(const std::string& path, const std::string& bytes, DWORD disposition)
{
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    bool ok = bytes.empty() || (WriteFile(f, bytes.data(), DWORD(bytes.size()), &done, nullptr) && done == bytes.size());
    ok = CloseHandle(f) && ok;
    if (!ok) DeleteFileA(path.c_str());
    return ok;
}

// Appends one whole entry with one write to a file opened for appending only.
bool AppendReport(const std::string& path, const std::string& entry)
{
    HANDLE f = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    bool ok = WriteFile(f, entry.data(), DWORD(entry.size()), &done, nullptr) && done == entry.size();
    CloseHandle(f);
    return ok;
}

// Keeps content as a compressed copy under a new BACKUP name directly in the bin.
bool SaveCopy(const Recorder& r, const std::string& content, std::string& copyPath)
{
    std::string copy = CompressCopy(content);
    for (unsigned n = 1; n < 1000000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "BACKUP%06u.RWC", n);
        std::string path = r.Bin + "\\" + name;
        HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS) continue;
            return false;
        }
        DWORD done = 0;
        bool ok = WriteFile(f, copy.data(), DWORD(copy.size()), &done, nullptr) && done == copy.size();
        ok = CloseHandle(f) && ok;
        if (!ok) {
            DeleteFileA(path.c_str());
            return false;
        }
        copyPath = path;
        return true;
    }
    return false;
}

bool SetText(char* field, size_t width, const std::string& text)
{
    std::memset(field, 0, width);
    if (text.size() >= width || text.find('\0') != std::string::npos) return false;
    std::memcpy(field, text.data(), text.size());
    return true;
}

Failure ReportFile(const Recorder& r, int32_t action, const std::string& path, const std::string& other,
                   uint32_t size, const std::string& tag = "")
{
    FileReportEntry e;
    std::memset(&e, 0, sizeof e);
    if (!SetText(e.Path, sizeof e.Path, path) || !SetText(e.OtherPath, sizeof e.OtherPath, other))
        return Failed("path longer than 259 bytes: " + (path.size() > 259 ? path : other));
    SetText(e.ProgramName, sizeof e.ProgramName, r.ProgramName);
    SetText(e.ProgramPath, sizeof e.ProgramPath, r.ProgramPath);
    SetText(e.Tag, sizeof e.Tag, tag);
    e.InstanceId = r.InstanceId;
    Stamp(r, e.Date, e.Time);
    e.FileSize = int32_t(size);
    e.ActionType = action;
    if (!AppendReport(r.Bin + "\\filereport.000", SerializeFileReportEntry(e)))
        return Failed("cannot append to " + r.Bin + "\\filereport.000");
    return Done;
}

bool GetContent(const std::string& word, bool quoted, std::string& content)
{
    if (!quoted && !word.empty() && word[0] == '<') return ReadBytes(word.substr(1), content);
    content = word;
    return true;
}

// Paths longer than a report field can hold are refused before anything changes.
Failure CheckPath(const std::string& path)
{
    if (path.empty() || path.size() > 259) return Bad("a path must have 1 to 259 bytes: \"" + path + "\"");
    return Done;
}

Failure DoCreate(const Recorder& r, const std::string& path, const std::string& contentWord, bool quoted)
{
    std::string content;
    if (!GetContent(contentWord, quoted, content)) return Failed("cannot read " + contentWord.substr(1));
    if (FileExists(path)) return Failed(path + " already exists (use modify)");
    if (!WriteBytes(path, content, CREATE_NEW)) return Failed("cannot create " + path + ": " + WinError(GetLastError()));
    return ReportFile(r, 1, path, "", uint32_t(content.size()));
}

Failure DoModify(const Recorder& r, const std::string& path, const std::string& contentWord, bool quoted)
{
    std::string content, old, copy;
    if (!GetContent(contentWord, quoted, content)) return Failed("cannot read " + contentWord.substr(1));
    if (!FileExists(path) || !ReadBytes(path, old)) return Failed("cannot read " + path);
    if (!SaveCopy(r, old, copy)) return Failed("cannot keep a copy of " + path + " in " + r.Bin);
    if (!WriteBytes(path, content, TRUNCATE_EXISTING)) {
        DeleteFileA(copy.c_str());
        return Failed("cannot write " + path + ": " + WinError(GetLastError()));
    }
    return ReportFile(r, 4, path, copy, uint32_t(content.size()));
}

Failure DoDelete(const Recorder& r, const std::string& path)
{
    std::string old, copy;
    if (!FileExists(path) || !ReadBytes(path, old)) return Failed("cannot read " + path);
    if (!SaveCopy(r, old, copy)) return Failed("cannot keep a copy of " + path + " in " + r.Bin);
    if (!DeleteFileA(path.c_str())) {
        DWORD e = GetLastError();
        DeleteFileA(copy.c_str());
        return Failed("cannot delete " + path + ": " + WinError(e));
    }
    return ReportFile(r, 2, path, copy, uint32_t(old.size()));
}

// Rename, move and move-aside: one MoveFile, reported with the given code.
Failure DoMove(const Recorder& r, int32_t action, const std::string& from, const std::string& to)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(from.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return Failed(from + " is not a file");
    if (!MoveFileA(from.c_str(), to.c_str()))
        return Failed("cannot move " + from + " to " + to + ": " + WinError(GetLastError()));
    return ReportFile(r, action, from, to, data.nFileSizeLow);
}

Failure DoCopy(const Recorder& r, const std::string& from, const std::string& to)
{
    if (!CopyFileA(from.c_str(), to.c_str(), TRUE))
        return Failed("cannot copy " + from + " to " + to + ": " + WinError(GetLastError()));
    WIN32_FILE_ATTRIBUTE_DATA data;
    uint32_t size = GetFileAttributesExA(to.c_str(), GetFileExInfoStandard, &data) ? data.nFileSizeLow : 0;
    return ReportFile(r, 1, to, "", size);
}

Failure DoIni(const Recorder& r, const std::string& file, const std::string& section, const std::string& key,
              const char* value)
{
    if (file.find('\\') == std::string::npos) return Bad("an INI file needs its full path: " + file);
    bool existed = FileExists(file);
    std::string old, copy;
    if (existed) {
        if (!ReadBytes(file, old)) return Failed("cannot read " + file);
        if (!SaveCopy(r, old, copy)) return Failed("cannot keep a copy of " + file + " in " + r.Bin);
    }
    if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), value, file.c_str())) {
        DWORD e = GetLastError();
        if (existed) DeleteFileA(copy.c_str());
        return Failed("cannot write " + file + ": " + WinError(e));
    }
    // The profile functions may hold the file back; flush before its size is looked at.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
    std::string now;
    ReadBytes(file, now);
    if (!existed) return ReportFile(r, 1, file, "", uint32_t(now.size()));
    return ReportFile(r, 4, file, copy, uint32_t(now.size()));
}

Failure DoMakeFolder(const std::string& path)
{
    for (size_t at = path.find('\\', 3); ; at = path.find('\\', at + 1)) {
        std::string part = at == std::string::npos ? path : path.substr(0, at);
        if (!CreateDirectoryA(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return Failed("cannot make the folder " + part + ": " + WinError(GetLastError()));
        if (at == std::string::npos) return Done;
    }
}

Failure DoBoot(const Recorder& r, const std::string& tag)
{
    if (tag.empty() || tag.size() > 8 || tag.find_first_of("\\/:*?\"<>|. ") != std::string::npos)
        return Bad("a boot tag has 1 to 8 characters usable in a file name: \"" + tag + "\"");
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    std::string w = windows;
    const struct {
        const char* Extension;
        std::string File;
    } rows[] = {
        {"WIN", w + "\\win.ini"},          {"SYS", w + "\\system.ini"}, {"PRO", w + "\\protocol.ini"},
        {"AUT", "c:\\autoexec.bat"},       {"CON", "c:\\config.sys"},   {"MSD", "c:\\msdos.sys"},
        {"USE", w + "\\user.dat"},         {"SYD", w + "\\system.dat"},
    };
    std::string folder = r.Bin + "\\SO";
    CreateDirectoryA(folder.c_str(), nullptr);
    for (const auto& row : rows) {
        std::string content;
        if (FileExists(row.File) && !ReadBytes(row.File, content)) return Failed("cannot read " + row.File);
        std::string snapshot = folder + "\\" + tag + "." + row.Extension;
        if (!WriteBytes(snapshot, CompressCopy(content), CREATE_ALWAYS)) return Failed("cannot write " + snapshot);
    }
    // No program makes a system start: the mark carries no name and no run, so it
    // joins no program's Sessions and no Explorer file group.
    Recorder system = r;
    system.ProgramName.clear();
    system.ProgramPath.clear();
    system.InstanceId = 0;
    return ReportFile(system, 6, "", "", 0, tag);
}

// --- registry ---------------------------------------------------------------

struct KeyName {
    HKEY Hive = nullptr;
    std::string HiveName, Path, Value;   // Path without the hive, Value after the last backslash
};

bool SplitKey(const std::string& text, KeyName& k)
{
    size_t first = text.find('\\');
    if (first == std::string::npos) return false;
    k.HiveName = text.substr(0, first);
    static const struct {
        const char* Name;
        HKEY Hive;
    } hives[] = {{"HKCR", HKEY_CLASSES_ROOT}, {"HKCU", HKEY_CURRENT_USER},   {"HKLM", HKEY_LOCAL_MACHINE},
                 {"HKU", HKEY_USERS},         {"HKCC", HKEY_CURRENT_CONFIG}, {"HKDD", HKEY_DYN_DATA}};
    for (const auto& h : hives)
        if (lstrcmpiA(h.Name, k.HiveName.c_str()) == 0) k.Hive = h.Hive;
    if (!k.Hive) return false;
    size_t last = text.rfind('\\');
    k.Path = last > first ? text.substr(first + 1, last - first - 1) : "";
    k.Value = text.substr(last + 1);
    return true;
}

Failure ReportKey(const Recorder& r, int32_t action, const std::string& keyPath, const std::string& oldData,
                  const std::string& newData, DWORD type)
{
    KeyReportEntry e;
    std::memset(e.ProgramName, 0, sizeof e.ProgramName);
    SetText(e.ProgramName, sizeof e.ProgramName, r.ProgramName);
    SetText(e.ProgramPath, sizeof e.ProgramPath, r.ProgramPath);
    if (!SetText(e.KeyPath, sizeof e.KeyPath, keyPath)) return Failed("key path longer than 511 bytes: " + keyPath);
    e.InstanceId = r.InstanceId;
    e.ActionType = action;
    e.OldData = oldData;
    e.OldLength = int32_t(oldData.size());
    e.NewData = newData;
    e.NewLength = int32_t(newData.size());
    e.ValueType = int32_t(type);
    e.Reserved = 0;
    Stamp(r, e.Date, e.Time);
    if (!AppendReport(r.Bin + "\\regreport.000", SerializeKeyReportEntry(e)))
        return Failed("cannot append to " + r.Bin + "\\regreport.000");
    return Done;
}

bool QueryValue(HKEY key, const std::string& name, DWORD& type, std::string& data)
{
    DWORD size = 0;
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    data.assign(size, '\0');
    if (size && RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &size) !=
                    ERROR_SUCCESS)
        return false;
    data.resize(size);
    return true;
}

// Opens the key path level by level, creating what is missing and reporting each new level.
Failure OpenCreating(const Recorder& r, const KeyName& k, HKEY& out, bool& createdLast)
{
    HKEY current = k.Hive;
    bool ownCurrent = false;
    std::string sofar;
    size_t start = 0;
    createdLast = false;
    while (start <= k.Path.size()) {
        size_t end = k.Path.find('\\', start);
        if (end == std::string::npos) end = k.Path.size();
        std::string part = k.Path.substr(start, end - start);
        start = end + 1;
        if (part.empty()) {
            if (end == k.Path.size()) break;
            continue;
        }
        sofar += (sofar.empty() ? "" : "\\") + part;
        HKEY next;
        DWORD disposition = 0;
        LONG rc = RegCreateKeyExA(current, part.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &next, &disposition);
        if (ownCurrent) RegCloseKey(current);
        if (rc != ERROR_SUCCESS) return Failed("cannot open or create " + k.HiveName + "\\" + sofar + ": " + WinError(DWORD(rc)));
        current = next;
        ownCurrent = true;
        createdLast = disposition == REG_CREATED_NEW_KEY;
        if (createdLast) {
            Failure f = ReportKey(r, KeyCreated, k.HiveName + "\\" + sofar + "\\", "", "", 0);
            if (f.Code) { RegCloseKey(current); return f; }
        }
    }
    if (!ownCurrent) return Bad("a key path is needed after the hive");
    out = current;
    return Done;
}

Failure DoRegSet(const Recorder& r, const std::string& keyText, const std::string& typeWord, const std::string& dataWord)
{
    KeyName k;
    if (!SplitKey(keyText, k)) return Bad("unknown hive or no key in \"" + keyText + "\"");
    DWORD type;
    std::string data;
    uint32_t number;
    if (typeWord == "sz" || typeWord == "expand_sz") {
        type = typeWord == "sz" ? REG_SZ : REG_EXPAND_SZ;
        data = dataWord + '\0';
    } else if (typeWord == "multi_sz") {
        type = REG_MULTI_SZ;
        data = dataWord + '\0' + '\0';
    } else if (typeWord == "dword") {
        if (!ParseNumber(dataWord, number)) return Bad("not a 32-bit number: " + dataWord);
        type = REG_DWORD;
        data.assign(reinterpret_cast<const char*>(&number), 4);
    } else if (typeWord == "binary" || typeWord == "none") {
        if (!ParseHexBytes(dataWord, data)) return Bad("not hex byte pairs: " + dataWord);
        type = typeWord == "binary" ? REG_BINARY : REG_NONE;
    } else {
        return Bad("unknown value type " + typeWord + " (sz, expand_sz, multi_sz, dword, binary, none)");
    }
    HKEY key;
    bool created;
    Failure f = OpenCreating(r, k, key, created);
    if (f.Code) return f;
    DWORD oldType = 0;
    std::string old;
    bool existed = !created && QueryValue(key, k.Value, oldType, old);
    LONG rc = RegSetValueExA(key, k.Value.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()), DWORD(data.size()));
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) return Failed("cannot set " + keyText + ": " + WinError(DWORD(rc)));
    if (existed) return ReportKey(r, ValueChanged, keyText, old, data, oldType);
    return ReportKey(r, ValueAdded, keyText, "", data, type);
}

Failure DoRegDelete(const Recorder& r, const std::string& keyText)
{
    KeyName k;
    if (!SplitKey(keyText, k) || k.Path.empty()) return Bad("unknown hive or no key in \"" + keyText + "\"");
    HKEY key;
    if (RegOpenKeyExA(k.Hive, k.Path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return Failed("no key " + k.HiveName + "\\" + k.Path);
    DWORD type = 0;
    std::string old;
    if (!QueryValue(key, k.Value, type, old)) {
        RegCloseKey(key);
        return Failed("no value " + keyText);
    }
    LONG rc = RegDeleteValueA(key, k.Value.c_str());
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) return Failed("cannot delete " + keyText + ": " + WinError(DWORD(rc)));
    return ReportKey(r, ValueDeleted, keyText, old, "", type);
}

Failure DoKeyCreate(const Recorder& r, const std::string& keyText)
{
    KeyName k;
    if (!SplitKey(keyText, k) || !k.Value.empty() || k.Path.empty())
        return Bad("a key to create is HIVE\\path\\ (ending with a backslash): \"" + keyText + "\"");
    HKEY existing;
    if (RegOpenKeyExA(k.Hive, k.Path.c_str(), 0, KEY_READ, &existing) == ERROR_SUCCESS) {
        RegCloseKey(existing);
        return Failed(keyText + " already exists");
    }
    HKEY key;
    bool created;
    Failure f = OpenCreating(r, k, key, created);
    if (f.Code) return f;
    RegCloseKey(key);
    return Done;
}

// Deletes a key's subkeys first, then its values one by one (each reported with its
// old data), then the key itself.
Failure DeleteTree(const Recorder& r, HKEY hive, const std::string& hiveName, const std::string& path)
{
    HKEY key;
    if (RegOpenKeyExA(hive, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return Failed("no key " + hiveName + "\\" + path);
    std::vector<std::string> subkeys, values;
    char name[16384];
    for (DWORD i = 0;; ++i) {
        DWORD len = sizeof name;
        if (RegEnumKeyExA(key, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        subkeys.push_back(std::string(name, len));
    }
    for (DWORD i = 0;; ++i) {
        DWORD len = sizeof name;
        if (RegEnumValueA(key, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        values.push_back(std::string(name, len));
    }
    for (const std::string& sub : subkeys) {
        Failure f = DeleteTree(r, hive, hiveName, path + "\\" + sub);
        if (f.Code) { RegCloseKey(key); return f; }
    }
    for (const std::string& v : values) {
        DWORD type = 0;
        std::string old;
        if (!QueryValue(key, v, type, old)) continue;
        if (RegDeleteValueA(key, v.c_str()) != ERROR_SUCCESS) continue;
        Failure f = ReportKey(r, ValueDeleted, hiveName + "\\" + path + "\\" + v, old, "", type);
        if (f.Code) { RegCloseKey(key); return f; }
    }
    RegCloseKey(key);
    LONG rc = RegDeleteKeyA(hive, path.c_str());
    if (rc != ERROR_SUCCESS) return Failed("cannot delete " + hiveName + "\\" + path + ": " + WinError(DWORD(rc)));
    return ReportKey(r, KeyDeleted, hiveName + "\\" + path + "\\", "", "", 0);
}

Failure DoKeyDelete(const Recorder& r, const std::string& keyText)
{
    KeyName k;
    if (!SplitKey(keyText, k) || !k.Value.empty() || k.Path.empty())
        return Bad("a key to delete is HIVE\\path\\ (ending with a backslash): \"" + keyText + "\"");
    return DeleteTree(r, k.Hive, k.HiveName, k.Path);
}

// --- scenario ---------------------------------------------------------------

struct ScenarioLine {
    int Number;
    std::vector<std::string> Words;
    std::vector<bool> Quoted;
};

Failure Perform(Recorder& r, const ScenarioLine& line)
{
    const std::vector<std::string>& w = line.Words;
    const std::string& op = w[0];
    size_t n = w.size() - 1;
    auto need = [&](size_t count, const char* usage) -> Failure {
        if (n != count) return Bad(std::string("usage: ") + usage);
        return Done;
    };
    Failure f;
    if (op == "program") {
        if ((f = need(2, "program NAME PATH")).Code) return f;
        if (w[1].empty() || w[1].size() > 8) return Bad("a program name has 1 to 8 characters");
        if (w[2].size() > 259) return Bad("a program path has at most 259 bytes");
        r.ProgramName = w[1];
        r.ProgramPath = w[2];
        return Done;
    }
    if (op == "instance") {
        uint32_t id;
        if ((f = need(1, "instance N")).Code) return f;
        if (!ParseNumber(w[1], id)) return Bad("not a number: " + w[1]);
        r.InstanceId = int32_t(id);
        return Done;
    }
    if (op == "stamp") {
        if (n == 1 && w[1] == "now") {
            r.FixedStamp = false;
            return Done;
        }
        int y, mo, d, h, mi, s;
        if (n != 2 || !ParseStamp(w[1], w[2], y, mo, d, h, mi, s))
            return Bad("usage: stamp YYYY-MM-DD HH:MM:SS (1980 to 2107), or stamp now");
        r.FixedStamp = true;
        r.Date = EncodeDate(y, mo, d);
        r.Time = EncodeTime(h, mi, s);
        return Done;
    }
    if (op == "create" || op == "modify") {
        if ((f = need(2, "create|modify PATH CONTENT")).Code || (f = CheckPath(w[1])).Code) return f;
        return op == "create" ? DoCreate(r, w[1], w[2], line.Quoted[2]) : DoModify(r, w[1], w[2], line.Quoted[2]);
    }
    if (op == "delete") {
        if ((f = need(1, "delete PATH")).Code || (f = CheckPath(w[1])).Code) return f;
        return DoDelete(r, w[1]);
    }
    if (op == "moveaside" || op == "rename" || op == "move" || op == "copy") {
        if ((f = need(2, "rename|move|moveaside|copy PATH NEWPATH")).Code) return f;
        if ((f = CheckPath(w[1])).Code || (f = CheckPath(w[2])).Code) return f;
        if (op == "copy") return DoCopy(r, w[1], w[2]);
        return DoMove(r, op == "moveaside" ? 5 : 3, w[1], w[2]);
    }
    if (op == "ini") {
        if ((f = need(4, "ini FILE SECTION KEY VALUE")).Code || (f = CheckPath(w[1])).Code) return f;
        return DoIni(r, w[1], w[2], w[3], w[4].c_str());
    }
    if (op == "inidelete") {
        if ((f = need(3, "inidelete FILE SECTION KEY")).Code || (f = CheckPath(w[1])).Code) return f;
        return DoIni(r, w[1], w[2], w[3], nullptr);
    }
    if (op == "mkdir") {
        if ((f = need(1, "mkdir PATH")).Code || (f = CheckPath(w[1])).Code) return f;
        return DoMakeFolder(w[1]);
    }
    if (op == "boot") {
        if ((f = need(1, "boot TAG")).Code) return f;
        return DoBoot(r, w[1]);
    }
    if (op == "regset") {
        if ((f = need(3, "regset KEY TYPE DATA")).Code) return f;
        return DoRegSet(r, w[1], w[2], w[3]);
    }
    if (op == "regdelete") {
        if ((f = need(1, "regdelete KEY")).Code) return f;
        return DoRegDelete(r, w[1]);
    }
    if (op == "keycreate") {
        if ((f = need(1, "keycreate KEY")).Code) return f;
        return DoKeyCreate(r, w[1]);
    }
    if (op == "keydelete") {
        if ((f = need(1, "keydelete KEY")).Code) return f;
        return DoKeyDelete(r, w[1]);
    }
    return Bad("unknown command \"" + op + "\"");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: recorder SCENARIO\n");
        return 2;
    }
    std::string script;
    if (!ReadBytes(argv[1], script)) {
        std::fprintf(stderr, "recorder: cannot read %s\n", argv[1]);
        return 2;
    }
    Settings settings;
    LoadSettings(settings);
    Recorder r;
    r.Bin = settings.UndoBinPath;
    if (r.Bin.empty()) {
        std::fprintf(stderr, "recorder: no UndoBinPath in the settings key (is Rewynd installed?)\n");
        return 1;
    }
    while (!r.Bin.empty() && r.Bin.back() == '\\') r.Bin.pop_back();
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    r.ProgramPath = self;

    // Every line is checked before anything changes, so a typo late in the file does
    // not leave the machine half-changed.
    std::vector<ScenarioLine> lines;
    size_t at = 0;
    int number = 0;
    while (at < script.size()) {
        size_t end = script.find('\n', at);
        if (end == std::string::npos) end = script.size();
        std::string text = script.substr(at, end - at);
        at = end + 1;
        ++number;
        ScenarioLine line;
        line.Number = number;
        std::string error;
        if (!SplitScenarioLine(text, line.Words, error, &line.Quoted)) {
            std::fprintf(stderr, "recorder: %s:%d: %s\n", argv[1], number, error.c_str());
            return 2;
        }
        if (!line.Words.empty()) lines.push_back(line);
    }
    static const struct {
        const char* Name;
        size_t Min, Max;
    } commands[] = {{"program", 2, 2},   {"instance", 1, 1}, {"stamp", 1, 2},  {"create", 2, 2},
                    {"modify", 2, 2},    {"delete", 1, 1},   {"moveaside", 2, 2}, {"rename", 2, 2},
                    {"move", 2, 2},      {"copy", 2, 2},     {"ini", 4, 4},    {"inidelete", 3, 3},
                    {"boot", 1, 1},      {"regset", 3, 3},   {"regdelete", 1, 1}, {"keycreate", 1, 1},
                    {"keydelete", 1, 1}, {"mkdir", 1, 1}};
    for (const auto& line : lines) {
        const auto& w = line.Words;
        bool known = false, fits = false;
        for (const auto& c : commands)
            if (w[0] == c.Name) {
                known = true;
                fits = w.size() - 1 >= c.Min && w.size() - 1 <= c.Max;
            }
        if (!known || !fits) {
            std::fprintf(stderr, "recorder: %s:%d: %s \"%s\"\n", argv[1], line.Number,
                         known ? "wrong number of words for" : "unknown command", w[0].c_str());
            return 2;
        }
        // The commands that only set state are tried on a scratch recorder; paths are
        // checked for length.
        Failure f = Done;
        if (w[0] == "program" || w[0] == "instance" || w[0] == "stamp") {
            Recorder scratch;
            f = Perform(scratch, line);
        } else if (w[0] != "boot" && w[0].compare(0, 3, "reg") != 0 && w[0].compare(0, 3, "key") != 0) {
            f = CheckPath(w[1]);
            if (!f.Code && (w[0] == "rename" || w[0] == "move" || w[0] == "moveaside" || w[0] == "copy"))
                f = CheckPath(w[2]);
        }
        if (f.Code) {
            std::fprintf(stderr, "recorder: %s:%d: %s\n", argv[1], line.Number, f.Message.c_str());
            return 2;
        }
    }

    for (const auto& line : lines) {
        Failure f = Perform(r, line);
        if (f.Code) {
            std::fprintf(stderr, "recorder: %s:%d: %s\n", argv[1], line.Number, f.Message.c_str());
            return f.Code;
        }
    }
    return 0;
}
