#pragma once
// The coconut job's player: walks and dashes along the strip with a basket on the back, jumps higher the
// longer the button is held, kicks trees, catches falling coconuts in the basket, is stunned by a coconut
// on the head or a bee's sting (then invincible for a while), and walks right on his own after the goal.
//
// Pad inputs: 2 right, 3 left, 4 dash, 5 jump (held), 7 kick (pressed). World coordinates as in CocoSprite.h.
// Main thread only.
#include <cstdint>

#include "game2/jobmission/CocoSprite.h"

class CocoPlayer final : public CocoSprite {
public:
    enum Action : int32_t { kGround = 0, kKick = 2, kJump = 3, kStunned = 4 };
    enum BoxRole : int32_t { kHead = 0, kRimTop = 1, kRimSide = 2, kRimBottom = 3, kBasket = 4, kKickReach = 5, kDashKickReach = 6 };
    static constexpr int32_t kSoundKick = 2634, kSoundKickHit = 2633, kSoundJump = 2640, kSoundLand = 2641;
    static constexpr int32_t kSoundCatch = 2637, kSoundStunned = 2639, kSoundStunLoop = 2503;
    static constexpr int32_t kStunFrames = 90, kInvincibleFrames = 180;
    static constexpr float kGroundY = 208.0f;

    CocoPlayer();
    ~CocoPlayer() override;

    // Binds the player's sheets; false (and nothing changes) until the job is loaded.
    bool Initialize() override;
    bool Update() override;
    bool Draw() override;
    // The collision test against the coconuts and bees.
    void Interact() override;
    void UpdateHitBox() override;

    void ReadPad();
    void Move();
    void Animate();
    void Stun();
    void StopStunSound();

    int32_t activeState = 1;
    int32_t action = kGround;
    int32_t facing = 1; // 1 right, 0 left
    float speed = 0.0f, maxSpeed = 2.2f;
    int32_t walkFrame = 0, walkCounter = 0, stepFrames = 10;
    float vy = 0.0f;
    uint8_t airborne = 0, jumpLock = 0, kicking = 0, dashing = 0, moving = 0, wasMoving = 0, autoWalk = 0;
    uint8_t invincible = 0;
    int32_t invincibleCounter = 0, stunCounter = 0;
    int32_t cell = 0;
    GameTexture* sheets[3] = {}; // walking and jumping, kicking, stunned: the job's textures 3, 4 and 5
    int32_t sheet = 0;
    uint32_t stunSound = 0;
    Box boxes[7];
};
