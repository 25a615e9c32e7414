// Fuzz target of the common objects' list: any bytes as an "OBJ%04d.RSL" list (model, collision file and
// motions). The object loads what it can, then takes hits through its destruction stages to its
// destruction, steps and draws its fades, and unloads.
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/app/DeferredCallQueue.h"
#include "game2/actor/CommonCharacter.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 22))
        return 0;
    static DeferredCallQueue* queue = new DeferredCallQueue();
    StartGcCollWorld();
    // the list's records are read in place, so the list lies on a 16-byte boundary as loaded files do
    std::unique_ptr<uint32_t[]> words(new uint32_t[size / 4 + 4]());
    memcpy(words.get(), data, size);
    {
        CommonCharacter object;
        object.kind = Actor::kKindCommonObject;
        if (object.LoadList(words.get(), uint32_t(size))) {
            for (int hit = 0; hit < 6 && object.lifeState != 3; ++hit) {
                object.ReceiveHit(object.maxLife * 0.3f, 0, 0, 0, 0.0f, 0, Vec3{0, 0, 1}, false, nullptr, 0.0f);
                object.Think();
                object.UpdateTimers();
                object.UpdateCollisionAndTransform();
                object.UpdateLate();
                object.CanBeHit(0, 0, false);
                object.PlaneFadeAlpha();
            }
            object.finished = 1;
            if (!object.Unload())
                __builtin_trap();
        }
    }
    queue->RunAll();
    return 0;
}
