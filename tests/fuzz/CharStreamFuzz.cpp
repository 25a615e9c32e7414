// Fuzz target of the middleware's character stream reader: any bytes, terminated, read with each decoder
// until code 0. No read may pass the terminator, whatever sequences the bytes hold.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "mw/ut/CharStrmReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* text = static_cast<char*>(malloc(size + 2));
    if (text == nullptr)
        return 0;
    memcpy(text, data, size);
    text[size] = 0;
    text[size + 1] = 0;
    using mw::ut::CharStrmReader;
    for (CharStrmReader::ReadFunc decoder : {&CharStrmReader::ReadNextCharSJIS, &CharStrmReader::ReadNextCharCP1252,
                                             &CharStrmReader::ReadNextCharUTF8}) {
        CharStrmReader reader(decoder);
        reader.Set(text);
        while (reader.Next() != 0)
            if (static_cast<const char*>(reader.GetCurrentPos()) > text + size)
                __builtin_trap();
    }
    // Whole 16-bit units, terminated by a zero unit.
    auto* units = static_cast<char16_t*>(malloc((size / 2 + 1) * sizeof(char16_t)));
    if (units != nullptr) {
        memcpy(units, data, size / 2 * 2);
        units[size / 2] = 0;
        CharStrmReader reader(&CharStrmReader::ReadNextCharUTF16);
        reader.Set(units);
        while (reader.Next() != 0) {
        }
        free(units);
    }
    free(text);
    return 0;
}
