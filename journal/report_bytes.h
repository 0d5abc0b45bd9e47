// Little-endian reading and writing shared by the two report formats.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// Reads fields front to back; every read first checks that it fits in what is left,
// written so that no sum can overflow on a 32-bit size_t.
struct ReportReader {
    const unsigned char* bytes;
    size_t size;
    size_t pos;

    bool Fits(size_t n) const { return pos <= size && n <= size - pos; }
    bool Int32(int32_t& v)
    {
        if (!Fits(4)) return false;
        uint32_t u = uint32_t(bytes[pos]) | uint32_t(bytes[pos + 1]) << 8 | uint32_t(bytes[pos + 2]) << 16 |
                     uint32_t(bytes[pos + 3]) << 24;
        v = static_cast<int32_t>(u);
        pos += 4;
        return true;
    }
    bool Uint16(uint16_t& v)
    {
        if (!Fits(2)) return false;
        v = uint16_t(bytes[pos] | bytes[pos + 1] << 8);
        pos += 2;
        return true;
    }
    bool Raw(void* dst, size_t n)
    {
        if (!Fits(n)) return false;
        if (n) std::memcpy(dst, bytes + pos, n);
        pos += n;
        return true;
    }
    // A length-prefixed text into a fixed buffer. Negative lengths and texts longer
    // than maxLength bytes make the entry damaged; dst keeps its terminating zero.
    bool Text(char* dst, int32_t maxLength)
    {
        int32_t len;
        if (!Int32(len) || len < 0 || len > maxLength) return false;
        return Raw(dst, size_t(len));
    }
    // A length-prefixed binary buffer of any length that fits.
    bool Data(std::string& dst, int32_t& length)
    {
        if (!Int32(length) || length < 0 || !Fits(size_t(length))) return false;
        dst.assign(reinterpret_cast<const char*>(bytes + pos), size_t(length));
        pos += size_t(length);
        return true;
    }
};

inline void PutReportInt32(std::string& out, int32_t v)
{
    uint32_t u = static_cast<uint32_t>(v);
    char b[4] = {char(u & 0xff), char((u >> 8) & 0xff), char((u >> 16) & 0xff), char((u >> 24) & 0xff)};
    out.append(b, 4);
}

inline void PutReportUint16(std::string& out, uint16_t v)
{
    char b[2] = {char(v & 0xff), char(v >> 8)};
    out.append(b, 2);
}

// The C-string part of a fixed buffer, never reading past its end.
inline size_t FieldLength(const char* field, size_t capacity)
{
    const void* zero = std::memchr(field, 0, capacity);
    return zero ? size_t(static_cast<const char*>(zero) - field) : capacity;
}

// The text of a fixed buffer; an unterminated buffer gives its first capacity - 1
// bytes, the most a reader accepts back.
inline void PutReportText(std::string& out, const char* field, size_t capacity)
{
    size_t n = FieldLength(field, capacity);
    if (n > capacity - 1) n = capacity - 1;
    PutReportInt32(out, int32_t(n));
    out.append(field, n);
}

// An 8-byte name slot: the name, padded with zero bytes.
inline void PutReportName8(std::string& out, const char* field, size_t capacity)
{
    size_t n = FieldLength(field, capacity);
    if (n > 8) n = 8;
    out.append(field, n);
    out.append(8 - n, '\0');
}
