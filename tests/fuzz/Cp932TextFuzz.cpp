// Fuzz target of the code page 932 decoder: any bytes as Shift-JIS text. Decoding stays inside the input
// and the buffer (the sanitizers watch), and a text that decodes encodes back to bytes that decode to the
// same units (U+0080, the one single byte decoded to a code point that the encoder leaves out, is the
// exception).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/app/Cp932.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char> text(data, data + size);
    text.push_back(0);
    std::vector<char16_t> units(size + 1);
    uint32_t count = uint32_t(units.size());
    if (!Cp932DecodeString(text.data(), units.data(), count))
        return 0;
    if (count > size)
        abort();
    std::vector<char> bytes(2 * size + 1);
    uint32_t length = uint32_t(bytes.size());
    if (!Cp932EncodeString(units.data(), bytes.data(), length)) {
        if (std::find(units.begin(), units.begin() + count, char16_t(0x80)) == units.begin() + count)
            abort();
        return 0;
    }
    std::vector<char16_t> again(size + 1);
    uint32_t againCount = uint32_t(again.size());
    if (!Cp932DecodeString(bytes.data(), again.data(), againCount) || againCount != count ||
        memcmp(again.data(), units.data(), count * sizeof(char16_t)) != 0)
        abort();
    return 0;
}
