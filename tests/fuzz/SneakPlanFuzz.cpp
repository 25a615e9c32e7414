// Fuzz target of the sneak mission's two tuning texts: any bytes read as a patrol text and as a light text.
// The plans must stay within their 20 guards, 30 lights and 50 points per block whatever the text holds,
// and every wait a guard will turn into frames must be a number a frame count can hold.
#include <cstdint>
#include <memory>

#include "FuzzInput.h"
#include "game2/stage/SneakText.h"
#include "game2/system/data/AdjParamText.h"

namespace sneak_plan_fuzz {

void ReadBoth(const char* text, int32_t size)
{
    AdjParamText reader;
    reader.SetName("Lisk/AdjParam/STG0601Sneak_1.txt");
    reader.SetText(text, size);
    auto patrol = std::make_unique<SneakPatrolPlan>();
    ReadPatrolPlan(reader, *patrol);
    if (patrol->guardCount < 0 || patrol->guardCount > SneakPatrolPlan::kGuards)
        __builtin_trap();
    for (const SneakGuardPlan& guard : patrol->guards) {
        if (guard.pointCount < 0 || guard.pointCount > SneakPatrolPlan::kPoints)
            __builtin_trap();
        for (int32_t i = 0; i < guard.pointCount; ++i)
            if (!(guard.points[i].wait >= -1.0e9f && guard.points[i].wait <= 1.0e9f))
                __builtin_trap();
    }
    auto lights = std::make_unique<SneakLightsPlan>();
    ReadLightsPlan(reader, *lights);
    if (lights->lightCount < 0 || lights->lightCount > SneakLightsPlan::kLights)
        __builtin_trap();
    for (const SneakLightPlan& light : lights->lights)
        if (light.pointCount < 0 || light.pointCount > SneakLightsPlan::kPoints)
            __builtin_trap();
}

} // namespace sneak_plan_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy text(data, size);
    if (text.bytes() == nullptr || size > size_t(INT32_MAX))
        return 0;
    sneak_plan_fuzz::ReadBoth(reinterpret_cast<const char*>(text.bytes()), int32_t(text.size()));
    return 0;
}
