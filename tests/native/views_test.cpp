// The derived views on small hand-made journals, and the fast builders against the
// literal ones on generated journals.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>

#include "journal/action_record.h"
#include "journal/dos_stamp.h"
#include "journal/machine.h"
#include "journal/text.h"
#include "journal/views.h"
#include "literal_views.h"

namespace {

std::set<std::string> FakeFolders;   // lower-cased existing folders of the fake machine
// FakeFolderExists lower-cases the path it is asked about, so folder checks ignore case against
// the lower-cased set.
bool FakeFolderExists(const char* path) { return FakeFolders.count(LowerCase(path)) != 0; }

// A record as the classification leaves it for an ordinary case.
ActionRecord Rec(const char* program, int32_t instance, int32_t type, const std::string& path = "c:\\docs\\a.doc",
                 const std::string& newPath = "")
{
    ActionRecord r;
    r.SetProgramName(program);
    r.ProgramPath = std::string("c:\\bin\\") + program + ".exe";
    r.InstanceId = instance;
    r.ActionType = type;
    // Action types 10 and above are setting records and the rest are file records; the journals
    // below rely on this split.
    r.RecordKind = type >= 10 ? RecordSetting : RecordFile;
    r.Path = path;
    r.NewPath = newPath;
    r.Date = EncodeDate(1998, 5, 7);
    r.Time = EncodeTime(10, 0, 0);
    // A record is an applet only when its program is named "cpl" in any case, while Explorer is
    // matched anywhere in the name.
    r.IsApplet = EqualNoCase(program, "cpl");
    r.IsExplorer = ContainsNoCase(program, "explorer");
    r.IsBootMark = type == ActionBootMark;
    // Applet records count as setting changes even when their type is below 10.
    r.IsSettingChange = (type >= 10 || r.IsApplet) ? 1 : 0;
    return r;
}
// A boot mark with an empty program name, instance 0 and the path "boot".
ActionRecord Boot() { return Rec("", 0, ActionBootMark, "boot"); }
// Takes the record by value and returns the changed copy, so it can wrap Rec(...) inside a journal
// literal.
ActionRecord Undone(ActionRecord r)
{
    r.Undone = 1;
    return r;
}
// Replaces the fixed moment Rec gives every record, for the tests that depend on time.
ActionRecord At(ActionRecord r, int y, int mo, int d, int h, int mi, int s)
{
    r.Date = EncodeDate(y, mo, d);
    r.Time = EncodeTime(h, mi, s);
    return r;
}

// Flattens FileList into plain index lists so that a whole grouping can be compared in one
// expectation.
std::vector<std::vector<int32_t>> Groups()
{
    std::vector<std::vector<int32_t>> g;
    for (const FileGroup& f : FileList) g.push_back(f.Indices);
    return g;
}
using V = std::vector<int32_t>;

// Views are global state. TearDown empties the journal and releases the views, so one test's lists
// never reach the next.
class Views : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = TheMachine;
        TheMachine.FolderExists = FakeFolderExists;
        FakeFolders.clear();
    }
    void TearDown() override
    {
        TheMachine = saved_;
        ActionJournal.clear();
        ReleaseViews();
    }
    // ReleaseViews runs before BuildViews so the views describe only this journal and none of the
    // previous one.
    void Build(std::vector<ActionRecord> journal)
    {
        ActionJournal = std::move(journal);
        ReleaseViews();
        BuildViews();
    }
    Machine saved_;
};

// Sessions are keyed by program name, ignoring case, together with instance. Instance 7 appears
// first, so session 0 holds records 0 and 2, and record 3 is a setting, so it goes to the settings
// of the instance-3 session. The name is spelled as in record 3, the newest.
TEST_F(Views, TwoRunsOfOneProgramAreTwoSessionsInOrderOfTheirFirstRecords)
{
    Build({Rec("wordpad", 7, ActionModify), Rec("wordpad", 3, ActionModify), Rec("WORDPAD", 7, ActionCreate),
           Rec("WordPad", 3, ActionValueChange10)});
    ASSERT_EQ(ProgramList.size(), 1u);
    EXPECT_STREQ(ProgramList[0].Name, "WordPad");   // spelled as its newest record
    ASSERT_EQ(ProgramList[0].SessionCount(), 2);
    EXPECT_EQ(ProgramList[0].Sessions[0].FileIndices, (V{0, 2}));
    EXPECT_EQ(ProgramList[0].Sessions[0].SettingCount(), 0);
    EXPECT_EQ(ProgramList[0].Sessions[1].FileIndices, (V{1}));
    EXPECT_EQ(ProgramList[0].Sessions[1].SettingIndices, (V{3}));
}

