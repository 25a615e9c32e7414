// Fuzz target of a cut-scene model's parameter text (the model sub-table's second entry): any bytes, read
// only up to their length. Whatever the text, the fog type handed on is one the graphics layer knows and
// a toon tint is opaque.
#include <cstdint>
#include <memory>

#include "FuzzInput.h"
#include "game2/system/ybdemo/DemoModel.h"
#include "support/CallTrace.h"
#include "support/game2/FakeDemoScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    CallTrace trace;
    FakeDemoScene scene(trace);
    DemoModel model("STG0101", nullptr, 0, nullptr, nullptr, nullptr, scene);
    model.ReadDrawParams(reinterpret_cast<const char*>(copy.bytes()), int32_t(copy.size()));
    const int32_t type = model.fogType;
    if (type != 0 && type != 2 && (type < 4 || type > 7))
        __builtin_trap();
    if (model.toonEnabled && (model.toonColour & 0xFFu) != 0xFFu)
        __builtin_trap();
    return 0;
}
