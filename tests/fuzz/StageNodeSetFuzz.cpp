// Fuzz target of the area description text: any bytes as the text. The reader must stay inside the text,
// come to its end, and write only area numbers of the table, each with a node the finder gave.
#include <cstdint>
#include <cstring>

#include "FuzzInput.h"
#include "game2/stage/StageNodeSet.h"

namespace {

ModelNode* const kFound = reinterpret_cast<ModelNode*>(uintptr_t(16));
ModelNode* const kUntouched = reinterpret_cast<ModelNode*>(uintptr_t(32));

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy text(data, size);
    if (text.bytes() == nullptr)
        return 0;
    // Names beginning with 'N' exist; the finder also checks that every name lies in a bounded token.
    const StageNodeFinder find = [](const char* name) -> ModelNode* {
        if (strnlen(name, 1024) >= 1024)
            __builtin_trap();
        return name[0] == 'N' ? kFound : nullptr;
    };
    ModelNode* covered[kStageAreaMax + 1];
    for (ModelNode*& node : covered)
        node = kUntouched;
    ReadStageNodeSet(reinterpret_cast<const char*>(text.bytes()), int32_t(text.size()), find,
                     *reinterpret_cast<ModelNode* (*)[kStageAreaMax]>(covered));
    for (int32_t i = 0; i < kStageAreaMax; ++i)
        if (covered[i] != kFound && covered[i] != kUntouched && covered[i] != nullptr)
            __builtin_trap();
    if (covered[kStageAreaMax] != kUntouched)
        __builtin_trap();
    return 0;
}
