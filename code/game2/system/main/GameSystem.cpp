/*
 * Holds the records through which the halves of the game step and other game code share their
 * values, with small helpers that write to them.
 */
#include "game2/system/main/GameSystem.h"

#include <cstdint>

#include "engine/core/ServiceCensus.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GamePorts.h"

GameSystemRecord GameSystem;
GamePorts GamePortSet;

namespace {

// Each test reads its port when called, so services installed later are still seen.
const CensusEntry g_portCensus[] = {
    {"GamePorts.scene", [] { return GamePortSet.scene != nullptr; }},
    {"GamePorts.effects", [] { return GamePortSet.effects != nullptr; }},
    {"GamePorts.player", [] { return GamePortSet.player != nullptr; }},
    {"GamePorts.mainTask", [] { return GamePortSet.mainTask != nullptr; }},
    {"GamePorts.paramReaders", [] { return GamePortSet.paramReaders != nullptr; }},
    {"GamePorts.sound", [] { return GamePortSet.sound != nullptr; }},
};

} // namespace
GameFrameTime GameFrame = {1, 0, 1.0f, 1.0f / 60.0f};
GameViewState GameView = {0.0f, 0.0f, 0.0f, {0, 0, 0}, 0.0f, {0, 0, 0}, 0.0f, {0, 0, 1}, 0};

void ScreenFlashRequest(uint32_t colour)
{
    // Several requests before the next draw half give one fill, in the last colour asked for.
    GameSystem.screenFlash = 1;
    GameSystem.screenFlashColour = colour;
}

int64_t AddPlayTime(int64_t counter, int64_t amount)
{
    // Compares before adding, because the sum itself could overflow: INT64_MAX - 50 plus 100 gives
    // INT64_MAX.
    return counter > INT64_MAX - amount ? INT64_MAX : counter + amount;
}

void BindGlobalImage(const char* name, GcTexture* texture)
{
    uint32_t offset = 0;
    uint32_t size = 0;
    DaRidiziVude::globalArchive.view.FindFile(name, &offset, &size);
    GcTexture::InitFromImage(reinterpret_cast<GcTextureImage*>(DaRidiziVude::GetImage(name)), texture, 0, 1, 0, false,
                             size);
}
