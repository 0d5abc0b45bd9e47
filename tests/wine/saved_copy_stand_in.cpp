// Test-only saved-copy expansion for stored blocks and a table CRC-32, used only
// while the program's own expander is not in this tree; it compiles to nothing once
// journal/saved_copy.cpp exists.
#if !__has_include("journal/saved_copy.cpp")
#include "journal/saved_copy.h"

#include <cstring>

// Accepts only a block whose first byte is 1 and treats its first four bytes as a header. It
// copies the remaining bytes unchanged and returns their count. It returns -1 when the block is
// shorter than the header, starts with another byte, or would not fit in capacity.
long ExpandBlock(const unsigned char* block, size_t blockSize, unsigned char* output, size_t capacity)
{
    if (blockSize < 4 || block[0] != 1 || blockSize - 4 > capacity) return -1;
    std::memcpy(output, block + 4, blockSize - 4);
    return long(blockSize - 4);
}

// The copy opens with a little-endian 32-bit expanded length. Then come blocks, each a
// little-endian 4-byte size followed by that many bytes. A cut-off size, a block reaching past the
// end, or a block ExpandBlock rejects sets Damaged and returns what was expanded up to that point.
ExpandedCopy ExpandCopy(const unsigned char* copy, size_t size)
{
    ExpandedCopy result;
    if (size < 4) return result;
    size_t n = size_t(copy[0]) | size_t(copy[1]) << 8 | size_t(copy[2]) << 16 | size_t(copy[3]) << 24;
    // Data gets 256 bytes beyond the stated length. Blocks are appended at Length, and ExpandBlock
    // is told only the room left after Length.
    result.Data.assign(n + 256, '\0');
    for (size_t at = 4; at < size;) {
        if (size - at < 4) return result.Damaged = true, result;
        size_t b = size_t(copy[at]) | size_t(copy[at + 1]) << 8 | size_t(copy[at + 2]) << 16 | size_t(copy[at + 3]) << 24;
        if (b > size - at - 4) return result.Damaged = true, result;
        long got = ExpandBlock(copy + at + 4, b, reinterpret_cast<unsigned char*>(&result.Data[result.Length]),
                               result.Data.size() - result.Length);
        if (got < 0) return result.Damaged = true, result;
        result.Length += size_t(got);
        at += 4 + b;
    }
    return result;
}

uint32_t Crc32(const unsigned char* bytes, size_t length)
{
    // An empty loop would give ~0xFFFFFFFF, which is 0. Null or empty input instead returns
    // 0xFFFFFFFF.
    if (!bytes || !length) return 0xFFFFFFFFu;
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        crc ^= bytes[i];
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise. The reflected
        // polynomial is therefore XORed in only for odd values, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}
#endif
