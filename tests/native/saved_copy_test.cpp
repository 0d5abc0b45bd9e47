// Saved copies: the expander against published vectors and a plain reference reading,
// the compressor's round trip, damaged copies, and CRC-32.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "journal/saved_copy.h"
#include "lzrw1_reference.h"

namespace {

// Gives a pointer into the string's own bytes, so it stays valid only while that string is alive
// and unchanged.
const unsigned char* U(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Each int is cut to a char, so tests can write zero and high bytes as numbers instead of string
// escapes.
std::string Bytes(std::initializer_list<int> list)
{
    std::string s;
    for (int b : list) s.push_back(char(b));
    return s;
}

// Writes the value low byte first. For example, 20 becomes the bytes 0x14, 0, 0, 0. It is used
// both for a saved copy's total length and for each block's length.
std::string Le32(uint32_t v) { return Bytes({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)}); }

// Reads in binary mode so CR and LF bytes come through unchanged. A file that cannot be opened
// yields an empty string, which the vector test then rejects.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The vectors are read from the source tree, so REWYND_SOURCE_DIR has to be defined when the tests
// are compiled.
std::string VectorDir() { return std::string(REWYND_SOURCE_DIR) + "/tests/data/lzrw1-vectors/"; }

// ExpandBlock into a buffer of exactly the given capacity (so the sanitizers see any overrun).
long Expand(const std::string& block, size_t capacity, std::string* out)
{
    // The buffer is exactly the capacity asked for, so writing even one byte past it lands outside
    // the allocation.
    std::vector<unsigned char> buffer(capacity);
    // ExpandBlock returns the number of bytes written, or -1 when the block is damaged or does not
    // fit.
    long n = ExpandBlock(U(block), block.size(), buffer.data(), capacity);
    // Output is copied only on success and only when the caller asked for it; after a -1 the
    // string is left as it was.
    if (out && n >= 0) out->assign(reinterpret_cast<const char*>(buffer.data()), size_t(n));
    return n;
}

// Lays out a saved copy as the 4-byte total length N, then each block preceded by its own 4-byte
// length. N is written exactly as given, not computed, so damage tests can state a wrong length.
// For example, SavedCopy(9, {an 11-byte block}) is 19 bytes.
std::string SavedCopy(uint32_t n, std::initializer_list<std::string> blocks)
{
    std::string s = Le32(n);
    for (const std::string& b : blocks) s += Le32(uint32_t(b.size())) + b;
    return s;
}

// --- generated data --------------------------------------------------------

std::string RandomBytes(size_t n, uint32_t seed)
{
    // A fixed seed makes the same bytes appear on every run; only the low byte of each 32-bit draw
    // is kept.
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = char(rng() & 0xFF);
    return s;
}

// Joins words drawn from a small list, with a space after each, then cuts the result to exactly n
// bytes. The cut can fall in the middle of a word. Because the vocabulary is small, the text
// repeats a lot and compresses well.
std::string Text(size_t n, uint32_t seed)
{
    static const char* words[] = {"the", "undo", "bin", "keeps", "a", "copy", "of", "every", "file",
                                  "before", "it", "is", "changed", "Windows", "registry", "value",
                                  "\r\n", "[boot]", "shell=explorer.exe", ",", ".", "program"};
    std::mt19937 rng(seed);
    std::string s;
    while (s.size() < n) {
        // The list has 22 entries.
        s += words[rng() % (sizeof words / sizeof *words)];
        s += ' ';
    }
    s.resize(n);
    return s;
}

// Runs, periods up to 16, fixed records and noise, so every item kind and overlap occurs.
std::string Mixed(size_t n, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::string s;
    while (s.size() < n) {
        switch (rng() % 5) {
        // A run of 0 to 299 copies of one random byte.
        case 0: s.append(rng() % 300, char(rng())); break;
        case 1: {
            // A unit of 1 to 16 random bytes repeated 0 to 99 times.
            size_t period = 1 + rng() % 16, reps = rng() % 100;
            std::string unit = RandomBytes(period, rng());
            for (size_t i = 0; i < reps; ++i) s += unit;
            break;
        }
        case 2: s += Text(rng() % 2000, rng()); break;
        case 3: s += RandomBytes(rng() % 500, rng()); break;
        default: {
            // Repeats something far back, near the 4095 limit.
            if (s.size() > 4200) {
                size_t back = 4080 + rng() % 30;
                s += s.substr(s.size() - back, 20 + rng() % 40);
            }
        }
        }
    }
    // The last piece usually overshoots, so the string is trimmed to exactly n bytes.
    s.resize(n);
    return s;
}

// --- published vectors ----------------------------------------------------

struct ManifestLine {
    // The name of the encoded vector file in the directory.
    std::string Name;
    // The expected size of the decoded .bin file.
    size_t InputBytes;
    // The CRC-32 of the decoded output, read as hexadecimal from the fifth column.
    uint32_t Crc;
};

// Skips the header line, blank lines and any line with fewer than five tab-separated columns.
// Columns 2 and 3 are ignored. A non-numeric size or CRC makes std::stoul throw, which fails the
// test.
std::vector<ManifestLine> Manifest()
{
    std::vector<ManifestLine> lines;
    std::istringstream in(ReadFile(VectorDir() + "manifest.tsv"));
    std::string line;
    std::getline(in, line);   // header
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::vector<std::string> cols;
        std::string col;
        std::istringstream ls(line);
        while (std::getline(ls, col, '\t')) cols.push_back(col);
        if (cols.size() < 5) continue;
        lines.push_back({cols[0], std::stoul(cols[1]), uint32_t(std::stoul(cols[4], nullptr, 16))});
    }
    return lines;
}

