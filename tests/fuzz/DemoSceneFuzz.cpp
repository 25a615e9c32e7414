// Fuzz target of a cut-scene's files: the input is a 32-bit little-endian list size, the resource list
// ("TQDR") and then one motion part (GA2). The cut-scene task reads both through a reader that hands
// over copies, builds its objects from them (the model entries' keywords, the effect emitters, the
// camera take), plays and tears down; without a camera or with a part that does not convert it ends.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/app/DeferredCallQueue.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/ybdemo/Demo.h"
#include "game2/system/ybdemo/DemoObject.h"
#include "libsrc2/ravav/file/GcStreamedReader.h"
#include "support/engine/ScopedGxState.h"

namespace {

// Serves "DEMO/P1000.BIN" and "DEMO/A10000.BIN" from the input; every other path is refused.
class InputReader final : public GcStreamedReader {
public:
    const uint8_t* list = nullptr;
    size_t listSize = 0;
    const uint8_t* part = nullptr;
    size_t partSize = 0;
    uint32_t output = 0;

    bool Start(const char* path, void** destination, uint8_t) override
    {
        const bool isList = strcmp(path, "DEMO/P1000.BIN") == 0;
        if (!isList && strcmp(path, "DEMO/A10000.BIN") != 0)
            return false;
        const uint8_t* bytes = isList ? list : part;
        const size_t size = isList ? listSize : partSize;
        void* copy = malloc(size != 0 ? size : 1);
        if (copy != nullptr && size != 0)
            memcpy(copy, bytes, size);
        *destination = copy;
        output = copy != nullptr ? uint32_t(size) : 0;
        return true;
    }
    bool IsIdle() const override { return true; }
    uint32_t GetOutputSize() const override { return output; }
};

bool OnDisc(const char* path)
{
    return strcmp(path, "DEMO/P1000.BIN") == 0 || strcmp(path, "DEMO/A10000.BIN") == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4 || size > (1u << 22))
        return 0;
    static DeferredCallQueue* queue = new DeferredCallQueue();
    uint32_t listSize;
    memcpy(&listSize, data, 4);
    if (listSize > size - 4)
        return 0;
    InputReader reader;
    reader.list = data + 4;
    reader.listSize = listSize;
    reader.part = data + 4 + listSize;
    reader.partSize = size - 4 - listSize;

    ScopedGxState gx;
    Demo::SetFrameDelta(1);
    Demo::SetServices(nullptr, {&reader, &reader, &OnDisc});
    Demo* demo = new Demo();
    demo->Update();
    if (!demo->Start("1000", 0, 0, 0, -1, -1, 0, 255, 1, 0.0f))
        __builtin_trap();
    for (int tick = 0; tick < 2000 && demo->State() != kDemoIdle; ++tick)
        demo->Update();
    if (demo->State() != kDemoIdle || DemoObject::First() != nullptr)
        __builtin_trap();
    demo->Kill();
    Demo::SetServices(nullptr, {});
    queue->RunAll();
    return 0;
}
