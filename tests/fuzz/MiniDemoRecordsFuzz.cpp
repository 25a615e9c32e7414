// Fuzz target of the mini-demo loader: any bytes as the stage's resource list, whose "MINIDEMO" records
// (motions, models, shadow tables, the start-position search) drive a scene that is then played for a
// while, paused, skipped and ended; and the first eight bytes as a node name for the resource keys.
#include <cstdint>
#include <cstring>

#include "FuzzInput.h"
#include "game2/demo/MiniDemo.h"
#include "game2/demo/MiniDemoKeys.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/game2/FakeMiniDemoScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    if (size >= 8) {
        char name[8];
        memcpy(name, data, 8);
        ClassifyMiniDemoNode(name);
        if (strlen(MiniDemoCharacterKey(name).text) > 7 || strlen(MiniDemoFallbackKey(name).text) > 7 ||
            strlen(MiniDemoObjectKey(name).text) > 7)
            __builtin_trap();
    }
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    FakeMiniDemoScene scene;
    scene.resources = RslTable::Open(copy.bytes(), uint32_t(size));
    MiniDemoArgs args;
    args.motionIndex = size > 8 ? data[8] % 4 : 0;
    args.soundBase = size > 9 && data[9] < 16 ? data[9] : -1;
    MiniDemo* demo = MiniDemo::Begin(args);
    if (demo == nullptr)
        __builtin_trap();
    demo->lastPart = size > 10 ? data[10] % 3 : 0;
    demo->ChooseStartPosition();
    scene.Run(8);
    if (MiniDemo* current = MiniDemo::Current()) {
        current->PauseElements();
        scene.Run(2);
        current->ResetElements();
        scene.skipState = 2;
        scene.Run(4);
    }
    scene.Run(64);
    return 0;
}