TEST(SavedCopyVectors, EveryPublishedBlockAndCopyExpandsToItsOutput)
{
    auto lines = Manifest();
    // Exactly 18 usable manifest lines are expected, so adding or removing a vector means changing
    // this count.
    ASSERT_EQ(lines.size(), 18u);
    for (const ManifestLine& m : lines) {
        SCOPED_TRACE(m.Name);
        std::string encoded = ReadFile(VectorDir() + m.Name);
        // The expected output's name is the vector's name with its last extension replaced by
        // .bin. For example, "x.copy" becomes "x.bin".
        std::string expected = ReadFile(VectorDir() + m.Name.substr(0, m.Name.rfind('.')) + ".bin");
        ASSERT_EQ(expected.size(), m.InputBytes);
        ASSERT_FALSE(encoded.empty());
        // For an empty output this program's CRC is all ones while the manifest records the
        // standard 0, so the expected value switches.
        EXPECT_EQ(Crc32(U(expected), expected.size()), expected.empty() ? 0xFFFFFFFFu : m.Crc);

        // Names ending in .copy are whole saved copies; every other vector is a single block.
        if (m.Name.size() > 5 && m.Name.substr(m.Name.size() - 5) == ".copy") {
            ExpandedCopy c = ExpandCopy(U(encoded), encoded.size());
            EXPECT_FALSE(c.Damaged);
            ASSERT_EQ(c.Length, expected.size());
            // ExpandCopy always gives a buffer of N plus 256 bytes, even though only Length of
            // them are output.
            ASSERT_EQ(c.Data.size(), expected.size() + 256);
            EXPECT_TRUE(c.Data.compare(0, c.Length, expected) == 0);
            // npos here means every byte after the output is zero.
            EXPECT_EQ(c.Data.find_first_not_of('\0', c.Length), std::string::npos);
            reference::Copy r = reference::ExpandCopy(U(encoded), encoded.size());
            EXPECT_FALSE(r.Damaged);
            EXPECT_EQ(r.Data, expected);
        } else {
            // Exactly the right room, and generous room: the fast and the careful paths.
            for (size_t capacity : {expected.size(), expected.size() + 4096}) {
                std::string out;
                ASSERT_EQ(Expand(encoded, capacity, &out), long(expected.size()));
                EXPECT_EQ(out, expected);
            }
            // Room for one byte less than the output must give -1, not a truncated result.
            if (!expected.empty()) EXPECT_EQ(Expand(encoded, expected.size() - 1, nullptr), -1);
            std::string r;
            // SIZE_MAX lets the reference reading produce as much output as the block holds.
            EXPECT_TRUE(reference::ExpandBlockInto(U(encoded), encoded.size(), r, SIZE_MAX));
            EXPECT_EQ(r, expected);
        }
    }
}

TEST(SavedCopyVectors, EmptyInputIsTheOneExceptionToTheStandardCrc)
{
    // The manifest's CRC of the empty output is the standard 0; this program's is all ones.
    EXPECT_EQ(Crc32(nullptr, 0), 0xFFFFFFFFu);
    // A length of 0 gives all ones even with a real pointer, so no byte is read.
    EXPECT_EQ(Crc32(U(std::string("x")), 0), 0xFFFFFFFFu);
    std::string check = "123456789";
    // "123456789" giving 0xCBF43926 is the standard CRC-32 check value, which pins the polynomial
    // and final inversion for non-empty input.
    EXPECT_EQ(Crc32(U(check), check.size()), 0xCBF43926u);
}

