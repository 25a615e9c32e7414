// Fuzz target of the attributes read from collision material names: every 8-byte window of the input as a
// name field without a terminator. The parse must read no byte past the field and leave every attribute
// within the values its letters can give.
#include <cstdint>
#include <cstring>

#include "FuzzInput.h"
#include "game2/stage/SurfaceAttr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A shorter input is one field, zero-padded.
    const size_t windows = size < 8 ? (size != 0 ? 1 : 0) : size - 7;
    for (size_t at = 0; at < windows; ++at) {
        uint8_t bytes[8] = {};
        memcpy(bytes, data + at, size < 8 ? size : 8);
        FuzzCopy field(bytes, sizeof(bytes)); // exactly the field, so a read past it shows
        if (field.bytes() == nullptr)
            return 0;
        SurfaceAttr attr;
        SurfaceAttr::ParseMaterialName(attr, reinterpret_cast<const char*>(field.bytes()));
        const bool scaleKnown = attr.scale == 1.0f || attr.scale == 0.5f ||
                                (attr.scale >= 0.0f && attr.scale <= 0.9f + 1e-6f);
        if (attr.kind < -1 || attr.kind > 15 || attr.effect < -1 || attr.effect > 99 || !scaleKnown ||
            (attr.t != -1 && attr.t != 1 && attr.t != 2) || attr.zk > 1 || attr.j > 1 || attr.kindZ > 1 ||
            attr.b > 1 || attr.n > 1 || attr.w > 1 || attr.slide > 1 || (attr.w != 0 && attr.n == 0))
            __builtin_trap();
    }
    return 0;
}
