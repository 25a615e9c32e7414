// Fuzz target of the mini map's "MAP" table: any bytes as the stage's table (tiles, "TEXT",
// "MINI_MAP_SCALE", "STAGE_TEXTURE"). A map that loads must open in each mode, follow a walking player over
// a few frames, draw and unload without reading outside the table or turning a value into an endless
// or undefined step.
#include <cmath>
#include <cstdint>

#include "FuzzInput.h"
#include "game2/ui/hud/MiniMap.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeMiniMapWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    BuildSinTable();
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    FakeGameDraw2D draw;
    FakeMiniMapWorld world;
    world.stage = size % 2 == 0 ? MiniMap::kQuickMoveStage : 1;
    world.actors = {{3, -1, true, {10, 5, 10}, 0, 0}, {20, -1, true, {-300, 80, 40}, 1, 3}};
    world.areas = {{0, true, false, {50, 0, 50}}, {14, false, false, {-9e9f, 0, 9e9f}}};
    MiniMap map;
    RslTable* table = RslTable::Open(copy.bytes(), copy.size());
    if (map.Load(table, {1, 2, 3})) {
        for (uint32_t mode : {3u, 0u, 1u, 5u}) {
            if (!map.SetIconFlash(int32_t(mode), int32_t(mode % 4), mode == 1))
                __builtin_trap();
            for (int frame = 0; frame < 4; ++frame) {
                world.player = {float(frame) * 40.0f, float(frame) * 30.0f, -float(frame) * 25.0f};
                map.Update();
                map.Draw();
                if (map.IconCount() > MiniMap::kIcons || map.EdgeIconCount() > MiniMap::kEdgeIcons ||
                    map.currentFloor >= (map.tileCount > 0 ? map.tileCount : 1))
                    __builtin_trap();
            }
            map.SetShown(false);
        }
        map.Unload();
        map.Update();
        if (map.state != MiniMap::kNotLoaded)
            __builtin_trap();
    } else if (map.tiles != nullptr) {
        __builtin_trap();
    }
    return 0;
}