// --- the format's own examples ---------------------------------------------

TEST(SavedCopyFormat, StoredBlockOf14BytesGivesItsLast10)
{
    // A first header byte of 1 marks a stored block: the 4 header bytes are followed by the raw
    // bytes, so 14 bytes give 10.
    std::string block = Bytes({1, 0, 0, 0}) + "0123456789";
    std::string out;
    EXPECT_EQ(Expand(block, 10, &out), 10);
    EXPECT_EQ(out, "0123456789");
    // The other header bytes do not matter, only the first.
    block[1] = 7;
    // Spare room does not change the count; it is still 10.
    EXPECT_EQ(Expand(block, 64, &out), 10);
}

TEST(SavedCopyFormat, CompressedBlockOfJustTheHeaderGivesNothing)
{
    // A first byte of 0 marks a compressed block. With no items after the header it gives 0 bytes,
    // even into zero capacity.
    EXPECT_EQ(Expand(Bytes({0, 0, 0, 0}), 0, nullptr), 0);
    // As with stored blocks, the three later header bytes are ignored.
    EXPECT_EQ(Expand(Bytes({0, 9, 9, 9}), 16, nullptr), 0);
}

TEST(SavedCopyFormat, CopyItemThatOverlapsItsOwnOutput)
{
    // The control word 0x0008 is read low byte first. Bits 0 to 2 are clear, so a, b and c are
    // literals. Bit 3 is set, so 0x05, 0x03 is a copy item that yields six bytes copied from three
    // back. That gives 3 + 6 = 9 bytes.
    std::string block = Bytes({0, 0, 0, 0, 0x08, 0x00, 0x61, 0x62, 0x63, 0x05, 0x03});
    std::string out;
    EXPECT_EQ(Expand(block, 9, &out), 9);
    EXPECT_EQ(out, "abcabcabc");
    // Two identical temporaries are built. The pointer's temporary lives until the end of the
    // statement, and the size comes from an equal string.
    ExpandedCopy c = ExpandCopy(U(SavedCopy(9, {block})), SavedCopy(9, {block}).size());
    EXPECT_FALSE(c.Damaged);
    EXPECT_EQ(c.Length, 9u);
    EXPECT_EQ(c.Data.substr(0, 9), "abcabcabc");
}

TEST(SavedCopyFormat, EmptyCopyExpandsToEmptyZeroFilledText)
{
    // A copy that is only N = 0, with no blocks, is not damaged and still gets its 256 zero bytes.
    std::string copy = Le32(0);
    ExpandedCopy c = ExpandCopy(U(copy), copy.size());
    EXPECT_FALSE(c.Damaged);
    EXPECT_EQ(c.Length, 0u);
    EXPECT_EQ(c.Data, std::string(256, '\0'));
}

TEST(SavedCopyFormat, BlockEndingInTheMiddleOfAGroupIgnoresTheRemainingBits)
{
    // Control word says literal, copy, copy...; the block stops after one literal.
    std::string block = Bytes({0, 0, 0, 0, 0xFE, 0xFF, 'q'});
    std::string out;
    // One byte of room is enough: once the input ends, the unused bits of the control word are
    // never read.
    EXPECT_EQ(Expand(block, 1, &out), 1);
    EXPECT_EQ(out, "q");
}

// --- compressor round trips --------------------------------------------------

struct RoundTripCase {
    const char* Kind;
    size_t Size;
};

// Any kind other than the three named falls through to Mixed.
std::string Generate(const RoundTripCase& c, uint32_t seed)
{
    std::string k = c.Kind;
    if (k == "random") return RandomBytes(c.Size, seed);
    if (k == "text") return Text(c.Size, seed);
    if (k == "zeros") return std::string(c.Size, '\0');
    return Mixed(c.Size, seed);
}

