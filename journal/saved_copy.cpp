// Saved copies: expanding stored and LZRW1 blocks, the recorder's compressor, and CRC-32.
#include "journal/saved_copy.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

inline uint32_t Load16(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }

inline uint32_t Load32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void Store32(unsigned char* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

inline unsigned TrailingZeros(uint32_t v)
{
#if defined(__GNUC__)
    return unsigned(__builtin_ctz(v));
#else
    unsigned n = 0;
    while (!(v & 1)) { v >>= 1; ++n; }
    return n;
#endif
}

// The fast path of a group writes up to 16 bytes past an item and reads up to
// 16 bytes past a literal run; it runs only when both sides have that much room.
const size_t GroupInputSlack = 32 + 16;
const size_t GroupOutputSlack = 16 * 16 + 16;

// A copy item with offset 1 to 7 repeats the last offset bytes. Copying them one by
// one makes every byte wait for the store of the one before; instead the period is
// taken into a register once and spread over sixteen bytes by multiplication.
inline void CopyShortPeriod(unsigned char* dst, const unsigned char* from, size_t offset)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Spread[p] has a one in the lowest byte of every p-byte slot of a 64-bit word.
    static const uint64_t Spread[8] = {0, 0x0101010101010101ull, 0x0001000100010001ull, 0x0001000001000001ull,
                                       0x0000000100000001ull, 0x0000010000000001ull, 0x0001000000000001ull,
                                       0x0100000000000001ull};
    unsigned bits = unsigned(offset) * 8;
    uint64_t period;
    std::memcpy(&period, from, 8);   // the bytes past the period are masked away
    period &= (uint64_t(1) << bits) - 1;
    uint64_t first = period * Spread[offset];
    // The second eight bytes start at phase 8 mod offset of the period.
    unsigned phase = unsigned(8 % offset) * 8;
    uint64_t turned = phase ? ((period >> phase) | (period << (bits - phase))) & ((uint64_t(1) << bits) - 1) : period;
    uint64_t second = turned * Spread[offset];
    std::memcpy(dst, &first, 8);
    std::memcpy(dst + 8, &second, 8);
#else
    for (size_t i = 0; i < 16; ++i) dst[i] = from[i];
#endif
}

}  // namespace

long ExpandBlock(const unsigned char* block, size_t blockSize, unsigned char* output, size_t capacity)
{
    if (block == nullptr || blockSize < 4) return -1;
    // The count must fit the result (long is 32 bits on Windows).
    if (capacity > size_t(LONG_MAX)) capacity = size_t(LONG_MAX);
    if (block[0] == 1) {
        size_t n = blockSize - 4;
        if (n > capacity) return -1;
        if (n) std::memcpy(output, block + 4, n);
        return long(n);
    }

    const unsigned char* src = block + 4;
    const unsigned char* const end = block + blockSize;
    unsigned char* dst = output;
    unsigned char* const dstEnd = output + capacity;

    while (src < end) {
        // A lone byte where a control word belongs cannot be a whole group.
        if (end - src < 2) return -1;
        uint32_t control = Load16(src);
        src += 2;

        if (size_t(end - src) >= GroupInputSlack && size_t(dstEnd - dst) >= GroupOutputSlack) {
            // The whole group lies inside the block and its output fits: no bounds
            // checks per item, only the check that a copy stays inside the output.
            // The loop walks the copy items only (clearing the lowest set bit), so
            // where each item starts follows from the control word alone and the
            // literal runs between copies cost one 16-byte move each.
            uint32_t copies = control;
            unsigned next = 0;   // first item not yet done
            while (copies) {
                unsigned k = TrailingZeros(copies);
                copies &= copies - 1;
                unsigned run = k - next;
                std::memcpy(dst, src, 16);
                dst += run;
                src += run;
                next = k + 1;
                uint32_t b0 = src[0], b1 = src[1];
                src += 2;
                size_t offset = (b0 & 0xF0) << 4 | b1;
                size_t length = (b0 & 0x0F) + 1;
                // One unsigned comparison rejects both offset 0 and an offset that
                // reaches before the start of the output.
                if (offset - 1 >= size_t(dst - output)) return -1;
                const unsigned char* from = dst - offset;
                if (offset >= 8) {
                    // The second half may read what the first half just wrote, which
                    // is exactly what a byte-by-byte copy would read there.
                    std::memcpy(dst, from, 8);
                    std::memcpy(dst + 8, from + 8, 8);
                } else {
                    CopyShortPeriod(dst, from, offset);
                }
                dst += length;
            }
            unsigned run = 16 - next;
            std::memcpy(dst, src, 16);
            dst += run;
            src += run;
            continue;
        }

        // Near either end: item by item, every access checked.
        for (int item = 0; item < 16 && src < end; ++item, control >>= 1) {
            if (!(control & 1)) {
                if (dst == dstEnd) return -1;
                *dst++ = *src++;
                continue;
            }
            if (end - src < 2) return -1;
            uint32_t b0 = src[0], b1 = src[1];
            src += 2;
            size_t offset = (b0 & 0xF0) << 4 | b1;
            size_t length = (b0 & 0x0F) + 1;
            if (offset == 0 || offset > size_t(dst - output)) return -1;
            if (length > size_t(dstEnd - dst)) return -1;
            const unsigned char* from = dst - offset;
            for (size_t i = 0; i < length; ++i) dst[i] = from[i];
            dst += length;
        }
    }
    return long(dst - output);
}

