// The journal file's record format and the MS-DOS stamps.
#include <gtest/gtest.h>

#include <cstring>

#include "journal/action_record.h"
#include "journal/dos_stamp.h"

namespace {

// Damage is reported only when the caller passes a flag; the records read before any damage are
// always returned.
std::vector<ActionRecord> Parse(const std::string& bytes, bool* damaged = nullptr)
{
    JournalParseResult r = ParseJournalBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (damaged) *damaged = r.Damaged;
    return r.Records;
}

// The string sizes are fixed (22 and 8 bytes) so the offset test can work out where each field
// lands.
ActionRecord CreateRecord()
{
    ActionRecord r;
    r.SetProgramName("notepad");
    r.ProgramPath = "c:\\windows\\notepad.exe";   // 22 bytes
    r.InstanceId = 7;
    r.ActionType = ActionCreate;
    r.Date = EncodeDate(1999, 1, 1);
    r.Time = EncodeTime(10, 30, 4);
    r.RecordKind = RecordFile;
    r.Path = "c:\\a.txt";   // 8 bytes
    r.FileSize = 1234;
    return r;
}

// 81 bytes is the fixed part alone: every length field holds zero.
TEST(JournalRecord, EmptyRecordIs81BytesAndLoadsWithEmptyStrings)
{
    ActionRecord r;
    std::string bytes = SerializeRecord(r);
    ASSERT_EQ(bytes.size(), 81u);
    auto back = Parse(bytes);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].ProgramPath, "");
    EXPECT_EQ(back[0].Path, "");
    EXPECT_EQ(back[0].NewPath, "");
    EXPECT_EQ(back[0].CopyPath, "");
}

// The name takes 9 bytes and L1 sits at 9, so ProgramPath starts at 13 and InstanceId at 13+22=35.
// L2 is at 29+22=51 and Path at 55. L3 and L4 follow at 63 and 67. FileSize is at 41+S with
// S=22+8=30, giving 71, and the total is 81+30=111.
TEST(JournalRecord, CreateRecordIs111BytesWithFieldsAtTheirOffsets)
{
    ActionRecord r = CreateRecord();
    std::string b = SerializeRecord(r);
    ASSERT_EQ(b.size(), 111u);
    EXPECT_EQ(std::memcmp(b.data(), "notepad\0\0", 9), 0);
    EXPECT_EQ(b[9], 22);                        // L1
    EXPECT_EQ(b.substr(13, 22), r.ProgramPath);
    EXPECT_EQ(b[35], 7);                         // InstanceId at 13 + L1
    EXPECT_EQ(b[39], 1);                         // ActionType
    EXPECT_EQ(b[51], 8);                         // L2 at 29 + L1
    EXPECT_EQ(b.substr(55, 8), "c:\\a.txt");
    EXPECT_EQ(std::string(b.data() + 63, 4), std::string(4, '\0'));   // L3 = 0
    EXPECT_EQ(std::string(b.data() + 67, 4), std::string(4, '\0'));   // L4 = 0
    EXPECT_EQ(uint8_t(b[71]) | uint8_t(b[72]) << 8, 1234);            // FileSize at 41 + S
    auto back = Parse(b);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(SerializeRecord(back[0]), b);
}

TEST(JournalRecord, BinarySettingDataSurvives)
{
    ActionRecord r;
    r.SetProgramName("regedit");
    r.RecordKind = RecordSetting;
    r.ActionType = 10;
    r.OldData() = std::string("\x01\x00\x00\x00", 4);
    r.OldLength() = 4;
    r.NewData() = std::string("\x00\x02\x00", 3);
    r.NewLength() = 3;
    r.KeyPath() = "hkcu\\software\\x\\value";
    r.ValueType = 4;
    std::string b = SerializeRecord(r);
    // With no ProgramPath, L2 at offset 29 holds 4, the old data's size, so OldData sits in the
    // slot a file record uses for Path. Embedded zero bytes must survive the round trip.
    EXPECT_EQ(b[29], 4);   // L2 with an empty ProgramPath
    auto back = Parse(b);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].OldData(), std::string("\x01\x00\x00\x00", 4));
    EXPECT_EQ(back[0].NewData(), std::string("\x00\x02\x00", 3));
    EXPECT_EQ(back[0].OldLength(), 4);
}

// The undone middle record is left out, and the records on either side keep their order.
TEST(JournalRecord, UndoneRecordsAreDroppedOnLoad)
{
    ActionRecord a = CreateRecord(), b = CreateRecord(), c = CreateRecord();
    a.Path = "c:\\first";
    b.Undone = 1;
    c.Path = "c:\\third";
    auto back = Parse(SerializeJournal({a, b, c}));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].Path, "c:\\first");
    EXPECT_EQ(back[1].Path, "c:\\third");
}

