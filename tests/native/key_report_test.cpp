// The registry report: byte layout, binary data kept whole, damaged entries and lower-casing.
#include <gtest/gtest.h>

#include <cstring>

#include "journal/key_report.h"

namespace {

// Zeroes the three text fields before copying, so every byte after the text is a terminator even
// when strncpy fills its whole count. The fixed numbers all differ, so the layout test can find
// each one at its own offset, and both data lengths are taken from the data sizes.
KeyReportEntry KeyEntry(const char* program, const char* key, const std::string& oldData, const std::string& newData)
{
    KeyReportEntry e;
    std::memset(e.ProgramName, 0, sizeof e.ProgramName);
    std::memset(e.ProgramPath, 0, sizeof e.ProgramPath);
    std::memset(e.KeyPath, 0, sizeof e.KeyPath);
    std::strncpy(e.ProgramName, program, 8);
    std::snprintf(e.ProgramPath, sizeof e.ProgramPath, "c:\\programs\\%s.exe", program);
    std::strncpy(e.KeyPath, key, 511);
    e.InstanceId = 12;
    e.ActionType = 11;
    e.ValueType = 4;
    e.Reserved = 0x55;
    e.Date = 0x2b01;
    e.Time = 0x5a5a;
    e.OldData = oldData;
    e.OldLength = int32_t(oldData.size());
    e.NewData = newData;
    e.NewLength = int32_t(newData.size());
    return e;
}

std::vector<KeyReportEntry> Parse(const std::string& bytes)
{
    return ParseKeyReport(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

int32_t Int32At(const std::string& b, size_t at)
{
    return int32_t(uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
                   uint32_t(uint8_t(b[at + 3])) << 24);
}

// Writes v little-endian through its unsigned form, so -4 becomes fc ff ff ff.
void SetInt32At(std::string& b, size_t at, int32_t v)
{
    for (int k = 0; k < 4; ++k) b[at + k] = char((uint32_t(v) >> (8 * k)) & 0xff);
}

// The explicit length keeps the three zero bytes, where the plain C-string constructor would stop
// at the first one.
const std::string DwordOne("\x01\x00\x00\x00", 4);

TEST(KeyReport, EntryHasTheRecorderLayout)
{
    KeyReportEntry e = KeyEntry("regedit", "hkcu\\Software\\X\\Value", DwordOne, std::string("\x02\x00\x00\x00", 4));
    std::string b = SerializeKeyReportEntry(e);
    const size_t l3 = std::strlen(e.KeyPath), l4 = std::strlen(e.ProgramPath);
    // The fixed part is 44 bytes here: 8 for the name, four 32-bit fields, two 16-bit stamps, then
    // each 4-byte data length with its 4 data bytes. After that comes a length before each text,
    // with no terminator stored. For this entry l3 is 21 and l4 is 23, so 96 bytes.
    ASSERT_EQ(b.size(), 44 + 4 + 4 + l3 + l4);
    EXPECT_EQ(b.substr(0, 8), std::string("regedit\0", 8));
    EXPECT_EQ(Int32At(b, 8), 12);
    EXPECT_EQ(Int32At(b, 12), 11);
    EXPECT_EQ(Int32At(b, 16), 4);
    EXPECT_EQ(Int32At(b, 20), 0x55);
    EXPECT_EQ(uint8_t(b[24]) | uint8_t(b[25]) << 8, 0x2b01);
    EXPECT_EQ(uint8_t(b[26]) | uint8_t(b[27]) << 8, 0x5a5a);
    EXPECT_EQ(Int32At(b, 28), 4);
    EXPECT_EQ(b.substr(32, 4), DwordOne);
    EXPECT_EQ(Int32At(b, 36), 4);
    EXPECT_EQ(Int32At(b, 44), int32_t(l3));
    // Serializing keeps the key's letter case; only parsing lower-cases it, as the next test
    // shows.
    EXPECT_EQ(b.substr(48, l3), "hkcu\\Software\\X\\Value");
    EXPECT_EQ(Int32At(b, 48 + l3), int32_t(l4));
    EXPECT_EQ(b.substr(52 + l3, l4), e.ProgramPath);
}

TEST(KeyReport, BinaryDataIsKeptWholeAndNeverCaseConverted)
{
    // Length 8 keeps the embedded zero byte and the high byte 0xC9 in the data.
    const std::string upper("ABC\0DEF\xC9", 8);
    auto back = Parse(SerializeKeyReportEntry(KeyEntry("REGEDIT", "HKLM\\Software\\Big\\Name", DwordOne, upper)));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].OldLength, 4);
    EXPECT_EQ(back[0].OldData, DwordOne);
    EXPECT_EQ(back[0].NewLength, 8);
    EXPECT_EQ(back[0].NewData, upper);
    EXPECT_STREQ(back[0].ProgramName, "regedit");
    // Parsing lower-cases ProgramName, KeyPath and ProgramPath, but it returns both data blocks
    // byte for byte.
    EXPECT_STREQ(back[0].KeyPath, "hklm\\software\\big\\name");
    EXPECT_STREQ(back[0].ProgramPath, "c:\\programs\\regedit.exe");
    EXPECT_EQ(back[0].ValueType, 4);
    EXPECT_EQ(back[0].Date, 0x2b01);
    EXPECT_EQ(back[0].Time, 0x5a5a);
}

TEST(KeyReport, ZeroLengthsGiveNoData)
{
    // The second entry parses only if the first one's zero-length old data takes no bytes beyond
    // its length field.
    std::string both = SerializeKeyReportEntry(KeyEntry("a", "hkcu\\k\\v", "", "new")) +
                       SerializeKeyReportEntry(KeyEntry("b", "hkcu\\k\\w", "old", ""));
    auto back = Parse(both);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].OldLength, 0);
    EXPECT_TRUE(back[0].OldData.empty());
    EXPECT_EQ(back[0].NewData, "new");
    EXPECT_EQ(back[1].OldData, "old");
    EXPECT_EQ(back[1].NewLength, 0);
    EXPECT_TRUE(back[1].NewData.empty());
}

