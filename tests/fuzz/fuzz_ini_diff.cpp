// Feeds arbitrary before/after INI texts to the comparison and the line splitter.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "undo/ini_diff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    // The first byte chooses where the halves meet: split runs from 1 (empty before) at 0 to size
    // at 255. For size 11 and a first byte of 51, split = 51*10/255 + 1 = 3, so before gets bytes
    // 1 and 2 and after gets the remaining 8.
    size_t split = data[0] * (size - 1) / 255 + 1;
    std::string before(reinterpret_cast<const char*>(data + 1), split - 1);
    std::string after(reinterpret_cast<const char*>(data + split), size - split);
    for (const std::string& line : SplitLines(before))
        if (line.find('\r') != std::string::npos) std::abort();
    // Each change may only blank a key or write a value, and its key may hold neither '=' nor a
    // carriage return.
    for (const IniChange& c : DiffIniTexts(before, after)) {
        if (c.Operation != IniBlankKey && c.Operation != IniWriteValue) std::abort();
        if (c.Key.find('=') != std::string::npos || c.Key.find('\r') != std::string::npos) std::abort();
    }
    // The two parts together may never be longer than the text they came from.
    KeyPathParts parts = SplitKeyPath(before);
    if (parts.KeyPath.size() + parts.ValueName.size() > before.size()) std::abort();
    return 0;
}