TEST(SavedCopyCompressor, RoundTripsThroughBothExpanders)
{
    // The sizes straddle the 4095-byte offset limit and the 32768-byte block size, and include
    // inputs of several megabytes.
    const RoundTripCase cases[] = {
        {"random", 0},     {"random", 1},     {"text", 2},        {"text", 3},        {"zeros", 17},
        {"text", 100},     {"mixed", 4095},   {"zeros", 4097},    {"random", 32767},  {"text", 32768},
        {"mixed", 32769},  {"zeros", 65536},  {"text", 100000},   {"mixed", 300001},  {"random", 1 << 20},
        {"text", 3 << 20}, {"mixed", 3 << 20},
    };
    // The seed goes up by one per case, so each input is different but the same on every run.
    uint32_t seed = 1;
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(std::string(c.Kind) + " " + std::to_string(c.Size));
        std::string input = Generate(c, seed++);
        std::string copy = CompressCopy(input);

        ExpandedCopy fast = ExpandCopy(U(copy), copy.size());
        EXPECT_FALSE(fast.Damaged);
        ASSERT_EQ(fast.Length, input.size());
        EXPECT_TRUE(fast.Data.compare(0, input.size(), input) == 0);
        EXPECT_EQ(fast.Data.size(), input.size() + 256);
        EXPECT_EQ(fast.Data.find_first_not_of('\0', input.size()), std::string::npos);

        reference::ItemStats stats;
        reference::Copy slow = reference::ExpandCopy(U(copy), copy.size(), &stats);
        EXPECT_FALSE(slow.Damaged);
        EXPECT_TRUE(slow.Data == input);
        EXPECT_LE(slow.LargestBlockOutput, 32768u);
        // Blocks are counted by rounding up. For example, 32769 bytes gives 2 blocks and 0 bytes
        // gives none.
        EXPECT_EQ(slow.Blocks, (input.size() + 32767) / 32768);
        // Random input may produce no copy items at all, in which case the bounds are not checked.
        if (stats.Copies) {
            EXPECT_GE(stats.MinOffset, 1u);
            EXPECT_LE(stats.MaxOffset, 4095u);
            EXPECT_GE(stats.MinLength, 3u);
            EXPECT_LE(stats.MaxLength, 16u);
        }
        std::string k = c.Kind;
        // Text and zeros of at least 4096 bytes must shrink below half their size.
        if ((k == "text" || k == "zeros") && c.Size >= 4096) EXPECT_LT(copy.size(), input.size() / 2);
        // Incompressible data costs only the headers: every block is stored.
        if (k == "random") EXPECT_EQ(copy.size(), 4 + input.size() + 8 * slow.Blocks);
    }
}

TEST(SavedCopyCompressor, SmallBlockSizesAndTheOffsetLimit)
{
    std::string input = Mixed(50000, 77);
    for (size_t blockSize : {size_t(1), size_t(16), size_t(4095), size_t(4096), size_t(0), size_t(1) << 20}) {
        SCOPED_TRACE(blockSize);
        std::string copy = CompressCopy(input, blockSize);
        reference::Copy r = reference::ExpandCopy(U(copy), copy.size());
        EXPECT_FALSE(r.Damaged);
        EXPECT_TRUE(r.Data == input);
        // A block size of 0, or one above 32768, falls back to 32768. So 1 << 20 gives ceil(50000
        // / 32768) = 2 blocks, while a block size of 1 gives 50000.
        size_t expectBlock = (blockSize == 0 || blockSize > 32768) ? 32768 : blockSize;
        EXPECT_EQ(r.Blocks, (input.size() + expectBlock - 1) / expectBlock);
    }
    // A repeat exactly 4095 back is found; one 4096 back is out of reach.
    const std::string letters = "ABCDEFGHIJKLMNOP";
    // The letters, then 4079 zeros, then the letters again: the second copy starts at 16 + 4079 =
    // 4095, exactly 4095 bytes after the first.
    std::string near = letters + std::string(4095 - 16, '\0') + letters;
    reference::ItemStats s;
    std::string out;
    std::string block = CompressBlock(U(near), near.size());
    ASSERT_TRUE(reference::ExpandBlockInto(U(block), block.size(), out, SIZE_MAX, &s));
    EXPECT_EQ(out, near);
    EXPECT_EQ(s.MaxOffset, 4095u);
    EXPECT_EQ(s.Literals, 16u + 1u);   // the letters and one zero; the rest are copies
    // With 4080 zeros the distance grows to 4096.
    std::string far = letters + std::string(4096 - 16, '\0') + letters;
    s = {};
    out.clear();
    block = CompressBlock(U(far), far.size());
    ASSERT_TRUE(reference::ExpandBlockInto(U(block), block.size(), out, SIZE_MAX, &s));
    EXPECT_EQ(out, far);
    EXPECT_LE(s.MaxOffset, 4095u);
    EXPECT_EQ(s.Literals, 16u + 1u + 16u);   // the second letters are out of reach
}