// The same instance on both sides of a boot mark counts as two runs.
TEST_F(Views, ARunAcrossABootMarkIsTwoSessions)
{
    Build({Rec("notepad", 5, ActionModify), Rec("notepad", 5, ActionCreate), Boot(), Rec("notepad", 5, ActionModify)});
    ASSERT_EQ(ProgramList.size(), 1u);
    ASSERT_EQ(ProgramList[0].SessionCount(), 2);
    EXPECT_EQ(ProgramList[0].Sessions[0].FileIndices, (V{0, 1}));
    EXPECT_EQ(ProgramList[0].Sessions[1].FileIndices, (V{3}));
    // Index 3, the first record after the boot mark, starts a session, while index 1 continues the
    // one started at 0.
    EXPECT_TRUE(IsSessionStart(3));
    EXPECT_FALSE(IsSessionStart(1));
}

// The undone record 0 belongs to no session, so record 1 opens it.
TEST_F(Views, AnUndoneFirstRecordLetsTheNextOneStartTheSession)
{
    Build({Undone(Rec("notepad", 5, ActionModify)), Rec("notepad", 5, ActionCreate), Rec("notepad", 5, ActionModify)});
    ASSERT_EQ(ProgramList.size(), 1u);
    ASSERT_EQ(ProgramList[0].SessionCount(), 1);
    EXPECT_EQ(ProgramList[0].Sessions[0].FileIndices, (V{1, 2}));
}

// None of these gets a program entry: a program whose only record is undone, Explorer, an applet,
// a record with instance 0, and one with an empty name. The applet appears only in AppletList,
// under its ProgramPath.
TEST_F(Views, ProgramsWithOnlyUndoneExplorerOrAppletRecordsHaveNoEntry)
{
    Build({Undone(Rec("paint", 2, ActionModify)), Rec("explorer", 3, ActionDelete), Rec("cpl", 4, ActionValueChange10),
           Rec("nameless", 0, ActionModify), Rec("", 6, ActionModify)});
    EXPECT_TRUE(ProgramList.empty());
    ASSERT_EQ(AppletList.size(), 1u);
    EXPECT_EQ(AppletList[0].Name, "c:\\bin\\cpl.exe");
}

// Order follows each program's newest live record: beta 1, gamma 2, ALPHA 3. Beta's undone record
// at 4 does not move it to the end.
TEST_F(Views, TheProgramUsedMostRecentlyIsLast)
{
    Build({Rec("alpha", 1, ActionModify), Rec("beta", 2, ActionModify), Rec("gamma", 3, ActionModify),
           Rec("ALPHA", 1, ActionModify), Undone(Rec("beta", 2, ActionModify))});
    ASSERT_EQ(ProgramList.size(), 3u);
    EXPECT_STREQ(ProgramList[0].Name, "beta");
    EXPECT_STREQ(ProgramList[1].Name, "gamma");
    EXPECT_STREQ(ProgramList[2].Name, "ALPHA");
}

// A record flagged as an INI file counts as a setting even though its type is ActionModify.
TEST_F(Views, SettingsAndIniChangesGoToTheSettingSideDocumentsToTheFileSide)
{
    ActionRecord ini = Rec("setup", 9, ActionModify, "c:\\windows\\win.ini");
    ini.IsIniFile = 1;
    ini.IsSettingChange = 1;
    Build({Rec("setup", 9, ActionValueChange11), ini, Rec("setup", 9, ActionCreate, "c:\\docs\\readme.doc")});
    ASSERT_EQ(ProgramList.size(), 1u);
    ASSERT_EQ(ProgramList[0].SessionCount(), 1);
    EXPECT_EQ(ProgramList[0].Sessions[0].SettingIndices, (V{0, 1}));
    EXPECT_EQ(ProgramList[0].Sessions[0].FileIndices, (V{2}));
    // The document change is a file group of its own; the setting changes are in none.
    EXPECT_EQ(Groups(), (std::vector<V>{{2}}));
}

