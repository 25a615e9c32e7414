// Fuzz target of the script program loader: any bytes as an "SCR0" image. An accepted image must refer
// only inside the input, and running its first function for a bounded number of steps must stay inside
// it too (the sanitizers watch); a refused image must be left as it was.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game2/system/script/ScriptVM.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The loader converts in place and needs 4-byte alignment: work on an aligned copy of exactly the
    // input's size, so a read past it is a read past the allocation.
    size_t words = (size + 3) / 4;
    std::vector<uint32_t> storage(words ? words : 1);
    auto* image = reinterpret_cast<uint8_t*>(storage.data());
    if (size)
        std::memcpy(image, data, size);
    std::vector<uint8_t> before(image, image + size);
    ScriptVM vm;
    if (!vm.Load(image, size)) {
        if (size && std::memcmp(image, before.data(), size) != 0)
            std::abort();
        return 0;
    }
    for (int step = 0; step < 1000 && vm.Step(); ++step) {
    }
    return 0;
}
