// Fuzz target of the adjustment-parameter texts: any bytes as the text of a named reader. The search for
// the stage section, the line reads after it and the comment skipping must stay inside the text and the
// 256-byte line buffer, and must come to the end.
#include <cstdint>
#include <cstring>

#include "FuzzInput.h"
#include "game2/system/data/AdjParamText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy text(data, size);
    if (text.bytes() == nullptr)
        return 0;
    AdjParamText reader;
    reader.SetName("Lisk/AdjParam/STG0601Sneak_0.txt");
    reader.SetText(reinterpret_cast<const char*>(text.bytes()), int32_t(text.size()));
    AdjParamText::Line line = {};
    reader.SkipToStageBegin(line);
    if (strnlen(line, sizeof(line)) >= sizeof(line))
        __builtin_trap();
    // Every line takes at least one byte, so the text is done within its size plus one reads.
    for (size_t reads = 0; !reader.IsDone(); ++reads) {
        const char* read = reader.ReadLine(line);
        if (reads > size || read == nullptr || strlen(read) >= AdjParamText::kLineSize)
            __builtin_trap();
        reader.NextLine(line);
        if (strnlen(line, sizeof(line)) >= sizeof(line))
            __builtin_trap();
        if (reader.Position() < 0 || reader.Position() > int32_t(size))
            __builtin_trap();
    }
    if (reader.ReadLine() != nullptr)
        __builtin_trap();
    return 0;
}
