// Fuzz target of the stage sound tables: any bytes as an "STSD" table. A refused table must be left as it
// was; an accepted one must let every set start and its areas update around the camera, reading only inside
// the table, and taking the converted table again must change nothing.
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzInput.h"
#include "game2/sound/StageSound.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/game2/FakeGameSoundPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    FakeGameSoundPlayer player;
    StageSound::SetPlayer(&player);
    if (!StageSound::Init(copy.bytes(), copy.size())) {
        if (memcmp(copy.bytes(), data, size) != 0)
            __builtin_trap();
        StageSound::SetPlayer(nullptr);
        return 0;
    }
    for (const char* name : {"a", "town", ""}) {
        StageSound::StartSet(name);
        for (const Vec3 eye : {Vec3{0, 0, 0}, Vec3{-40000, 5, 40000}, Vec3{120, 0, -7}}) {
            GcRender.cameraEye = eye;
            StageSound::Update();
        }
        StageSound::ApplyVolume();
    }
    const std::vector<uint8_t> converted(copy.bytes(), copy.bytes() + size);
    if (!StageSound::Init(copy.bytes(), copy.size()) || memcmp(copy.bytes(), converted.data(), size) != 0)
        __builtin_trap();
    StageSound::SetPlayer(nullptr);
    return 0;
}
