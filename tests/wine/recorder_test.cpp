// The recorder stand-in run as its own process on scenarios: the changes it makes, the
// reports it writes, the saved copies and snapshots it keeps, and the lines it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "journal/dos_stamp.h"
#include "journal/file_report.h"
#include "journal/key_report.h"
#include "journal/saved_copy.h"
#include "support.h"

namespace {

// ExitCode stays -1 whenever no exit code was read: the pipe could not be made, the process did
// not start, or it outran the wait and was ended. Errors holds everything the child wrote, since
// its stdout and stderr share one pipe.
struct RunResult {
    long ExitCode = -1;
    std::string Errors;
};

std::string RecorderExe()
{
    // Gives recorder.exe in the folder of the running test executable; rfind plus one keeps the
    // trailing backslash, so "C:\t\tests.exe" gives "C:\t\recorder.exe".
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p = path;
    return p.substr(0, p.rfind('\\') + 1) + "recorder.exe";
}

// Runs recorder.exe on a scenario file, collecting what it writes to stderr.
RunResult RunRecorder(const std::string& scenarioPath)
{
    RunResult result;
    // Handles from this pipe are inheritable, so the child can receive the write end through the
    // startup info.
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    HANDLE readEnd, writeEnd;
    if (!CreatePipe(&readEnd, &writeEnd, &sa, 0)) return result;
    // Only the write end is meant to reach the child, so the read end is made non-inheritable
    // again.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = writeEnd;
    si.hStdError = writeEnd;
    PROCESS_INFORMATION pi = {};
    // Both the program and the scenario path are quoted so spaces in either survive; the line goes
    // in as a writable buffer because CreateProcessA takes a non-const command line.
    std::string line = "\"" + RecorderExe() + "\" \"" + scenarioPath + "\"";
    BOOL started = CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    // The parent must drop its own copy of the write end, or ReadFile below would never see the
    // pipe end once the child exits.
    CloseHandle(writeEnd);
    if (started) {
        char buffer[4096];
        DWORD got;
        while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got) result.Errors.append(buffer, got);
        // Sixty seconds at most; on a timeout the child is ended with code 99, but that code is
        // not read, so ExitCode stays -1.
        if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0) {
            DWORD code;
            GetExitCodeProcess(pi.hProcess, &code);
            result.ExitCode = long(code);
        } else {
            TerminateProcess(pi.hProcess, 99);
        }
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
    CloseHandle(readEnd);
    return result;
}

// Report paths are compared in lower case; the cast avoids passing a negative char to tolower.
std::string Lower(std::string s)
{
    for (char& c : s) c = char(tolower(static_cast<unsigned char>(c)));
    return s;
}

// Puts a backslash before each backslash and quote so a path survives inside a quoted scenario
// word: C:\a"b becomes C:\\a\"b.
std::string Escape(const std::string& path)
{
    std::string out;
    for (char c : path) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out;
}