TEST(SavedCopyCompressor, StoresWhatDoesNotCompress)
{
    // Three bytes are too short to gain anything, so the block is stored: header byte 1 followed
    // by the raw bytes.
    std::string data = "abc";
    std::string block = CompressBlock(U(data), data.size());
    EXPECT_EQ(block, Bytes({1, 0, 0, 0}) + "abc");
    std::string zeros(1000, '\0');
    block = CompressBlock(U(zeros), zeros.size());
    // Zeros compress, so the header byte is 0 and the block is far smaller than the input.
    EXPECT_EQ(block[0], 0);
    EXPECT_LT(block.size(), 200u);
    // Empty input gives only a stored header.
    EXPECT_EQ(CompressBlock(nullptr, 0), Bytes({1, 0, 0, 0}));
}

// --- damaged copies -----------------------------------------------------------

struct DamageCase {
    const char* Name;
    std::string Copy;
    size_t GoodPrefix;   // bytes that come out before the damage
};

std::string Padding(size_t n) { return std::string(n, 'p'); }

std::vector<DamageCase> DamageCases()
{
    // stored10 is a 14-byte stored block reused by several cases.
    std::string stored10 = Bytes({1, 0, 0, 0}) + "0123456789";
    // 64 literals in four groups, long enough that the next group takes the fast path.
    std::string literals = Bytes({0, 0, 0, 0});
    // Each group is a control word of 0 (sixteen literals) followed by 16 bytes.
    for (int g = 0; g < 4; ++g) literals += Bytes({0, 0}) + Padding(16);
    // GoodPrefix is the output kept from the whole blocks before the damage. In the "second block"
    // case, N is 20 and the first block gives 10 bytes; the second claims 15 bytes but only 14
    // remain, so 10 bytes are kept. In the "more output" case, N = 1 allows 257 bytes: the first
    // block's 200 fit, but the next 58 would reach 258.
    return {
        {"shorter than the length field", Bytes({5, 0}), 0},
        {"block length past the end", Le32(10) + Le32(20) + stored10, 0},
        {"second block length past the end", Le32(20) + Le32(14) + stored10 + Le32(15) + stored10, 10},
        {"block shorter than its header", Le32(3) + Le32(3) + "abc", 0},
        {"cut-off block length", Le32(10) + Le32(14) + stored10 + Bytes({1, 0}), 10},
        {"copy item cut off by the block's end", SavedCopy(4, {Bytes({0, 0, 0, 0, 0x02, 0, 'a', 0x00})}), 0},
        {"copy item reaching before the start", SavedCopy(8, {Bytes({0, 0, 0, 0, 0x02, 0, 'a', 0x01, 0x02})}), 0},
        {"copy item of offset 0", SavedCopy(8, {Bytes({0, 0, 0, 0, 0x02, 0, 'a', 0x01, 0x00})}), 0},
        {"copy item reaching back across blocks",
         SavedCopy(20, {stored10, Bytes({0, 0, 0, 0, 0x01, 0, 0x03, 0x01})}), 10},
        {"lone byte where a control word belongs",
         SavedCopy(17, {Bytes({0, 0, 0, 0, 0, 0}) + Padding(16) + Bytes({0x00})}), 0},
        {"more output than N + 256",
         SavedCopy(1, {Bytes({1, 0, 0, 0}) + Padding(200), Bytes({1, 0, 0, 0}) + Padding(58)}), 200},
        {"one compressed block overflowing the buffer",
         SavedCopy(4, {Bytes({0, 0, 0, 0, 0xFE, 0xFF, 'z'}) + [] {
              // After the literal 'z', fifteen items of 0x0F, 0x01 each copy 16 bytes from one
              // back, giving 241 bytes. The later group adds 256 more, far past N + 256 = 260. The
              // whole block fails, so nothing of it is kept.
              std::string items;
              for (int i = 0; i < 15; ++i) items += Bytes({0x0F, 0x01});
              return items;
          }() + Bytes({0xFF, 0xFF}) + [] {
              std::string items;
              for (int i = 0; i < 16; ++i) items += Bytes({0x0F, 0x01});
              return items;
          }()}),
         0},
        {"bad offset found by the fast path",
         SavedCopy(300, {literals + Bytes({0x01, 0x00, 0xF0, 0xFF}) + Padding(60)}), 0},
        {"length that no block could reach", Le32(0x7FFFFFFF) + Le32(14) + stored10, 0},
        {"largest length in a tiny file", Le32(0xFFFFFFFF), 0},
    };
}

