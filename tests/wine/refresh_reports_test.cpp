// A refresh over real report files in the Undo Bin: merge order, classification, clean-up.
#include <gtest/gtest.h>

#include <cstring>

#include "journal/action_record.h"
#include "journal/dos_stamp.h"
#include "journal/file_report.h"
#include "journal/journal_file.h"
#include "journal/key_report.h"
#include "journal/refresh.h"
#include "journal/text.h"
#include "settings/document_extensions.h"
#include "support.h"

namespace {

const uint16_t Day = EncodeDate(2026, 12, 1);

class RefreshReports : public testing::Test {
protected:
    TempFolder bin{"refresh-reports"};
    void SetUp() override
    {
        ASSERT_TRUE(InstallTestSettings(bin.Path()));
        IsDocumentExtension("", 1);
        ActionJournal.clear();
    }
    void TearDown() override
    {
        ActionJournal.clear();
        RemoveTestSettings();
    }

    // A Modify by notepad whose saved copy lies in the bin (and exists, so the sweep keeps it).
    FileReportEntry Modify(const char* path, const char* copyName, uint16_t time)
    {
        FileReportEntry e;
        std::memset(&e, 0, sizeof e);
        e.ActionType = ActionModify;
        std::strcpy(e.ProgramName, "notepad");
        std::strcpy(e.ProgramPath, "c:\\windows\\notepad.exe");
        std::strncpy(e.Path, path, 259);
        std::string copy = bin.File(copyName);
        std::strncpy(e.OtherPath, copy.c_str(), 259);
        WriteFileBytes(copy, "saved copy");
        e.InstanceId = 5;
        e.FileSize = 10;
        e.Date = Day;
        e.Time = time;
        return e;
    }
    KeyReportEntry Value(const char* key, uint16_t time)
    {
        KeyReportEntry e;
        std::memset(e.ProgramName, 0, sizeof e.ProgramName);
        std::memset(e.ProgramPath, 0, sizeof e.ProgramPath);
        std::memset(e.KeyPath, 0, sizeof e.KeyPath);
        std::strcpy(e.ProgramName, "regedit");
        std::strcpy(e.ProgramPath, "c:\\windows\\regedit.exe");
        std::strncpy(e.KeyPath, key, 511);
        e.ActionType = ActionValueChange11;
        e.ValueType = REG_DWORD;
        e.InstanceId = 6;
        e.Reserved = 0;
        e.OldData = std::string("\x01\x00\x00\x00", 4);
        e.OldLength = 4;
        e.NewData = std::string("\x00\x00\x00\x00", 4);
        e.NewLength = 4;
        e.Date = Day;
        e.Time = time;
        return e;
    }
    void WriteReports(const std::vector<FileReportEntry>& files, const std::vector<KeyReportEntry>& keys)
    {
        std::string f, k;
        for (const FileReportEntry& e : files) f += SerializeFileReportEntry(e);
        for (const KeyReportEntry& e : keys) k += SerializeKeyReportEntry(e);
        if (!files.empty()) ASSERT_TRUE(WriteFileBytes(bin.File("filereport.000"), f));
        if (!keys.empty()) ASSERT_TRUE(WriteFileBytes(bin.File("regreport.000"), k));
    }
    std::vector<std::string> Order()
    {
        std::vector<std::string> paths;
        for (const ActionRecord& r : ActionJournal) paths.push_back(r.RecordKind == RecordFile ? r.Path : r.KeyPath());
        return paths;
    }
};

TEST_F(RefreshReports, EqualStampsPutTheFileActionFirst)
{
    ActionRecord old;
    old.RecordKind = RecordFile;
    old.ActionType = ActionBootMark;
    old.Path = "boot0001";
    ActionJournal = {old};
    WriteReports({Modify("c:\\docs\\a.txt", "backup1", EncodeTime(10, 0, 0)),
                  Modify("c:\\docs\\b.txt", "backup2", EncodeTime(10, 0, 4))},
                 {Value("hkcu\\software\\x\\v1", EncodeTime(10, 0, 1)),   // same two-second step as a.txt
                  Value("hkcu\\software\\x\\v2", EncodeTime(10, 0, 2))});
    RefreshJournal();
    EXPECT_EQ(Order(), (std::vector<std::string>{"boot0001", "c:\\docs\\a.txt", "hkcu\\software\\x\\v1",
                                                 "hkcu\\software\\x\\v2", "c:\\docs\\b.txt"}));
    EXPECT_EQ(ActionJournal[1].CopyPath, LowerCase(bin.File("backup1")));   // report texts are lower-cased
    EXPECT_EQ(ActionJournal[2].OldData(), std::string("\x01\x00\x00\x00", 4));
    EXPECT_EQ(ActionJournal[2].OldLength(), 4);
    EXPECT_EQ(ActionJournal[2].IsSettingChange, 1);
    EXPECT_EQ(ActionJournal[0].IsBootMark, 1);
    EXPECT_FALSE(FileExists(bin.File("filereport.000").c_str()));
    EXPECT_FALSE(FileExists(bin.File("regreport.000").c_str()));
    EXPECT_TRUE(FileExists(bin.File("backup1").c_str()));
    EXPECT_EQ(ReadFileBytes(bin.File("actionlist.000")), SerializeJournal(ActionJournal));
}

TEST_F(RefreshReports, AKeyEntryBeforeEveryFileEntryComesFirst)
{
    WriteReports({Modify("c:\\docs\\a.txt", "backup1", EncodeTime(11, 0, 0)),
                  Modify("c:\\docs\\b.txt", "backup2", EncodeTime(11, 5, 0))},
                 {Value("hkcu\\software\\x\\early", EncodeTime(9, 0, 0))});
    RefreshJournal();
    EXPECT_EQ(Order(),
              (std::vector<std::string>{"hkcu\\software\\x\\early", "c:\\docs\\a.txt", "c:\\docs\\b.txt"}));
}

TEST_F(RefreshReports, OneReportMissingMergesTheOtherInItsOrder)
{
    WriteReports({}, {Value("hkcu\\software\\x\\late", EncodeTime(12, 0, 0)),
                      Value("hkcu\\software\\x\\early", EncodeTime(9, 0, 0))});
    RefreshJournal();
    EXPECT_EQ(Order(), (std::vector<std::string>{"hkcu\\software\\x\\late", "hkcu\\software\\x\\early"}));

    WriteReports({Modify("c:\\docs\\b.txt", "backup2", EncodeTime(13, 0, 0)),
                  Modify("c:\\docs\\a.txt", "backup1", EncodeTime(12, 30, 0))},
                 {});
    RefreshJournal();
    EXPECT_EQ(Order(), (std::vector<std::string>{"hkcu\\software\\x\\late", "hkcu\\software\\x\\early",
                                                 "c:\\docs\\b.txt", "c:\\docs\\a.txt"}));
    // Nothing left to merge: a third refresh changes nothing.
    RefreshJournal();
    EXPECT_EQ(ActionJournal.size(), 4u);
}

TEST_F(RefreshReports, DeletingAMovedAsideFileMakesItsDeleteUndoneForGood)
{
    ActionRecord aside;
    aside.SetProgramName("winword");
    aside.RecordKind = RecordFile;
    aside.ActionType = ActionMoveAside;
    aside.Path = "c:\\docs\\letter.doc";
    aside.CopyPath = "c:\\docs\\~wrl0001.tmp";
    ActionJournal = {aside};
    FileReportEntry del = Modify("c:\\docs\\~wrl0001.tmp", "backup7", EncodeTime(10, 0, 0));
    del.ActionType = ActionDelete;
    WriteReports({del}, {});
    RefreshJournal();
    ASSERT_EQ(ActionJournal.size(), 2u);
    EXPECT_EQ(ActionJournal[1].Path, "c:\\docs\\letter.doc");   // the reader names the original file
    EXPECT_EQ(ActionJournal[0].Undone, 1);
    RefreshJournal();
    EXPECT_EQ(ActionJournal[0].Undone, 2);
    // The next start drops it with the other undone records.
    LoadJournal();
    ASSERT_EQ(ActionJournal.size(), 1u);
    EXPECT_EQ(ActionJournal[0].ActionType, ActionDelete);
}

} // namespace
