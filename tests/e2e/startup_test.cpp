// Rewynd.exe from an installed prefix: one copy at a time, "UNLOAD", and its journal.
#include <gtest/gtest.h>

#include "installed.h"
#include "journal/action_record.h"
#include "journal/dos_stamp.h"
#include "resources/resource_ids.h"
#include "settings/settings_store.h"
#include "wine/support.h"

namespace {

ActionRecord Record(const char* program, int action, const char* path, int undone)
{
    ActionRecord r;
    r.SetProgramName(program);
    r.ProgramPath = std::string("c:\\windows\\") + program + ".exe";
    r.InstanceId = 3;
    r.ActionType = action;
    r.RecordKind = RecordFile;
    r.Date = EncodeDate(2026, 12, 1);
    r.Time = EncodeTime(9, 15, 0);
    r.Path = path;
    r.Undone = undone;
    return r;
}

TEST(Startup, OneCopyRunsUnloadEndsItAndTheJournalComesBackWhole)
{
    Installation inst("startup");
    ASSERT_TRUE(inst.Ok());
    ASSERT_EQ(FindWindowA("Rewynd", nullptr), nullptr) << "another Rewynd is running in this prefix";

    // The installer wrote every value and the program folder's files.
    Settings s;
    LoadSettings(s);
    EXPECT_EQ(s.UndoBinPath, inst.Bin());
    EXPECT_EQ(s.UndoMenuSize, 10);
    EXPECT_EQ(s.EnableDriver, 1u);
    EXPECT_NE(s.szDownloadModules[0], 0);
    EXPECT_FALSE(ReadFileBytes(inst.ProgramFolder() + "\\software.txt").empty());
    char version[32] = {};
    GetPrivateProfileStringA("startup", "Version", "", version, sizeof version,
                             (inst.ProgramFolder() + "\\version.dat").c_str());
    EXPECT_STRNE(version, "");

    std::vector<ActionRecord> journal = {
        Record("notepad", ActionCreate, "c:\\docs\\a.txt", 0),
        Record("notepad", ActionCreate, "c:\\docs\\gone.txt", 1),
        Record("wordpad", ActionCreate, "c:\\docs\\b.doc", 0),
    };
    ASSERT_TRUE(WriteFileBytes(inst.Bin() + "\\actionlist.000", SerializeJournal(journal)));

    Process first(inst.Exe(), "");
    ASSERT_TRUE(first.Started());
    HWND window = WaitForWindowClass("Rewynd");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowVisible(window));

    {
        // A second copy says so and ends; lower-case "unload" is no unload.
        for (const char* args : {"", "/unload"}) {
            DialogCloser closer("Rewynd", IDOK, 15000);
            Process second(inst.Exe(), args);
            EXPECT_TRUE(closer.Wait()) << args;
            EXPECT_EQ(closer.Text(), "Rewynd is already running.");
            EXPECT_EQ(second.Wait(), 0);
            EXPECT_EQ(FindWindowA("Rewynd", nullptr), window);
        }
    }

    // Redo with nothing to redo still writes the journal: the loaded records, without
    // the undone one, byte for byte once the flags that the start-up refresh worked out
    // are taken over.
    SendMessageA(window, WM_COMMAND, IDM_REDO, 0);
    std::string saved = ReadFileBytes(inst.Bin() + "\\actionlist.000");
    JournalParseResult parsed = ParseJournalBytes(reinterpret_cast<const unsigned char*>(saved.data()), saved.size());
    ASSERT_EQ(parsed.Records.size(), 2u);
    std::vector<ActionRecord> expected = {journal[0], journal[2]};
    for (size_t i = 0; i < expected.size(); ++i) {
        const ActionRecord& got = parsed.Records[i];
        EXPECT_EQ(got.Path, expected[i].Path);
        expected[i].IsSettingChange = got.IsSettingChange;
        expected[i].IsIniFile = got.IsIniFile;
    }
    EXPECT_EQ(saved, SerializeJournal(expected));

    // The recording switch stores the inverted EnableDriver each time.
    SendMessageA(window, WM_COMMAND, IDM_RECORDING, 0);
    LoadSettings(s);
    EXPECT_EQ(s.EnableDriver, 0u);
    SendMessageA(window, WM_COMMAND, IDM_RECORDING, 0);
    LoadSettings(s);
    EXPECT_EQ(s.EnableDriver, 1u);

    Process unload(inst.Exe(), "-xUNLOADx");
    EXPECT_EQ(unload.Wait(), 0);
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_TRUE(WaitForNoWindowClass("Rewynd"));

    // With no copy running, "UNLOAD" ends quietly.
    Process quiet(inst.Exe(), "UNLOAD");
    EXPECT_EQ(quiet.Wait(), 0);
    EXPECT_EQ(FindWindowA("Rewynd", nullptr), nullptr);
}

TEST(Startup, UnloadCommandEndsTheProgram)
{
    Installation inst("unload-command");
    ASSERT_TRUE(inst.Ok());
    Process rewynd(inst.Exe(), "");
    HWND window = WaitForWindowClass("Rewynd");
    ASSERT_NE(window, nullptr);
    PostMessageA(window, WM_COMMAND, IDM_UNLOAD, 0);
    EXPECT_EQ(rewynd.Wait(), 0);
    EXPECT_TRUE(WaitForNoWindowClass("Rewynd"));
}

} // namespace