// Each damaged copy must be flagged, keep exactly its good prefix and match the reference reading
// byte for byte.
TEST(SavedCopyDamage, EveryKindStopsInsideItsBuffersAndIsReported)
{
    for (const DamageCase& d : DamageCases()) {
        SCOPED_TRACE(d.Name);
        ExpandedCopy c = ExpandCopy(U(d.Copy), d.Copy.size());
        EXPECT_TRUE(c.Damaged);
        EXPECT_EQ(c.Length, d.GoodPrefix);
        // Bytes past Length stay zero even after damage, so nothing a failed block wrote survives
        // in the buffer.
        EXPECT_EQ(c.Data.find_first_not_of('\0', c.Length), std::string::npos);
        reference::Copy r = reference::ExpandCopy(U(d.Copy), d.Copy.size());
        EXPECT_TRUE(r.Damaged);
        EXPECT_EQ(r.Data.size(), d.GoodPrefix);
        EXPECT_TRUE(c.Data.compare(0, c.Length, r.Data) == 0);
    }
}

TEST(SavedCopyDamage, ExpandBlockGivesMinusOneForDamage)
{
    // Three bytes are shorter than the 4-byte header.
    EXPECT_EQ(Expand(Bytes({0, 0, 0}), 16, nullptr), -1);
    // Two stored bytes do not fit into one byte of room.
    EXPECT_EQ(Expand(Bytes({1, 0, 0, 0, 'a', 'b'}), 1, nullptr), -1);
    // The only item is a copy, but no output exists yet for it to reach back to.
    EXPECT_EQ(Expand(Bytes({0, 0, 0, 0, 0x01, 0x00, 0x00, 0x01}), 64, nullptr), -1);
    // A single byte stands where a two-byte control word is needed.
    EXPECT_EQ(Expand(Bytes({0, 0, 0, 0, 0x01}), 64, nullptr), -1);
    // A null, empty input is damage, not empty output, because it lacks a header.
    EXPECT_EQ(ExpandBlock(nullptr, 0, nullptr, 0), -1);
}

// Random damage to real copies: the fast expander must agree with the plain reading
// on every byte, on the flag and on the length.
TEST(SavedCopyDamage, MutatedCopiesAgreeWithTheReference)
{
    // A fixed seed makes every run apply the same mutations.
    std::mt19937 rng(2024);
    const std::string inputs[] = {Text(70000, 1), Mixed(90000, 2), std::string(40000, 'x'), RandomBytes(5000, 3)};
    size_t damaged = 0, runs = 0;
    for (const std::string& input : inputs) {
        std::string good = CompressCopy(input);
        for (int m = 0; m < 400; ++m) {
            std::string bad = good;
            // Each copy gets one to four edits: a random byte, a single flipped bit, or a
            // truncation.
            int edits = 1 + int(rng() % 4);
            for (int e = 0; e < edits; ++e) {
                size_t at = rng() % bad.size();
                switch (rng() % 3) {
                case 0: bad[at] = char(rng()); break;
                case 1: bad[at] ^= char(1u << (rng() % 8)); break;
                default: bad.resize(at); break;
                }
                // Stopping here keeps rng() % bad.size() from dividing by zero on the next edit.
                if (bad.empty()) break;
            }
            ExpandedCopy c = ExpandCopy(U(bad), bad.size());
            reference::Copy r = reference::ExpandCopy(U(bad), bad.size());
            ++runs;
            // Adding the bool counts 0 or 1.
            damaged += c.Damaged;
            ASSERT_EQ(c.Damaged, r.Damaged) << "mutation " << m;
            ASSERT_EQ(c.Length, r.Data.size()) << "mutation " << m;
            ASSERT_TRUE(c.Data.compare(0, c.Length, r.Data) == 0) << "mutation " << m;
            // A copy shorter than 4 bytes, or one whose N exceeds eight times its own size, gets
            // only the 256-byte buffer. For example, a 100-byte copy claiming N = 1000 is refused,
            // since 1000 > 800. The 64-bit arithmetic keeps the multiplication from overflowing.
            bool refused = bad.size() < 4 || uint64_t(r.N) > uint64_t(bad.size()) * 8;
            EXPECT_EQ(c.Data.size(), refused ? 256 : size_t(r.N) + 256);
        }
    }
    // The mutations must actually exercise both outcomes.
    EXPECT_GT(damaged, runs / 10);
    // Some mutated copies must still read cleanly, so both outcomes are exercised.
    EXPECT_LT(damaged, runs);
}

}  // namespace