// Applets are keyed by ProgramPath, ignoring case, and named as in their newest record. Mouse's
// last record is 1 and DISPLAY's is 2, so Mouse comes first.
TEST_F(Views, AppletSessionsAreNamedByProgramPath)
{
    ActionRecord a = Rec("cpl", 4, ActionValueChange10);
    a.ProgramPath = "Display";
    ActionRecord b = Rec("cpl", 8, ActionValueChange12);
    b.ProgramPath = "Mouse";
    ActionRecord c = Rec("cpl", 4, ActionValueChange10);
    c.ProgramPath = "DISPLAY";
    Build({a, b, c});
    ASSERT_EQ(AppletList.size(), 2u);
    EXPECT_EQ(AppletList[0].Name, "Mouse");
    EXPECT_EQ(AppletList[1].Name, "DISPLAY");
    ASSERT_EQ(AppletList[1].SessionCount(), 1);
    EXPECT_EQ(AppletList[1].Sessions[0].SettingIndices, (V{0, 2}));
}

// Traced: 0 and 1 share a folder that differs only in case, 1 to 2 changes the action, 4 to 5
// changes the folder, and 5 to 6 changes the Explorer instance.
TEST_F(Views, ExplorerDeletesGroupByFolder)
{
    Build({Rec("explorer", 1, ActionDelete, "c:\\data\\a.txt"), Rec("explorer", 1, ActionDelete, "c:\\DATA\\b.txt"),
           Rec("explorer", 1, ActionMoveAside, "c:\\data\\c.txt"), Rec("explorer", 1, ActionMoveAside, "c:\\data\\d.txt"),
           Rec("explorer", 1, ActionMoveAside, "c:\\data\\e.txt"), Rec("explorer", 1, ActionMoveAside, "c:\\other\\f.txt"),
           Rec("explorer", 2, ActionMoveAside, "c:\\other\\g.txt")});
    // A change of action or of Explorer run starts a group as well.
    EXPECT_EQ(Groups(), (std::vector<V>{{0, 1}, {2, 3, 4}, {5}, {6}}));
}

// "c:\data\old" exists, so it counts as its own folder and joins a.txt inside it. "c:\data\gone"
// does not exist, so its folder is "c:\data", and it starts a new group.
TEST_F(Views, AnExistingFolderIsItsOwnFolder)
{
    FakeFolders.insert("c:\\data\\old");
    Build({Rec("explorer", 1, ActionDelete, "c:\\data\\old\\a.txt"), Rec("explorer", 1, ActionDelete, "c:\\data\\old"),
           Rec("explorer", 1, ActionDelete, "c:\\data\\gone")});
    EXPECT_EQ(Groups(), (std::vector<V>{{0, 1}, {2}}));
}

// Undone records are skipped whatever their folder or program, so 0, 2 and 5 stay one run.
TEST_F(Views, UndoneRecordsNeitherJoinNorSplitAnExplorerGroup)
{
    Build({Rec("explorer", 1, ActionDelete, "c:\\data\\a.txt"), Undone(Rec("explorer", 1, ActionDelete, "c:\\data\\b.txt")),
           Rec("explorer", 1, ActionDelete, "c:\\data\\c.txt"),
           // Taken back, from another folder and by another program: still no split.
           Undone(Rec("explorer", 1, ActionDelete, "c:\\else\\d.txt")), Undone(Rec("notepad", 3, ActionModify)),
           Rec("explorer", 1, ActionDelete, "c:\\data\\e.txt")});
    EXPECT_EQ(Groups(), (std::vector<V>{{0, 2, 5}}));
    EXPECT_FALSE(IsNewFileGroup(5));
}

