// The recorder reports read from a real Undo Bin, and file sizes found on disk.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "journal/action_record.h"
#include "journal/file_report.h"
#include "journal/key_report.h"
#include "support.h"

namespace {

FileReportEntry FileEntry(int32_t action, const char* program, const std::string& path, const std::string& other,
                          int32_t size)
{
    FileReportEntry e;
    std::memset(&e, 0, sizeof e);
    e.ActionType = action;
    std::strncpy(e.ProgramName, program, 8);
    std::strncpy(e.Path, path.c_str(), 259);
    std::strncpy(e.OtherPath, other.c_str(), 259);
    std::snprintf(e.ProgramPath, sizeof e.ProgramPath, "C:\\Windows\\%s.exe", program);
    e.FileSize = size;
    return e;
}

KeyReportEntry KeyEntry(const char* program, const char* key, const std::string& oldData, const std::string& newData)
{
    KeyReportEntry e;
    std::memset(e.ProgramName, 0, sizeof e.ProgramName);
    std::memset(e.ProgramPath, 0, sizeof e.ProgramPath);
    std::memset(e.KeyPath, 0, sizeof e.KeyPath);
    std::strncpy(e.ProgramName, program, 8);
    std::strcpy(e.ProgramPath, "Desk.cpl");
    std::strncpy(e.KeyPath, key, 511);
    e.ActionType = 11;
    e.ValueType = REG_DWORD;
    e.InstanceId = e.Reserved = 0;
    e.Date = e.Time = 0;
    e.OldData = oldData;
    e.OldLength = int32_t(oldData.size());
    e.NewData = newData;
    e.NewLength = int32_t(newData.size());
    return e;
}

class ReportFiles : public testing::Test {
protected:
    TempFolder bin{"reports"};
    void SetUp() override
    {
        ASSERT_TRUE(InstallTestSettings(bin.Path()));
        ActionJournal.clear();
    }
    void TearDown() override { RemoveTestSettings(); }
};

TEST_F(ReportFiles, PathsAreInTheUndoBin)
{
    EXPECT_EQ(FileReportPath(), bin.Path() + "\\filereport.000");
    EXPECT_EQ(KeyReportPath(), bin.Path() + "\\regreport.000");
}

TEST_F(ReportFiles, MissingOrEmptyReportsGiveNoEntries)
{
    EXPECT_TRUE(ReadFileReport().empty());
    EXPECT_TRUE(ReadKeyReport().empty());
    EXPECT_TRUE(ProcessFileReport().empty());
    ASSERT_TRUE(WriteFileBytes(bin.File("filereport.000"), ""));
    ASSERT_TRUE(WriteFileBytes(bin.File("regreport.000"), ""));
    EXPECT_TRUE(ReadFileReport().empty());
    EXPECT_TRUE(ReadKeyReport().empty());
}

TEST_F(ReportFiles, FileReportIsReadLowerCasedUpToItsDamage)
{
    std::string bytes = SerializeFileReportEntry(FileEntry(4, "NOTEPAD", "C:\\Docs\\A.TXT", "C:\\Bin\\1", 12)) +
                        SerializeFileReportEntry(FileEntry(2, "Explorer", "C:\\Docs\\B.TXT", "C:\\Bin\\2", 30));
    std::string third = SerializeFileReportEntry(FileEntry(1, "app", "c:\\c", "", 0));
    ASSERT_TRUE(WriteFileBytes(bin.File("filereport.000"), bytes + third.substr(0, third.size() - 3)));
    auto entries = ReadFileReport();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_STREQ(entries[0].ProgramName, "notepad");
    EXPECT_STREQ(entries[0].Path, "c:\\docs\\a.txt");
    EXPECT_STREQ(entries[0].ProgramPath, "c:\\windows\\notepad.exe");
    EXPECT_EQ(entries[0].FileSize, 12);
    EXPECT_STREQ(entries[1].OtherPath, "c:\\bin\\2");
    EXPECT_EQ(entries[1].ActionType, 2);
}

TEST_F(ReportFiles, KeyReportIsReadWithItsDataWhole)
{
    const std::string one("\x01\x00\x00\x00", 4), two("\x02\x00\x00\x00", 4);
    std::string bytes = SerializeKeyReportEntry(KeyEntry("RUNDLL32", "HKCU\\Control Panel\\Desktop\\Wallpaper", one, two)) +
                        SerializeKeyReportEntry(KeyEntry("regedit", "hklm\\software\\x\\y", "", "AbC"));
    ASSERT_TRUE(WriteFileBytes(bin.File("regreport.000"), bytes));
    auto entries = ReadKeyReport();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_STREQ(entries[0].ProgramName, "rundll32");
    EXPECT_STREQ(entries[0].ProgramPath, "desk.cpl");
    EXPECT_STREQ(entries[0].KeyPath, "hkcu\\control panel\\desktop\\wallpaper");
    EXPECT_EQ(entries[0].OldData, one);
    EXPECT_EQ(entries[0].NewData, two);
    EXPECT_EQ(entries[1].OldLength, 0);
    EXPECT_EQ(entries[1].NewData, "AbC");
}

TEST_F(ReportFiles, ReportsHeldOpenShowTheDataFileMessage)
{
    const char* names[] = {"filereport.000", "regreport.000"};
    for (const char* name : names) {
        std::string path = bin.File(name);
        std::string bytes = std::string(name) == "filereport.000"
                                ? SerializeFileReportEntry(FileEntry(4, "app", "c:\\a", "c:\\bin\\1", 1))
                                : SerializeKeyReportEntry(KeyEntry("app", "hkcu\\a", "", ""));
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        HANDLE lock = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(lock, INVALID_HANDLE_VALUE);
        DialogCloser closer("Error!", IDOK);
        size_t count = std::string(name) == "filereport.000" ? ProcessFileReport().size() : ReadKeyReport().size();
        EXPECT_TRUE(closer.Wait()) << name;
        EXPECT_EQ(closer.Text(), "Unable to open data file.") << name;
        EXPECT_EQ(count, 0u) << name;
        CloseHandle(lock);
    }
}

TEST_F(ReportFiles, SizeOnDiskOfARealAndAMissingFile)
{
    ASSERT_TRUE(WriteFileBytes(bin.File("real.txt"), std::string(1234, 'r')));
    EXPECT_EQ(SizeOnDisk(bin.File("real.txt").c_str()), 1234u);
    EXPECT_EQ(SizeOnDisk(bin.File("missing.txt").c_str()), 0u);
    EXPECT_EQ(SizeOnDisk((bin.Path() + "\\no-folder\\x.txt").c_str()), 0u);
}

TEST_F(ReportFiles, ProcessedReportTakesSizesFromDiskAndFoldsExplorerMoves)
{
    std::string created = bin.File("Created.txt");
    ASSERT_TRUE(WriteFileBytes(created, std::string(321, 'c')));
    std::string bytes = SerializeFileReportEntry(FileEntry(1, "notepad", created, "", 0)) +
                        SerializeFileReportEntry(FileEntry(1, "explorer", "c:\\b\\m.txt", "", 0)) +
                        SerializeFileReportEntry(FileEntry(2, "explorer", "c:\\a\\m.txt", "c:\\bin\\9", 45)) +
                        SerializeFileReportEntry(FileEntry(1, "notepad", bin.File("gone.txt"), "", 0));
    ASSERT_TRUE(WriteFileBytes(bin.File("filereport.000"), bytes));
    auto entries = ProcessFileReport();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].ActionType, ActionCreate);
    EXPECT_EQ(entries[0].FileSize, 321);
    EXPECT_EQ(entries[1].ActionType, ActionMove);
    EXPECT_STREQ(entries[1].Path, "c:\\a\\m.txt");
    EXPECT_STREQ(entries[1].OtherPath, "c:\\b\\m.txt");
    EXPECT_EQ(entries[1].FileSize, 45);
    EXPECT_EQ(entries[2].FileSize, 0);
}

} // namespace
