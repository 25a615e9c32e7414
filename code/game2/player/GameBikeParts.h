#pragma once
// The bike's parts over the game's sound layer (GetGameSoundSlots): its sounds play positioned in the
// effects category and are steered by handle. The speed gauge and the fall's screen fade have no owner in
// the game yet and change nothing. Every call is harmless while no sound layer is installed (no sound
// plays, no handle is live). The bike's parts until another is installed. Main thread only.
#include "game2/player/BikeParts.h"

class GameBikeParts final : public BikeParts {
public:
    constexpr GameBikeParts() = default;

    int32_t PlaySound(int32_t sound, const Vec3& at) override;
    bool IsSoundLive(int32_t handle) override;
    void StopSound(int32_t handle, int32_t fade) override;
    float GetVolume(int32_t handle) override;
    void SetVolume(int32_t handle, int32_t fade, float volume) override;
    void SetPitch(int32_t handle, float pitch) override;
    void SetSoundPosition(int32_t handle, const Vec3& at) override;
    void ShowGauge(bool) override {}
    void SetGauge(float, bool) override {}
    void FadeOutScreen(int32_t) override {}
};
