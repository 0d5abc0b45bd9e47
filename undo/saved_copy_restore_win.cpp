// Rebuilding a file from its saved copy, block by block, beside its old place.
#include "undo/file_restore.h"

#include <windows.h>

#include "journal/file_handle_win.h"

#include <cstdint>
#include <vector>

#include "journal/saved_copy.h"

namespace {

uint32_t LittleEndian32(const unsigned char* b)
{
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

} // namespace

std::string RestoreSavedCopy(const std::string& savedCopyPath, const std::string& filePath, bool& ok)
{
    ok = false;
    FileHandle copy(CreateFileA(savedCopyPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!copy.Valid()) return std::string();
    unsigned char word[4];
    if (!ReadExactly(copy.h, word, 4)) return std::string();
    const uint32_t stated = LittleEndian32(word);
    // Nothing in a block can be larger than what is left of the copy file; this keeps
    // a damaged block length from asking for an absurd buffer.
    DWORD copySize = GetFileSize(copy.h, nullptr);

    std::string name = MakeFreeName(filePath, ".undo");
    if (name.empty()) return std::string();
    CreateFolderPath(name);
    FileHandle out(CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
    if (!out.Valid()) return std::string();

    std::vector<unsigned char> block;
    std::vector<unsigned char> expanded;   // reused for every block
    uint32_t total = 0;
    DWORD position = 4;
    while (total < stated) {
        if (!ReadExactly(copy.h, word, 4)) break;
        position += 4;
        uint32_t blockSize = LittleEndian32(word);
        if (copySize == INVALID_FILE_SIZE || blockSize > copySize - position || blockSize < 4) break;
        block.resize(blockSize);
        if (!ReadExactly(copy.h, block.data(), blockSize)) break;
        position += blockSize;
        // Room for no more than the stated length still missing: a block that would
        // expand past it belongs to a damaged copy and is not written at all.
        uint64_t room = uint64_t(blockSize) * 8 + 1;
        if (room > stated - total) room = stated - total;
        expanded.resize(size_t(room));
        long produced = ExpandBlock(block.data(), blockSize, expanded.data(), expanded.size());
        if (produced < 0) break;
        DWORD written = 0;
        if (produced > 0 && !WriteFile(out.h, expanded.data(), DWORD(produced), &written, nullptr)) break;
        total += written;
        if (written != DWORD(produced)) break;
    }
    ok = total == stated;
    return name;
}

