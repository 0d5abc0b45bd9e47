// Rewynd.exe merges the reports left in the Undo Bin as soon as it starts.
#include <gtest/gtest.h>

#include <cstring>

#include "installed.h"
#include "journal/action_record.h"
#include "journal/dos_stamp.h"
#include "journal/file_report.h"
#include "journal/key_report.h"
#include "wine/support.h"

namespace {

TEST(StartupRefresh, ReportsWrittenWhileStoppedAreMergedAndRemovedAtStart)
{
    Installation inst("startup-refresh");
    ASSERT_TRUE(inst.Ok());
    // A running copy would make the started one show "already running" and end, leaving the
    // reports untouched.
    ASSERT_EQ(FindWindowA("Rewynd", nullptr), nullptr) << "another Rewynd is running in this prefix";

    FileReportEntry create;
    // The whole entry is zeroed so every field not set below, and the unused tails of its text
    // arrays, start at zero.
    std::memset(&create, 0, sizeof create);
    create.ActionType = ActionCreate;
    std::strcpy(create.ProgramName, "iexplore");
    std::strcpy(create.ProgramPath, "c:\\program files\\internet explorer\\iexplore.exe");
    std::strcpy(create.Path, "c:\\download\\setup.zip");
    create.FileSize = 100;
    create.Date = EncodeDate(2026, 12, 2);
    create.Time = EncodeTime(8, 0, 0);

    KeyReportEntry value;
    // Only the text arrays are cleared here; every other field is set below.
    std::memset(value.ProgramName, 0, sizeof value.ProgramName);
    std::memset(value.ProgramPath, 0, sizeof value.ProgramPath);
    std::memset(value.KeyPath, 0, sizeof value.KeyPath);
    std::strcpy(value.ProgramName, "cpl");
    std::strcpy(value.ProgramPath, "desk.cpl");
    std::strcpy(value.KeyPath, "hkcu\\control panel\\desktop\\wallpaper");
    value.ActionType = ActionValueChange11;
    value.ValueType = REG_SZ;
    value.InstanceId = value.Reserved = 0;
    // Seven characters plus the terminating zero: the lengths below count the zero as well, 8
    // bytes.
    value.OldData = std::string("old.bmp\0", 8);
    value.OldLength = 8;
    value.NewData = std::string("new.bmp\0", 8);
    value.NewLength = 8;
    value.Date = create.Date;
    // One minute before the file record's 8:00, which sets the order checked below.
    value.Time = EncodeTime(7, 59, 0);

    ASSERT_TRUE(WriteFileBytes(inst.Bin() + "\\filereport.000", SerializeFileReportEntry(create)));
    ASSERT_TRUE(WriteFileBytes(inst.Bin() + "\\regreport.000", SerializeKeyReportEntry(value)));
    // A file in the Bin that no record names, expected to be gone after the refresh.
    ASSERT_TRUE(WriteFileBytes(inst.Bin() + "\\BACKUP.DAT", "a copy no record names"));

    Process rewynd(inst.Exe(), "");
    ASSERT_TRUE(rewynd.Started());
    HWND window = WaitForWindowClass("Rewynd");
    ASSERT_NE(window, nullptr);
    // Answered only once the message loop runs, that is after the start-up sequence.
    SendMessageA(window, WM_NULL, 0, 0);

    // The start-up refresh removes each merged report and the unnamed backup.
    EXPECT_EQ(GetFileAttributesA((inst.Bin() + "\\filereport.000").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA((inst.Bin() + "\\regreport.000").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA((inst.Bin() + "\\BACKUP.DAT").c_str()), INVALID_FILE_ATTRIBUTES);
    std::string saved = ReadFileBytes(inst.Bin() + "\\actionlist.000");
    JournalParseResult parsed = ParseJournalBytes(reinterpret_cast<const unsigned char*>(saved.data()), saved.size());
    // One journal record per report: the setting change and the download.
    ASSERT_EQ(parsed.Records.size(), 2u);
    const ActionRecord& first = parsed.Records[0];
    const ActionRecord& second = parsed.Records[1];
    EXPECT_EQ(first.RecordKind, RecordSetting);   // a minute earlier than the download
    EXPECT_EQ(first.IsApplet, 1);
    EXPECT_GE(first.IsSettingChange, 2);
    EXPECT_EQ(first.OldData(), std::string("old.bmp\0", 8));
    EXPECT_EQ(second.RecordKind, RecordFile);
    EXPECT_EQ(second.Path, "c:\\download\\setup.zip");
    EXPECT_EQ(second.IsDownload, 1);

    // WM_CLOSE reaches DefWindowProcA, which destroys the window; WM_DESTROY posts a quit with 0,
    // and RunRewynd returns that as the exit code.
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(rewynd.Wait(), 0);
}

} // namespace
