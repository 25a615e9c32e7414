// Fuzz target of the heads-up display's picture list: any bytes as "SCR_STATUS.RSL". Every image the
// display binds must lie inside the list, no array may take more than its count, and the language
// sub-table lookup must hold for every language.
#include <cstdint>

#include "FuzzInput.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/ui/hud/ScreenStatusTextures.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

const FuzzCopy* g_input = nullptr;
GameTexture g_texture;
int32_t g_made = 0;

GameTexture* CheckedTexture(void* image, uint32_t size)
{
    if (!Within(g_input->bytes(), g_input->size(), image, size))
        __builtin_trap();
    ++g_made;
    return &g_texture;
}

void Forget(GameTexture** textures, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        textures[i] = nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    g_input = &copy;
    g_made = 0;
    RslTable* list = RslTable::Open(copy.bytes(), copy.size());
    for (int32_t language = 0; language < 8; ++language) {
        RslTable* bike = ScreenStatusTextures::FindLanguageTable(list != nullptr ? list->FindTable("Qe_BIKE") : nullptr, language);
        if (bike != nullptr && !Within(copy.bytes(), copy.size(), bike, 24))
            __builtin_trap();
    }
    const int32_t made = ScreenStatusTextures::BindAll(list, 1, CheckedTexture);
    namespace sst = ScreenStatusTextures;
    if (made != g_made
        || made > sst::kStatusCount + sst::kTensionCount + sst::kBalloonCount + sst::kBikeCount + sst::kSlotCount)
        __builtin_trap();
    // The arrays are the process's own: empty them for the next input without releasing the stand-in.
    Forget(sst::Status(), sst::kStatusCount);
    Forget(sst::Tension(), sst::kTensionCount);
    Forget(sst::Balloon(), sst::kBalloonCount + sst::kStageBalloonCount);
    Forget(sst::Bike(), sst::kBikeCount);
    Forget(sst::Slot(), sst::kSlotCount);
    g_input = nullptr;
    return 0;
}
