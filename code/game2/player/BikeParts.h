#pragma once
// What the motorbike asks of the sound layer and of the player's screen: its positioned sounds, the speed
// gauge and the screen fade-out of a fall. The game's sound layer stands behind it (GameBikeParts) until
// another is installed (SetBikeParts). A handle is -1 when no sound plays. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Player;

class BikeParts {
public:
    // A sound at a place; its handle, -1 when none plays.
    virtual int32_t PlaySound(int32_t sound, const Vec3& at) = 0;
    virtual bool IsSoundLive(int32_t handle) = 0;
    // fade in game time units (1/6000 s); 0 stops at once.
    virtual void StopSound(int32_t handle, int32_t fade) = 0;
    virtual float GetVolume(int32_t handle) = 0;
    // fade in frames.
    virtual void SetVolume(int32_t handle, int32_t fade, float volume) = 0;
    virtual void SetPitch(int32_t handle, float pitch) = 0;
    virtual void SetSoundPosition(int32_t handle, const Vec3& at) = 0;
    // The heads-up display's speed gauge: shown or concealed, and its value (blinking while boosting).
    virtual void ShowGauge(bool shown) = 0;
    virtual void SetGauge(float value, bool blink) = 0;
    // The rider's screen covers over time game time units (a fall into a hole).
    virtual void FadeOutScreen(Player& rider, int32_t time) = 0;

protected:
    ~BikeParts() = default;
};

// The gauge's value has no owner yet: the bike display takes the bike's speed and fill from the bike itself,
// so a value set here changes nothing. The game's parts derive from it.
class NoBikeGaugeValue : public BikeParts {
public:
    void SetGauge(float, bool) override {}
};

BikeParts& GetBikeParts();
// Null puts back the game's own parts (GameBikeParts).
void SetBikeParts(BikeParts* parts);
