// Fuzzes the saved-copy expander against the plain reference reading, and the
// compressor's round trip, on arbitrary bytes.
//
// Longer run (from a build with -DREWYND_FUZZ=ON, clang):
//   ./fuzz_saved_copy -max_len=200000 -timeout=10 -max_total_time=3600 \
//       ../../tests/fuzz/corpus/saved_copy
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "journal/saved_copy.h"
#include "tests/lzrw1_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // As a whole saved copy: the fast expander must agree with the reference.
    ExpandedCopy fast = ExpandCopy(data, size);
    reference::Copy slow = reference::ExpandCopy(data, size);
    if (fast.Damaged != slow.Damaged || fast.Length != slow.Data.size()) abort();
    if (fast.Length > fast.Data.size() || fast.Data.size() < 256) abort();
    if (fast.Data.compare(0, fast.Length, slow.Data) != 0) abort();
    for (size_t i = fast.Length; i < fast.Data.size(); ++i)
        if (fast.Data[i] != '\0') abort();

    // As one block, into a buffer of the exact size the reference needed (heap-allocated
    // so that any overrun is seen by the address sanitizer).
    std::string out;
    bool ok = reference::ExpandBlockInto(data, size, out, size * 8 + 16);
    std::vector<unsigned char> buffer(out.size() + 1);
    long got = ExpandBlock(data, size, buffer.data(), out.size());
    if (ok != (got >= 0)) abort();
    if (ok && (size_t(got) != out.size() || std::memcmp(buffer.data(), out.data(), out.size()) != 0)) abort();

    // As content: compress and expand again (small inputs only; large ones add
    // time and nothing new to the compressor's paths).
    if (size > 16384) return 0;
    std::string content(reinterpret_cast<const char*>(data), size);
    size_t blockSize = size ? 256 + data[0] * 128 : 32768;
    std::string copy = CompressCopy(content, blockSize);
    ExpandedCopy back = ExpandCopy(reinterpret_cast<const unsigned char*>(copy.data()), copy.size());
    if (back.Damaged || back.Length != size || back.Data.compare(0, size, content) != 0) abort();
    return 0;
}
