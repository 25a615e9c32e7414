#pragma once
// The small animal of the timed side mission (actor kind 45). The mission that owns it makes it come out
// of the ground near the player (Spawn), asks whether the player can catch it and whether it bites, and
// counts the catches. Out of the ground it idles, wanders and turns away from obstacles; the player close in
// front of it startles it (only one creature of the mission at a time); depending on its kind it runs
// toward the player or away; it escapes when it gets farther than 210 from the player or cannot find a way
// out. It never attacks and takes no damage. Random draws use the game generator. Game thread only.
#include <cstdint>

#include "game2/enemy/simple/SimpleActor.h"

class WildCreature;

// The side mission as a creature sees it: the creatures it owns.
class WildCreatureOwner {
public:
    virtual int32_t CreatureCount() = 0;
    // Null for an index without a creature.
    virtual WildCreature* Creature(int32_t index) = 0;

protected:
    ~WildCreatureOwner() = default;
};

class WildCreature final : public SimpleActor {
public:
    static constexpr int32_t kKinds = 5;
    static constexpr int32_t kSpawnTries = 5;
    static constexpr int32_t kSpawnGroundAttribute = 11;
    static constexpr int32_t kFastKindSound = 2708;
    static constexpr int32_t kWalkSound = 2730;
    static constexpr int32_t kAppearSound = 2731;
    static constexpr int32_t kEscapeSound = 2732;
    static constexpr uint32_t kNoSound = 0xFFFFFFFFu;
    static constexpr float kBiteFrame = 4000.0f; // hundredths of a frame

    // States.
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kWalk = 1;
    static constexpr int32_t kTurn = 2;
    static constexpr int32_t kStartled = 3;
    static constexpr int32_t kAppearing = 4;
    static constexpr int32_t kEscaping = 5;
    static constexpr int32_t kHeld = 6;
    static constexpr int32_t kFrozen = 7; // no update at all

    // What each kind takes when it appears.
    struct KindTraits {
        float walkSpeed;   // units per frame
        float motionSpeed;
        float turnRate;    // radians per frame
        float reactDistance;
        float reactCone;   // full opening, degrees
        float noticeCone;  // full opening, degrees
        uint32_t tint;     // RGBA
        float bodyRadius;
        float biteTime;    // 1/6000 s
    };
    static const KindTraits kTraits[kKinds];

    // Stops the walking sound.
    ~WildCreature() override;

    // The actor's loader, then the creature's own fields at their loaded values (inactive).
    bool LoadResources() override;
    bool Think() override;
    // The actor's drawing, only while active.
    bool Draw() override;
    float GetCullOffset() override { return 1.0f; }
    bool UpdateAction() override { return true; }

    void SetOwner(WildCreatureOwner* mission) { owner = mission; }
    // Up to five spots near the player; the first over ground of attribute 11 takes the creature, which
    // appears there with its kind's traits. Nothing when no spot is found or the kind is unknown.
    void Spawn(int32_t creatureKind);
    // Active, neither appearing nor escaping, and within 60 degrees of the player's facing.
    bool IsCatchable();
    // Once per startle, once the startle motion reaches frame 40: whether the player is within 22.5
    // degrees of the creature's facing and closer than the startle distance.
    bool CheckBite();
    void SetState(int32_t next);

    uint8_t active = 0;
    int32_t creatureKind = 0;
    int32_t actionTimer = 0;
    int32_t state = kIdle;
    Vec3 velocity = {};
    float walkSpeed = 0.0f;
    float motionSpeed = 0.0f;
    float turnRate = 0.0f;
    float turnTotal = 0.0f;
    float freeAhead = 0.0f;
    float reactDistance = 0.0f;
    float reactCone = 0.0f;
    float noticeCone = 0.0f;
    float targetYaw = 0.0f;
    uint8_t turning = 0;
    float biteTime = 0.0f;
    float spawnMin = 50.0f;
    float spawnMax = 200.0f;
    float leaveDistance = 210.0f;
    float startleDistance = 7.0f;
    Vec3 playerPosition = {};
    Vec3 toPlayer = {0.0f, 1.0f, 0.0f};
    float playerYaw = 0.0f;
    float distanceToPlayer = 0.0f;
    WildCreatureOwner* owner = nullptr;
    uint32_t walkSound = kNoSound;
    uint8_t startled = 0;

private:
    void RebuildVelocity();
    void EndTurning();
    void StartWalk();
    void Escape();
    void ReactToPlayer();
    bool AnotherIsStartled();
    void ProbeAhead();
    void TurnTowardScaled(const Vec3& direction, float rate);
    void EmitDust();
    void PlaySoundHere(int32_t sound, bool asWalk);
    // Whether the motion of slot 0 has ended; a looping one never does.
    bool MotionEnded();
    float MotionPosition();
};