// Copies stay together across folders and even drives. A move starts a group only when both
// folders change: 3 to 4 changes only the source, 4 to 5 only the target, and 5 to 6 both.
TEST_F(Views, ExplorerCopiesInARowAreOneGroupMovesSplitWhenBothFoldersChange)
{
    Build({Rec("explorer", 1, ActionCopy, "c:\\a\\x"), Rec("explorer", 1, ActionCopy, "c:\\b\\y"),
           Rec("explorer", 1, ActionCopy, "d:\\c\\z"), Rec("explorer", 1, ActionMove, "c:\\a\\x", "c:\\t\\x"),
           Rec("explorer", 1, ActionMove, "c:\\b\\y", "c:\\t\\y"), Rec("explorer", 1, ActionMove, "c:\\b\\z", "c:\\u\\z"),
           Rec("explorer", 1, ActionMove, "c:\\e\\w", "c:\\v\\w")});
    EXPECT_EQ(Groups(), (std::vector<V>{{0, 1, 2}, {3, 4, 5}, {6}}));
}

// Each modify, create and rename is a group of its own. The INI change and the setting record are
// in no group.
TEST_F(Views, ExplorerModifyCreateAndRenameStandAloneAndIniChangesAreInNoGroup)
{
    ActionRecord ini = Rec("explorer", 1, ActionModify, "c:\\windows\\win.ini");
    ini.IsIniFile = 1;
    Build({Rec("explorer", 1, ActionModify, "c:\\a\\x"), Rec("explorer", 1, ActionModify, "c:\\a\\y"),
           Rec("explorer", 1, ActionCreate, "c:\\a\\z"), Rec("explorer", 1, ActionCreate, "c:\\a\\w"),
           Rec("explorer", 1, ActionRename, "c:\\a\\v", "c:\\a\\u"), Rec("explorer", 1, ActionRename, "c:\\a\\t", "c:\\a\\s"), ini,
           Rec("explorer", 1, ActionValueChange10)});
    EXPECT_EQ(Groups(), (std::vector<V>{{0}, {1}, {2}, {3}, {4}, {5}}));
}

// Records 0 and 2 are deletes in the same folder, yet the INI change between them splits them.
TEST_F(Views, AnIniChangeEndsAnExplorerRun)
{
    ActionRecord ini = Rec("explorer", 1, ActionModify, "c:\\windows\\win.ini");
    ini.IsIniFile = 1;
    Build({Rec("explorer", 1, ActionDelete, "c:\\a\\x"), ini, Rec("explorer", 1, ActionDelete, "c:\\a\\y")});
    EXPECT_EQ(Groups(), (std::vector<V>{{0}, {2}}));
}

// Two changes to the same path still give two groups, and the setting record gives none.
TEST_F(Views, OrdinaryProgramsGiveOneGroupPerDocumentChange)
{
    Build({Rec("notepad", 1, ActionModify, "c:\\a\\x.txt"), Rec("notepad", 1, ActionModify, "c:\\a\\x.txt"),
           Rec("notepad", 1, ActionValueChange10)});
    EXPECT_EQ(Groups(), (std::vector<V>{{0}, {1}}));
}

// Index 1 is a point although it is only two seconds after index 0, because the hour changed;
// index 2 is in the same hour as 1. The undone record at 5 still gives a point, and index 6 gives
// none.
TEST_F(Views, HourPointsCompareTheComponentsOneByOne)
{
    Build({At(Rec("a", 1, ActionModify), 1998, 5, 7, 10, 59, 58), At(Rec("a", 1, ActionModify), 1998, 5, 7, 11, 0, 0),
           At(Rec("a", 1, ActionModify), 1998, 5, 7, 11, 40, 0), At(Rec("a", 1, ActionModify), 1998, 12, 31, 23, 30, 0),
           At(Rec("a", 1, ActionModify), 1999, 1, 1, 0, 10, 0), Undone(At(Rec("a", 1, ActionModify), 1999, 1, 1, 5, 0, 0)),
           // Earlier in every component: no point, whatever the order of the moments.
           At(Rec("a", 1, ActionModify), 1998, 1, 1, 1, 0, 0)});
    EXPECT_EQ(StartPoints.HourPoints, (V{0, 1, 3, 4, 5}));
}

