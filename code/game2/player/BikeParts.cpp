#include "game2/player/BikeParts.h"

#include "game2/system/util/ServiceSlot.h"

namespace {

// No sound layer and no screen behind the bike yet: nothing plays, so no handle is ever live.
class NoBikeParts final : public BikeParts {
public:
    int32_t PlaySound(int32_t, const Vec3&) override { return -1; }
    bool IsSoundLive(int32_t) override { return false; }
    void StopSound(int32_t, int32_t) override {}
    float GetVolume(int32_t) override { return 0.0f; }
    void SetVolume(int32_t, int32_t, float) override {}
    void SetPitch(int32_t, float) override {}
    void SetSoundPosition(int32_t, const Vec3&) override {}
    void ShowGauge(bool) override {}
    void SetGauge(float, bool) override {}
    void FadeOutScreen(int32_t) override {}
};

constinit ServiceSlot<BikeParts, NoBikeParts> g_slot;

} // namespace

BikeParts& GetBikeParts()
{
    return g_slot.Get();
}

void SetBikeParts(BikeParts* parts)
{
    g_slot.Set(parts);
}
