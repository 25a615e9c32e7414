// Fuzz target of the GA2 motion reader: any bytes as a motion file. A refused image must keep every byte;
// an accepted one converts again to itself, answers its track queries and plays through an animation
// instance (looping, so that every key list is walked to its end and wrapped), every value it evaluates
// finite: the values become the model's node transforms.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "game2/motion/AnimInstance.h"
#include "game2/motion/AnimKeyState.h"
#include "game2/motion/Motion.h"

namespace ga2_motion_fuzz {

bool ValuesFinite(const AnimInstance& instance)
{
    for (uint32_t s = 0; s < instance.setCount; ++s) {
        const AnimChannelSet& set = instance.sets[s];
        for (uint32_t i = 0; i < set.scalarCount; ++i) {
            if (!std::isfinite(set.scalars[i].components[0].value))
                return false;
        }
        for (uint32_t i = 0; i < set.vectorCount; ++i) {
            for (const AnimKeyComponent& component : set.vectors[i].components) {
                if (!std::isfinite(component.value))
                    return false;
            }
        }
    }
    return true;
}

} // namespace ga2_motion_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 22))
        return 0;
    // the records are read in place, so the image lies on a 16-byte boundary as loaded files do
    std::unique_ptr<uint32_t[]> words(new uint32_t[size / 4 + 4]());
    uint8_t* image = reinterpret_cast<uint8_t*>(words.get());
    memcpy(image, data, size);
    if (!MotionData::Convert(image, uint32_t(size))) {
        if (memcmp(image, data, size) != 0)
            __builtin_trap();
        return 0;
    }
    const std::vector<uint8_t> converted(image, image + size);
    if (!MotionData::Convert(image, uint32_t(size)) || memcmp(image, converted.data(), size) != 0)
        __builtin_trap();
    MotionData* motion = reinterpret_cast<MotionData*>(image);
    const int32_t all = MotionData::CountTracks(motion, nullptr);
    if (all < 0 || all > motion->trackCount || all != motion->keyedTrackCount)
        __builtin_trap();
    for (MotionDataNode* root = motion->firstRoot; root != nullptr; root = root->next) {
        char name[9] = {};
        memcpy(name, root->name, 8);
        MotionData::CountTracks(motion, name);
    }
    Motion played;
    played.image = image;
    played.imageSize = uint32_t(size);
    played.state = kMotionReady;
    if (AnimInstance* instance = AnimInstance::Create(&played, nullptr)) {
        instance->SetLoop(true);
        instance->SetSpeed(7.5f);
        instance->SetFrame(0);
        for (int step = 0; step < 64; ++step) {
            instance->Step();
            if (!ga2_motion_fuzz::ValuesFinite(*instance))
                __builtin_trap();
        }
        AnimInstance::Destroy(instance);
    }
    return 0;
}
