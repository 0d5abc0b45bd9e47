// Display texts of dates, times, paths and names, and the list sort order.
#include <gtest/gtest.h>

#include <set>

#include "journal/dos_stamp.h"
#include "journal/machine.h"
#include "ui/text_helpers.h"

namespace {

TEST(TextHelpers, FormatDosDate)
{
    // The year prints as the year minus 1900 with at least two digits, so 2000 shows as "100".
    struct Case { int y, m, d; const char* text; } cases[] = {
        {1998, 5, 7, "05/07/98"}, {1999, 12, 31, "12/31/99"}, {2000, 1, 1, "01/01/100"},
        {2001, 10, 20, "10/20/101"}, {1980, 1, 1, "01/01/80"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDosDate(EncodeDate(c.y, c.m, c.d)), c.text);
    // Out-of-range words stay bounded.
    EXPECT_EQ(FormatDosDate(0xffff), "15/31/207");
}

TEST(TextHelpers, FormatDosTime)
{
    // A 12-hour clock: hour 0 shows as 12 AM, 12 as 12 PM and 13 as 01 PM. All seconds are even
    // because a DOS time word stores seconds in two-second steps.
    struct Case { int h, m, s; const char* text; } cases[] = {
        {0, 0, 0, "12:00:00 AM"},  {0, 5, 8, "12:05:08 AM"},   {11, 59, 58, "11:59:58 AM"}, {12, 0, 0, "12:00:00 PM"},
        {12, 30, 0, "12:30:00 PM"}, {13, 7, 2, "01:07:02 PM"}, {23, 59, 58, "11:59:58 PM"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDosTime(EncodeTime(c.h, c.m, c.s)), c.text);
    // A date and a time text are independent values.
    std::string date = FormatDosDate(EncodeDate(1998, 5, 7));
    std::string time = FormatDosTime(EncodeTime(13, 7, 2));
    EXPECT_EQ(date + " " + time, "05/07/98 01:07:02 PM");
}

// The folders the fake reports as existing; each test sets the contents it needs.
std::set<std::string> Folders;
bool FakeFolderExists(const char* path) { return Folders.count(path) != 0; }

TEST(TextHelpers, FolderOfPath)
{
    // EXPECT, not ASSERT, is used below, so a failure never skips restoring the machine at the
    // end.
    Machine saved = TheMachine;
    TheMachine.FolderExists = FakeFolderExists;
    Folders = {"C:\\WINDOWS"};
    // An existing folder comes back whole. Otherwise the text before the last backslash is
    // returned, and text with no backslash comes back unchanged.
    EXPECT_EQ(FolderOfPath("C:\\WINDOWS"), "C:\\WINDOWS");
    EXPECT_EQ(FolderOfPath("C:\\WINDOWS\\NOTEPAD.EXE"), "C:\\WINDOWS");
    EXPECT_EQ(FolderOfPath("C:\\DATA\\OLD.TXT"), "C:\\DATA");
    EXPECT_EQ(FolderOfPath("readme"), "readme");
    EXPECT_EQ(FolderOfPath(""), "");
    EXPECT_EQ(FolderOfPath(std::string(5000, 'x') + "\\y"), std::string(5000, 'x'));
    TheMachine = saved;
}

TEST(TextHelpers, ShortenPath)
{
    // At a limit of 20, a path of 20 characters or fewer is kept. A longer one becomes the drive,
    // "...", and the file name, even when that result is still longer than the limit.
    EXPECT_EQ(ShortenPath("C:\\Program Files\\Accessories\\WORDPAD.EXE", 20), "C:\\...\\WORDPAD.EXE");
    EXPECT_EQ(ShortenPath("C:\\abcdefgh\\ijkl.txt", 20), "C:\\abcdefgh\\ijkl.txt");     // 20 characters
    EXPECT_EQ(ShortenPath("C:\\abcdefgh\\ijklm.txt", 20), "C:\\...\\ijklm.txt");        // 21 characters
    EXPECT_EQ(ShortenPath("C:\\a\\averyveryverylongfilename.txt", 20), "C:\\...\\averyveryverylongfilename.txt");
    EXPECT_EQ(ShortenPath("nobackslashatallinthistext", 20), "nobackslashatallinthistext");
}

TEST(TextHelpers, CapitalizeName)
{
    // The first character is raised and the rest lowered. Digits and the byte 0xC4 are left alone.
    EXPECT_EQ(CapitalizeName("EXPLORER"), "Explorer");
    EXPECT_EQ(CapitalizeName("winword.exe"), "Winword.exe");
    EXPECT_EQ(CapitalizeName("1ST_PAGE"), "1st_page");
    EXPECT_EQ(CapitalizeName(""), "");
    EXPECT_EQ(CapitalizeName("\xC4XY"), "\xC4xy");
}

TEST(TextHelpers, WhatCountsAsANumber)
{
    // Only plain decimal digits that fit in 32 bits count, with no sign, space or leading zero;
    // "0" alone is allowed.
    struct Case { const char* text; bool number; uint32_t value; } cases[] = {
        {"0", true, 0},        {"9", true, 9},          {"100", true, 100},   {"4294967295", true, 4294967295u},
        {"007", false, 0},     {" 7", false, 0},        {"+7", false, 0},     {"-5", false, 0},
        {"12 KB", false, 0},   {"05/07/98", false, 0},  {"", false, 0},       {"abc", false, 0},
        {"4294967296", false, 0},
    };
    for (const Case& c : cases) {
        // The value is checked only for texts that count as numbers.
        uint32_t v = 12345;
        EXPECT_EQ(IsListNumber(c.text, &v), c.number) << c.text;
        if (c.number) EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(TextHelpers, CompareListTexts)
{
    // Numbers compare by value only when both sides are numbers; otherwise the comparison is by
    // case-insensitive text. Passing true for descending reverses the sign.
    struct Case { const char* a; const char* b; int ascending; } cases[] = {
        {"9", "10", -1}, {"100", "10", 1}, {"10", "10", 0},
        {"abc", "ABD", -1}, {"Abb", "abc", -1}, {"ABC", "abc", 0},
        {"7", "007", 1},            // as text: '7' after '0'
        {"10", "9x", -1},           // as text: '1' before '9'
        {"~tilde", "1", -1},        // punctuation before digits, digits before letters
        {"9 lives", "a", -1},
        {"_x", "[x", 1},
        {"co-op", "coop", 1},       // a hyphen counts only when all else is equal
        {"co-op", "cop", -1},
        {"1-", "-1", -1},
    };
    for (const Case& c : cases) {
        // Only the sign is compared, since the returned magnitude is not fixed.
        auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
        EXPECT_EQ(sign(CompareListTexts(c.a, c.b, false)), c.ascending) << c.a << " " << c.b;
        EXPECT_EQ(sign(CompareListTexts(c.a, c.b, true)), -c.ascending) << c.a << " " << c.b;
    }
}

} // namespace