// Cutting 1 to 110 bytes leaves the second 111-byte record partial, so only the first survives and
// damage is flagged. A cut of 111 would leave one whole record with no damage, so the loop stops
// below it.
TEST(JournalRecord, CutShortTailKeepsTheWholeRecordsBeforeIt)
{
    ActionRecord a = CreateRecord(), b = CreateRecord();
    std::string bytes = SerializeJournal({a, b});
    for (size_t cut = 1; cut < 111; ++cut) {
        bool damaged = false;
        auto back = Parse(bytes.substr(0, bytes.size() - cut), &damaged);
        EXPECT_TRUE(damaged) << cut;
        ASSERT_EQ(back.size(), 1u) << cut;
        EXPECT_EQ(SerializeRecord(back[0]), SerializeRecord(a));
    }
}

TEST(JournalRecord, HugeOrNegativeLengthsAreDamageNotAllocation)
{
    std::string bytes = SerializeRecord(CreateRecord());
    // L1 at offset 9 is overwritten, little-endian, with the largest int, with -1 and with the
    // most negative int. Each must be reported as damage with no records returned.
    for (const char* len : {"\xff\xff\xff\x7f", "\xff\xff\xff\xff", "\x00\x00\x00\x80"}) {
        std::string bad = bytes;
        bad.replace(9, 4, len, 4);
        bool damaged = false;
        EXPECT_TRUE(Parse(bad, &damaged).empty());
        EXPECT_TRUE(damaged);
    }
}

// Codes -1 to 10 must name the same action in both tables except code 4; code 6 has an empty name.
TEST(JournalRecord, ActionNamesDifferOnlyAtModify)
{
    for (int code = -1; code <= 10; ++code) {
        if (code == 4) continue;
        EXPECT_STREQ(ActionName(code), ExplorerActionName(code)) << code;
    }
    EXPECT_STREQ(ActionName(4), "Modify");
    EXPECT_STREQ(ExplorerActionName(4), "Replace");
    EXPECT_STREQ(ActionName(5), "Delete");
    EXPECT_STREQ(ActionName(6), "");
    EXPECT_STREQ(ActionName(8), "Move");
}

TEST(DosStamp, DecodeDate)
{
    // The year is stored as an offset from 1980 in bits 9 and up, the month in bits 5 to 8 and the
    // day in the low 5 bits. So 19<<9 is 1999.
    uint16_t date = uint16_t(19 << 9 | 1 << 5 | 1);
    DosDate d = DecodeDate(date);
    EXPECT_EQ(d.Year, 1999);
    EXPECT_EQ(d.Month, 1);
    EXPECT_EQ(d.Day, 1);
    // The seconds are even here because the stamp keeps two-second steps.
    DosTime t = DecodeTime(EncodeTime(23, 59, 58));
    EXPECT_EQ(t.Hours, 23);
    EXPECT_EQ(t.Minutes, 59);
    EXPECT_EQ(t.Seconds, 58);
}

TEST(DosStamp, CompareStamps)
{
    // On the same day the result is the difference in seconds; on different days it is the
    // difference in whole days, with the time ignored. 10:00:05 is stored as 10:00:04, so it
    // compares equal to that time.
    struct Case {
        int y1, mo1, d1, h1, mi1, s1, y2, mo2, d2, h2, mi2, s2;
        long expected;
    } cases[] = {
        {1999, 12, 31, 23, 59, 58, 2000, 1, 1, 0, 0, 0, -1},   // across midnight: one day
        {2000, 1, 1, 0, 0, 0, 1999, 12, 31, 23, 59, 58, 1},
        {1998, 5, 4, 10, 0, 4, 1998, 5, 4, 10, 0, 5, 0},       // same two-second step
        {1998, 5, 4, 10, 1, 0, 1998, 5, 4, 10, 0, 0, 60},
        {1998, 5, 4, 11, 0, 0, 1998, 5, 4, 10, 59, 58, 2},
        {2000, 3, 1, 0, 0, 0, 2000, 2, 28, 0, 0, 0, 2},        // leap year
        {1999, 3, 1, 0, 0, 0, 1999, 2, 28, 0, 0, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareStamps(EncodeDate(c.y1, c.mo1, c.d1), EncodeTime(c.h1, c.mi1, c.s1),
                                EncodeDate(c.y2, c.mo2, c.d2), EncodeTime(c.h2, c.mi2, c.s2)),
                  c.expected)
            << c.y1 << "-" << c.mo1 << "-" << c.d1;
}

TEST(DosStamp, DayNumberMatchesKnownJulianDays)
{
    // 2000-01-01 and 1980-01-01 must give their Julian day numbers, and a year of 0 must give 0.
    EXPECT_EQ(DayNumber(2000, 1, 1), 2451545);
    EXPECT_EQ(DayNumber(1980, 1, 1), 2444240);
    EXPECT_EQ(DayNumber(0, 5, 5), 0);
}

} // namespace
