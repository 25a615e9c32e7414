// Fuzz target of a scene's parameter text as the game applies it: any bytes, with their size. The sound
// keys must never hand the listener a unit distance of 0 or less (nor one that is not a number). The
// stage's draw keys reach the render layer's fog, which is started once as the game's init starts it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game2/system/main/GamePorts.h"
#include "game2/system/main/SceneParamText.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/CallTrace.h"
#include "support/game2/FakeGameSoundControl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (GcRenderInit(nullptr), true);
    (void)started;
    // A copy of exactly size bytes, so the sanitizer sees any read past the item.
    std::vector<char> text(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    CallTrace trace;
    FakeGameSoundControl sound(trace);
    GamePortSet.sound = &sound;
    ApplySceneParamText(text.data(), int32_t(size < 0x7FFFFFFF ? size : 0x7FFFFFFF));
    GamePortSet.sound = nullptr;
    for (const std::string& call : trace.calls)
        if (call.rfind("unit-distance ", 0) == 0 && !(strtof(call.c_str() + 14, nullptr) > 0.0f))
            __builtin_trap();
    return 0;
}
