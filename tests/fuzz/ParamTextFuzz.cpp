// Fuzz target of the parameter texts: any bytes as 8-bit text and, taken two by two, as UTF-16 text. Every
// read must keep the cursor inside the text, give tokens that fit their buffers, and make progress, with
// and without the end marker and, for 16-bit text, with comments on and off.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "FuzzInput.h"
#include "game2/system/data/ParamText.h"
#include "game2/system/data/WideParamText.h"

namespace {

template <typename Reader, typename Unit>
void CheckCursor(const Reader& reader)
{
    const Unit* at = reader.GetCursor();
    if (at < reader.Start() || at > reader.End() || reader.End() - reader.Start() != reader.GetLength())
        __builtin_trap();
}

template <typename Unit>
size_t Length(const Unit* text)
{
    size_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

// Reads the text to its end with every operation in turn; a refused number leaves its token, so the next
// operation differs and the walk always moves on.
template <typename Reader, typename Unit>
void ReadAll(Reader& reader, const Unit* key)
{
    reader.PeekKey(key);
    reader.FindKey(key);
    CheckCursor<Reader, Unit>(reader);
    Unit token[Reader::kTokenSize];
    Unit small[5];
    int32_t number = 0;
    float real = 0;
    for (uint32_t step = 0; reader.PeekPos() != nullptr; ++step) {
        switch (step % 5) {
        case 0:
            reader.ReadInt(&number);
            break;
        case 1:
            reader.ReadFloat(&real);
            break;
        case 2:
            reader.ReadHex(&number);
            break;
        case 3:
            if (reader.ReadToken(token, Reader::kTokenSize) && Length(token) >= Reader::kTokenSize)
                __builtin_trap();
            break;
        default:
            if (reader.ReadToken(small, 5) && Length(small) >= 5)
                __builtin_trap();
        }
        CheckCursor<Reader, Unit>(reader);
    }
    reader.Rewind();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy text(data, size);
    if (text.bytes() == nullptr)
        return 0;
    for (const char* marker : {static_cast<const char*>(nullptr), "#EOF"}) {
        ParamText reader;
        if (!reader.Open(reinterpret_cast<const char*>(text.bytes()), int32_t(text.size()), marker))
            continue;
        if (reader.Start() != reinterpret_cast<const char*>(text.bytes()) || reader.GetLength() > int32_t(size))
            __builtin_trap();
        ReadAll<ParamText, char>(reader, "#FOG");
    }

    // The same bytes as 16-bit units, in a block of exactly that many.
    const size_t units = size / 2;
    char16_t* wide = static_cast<char16_t*>(malloc(units != 0 ? units * 2 : 2));
    if (wide == nullptr)
        return 0;
    if (units != 0)
        memcpy(wide, data, units * 2);
    for (const char16_t* marker : {static_cast<const char16_t*>(nullptr), u"#EOF"}) {
        for (bool comments : {true, false}) {
            WideParamText reader;
            if (!reader.Open(wide, int32_t(units * 2), marker))
                continue;
            reader.SetCommentsEnabled(comments);
            ReadAll<WideParamText, char16_t>(reader, u"#FOG");
            char narrow[16];
            while (reader.ReadString(narrow, sizeof(narrow)))
                if (strlen(narrow) >= sizeof(narrow))
                    __builtin_trap();
            reader.Rewind();
            while (reader.SkipLine())
                CheckCursor<WideParamText, char16_t>(reader);
            reader.Rewind();
            while (reader.FindBlockEnd(u"{", u"}"))
                CheckCursor<WideParamText, char16_t>(reader);
        }
    }
    free(wide);
    return 0;
}