// Reads a saved copy, expands it and returns only its first Length bytes; the damaged flag is
// filled only when asked for.
std::string Expanded(const std::string& copyPath, bool* damaged = nullptr)
{
    std::string bytes = ReadFileBytes(copyPath);
    ExpandedCopy c = ExpandCopy(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (damaged) *damaged = c.Damaged;
    return c.Data.substr(0, c.Length);
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Registry keys with subkeys cannot be removed by RegDeleteKeyA, so children are deleted first.
// Names are all collected and the key closed before recursing, because deleting during enumeration
// would shift the indices. The final delete runs even when the open failed.
void DeleteKeyTree(HKEY hive, const std::string& path)
{
    HKEY key;
    if (RegOpenKeyExA(hive, path.c_str(), 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        char name[1024];
        std::vector<std::string> subs;
        for (DWORD i = 0;; ++i) {
            // RegEnumKeyExA overwrites len with the name length, so it is reset to the buffer size
            // on every pass.
            DWORD len = sizeof name;
            if (RegEnumKeyExA(key, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            subs.push_back(name);
        }
        RegCloseKey(key);
        for (const std::string& s : subs) DeleteKeyTree(hive, path + "\\" + s);
    }
    RegDeleteKeyA(hive, path.c_str());
}

// Each test gets a fresh bin folder, whose path goes into the test settings, and a separate work
// folder that scenarios change; TearDown also removes the registry trees the registry scenarios
// create in both hives.
class RecorderTest : public ::testing::Test {
protected:
    RecorderTest() : bin_("recorder-bin"), work_("recorder-work") {}
    void SetUp() override { ASSERT_TRUE(InstallTestSettings(bin_.Path())); }
    void TearDown() override
    {
        RemoveTestSettings();
        DeleteKeyTree(HKEY_CURRENT_USER, "Software\\Rewynd Recorder Test");
        DeleteKeyTree(HKEY_LOCAL_MACHINE, "Software\\Rewynd Recorder Test");
    }

    // Writes the scenario (WORK stands for the work folder, escaped for quoting) and runs it.
    RunResult Run(std::string scenario)
    {
        std::string work = Escape(work_.Path());
        // Every WORK is replaced, each search starting again from the front of the text.
        for (size_t at; (at = scenario.find("WORK")) != std::string::npos;) scenario.replace(at, 4, work);
        std::string path = work_.File("scenario.txt");
        EXPECT_TRUE(WriteFileBytes(path, scenario));
        return RunRecorder(path);
    }
    std::vector<FileReportEntry> FileReport()
    {
        // The recorder writes file changes to filereport.000 in the bin.
        std::string bytes = ReadFileBytes(bin_.File("filereport.000"));
        return ParseFileReport(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
    std::vector<KeyReportEntry> KeyReport()
    {
        // Registry changes go to regreport.000 in the bin.
        std::string bytes = ReadFileBytes(bin_.File("regreport.000"));
        return ParseKeyReport(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }

    TempFolder bin_, work_;
};

TEST_F(RecorderTest, FileChangesHappenAndAreReportedWithTheirCopies)
{
    std::string big;
    // Multiplying by 7919 modulo 10007 varies the numbers from line to line; 9000 lines of about
    // 27 bytes come to roughly 240 KB.
    for (int i = 0; i < 9000; ++i) big += "line " + std::to_string(i * 7919 % 10007) + " of the big file\r\n";
    ASSERT_GT(big.size(), 100000u);   // several blocks
    ASSERT_TRUE(WriteFileBytes(work_.File("source.dat"), big));

    // In these literals "\\\\" puts "\\" in the scenario, which the recorder reads as one
    // backslash; the "<" form takes the new file's content from the path after it.
    RunResult r = Run(
        "# a program's run\n"
        "program NotePad \"C:\\\\Windows\\\\notepad.exe\"\n"
        "instance 7\n"
        "stamp 1999-03-14 10:30:08\n"
        "mkdir \"WORK\\\\sub\\\\deeper\"\n"
        "create \"WORK\\\\A.txt\" \"first\\r\\n\"\n"
        "modify \"WORK\\\\A.txt\" \"second version\"\n"
        "copy \"WORK\\\\A.txt\" \"WORK\\\\b.txt\"\n"
        "rename \"WORK\\\\b.txt\" \"WORK\\\\c.txt\"\n"
        "move \"WORK\\\\c.txt\" \"WORK\\\\sub\\\\c.txt\"\n"
        "create \"WORK\\\\big.bin\" <" + work_.File("source.dat") + "\n"
        "stamp 2001-12-31 23:59:58\n"
        "delete \"WORK\\\\big.bin\"\n"
        "moveaside \"WORK\\\\A.txt\" \"WORK\\\\aside.tmp\"\n");
    // On failure the recorder's messages are printed with the assertion.
    ASSERT_EQ(r.ExitCode, 0) << r.Errors;
    EXPECT_EQ(r.Errors, "");

    // The machine really changed.
    EXPECT_FALSE(Exists(work_.File("A.txt")));
    EXPECT_EQ(ReadFileBytes(work_.File("aside.tmp")), "second version");
    EXPECT_FALSE(Exists(work_.File("b.txt")));
    EXPECT_FALSE(Exists(work_.File("c.txt")));
    EXPECT_EQ(ReadFileBytes(work_.File("sub\\c.txt")), "second version");
    EXPECT_FALSE(Exists(work_.File("big.bin")));
    EXPECT_TRUE(Exists(work_.File("sub\\deeper")));

    auto entries = FileReport();
    // Eight entries for thirteen changing lines: mkdir gives none, copy appears as a create of the
    // target, and move appears as a rename (3).
    ASSERT_EQ(entries.size(), 8u);
    // Report paths are stored in lower case.
    std::string w = Lower(work_.Path());
    struct Expect {
        int32_t Action;
        std::string Path, Other;
        int32_t Size;
    } expect[] = {
        {1, w + "\\a.txt", "", 7},
        {4, w + "\\a.txt", "<copy>", 14},
        {1, w + "\\b.txt", "", 14},
        {3, w + "\\b.txt", w + "\\c.txt", 14},
        {3, w + "\\c.txt", w + "\\sub\\c.txt", 14},
        {1, w + "\\big.bin", "", int32_t(big.size())},
        {2, w + "\\big.bin", "<copy>", int32_t(big.size())},
        {5, w + "\\a.txt", w + "\\aside.tmp", 14},
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        const FileReportEntry& e = entries[i];
        EXPECT_EQ(e.ActionType, expect[i].Action);
        EXPECT_EQ(std::string(e.Path), expect[i].Path);
        // For modify and delete the other path names the saved copy rather than a second file.
        if (expect[i].Other == "<copy>") {
            // Directly in the bin, under a name that begins with BACKUP.
            std::string other = e.OtherPath;
            EXPECT_EQ(other.substr(0, other.rfind('\\') + 1), Lower(bin_.Path()) + "\\");
            EXPECT_EQ(other.substr(other.rfind('\\') + 1, 6), "backup");
        } else {
            EXPECT_EQ(std::string(e.OtherPath), expect[i].Other);
        }
        EXPECT_EQ(e.FileSize, expect[i].Size);
        EXPECT_STREQ(e.ProgramName, "notepad");
        EXPECT_STREQ(e.ProgramPath, "c:\\windows\\notepad.exe");
        EXPECT_EQ(e.InstanceId, 7);
        DosDate d = DecodeDate(e.Date);
        DosTime t = DecodeTime(e.Time);
        // Entries 0 to 5 come before the second stamp line, entries 6 and 7 after it.
        if (i < 6) {
            EXPECT_EQ(d.Year * 10000 + d.Month * 100 + d.Day, 19990314);
            EXPECT_EQ(t.Hours * 10000 + t.Minutes * 100 + t.Seconds, 103008);
        } else {
            EXPECT_EQ(d.Year * 10000 + d.Month * 100 + d.Day, 20011231);
            EXPECT_EQ(t.Hours * 10000 + t.Minutes * 100 + t.Seconds, 235958);
        }
    }
    // The copies hold the content from before the change.
    bool damaged = true;
    EXPECT_EQ(Expanded(entries[1].OtherPath, &damaged), "first\r\n");
    EXPECT_FALSE(damaged);
    EXPECT_TRUE(Expanded(entries[6].OtherPath, &damaged) == big);
    EXPECT_FALSE(damaged);
    // The delete's copy must take less than half the big file's size, so it is stored compressed.
    EXPECT_LT(ReadFileBytes(entries[6].OtherPath).size(), big.size() / 2);
    EXPECT_NE(std::string(entries[1].OtherPath), std::string(entries[6].OtherPath));

    // The reader's passes make the same-named rename into another folder a Move.
    RewriteFileReport(entries);
    EXPECT_EQ(entries[3].ActionType, 3);
    EXPECT_EQ(entries[4].ActionType, 8);
}

// Both runs land in the same filereport.000. Without a program line the entries name the recorder
// itself with instance 1, and without a stamp line the date is today's; the day may differ by one
// if the run crosses midnight.
TEST_F(RecorderTest, ASecondRunAppendsAndDefaultsToNow)
{
    ASSERT_EQ(Run("create \"WORK\\\\one.txt\" \"1\"\n").ExitCode, 0);
    SYSTEMTIME before;
    GetLocalTime(&before);
    RunResult r = Run("program explorer C:\\Windows\\explorer.exe\ncreate \"WORK\\\\two.txt\" \"22\"\n");
    ASSERT_EQ(r.ExitCode, 0) << r.Errors;
    auto entries = FileReport();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_STREQ(entries[0].ProgramName, "recorder");
    EXPECT_EQ(Lower(entries[0].ProgramPath), Lower(RecorderExe()));
    EXPECT_EQ(entries[0].InstanceId, 1);
    EXPECT_STREQ(entries[1].ProgramName, "explorer");
    EXPECT_EQ(entries[1].FileSize, 2);
    DosDate d = DecodeDate(entries[1].Date);
    EXPECT_EQ(d.Year, before.wYear);
    EXPECT_EQ(d.Month, before.wMonth);
    EXPECT_NEAR(d.Day, before.wDay, 1);
}

TEST_F(RecorderTest, RegistryChangesCarryTheirOldAndNewData)
{
    RunResult r = Run(
        "program regedit C:\\Windows\\regedit.exe\n"
        "regset \"HKCU\\\\Software\\\\Rewynd Recorder Test\\\\Sub\\\\Count\" dword 1\n"
        "regset \"HKCU\\\\Software\\\\Rewynd Recorder Test\\\\Sub\\\\Count\" dword 0x2A\n"
        "regset \"HKCU\\\\Software\\\\Rewynd Recorder Test\\\\Sub\\\\Name\" sz \"Hello\"\n"
        "regset \"HKCU\\\\Software\\\\Rewynd Recorder Test\\\\Sub\\\\Name\" binary \"de ad\"\n"
        "regdelete \"HKCU\\\\Software\\\\Rewynd Recorder Test\\\\Sub\\\\Name\"\n"
        "keycreate \"HKCU\\\\Software\\\\Rewynd Recorder Test\\\\Empty\\\\\"\n"
        "keydelete \"HKCU\\\\Software\\\\Rewynd Recorder Test\\\\Sub\\\\\"\n"
        "regset \"hklm\\\\Software\\\\Rewynd Recorder Test\\\\\" sz \"default\"\n");
    ASSERT_EQ(r.ExitCode, 0) << r.Errors;

    HKEY key;
    // The keydelete line must have removed Sub with all it held.
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Rewynd Recorder Test\\Sub", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Rewynd Recorder Test\\Empty", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
    char text[64] = {};
    LONG size = sizeof text;
    // The trailing backslash in the hklm line addresses the key's default value, which
    // RegQueryValueA reads.
    EXPECT_EQ(RegQueryValueA(HKEY_LOCAL_MACHINE, "Software\\Rewynd Recorder Test", text, &size), ERROR_SUCCESS);
    EXPECT_STREQ(text, "default");

    // DWORD data is stored as four little-endian bytes (0x2A is 42); string data includes its
    // terminating zero, so "Hello" is 6 bytes.
    const std::string dword1("\x01\0\0\0", 4), dword42("\x2A\0\0\0", 4), hello("Hello\0", 6), dead("\xde\xad", 2);
    const std::string base = "hkcu\\software\\rewynd recorder test\\";
    struct Expect {
        int32_t Action;
        std::string Key, Old, New;
        int32_t Type;
    } expect[] = {
        {13, base, "", "", 0},
        {13, base + "sub\\", "", "", 0},
        {11, base + "sub\\count", "", dword1, REG_DWORD},
        {10, base + "sub\\count", dword1, dword42, REG_DWORD},
        {11, base + "sub\\name", "", hello, REG_SZ},
        {10, base + "sub\\name", hello, dead, REG_SZ},   // the type of the old data
        {12, base + "sub\\name", dead, "", REG_BINARY},
        {13, base + "empty\\", "", "", 0},
        {12, base + "sub\\count", dword42, "", REG_DWORD},
        {14, base + "sub\\", "", "", 0},
        {13, "hklm\\software\\rewynd recorder test\\", "", "", 0},
        {11, "hklm\\software\\rewynd recorder test\\", "", std::string("default\0", 8), REG_SZ},
    };
    auto entries = KeyReport();
    ASSERT_EQ(entries.size(), sizeof expect / sizeof *expect);
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        const KeyReportEntry& e = entries[i];
        EXPECT_EQ(e.ActionType, expect[i].Action);
        EXPECT_EQ(std::string(e.KeyPath), expect[i].Key);
        EXPECT_EQ(e.OldData, expect[i].Old);
        EXPECT_EQ(e.OldLength, int32_t(expect[i].Old.size()));
        EXPECT_EQ(e.NewData, expect[i].New);
        EXPECT_EQ(e.NewLength, int32_t(expect[i].New.size()));
        EXPECT_EQ(e.ValueType, expect[i].Type);
        EXPECT_STREQ(e.ProgramName, "regedit");
    }
}

TEST_F(RecorderTest, IniEditsAreModifiesWithCopiesAndBootMarksWriteSnapshots)
{
    std::string ini = work_.File("app.ini");
    // The first ini write creates app.ini; the later two are modifies whose copies hold the file
    // as it was before each change.
    RunResult r = Run(
        "ini \"WORK\\\\app.ini\" Display Width 640\n"
        "ini \"WORK\\\\app.ini\" Display Height 480\n"
        "inidelete \"WORK\\\\app.ini\" Display Width\n"
        "boot B0001\n");
    ASSERT_EQ(r.ExitCode, 0) << r.Errors;
    char value[32] = {};
    GetPrivateProfileStringA("Display", "Height", "", value, sizeof value, ini.c_str());
    EXPECT_STREQ(value, "480");
    GetPrivateProfileStringA("Display", "Width", "none", value, sizeof value, ini.c_str());
    EXPECT_STREQ(value, "none");

    auto entries = FileReport();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].ActionType, 1);
    EXPECT_EQ(entries[1].ActionType, 4);
    EXPECT_EQ(entries[2].ActionType, 4);
    std::string afterFirst = Expanded(entries[1].OtherPath);
    std::string afterSecond = Expanded(entries[2].OtherPath);
    EXPECT_NE(afterFirst.find("Width=640"), std::string::npos);
    EXPECT_EQ(afterFirst.find("Height"), std::string::npos);
    EXPECT_NE(afterSecond.find("Height=480"), std::string::npos);
    EXPECT_NE(afterSecond.find("Width=640"), std::string::npos);
    // As with plain files, FileSize is the size after the change.
    EXPECT_EQ(entries[2].FileSize, int32_t(ReadFileBytes(ini).size()));

    // The boot mark is a report entry of its own with the tag in lower case, no program name and
    // instance 0.
    EXPECT_EQ(entries[3].ActionType, 6);
    EXPECT_STREQ(entries[3].Tag, "b0001");
    EXPECT_STREQ(entries[3].ProgramName, "");
    EXPECT_EQ(entries[3].InstanceId, 0);
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, MAX_PATH);
    for (const char* ext : {"WIN", "SYS", "PRO", "AUT", "CON", "MSD", "USE", "SYD"}) {
        SCOPED_TRACE(ext);
        // Each snapshot sits in the SO folder of the bin, named by the tag with eight extensions;
        // only the WIN one is compared, against win.ini.
        std::string snapshot = bin_.Path() + "\\SO\\B0001." + ext;
        ASSERT_TRUE(Exists(snapshot));
        bool damaged = true;
        std::string content = Expanded(snapshot, &damaged);
        EXPECT_FALSE(damaged);
        if (std::string(ext) == "WIN") EXPECT_TRUE(content == ReadFileBytes(std::string(windows) + "\\win.ini"));
    }
}

// ExitCode is 2 for a line refused while reading the scenario and 1 for a failure while carrying
// it out.
struct BadScenario {
    const char* Name;
    const char* Text;
    const char* Message;   // a piece of what stderr must say
    long ExitCode;
};

TEST_F(RecorderTest, BadLinesStopWithAMessageAndChangeNothing)
{
    const BadScenario cases[] = {
        {"unknown command", "frobnicate x\n", "unknown command", 2},
        {"missing word", "create \"WORK\\\\x.txt\"\n", "wrong number of words", 2},
        {"unterminated quote", "create \"WORK\\\\x.txt\" \"abc\n", "unterminated", 2},
        {"bad escape", "create \"WORK\\\\x.txt\" \"\\q\"\n", "escape", 2},
        {"stamp before 1980", "stamp 1979-12-31 23:59:59\n", "stamp", 2},
        {"impossible month", "stamp 1999-13-01 10:00:00\n", "stamp", 2},
        {"long program name", "program notepad99 c:\\\\x.exe\n", "1 to 8", 2},
        {"path too long", "delete \"c:\\\\", "259", 2},
        {"unknown hive", "regset \"HKXX\\\\Software\\\\v\" sz x\n", "hive", 2},
        {"bad value type", "regset \"HKCU\\\\Software\\\\Rewynd Recorder Test\\\\v\" float 1\n", "value type", 2},
        {"bad boot tag", "boot TOOLONGTAG\n", "boot tag", 2},
        {"missing file", "delete \"WORK\\\\nothing.txt\"\n", "cannot read", 1},
        {"existing file", "create \"WORK\\\\first.txt\" \"again\"\n", "already exists", 1},
    };
    for (const BadScenario& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string text = c.Text;
        // A path of 300 letters goes past the 259-character limit the message mentions.
        if (std::string(c.Name) == "path too long") text += std::string(300, 'x') + "\"\n";
        // A valid change before the bad line: it must not happen when the line is refused
        // on reading, since every line is checked before anything changes.
        RunResult r = Run("create \"WORK\\\\first.txt\" \"1\"\n" + text);
        EXPECT_EQ(r.ExitCode, c.ExitCode) << r.Errors;
        EXPECT_NE(r.Errors.find("recorder:"), std::string::npos) << r.Errors;
        EXPECT_NE(r.Errors.find(c.Message), std::string::npos) << r.Errors;
        EXPECT_NE(r.Errors.find(":2:"), std::string::npos) << r.Errors;   // the line number
        bool checkedOnReading = c.ExitCode == 2 && std::string(c.Text).compare(0, 3, "reg") != 0 &&
                                std::string(c.Text).compare(0, 4, "boot") != 0;
        if (checkedOnReading) EXPECT_FALSE(Exists(work_.File("first.txt")));
        // The created file and report are removed so each case starts from an empty work folder
        // and bin.
        DeleteFileA(work_.File("first.txt").c_str());
        DeleteFileA(bin_.File("filereport.000").c_str());
    }
}

// With the settings removed before the run, the recorder must stop with code 1, name UndoBinPath
// and make no change.
TEST_F(RecorderTest, NoBinInTheSettingsIsAnError)
{
    RemoveTestSettings();
    RunResult r = Run("create \"WORK\\\\x.txt\" x\n");
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Errors.find("UndoBinPath"), std::string::npos);
    EXPECT_FALSE(Exists(work_.File("x.txt")));
}

}  // namespace