// 511 key bytes and 259 path bytes are accepted; one more of either is rejected in the
// damaged-entry test.
TEST(KeyReport, LongestTextsAreAccepted)
{
    std::string key(511, 'k'), program(259, 'p');
    KeyReportEntry e = KeyEntry("a", key.c_str(), "", "");
    // Copying exactly 259 bytes adds no terminator. The byte after them is zero because KeyEntry
    // cleared the field and its own text was shorter.
    std::strncpy(e.ProgramPath, program.c_str(), 259);
    auto back = Parse(SerializeKeyReportEntry(e));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(std::string(back[0].KeyPath), key);
    EXPECT_EQ(std::string(back[0].ProgramPath), program);
}

TEST(KeyReport, DamagedThirdEntryYieldsTheFirstTwo)
{
    const std::string prefix = SerializeKeyReportEntry(KeyEntry("a", "hkcu\\1", DwordOne, "")) +
                               SerializeKeyReportEntry(KeyEntry("b", "hkcu\\2", "", DwordOne));
    // Third entry: Lo = 3, Ln = 2, L3 = 6 ("hkcu\\3"), L4 at 51.
    const std::string third = SerializeKeyReportEntry(KeyEntry("c", "hkcu\\3", "old", "nw"));
    struct Case {
        const char* name;
        size_t lengthAt;
        int32_t length;
        bool padded;   // bytes after the entry, so only the limit makes it damaged
    };
    // Offsets follow from the lengths above: OldLength at 28, old data 32..34, NewLength at 35,
    // new data 39..40, KeyPath length at 41 (28+4+3+4+2), key 45..50, ProgramPath length at 51.
    const Case cases[] = {
        {"KeyPath of 512 bytes", 41, 512, true},
        {"ProgramPath of 260 bytes", 51, 260, true},
        {"negative OldLength", 28, -4, true},
        {"negative NewLength", 35, -1, true},
        {"huge OldLength", 28, 0x7fffffff, true},
        {"NewLength past the end", 35, 5000, false},
        {"ProgramPath length past the end", 51, 200, false},
    };
    for (const Case& c : cases) {
        std::string damaged = third;
        SetInt32At(damaged, c.lengthAt, c.length);
        // Padded cases get 1000 filler bytes. Unpadded ones end right after the damaged entry, so
        // its length reaches past the end of the data.
        std::string file = prefix + damaged + (c.padded ? std::string(1000, 'z') : std::string());
        auto back = Parse(file);
        // The parser keeps the entries before the damaged one and returns nothing from the damaged
        // entry or from the bytes after it.
        ASSERT_EQ(back.size(), 2u) << c.name;
        EXPECT_STREQ(back[1].KeyPath, "hkcu\\2") << c.name;
        EXPECT_EQ(back[1].NewData, DwordOne) << c.name;
    }
}

// Each prefix must give exactly the entries that end at or before the cut, and re-serializing them
// must give back those bytes. The round trip holds only because every text here is already lower
// case.
TEST(KeyReport, EveryCutOfAValidReportKeepsTheWholeEntriesBeforeTheCut)
{
    std::vector<std::string> entries = {SerializeKeyReportEntry(KeyEntry("a", "hkcu\\1", DwordOne, "xy")),
                                        SerializeKeyReportEntry(KeyEntry("b", "hkcu\\2", "", "")),
                                        SerializeKeyReportEntry(KeyEntry("c", "hkcu\\3", "q", DwordOne))};
    std::string all;
    std::vector<size_t> ends;
    for (const std::string& e : entries) {
        all += e;
        ends.push_back(all.size());
    }
    for (size_t cut = 0; cut <= all.size(); ++cut) {
        size_t whole = 0;
        while (whole < ends.size() && ends[whole] <= cut) ++whole;
        auto back = Parse(all.substr(0, cut));
        ASSERT_EQ(back.size(), whole) << "cut at " << cut;
        std::string again;
        for (const KeyReportEntry& e : back) again += SerializeKeyReportEntry(e);
        // With no whole entry, the expected bytes are the empty prefix.
        EXPECT_EQ(again, all.substr(0, whole ? ends[whole - 1] : 0)) << "cut at " << cut;
    }
}

} // namespace
