#pragma once
// The bike's parts over the game's sound layer (GetGameSoundSlots): its sounds play positioned in the
// effects category and are steered by handle. The gauge is the stage display's bike display, and the fall's
// screen fade is the rider's screen-capture fade. Every call is harmless while no sound layer or display is
// installed (no sound plays, no handle is live, no gauge shows). The bike's parts until another is
// installed. Main thread only.
#include "game2/player/BikeParts.h"

class GameBikeParts final : public NoBikeGaugeValue {
public:
    constexpr GameBikeParts() = default;

    int32_t PlaySound(int32_t sound, const Vec3& at) override;
    bool IsSoundLive(int32_t handle) override;
    void StopSound(int32_t handle, int32_t fade) override;
    float GetVolume(int32_t handle) override;
    void SetVolume(int32_t handle, int32_t fade, float volume) override;
    void SetPitch(int32_t handle, float pitch) override;
    void SetSoundPosition(int32_t handle, const Vec3& at) override;
    // The bike display (element 5) opened, or closed.
    void ShowGauge(bool shown) override;
    // Refused while the rider's capture fade already runs.
    void FadeOutScreen(Player& rider, int32_t time) override;
};
