// A deliberately plain reading of the saved-copy format, one byte at a time, used by the
// tests and the fuzzer as the oracle for the fast expander and the compressor.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace reference {

struct ItemStats {
    size_t Literals = 0;
    size_t Copies = 0;
    size_t MinOffset = 0, MaxOffset = 0;   // over copy items
    size_t MinLength = 0, MaxLength = 0;
};

// Appends the block's data to out, never letting out grow beyond limit bytes.
// False when the block is damaged: shorter than its header, a lone byte where a
// control word belongs, a copy item cut off by the block's end, an offset of 0 or
// one reaching before the start of out, or output beyond limit.
inline bool ExpandBlockInto(const unsigned char* block, size_t size, std::string& out, size_t limit,
                            ItemStats* stats = nullptr)
{
    if (size < 4) return false;
    size_t pos = 4;
    if (block[0] == 1) {
        while (pos < size) {
            if (out.size() >= limit) return false;
            out.push_back(char(block[pos++]));
        }
        return true;
    }
    unsigned control = 0;
    int bitsLeft = 0;
    while (pos < size) {
        if (bitsLeft == 0) {
            if (pos + 2 > size) return false;
            control = block[pos] | block[pos + 1] << 8;
            pos += 2;
            bitsLeft = 16;
            continue;
        }
        unsigned bit = control & 1;
        control >>= 1;
        --bitsLeft;
        if (bit == 0) {
            if (out.size() >= limit) return false;
            out.push_back(char(block[pos++]));
            if (stats) ++stats->Literals;
        } else {
            if (pos + 2 > size) return false;
            unsigned b0 = block[pos], b1 = block[pos + 1];
            pos += 2;
            size_t offset = (b0 >> 4) * 256 + b1;
            size_t length = (b0 & 0x0F) + 1;
            if (offset == 0 || offset > out.size()) return false;
            if (stats) {
                if (stats->Copies == 0 || offset < stats->MinOffset) stats->MinOffset = offset;
                if (offset > stats->MaxOffset) stats->MaxOffset = offset;
                if (stats->Copies == 0 || length < stats->MinLength) stats->MinLength = length;
                if (length > stats->MaxLength) stats->MaxLength = length;
                ++stats->Copies;
            }
            for (size_t k = 0; k < length; ++k) {
                if (out.size() >= limit) return false;
                out.push_back(out[out.size() - offset]);
            }
        }
    }
    return true;
}

struct Copy {
    std::string Data;     // what was produced (no padding)
    uint32_t N = 0;
    bool Damaged = false;
    size_t Blocks = 0;
    size_t LargestBlockOutput = 0;
};

// A whole saved copy: N, then length-prefixed blocks, expanded while they fit in N + 256.
// A damaged block contributes nothing; expansion stops there.
inline Copy ExpandCopy(const unsigned char* bytes, size_t size, ItemStats* stats = nullptr)
{
    Copy c;
    if (size < 4) { c.Damaged = true; return c; }
    c.N = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    if (uint64_t(c.N) > uint64_t(size) * 8) { c.Damaged = true; return c; }
    size_t limit = size_t(c.N) + 256;
    size_t pos = 4;
    while (pos < size) {
        if (size - pos < 4) { c.Damaged = true; break; }
        uint32_t b = uint32_t(bytes[pos]) | uint32_t(bytes[pos + 1]) << 8 | uint32_t(bytes[pos + 2]) << 16 |
                     uint32_t(bytes[pos + 3]) << 24;
        pos += 4;
        if (b < 4 || b > size - pos) { c.Damaged = true; break; }
        std::string block;
        if (!ExpandBlockInto(bytes + pos, b, block, limit - c.Data.size(), stats)) { c.Damaged = true; break; }
        if (block.size() > c.LargestBlockOutput) c.LargestBlockOutput = block.size();
        c.Data += block;
        ++c.Blocks;
        pos += b;
    }
    return c;
}

}  // namespace reference