// Explorer and applet records give no program point, index 2 continues a's session, and the undone
// boot mark gives neither a boot point nor a new session. BootCount counts only the live boot mark
// at 4.
TEST_F(Views, ProgramAndBootPoints)
{
    Build({Rec("a", 1, ActionModify), Rec("b", 2, ActionModify), Rec("a", 1, ActionModify), Rec("explorer", 3, ActionDelete),
           Boot(), Rec("a", 1, ActionModify), Undone(Boot()), Rec("c", 2, ActionModify), Undone(Rec("d", 9, ActionModify)),
           Rec("d", 9, ActionModify), Rec("cpl", 10, ActionValueChange10)});
    EXPECT_EQ(StartPoints.ProgramPoints, (V{0, 1, 5, 7}));
    EXPECT_EQ(StartPoints.BootPoints, (V{4}));
    EXPECT_EQ(StartPoints.BootCount(), 1);
}

// Release must empty every list and every kind of start point, not just the program list.
TEST_F(Views, ReleaseLeavesNothing)
{
    Build({Rec("a", 1, ActionModify), Boot()});
    EXPECT_FALSE(ProgramList.empty());
    ReleaseViews();
    EXPECT_TRUE(ProgramList.empty() && FileList.empty() && AppletList.empty() && StartPoints.HourPoints.empty() &&
                StartPoints.BootPoints.empty() && StartPoints.ProgramPoints.empty());
}

// An empty journal must build without error and leave every list empty.
TEST_F(Views, AnEmptyJournalGivesEmptyViews)
{
    Build({});
    EXPECT_TRUE(ProgramList.empty() && FileList.empty() && AppletList.empty() && StartPoints.HourPoints.empty());
}

// ---- Differential test: fast builders against the literal ones ----

bool SameSessions(const std::vector<Session>& a, const std::vector<Session>& b)
{
    // Compares only the index lists of each session, in order; names are checked separately by the
    // caller.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].SettingIndices != b[i].SettingIndices || a[i].FileIndices != b[i].FileIndices) return false;
    return true;
}

std::vector<ActionRecord> GenerateJournal(std::mt19937& rng, int n)
{
    // Names vary in case and include "cpl" and an empty name, so the builders' case-insensitive
    // keys and exclusions are exercised.
    static const char* programs[] = {"notepad", "NOTEPAD", "wordpad", "explorer", "Explorer", "cpl", "CPL", "setup", ""};
    static const char* applets[] = {"Display", "display", "Mouse", "Sounds"};
    // "c:" and "" produce paths with no folder part or a drive only.
    static const char* folders[] = {"c:\\data", "C:\\DATA", "c:\\data\\sub", "d:\\x", "c:", ""};
    // Types 2, 5, 7 and 8 appear twice, so they come up about twice as often as the others.
    static const int types[] = {1, 2, 3, 4, 5, 7, 8, 10, 11, 12, 13, 14, 2, 5, 7, 8};
    auto pick = [&rng](int count) { return int(rng() % unsigned(count)); };
    std::vector<ActionRecord> journal;
    int hour = 0, day = 1;
    for (int i = 0; i < n; ++i) {
        ActionRecord r;
        if (!journal.empty() && pick(2) == 0) {
            // A run: the same program, instance and action again, often in the same folder.
            r = journal.back();
            // Boot marks keep their path; other repeats move to another folder half the time, so
            // runs sometimes break on a folder change.
            if (r.ActionType != ActionBootMark && pick(2)) r.Path = std::string(folders[pick(6)]) + "\\h";
            r.Undone = 0;
        } else if (pick(25) == 0) {
            // About one in 25 of the non-repeat records is a boot mark, with instance 0 to 2.
            r = Rec("", pick(3), ActionBootMark, "tag");
        } else {
            int type = types[pick(16)];
            std::string path = std::string(folders[pick(6)]) + (pick(4) ? "\\f" + std::to_string(pick(9)) : "");
            // Only types 3 and 8 get a second path, ending in "\g".
            std::string newPath = (type == 3 || type == 8) ? std::string(folders[pick(6)]) + "\\g" : "";
            r = Rec(programs[pick(9)], pick(5), type, path, newPath);
            if (r.IsApplet) r.ProgramPath = applets[pick(4)];
            if (type == ActionModify && pick(4) == 0) r.IsIniFile = 1;
            // File records are sometimes marked as setting changes, with the value 1 or 2 rather
            // than only the 1 that Rec sets.
            if (r.RecordKind == RecordFile && pick(3) == 0) r.IsSettingChange = 1 + pick(2);
        }
        // Undone takes the value 1 or 2, so both values are compared.
        if (pick(6) == 0) r.Undone = 1 + pick(2);
        // The hour creeps forward by 0 to 2 and wraps at 24, while month and year are random per
        // record. Moments therefore both rise and fall, and hour points appear on both sides.
        hour = (hour + pick(3)) % 24;
        if (pick(10) == 0) day = 1 + pick(28);
        r.Date = EncodeDate(1998 + pick(2), 1 + pick(12), day);
        r.Time = EncodeTime(hour, pick(60), pick(60));
        journal.push_back(r);
    }
    return journal;
}