ExpandedCopy ExpandCopy(const unsigned char* copy, size_t size)
{
    ExpandedCopy result;
    if (copy == nullptr || size < 4) {
        result.Data.assign(256, '\0');
        result.Damaged = true;
        return result;
    }
    uint32_t n = Load32(copy);
    // No block expands to more than eight times its size, so a length beyond that
    // cannot be the truth; refusing it keeps a damaged header from asking for gigabytes.
    if (uint64_t(n) > uint64_t(size) * 8 || size_t(n) > SIZE_MAX - 256) {
        result.Data.assign(256, '\0');
        result.Damaged = true;
        return result;
    }
    size_t capacity = size_t(n) + 256;
    result.Data.assign(capacity, '\0');
    unsigned char* out = reinterpret_cast<unsigned char*>(&result.Data[0]);

    size_t produced = 0;
    size_t offset = 4;
    while (offset < size) {
        if (size - offset < 4) { result.Damaged = true; break; }
        uint32_t b = Load32(copy + offset);
        offset += 4;
        if (b < 4 || b > size - offset) { result.Damaged = true; break; }
        long got = ExpandBlock(copy + offset, b, out + produced, capacity - produced);
        if (got < 0) { result.Damaged = true; break; }
        produced += size_t(got);
        offset += b;
    }
    // The expander may scribble past its count (wide copies, or a block that turned
    // out damaged); the promise is zeros after the text.
    std::memset(out + produced, 0, capacity - produced);
    result.Length = produced;
    return result;
}

uint32_t Crc32(const unsigned char* bytes, size_t length)
{
    if (bytes == nullptr || length == 0) return 0xFFFFFFFFu;
    struct Table {
        uint32_t Entry[256];
        Table()
        {
            for (uint32_t i = 0; i < 256; ++i) {
                uint32_t c = i;
                for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
                Entry[i] = c;
            }
        }
    };
    static const Table table;   // built on first use
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) crc = table.Entry[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string CompressBlock(const unsigned char* data, size_t size)
{
    const size_t MinMatch = 3, MaxMatch = 16, MaxOffset = 4095;
    // Worst case: every item a literal, two control bytes per sixteen of them.
    std::string out(4 + size + 2 * (size / 16 + 1), '\0');
    unsigned char* base = reinterpret_cast<unsigned char*>(&out[0]);
    unsigned char* dst = base + 4;

    // Last position (plus one) at which each 12-bit hash of three bytes was seen.
    std::vector<size_t> seen(4096, 0);

    unsigned char* controlAt = nullptr;
    uint32_t control = 0;
    unsigned items = 16;
    size_t i = 0;
    while (i < size) {
        if (items == 16) {
            if (controlAt) { controlAt[0] = uint8_t(control); controlAt[1] = uint8_t(control >> 8); }
            controlAt = dst;
            dst += 2;
            control = 0;
            items = 0;
        }
        size_t length = 0, offset = 0;
        if (size - i >= MinMatch) {
            uint32_t key = uint32_t(data[i]) << 8 ^ uint32_t(data[i + 1]) << 4 ^ data[i + 2];
            uint32_t hash = ((40543u * key) >> 4) & 0xFFF;
            size_t candidate = seen[hash];
            seen[hash] = i + 1;
            if (candidate) {
                offset = i - (candidate - 1);
                if (offset >= 1 && offset <= MaxOffset) {
                    const unsigned char* a = data + i;
                    const unsigned char* b = a - offset;
                    size_t limit = size - i < MaxMatch ? size - i : MaxMatch;
                    while (length < limit && a[length] == b[length]) ++length;
                }
            }
        }
        if (length >= MinMatch) {
            control |= 1u << items;
            dst[0] = uint8_t((offset >> 8) << 4 | (length - 1));
            dst[1] = uint8_t(offset & 0xFF);
            dst += 2;
            i += length;
        } else {
            *dst++ = data[i++];
        }
        ++items;
    }
    if (controlAt) { controlAt[0] = uint8_t(control); controlAt[1] = uint8_t(control >> 8); }

    size_t items_bytes = size_t(dst - base) - 4;
    if (items_bytes >= size) {
        // Compression did not pay: keep the data as it is.
        out.assign(4 + size, '\0');
        out[0] = 1;
        if (size) std::memcpy(&out[4], data, size);
        return out;
    }
    out.resize(size_t(dst - base));
    return out;
}

std::string CompressCopy(const std::string& content, size_t blockSize)
{
    if (blockSize == 0 || blockSize > 32768) blockSize = 32768;
    const unsigned char* data = reinterpret_cast<const unsigned char*>(content.data());
    std::string out(4, '\0');
    Store32(reinterpret_cast<unsigned char*>(&out[0]), uint32_t(content.size()));
    for (size_t at = 0; at < content.size(); at += blockSize) {
        size_t n = content.size() - at < blockSize ? content.size() - at : blockSize;
        std::string block = CompressBlock(data + at, n);
        unsigned char length[4];
        Store32(length, uint32_t(block.size()));
        out.append(reinterpret_cast<const char*>(length), 4);
        out += block;
    }
    return out;
}
