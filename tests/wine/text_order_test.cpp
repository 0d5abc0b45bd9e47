// The native stand-in for the locale's case-insensitive order against lstrcmpi itself.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <random>
#include <string>

#include "ui/text_helpers.h"

namespace {

// Only the sign of a comparison is meaningful, so both results are reduced to -1, 0 or 1.
int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// a gets 0 to 5 letters, and b is a prefix of a plus 0 to 3 letters, so equal strings and prefixes
// come up often. The fixed seed makes every run repeat the same pairs. All mismatches are counted,
// but only the first nine are reported one by one.
void CompareOver(const char* alphabet, int rounds, unsigned seed)
{
    std::mt19937 rng(seed);
    size_t letters = std::strlen(alphabet);
    int mismatches = 0;
    for (int i = 0; i < rounds; ++i) {
        std::string a, b;
        for (int k = int(rng() % 6); k > 0; --k) a += alphabet[rng() % letters];
        b = a.substr(0, rng() % (a.size() + 1));
        for (int k = int(rng() % 4); k > 0; --k) b += alphabet[rng() % letters];
        int expected = Sign(lstrcmpiA(a.c_str(), b.c_str()));
        if (Sign(CompareTextNoCase(a.c_str(), b.c_str())) != expected && ++mismatches < 10)
            ADD_FAILURE() << "\"" << a << "\" vs \"" << b << "\": lstrcmpi gives " << expected;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(TextOrder, LettersAndDigitsSortAsLstrcmpiSortsThem)
{
    CompareOver("aAbBzZ0179", 20000, 1);
}

TEST(TextOrder, FileNamePunctuationSortsAsLstrcmpiSortsIt)
{
    CompareOver("aB1 ._\\:()!~+<=>[]{}", 20000, 2);
}

TEST(TextOrder, HyphensAndApostrophesSortAsLstrcmpiSortsThem)
{
    CompareOver("ab1-' ", 20000, 3);
    CompareOver("aZ9-'._~( ", 20000, 4);
}

} // namespace
