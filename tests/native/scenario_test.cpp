// The recorder stand-in's scenario lines: words, quotes and escapes, numbers, stamps.
#include <gtest/gtest.h>

#include "tools/recorder/scenario.h"

namespace {

TEST(ScenarioLine, WordsQuotesAndEscapes)
{
    // Quoted runs parallel to Words, with one flag per word that is true when the word was written
    // in quotes.
    struct Case {
        const char* Line;
        std::vector<std::string> Words;
        std::vector<bool> Quoted;
    } cases[] = {
        {"", {}, {}},
        {"   # only a comment", {}, {}},
        {"create c:\\a.txt x", {"create", "c:\\a.txt", "x"}, {false, false, false}},
        {"modify \"c:\\\\my docs\\\\a.txt\" \"one\\r\\ntwo\"\r", {"modify", "c:\\my docs\\a.txt", "one\r\ntwo"},
         {false, true, true}},
        {"x \"say \\\"hi\\\"\" # trailing", {"x", "say \"hi\""}, {false, true}},
        {"x \"\\x41\\x7a\\0\\t\"", {"x", std::string("Az\0\t", 4)}, {false, true}},
        {"x \"\" \"#not a comment\"", {"x", "", "#not a comment"}, {false, true, true}},
    };
    // Backslashes outside quotes are kept as written. Inside quotes, \\, \", \r, \n, \t, \0 and
    // \xHH are decoded. A # starts a comment only outside quotes, and a trailing CR is dropped.
    // Empty quotes give an empty word, which differs from no word at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        std::vector<std::string> words;
        std::vector<bool> quoted;
        std::string error;
        // On failure the error text is printed alongside the assertion.
        ASSERT_TRUE(SplitScenarioLine(c.Line, words, error, &quoted)) << error;
        EXPECT_EQ(words, c.Words);
        EXPECT_EQ(quoted, c.Quoted);
    }
    // An unclosed quote, an unknown escape, a \x with one hex digit and a final lone backslash
    // must each fail with a message.
    for (const char* bad : {"x \"open", "x \"bad \\q\"", "x \"\\x4\"", "x \"ends with \\"}) {
        SCOPED_TRACE(bad);
        std::vector<std::string> words;
        std::string error;
        // The quoted-flags argument is optional and left out here.
        EXPECT_FALSE(SplitScenarioLine(bad, words, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(ScenarioLine, NumbersHexAndStamps)
{
    uint32_t v = 0;
    // Decimal, or hex after 0x, up to 32 bits. Overflow, trailing letters, a minus sign, a bare 0x
    // and empty text are rejected.
    EXPECT_TRUE(ParseNumber("42", v));
    EXPECT_EQ(v, 42u);
    EXPECT_TRUE(ParseNumber("0xFFFFFFFF", v));
    EXPECT_EQ(v, 0xFFFFFFFFu);
    for (const char* bad : {"", "4294967296", "0x100000000", "12a", "-1", "0x"}) EXPECT_FALSE(ParseNumber(bad, v)) << bad;

    std::string bytes;
    // Two-digit pairs separated by spaces, in either case. An odd digit count or a non-hex digit
    // fails, and empty text gives zero bytes.
    EXPECT_TRUE(ParseHexBytes("de ad BE ef", bytes));
    EXPECT_EQ(bytes, "\xde\xad\xbe\xef");
    EXPECT_TRUE(ParseHexBytes("", bytes));
    EXPECT_EQ(bytes, "");
    EXPECT_FALSE(ParseHexBytes("abc", bytes));
    EXPECT_FALSE(ParseHexBytes("zz", bytes));

    int y, mo, d, h, mi, s;
    EXPECT_TRUE(ParseStamp("1999-03-14", "10:30:08", y, mo, d, h, mi, s));
    EXPECT_EQ(y * 10000 + mo * 100 + d, 19990314);
    EXPECT_EQ(h * 10000 + mi * 100 + s, 103008);
    // Years run from 1980 through 2107, the range a DOS date word holds. Month 0, day 32, hour 24,
    // minute 60 and a one-digit month are rejected.
    EXPECT_TRUE(ParseStamp("2107-12-31", "23:59:59", y, mo, d, h, mi, s));
    for (auto bad : {std::make_pair("1979-12-31", "10:00:00"), std::make_pair("2108-01-01", "10:00:00"),
                     std::make_pair("1999-00-10", "10:00:00"), std::make_pair("1999-01-32", "10:00:00"),
                     std::make_pair("1999-01-01", "24:00:00"), std::make_pair("1999-1-01", "10:00:00"),
                     std::make_pair("1999-01-01", "10:60:00")})
        EXPECT_FALSE(ParseStamp(bad.first, bad.second, y, mo, d, h, mi, s)) << bad.first << " " << bad.second;
}

}  // namespace
