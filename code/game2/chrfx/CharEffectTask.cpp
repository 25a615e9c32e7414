/*
 * Supplies the shared steps of the effect tasks: the gate before an update, the render state
 * around a draw, and the lookup of images in resource tables. A lookup that finds nothing gives
 * null data with size 0, which the binding accepts.
 */
#include "game2/chrfx/CharEffectTask.h"

#include "game2/effect/EffectTask.h"
#include "game2/sound/GameSoundSlots.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr int32_t kAdditive = 0;
constexpr int32_t kAlpha = 3;

} // namespace

bool CharEffectTask::BeginStandardUpdate()
{
    // Comes first, so a requested kill goes through even while the clock is stopped or paused or
    // the world is held.
    if (HandleKillRequest())
        return false;
    if ((clock.flags & EffectClock::kRunning) == 0)
        return false;
    if (!EffectCanUpdate())
        return false;
    return (clock.flags & EffectClock::kPaused) == 0;
}

void CharEffectTask::BeginStandardDraw()
{
    GcEnableFog(false);
    GcSetBlendPreset(kAdditive);
}

void CharEffectTask::EndStandardDraw()
{
    GcSetBlendPreset(kAlpha);
    EffectDrawEnd();
}

void CharEffectTask::StopSound(uint32_t& handle)
{
    if (handle == 0)
        return;
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Stop(handle, 0);
    // Forgotten even when there are no sound slots, so a second call does nothing.
    handle = 0;
}

void BindEffectTexture(GcTexture* texture, const EffectImage& image, uint32_t wrapMode, uint32_t filter)
{
    GcTexture::InitFromImage(static_cast<GcTextureImage*>(image.data), texture, wrapMode, filter, 0, false,
                             image.data != nullptr ? image.size : 0);
}

uint8_t EffectColourByte(float value)
{
    // Written as a negation so that a value that is not a number also gives 0; converting it would
    // be undefined. 254.9 gives 254.
    if (!(value > 0.0f))
        return 0;
    return value >= 255.0f ? 255 : uint8_t(int32_t(value));
}

EffectImage FindEffectImage(const char* name)
{
    return FindEffectImageIn(GetEffectResourceList(), name);
}

EffectImage FindEffectImageIn(RslTable* table, const char* name)
{
    const int32_t index = table != nullptr ? table->IndexOfItem(name) : -1;
    EffectImage image;
    // An index of 0 or more implies a table, and so does non-null data on the next line, so
    // neither needs another null test.
    image.data = index >= 0 ? table->GetItemData(index) : nullptr;
    image.size = image.data != nullptr ? table->GetItemSize(index) : 0;
    return image;
}

EffectImage EffectImageAt(int32_t index)
{
    RslTable* table = GetEffectResourceList();
    EffectImage image;
    image.data = table != nullptr ? table->GetItemData(index) : nullptr;
    image.size = image.data != nullptr ? table->GetItemSize(index) : 0;
    return image;
}