TEST_F(Views, FastBuildersMatchTheLiteralOnesOnGeneratedJournals)
{
    // Matches generated paths: "c:\data" + "\sub", the drive "c:" with no file part, and the
    // target "d:\x" + "\g".
    FakeFolders = {"c:\\data\\sub", "c:", "d:\\x\\g"};
    // A fixed seed makes a failing round reproducible from its number.
    std::mt19937 rng(20261215);
    size_t groups = 0, sessions = 0, multi = 0;
    for (int round = 0; round < 400; ++round) {
        // Journal lengths cycle from 1 to 120 across the 400 rounds.
        ActionJournal = GenerateJournal(rng, 1 + round % 120);
        ReleaseViews();
        BuildViews();
        LiteralViews lit = BuildLiteralViews();
        ASSERT_EQ(ProgramList.size(), lit.Programs.size()) << "round " << round;
        for (size_t i = 0; i < lit.Programs.size(); ++i) {
            EXPECT_STREQ(ProgramList[i].Name, lit.Programs[i].Name) << "round " << round;
            EXPECT_TRUE(SameSessions(ProgramList[i].Sessions, lit.Programs[i].Sessions)) << "round " << round;
            sessions += lit.Programs[i].Sessions.size();
        }
        ASSERT_EQ(AppletList.size(), lit.Applets.size()) << "round " << round;
        for (size_t i = 0; i < lit.Applets.size(); ++i) {
            EXPECT_EQ(AppletList[i].Name, lit.Applets[i].Name) << "round " << round;
            EXPECT_TRUE(SameSessions(AppletList[i].Sessions, lit.Applets[i].Sessions)) << "round " << round;
        }
        ASSERT_EQ(FileList.size(), lit.Files.size()) << "round " << round;
        for (size_t i = 0; i < lit.Files.size(); ++i) {
            EXPECT_EQ(FileList[i].Indices, lit.Files[i].Indices) << "round " << round;
            multi += lit.Files[i].Indices.size() > 1;
        }
        groups += lit.Files.size();
        EXPECT_EQ(StartPoints.HourPoints, lit.Points.HourPoints) << "round " << round;
        EXPECT_EQ(StartPoints.ProgramPoints, lit.Points.ProgramPoints) << "round " << round;
        EXPECT_EQ(StartPoints.BootPoints, lit.Points.BootPoints) << "round " << round;
        // Stops at the first failing round so one bad case does not flood the output.
        if (HasFailure()) return;
    }
    // The generated journals must exercise what is compared, not just empty views.
    EXPECT_GT(sessions, 400u);
    // Lower bounds on what was compared: without them, a generator producing empty views would
    // pass trivially.
    EXPECT_GT(groups, 1000u);
    EXPECT_GT(multi, 50u);
}

} // namespace
