// Saved copies in the Undo Bin: N, then stored or LZRW1-compressed blocks; and CRC-32.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Expands one block (4-byte header included) into output, which holds capacity bytes.
// Returns the bytes written, or -1 when the block is damaged (a copy item past the
// block's end or before the output's start) or would need more than capacity.
// Fast wide moves may also overwrite output bytes past the returned count, always
// within capacity; a copy item of offset 0 and a lone byte where a control word
// belongs also count as damage.
long ExpandBlock(const unsigned char* block, size_t blockSize, unsigned char* output, size_t capacity);

// A copy whose N is more than its blocks could ever give (over eight times its size)
// is damaged and not expanded. Blocks that end before N bytes give a Length below N.
struct ExpandedCopy {
    std::string Data;       // N + 256 bytes, zero-filled past what was produced
    size_t Length = 0;      // bytes produced
    bool Damaged = false;   // expansion stopped at damage; Data holds what came before
};
ExpandedCopy ExpandCopy(const unsigned char* copy, size_t size);

// CRC-32 (ISO-HDLC); an empty input gives 0xFFFFFFFF.
uint32_t Crc32(const unsigned char* bytes, size_t length);

// The recorder's side: one block in the format (compressed, or stored when that is
// not smaller), and a whole saved copy cut into blocks of at most blockSize bytes.
std::string CompressBlock(const unsigned char* data, size_t size);
std::string CompressCopy(const std::string& content, size_t blockSize = 32768);
