#pragma once
// The gun turret (common object 35): a rotating emplacement that sleeps until the stage's gimmick code
// activates it. Armed, it sweeps round at 1.5 degrees a frame; a player within 62 units makes it turn
// toward the player and fire enemy bullets every 6 frames for a burst of 180 frames, then it rests for 360
// frames (still sweeping, its lasers off) and arms again. While armed it shows its two ring nodes and
// draws a red laser from each eye to its aim point. Its bullets hurt the player through its own bullet
// list. Hits, damage and breaking are the common object's. Game thread only.
#include <cstdint>

#include "game2/actor/CommonCharacter.h"

class BulletHitList;

class GunTurret final : public CommonCharacter {
public:
    static constexpr int32_t kDormant = -1;
    static constexpr int32_t kScanning = 0;
    static constexpr int32_t kResting = 1;
    static constexpr int32_t kFiring = 2;
    static constexpr float kRange = 62.0f;
    static constexpr int32_t kBurstFrames = 180;
    static constexpr int32_t kRestFrames = 360;
    static constexpr int32_t kShotPeriod = 6;
    static constexpr int32_t kFiringSound = 1244;
    static constexpr int32_t kArmedSound = 1269;
    static constexpr uint32_t kLaserColour = 0xff000078u;
    static constexpr uint32_t kNoSound = 0xFFFFFFFFu;

    // Dormant, its bullet list made.
    GunTurret();
    // Both loop sounds stopped, the bullet list destroyed.
    ~GunTurret() override;

    // The common object's loader; the bullet list made when missing; both ring nodes switched off.
    bool LoadResources() override;
    // Nothing while dormant or disabled; otherwise the turret's frame (see the source), then the common
    // object's Think and the muzzle's new position.
    bool Think() override;
    // The lasers and rings (not while dormant), then the common object's drawing.
    bool Draw() override;

    // The stage wakes it: resting with no rest left, so it arms on the next frame.
    void Activate() { state = kResting; }
    // Stops every playing firing and armed sound; a set flag freezes it.
    void SetDisabled(uint8_t flag);
    // The ring nodes shown exactly while armed; while armed, a laser from each eye node to the aim point,
    // drawn additively, with alpha blending restored after.
    void DrawLasers();

    int32_t state = kDormant;
    uint8_t firing = 0;
    uint8_t armed = 0;
    int32_t frameCounter = 0;
    int32_t burstFrames = 0;
    int32_t restFrames = 0;
    uint32_t firingSound = kNoSound;
    uint32_t armedSound = kNoSound;
    Vec3 muzzle = {};
    Vec3 aimPoint = {};
    BulletHitList* bulletList = nullptr;
    uint8_t disabled = 0;

private:
    void UpdateTurret();
    void UpdateSounds();
};
