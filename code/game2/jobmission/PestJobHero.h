#pragma once
// The hero of the pest job: a 16 x 16 figure that walks the room under pad control, sucks pests and the
// throwable in with a vacuum cleaner whose beam reaches 16, 32 or 48 pixels at power 20, 40 or 60,
// carries and throws the throwable, picks up floor items, can be poisoned by a bee, hurt and killed, and
// cheers once the room is clear. It moves the room's horizontal scroll itself on the wide rooms.
//
// Pad inputs: 0 up, 1 down, 2 right, 3 left, 5 the vacuum. Sounds are effects (category 0). Main thread only.
#include <cstdint>

#include "game2/jobmission/JobSprite.h"
#include "game2/jobmission/PestRoom.h"

class PestJobPest;
class PestJobItem;

class PestJobHero final : public JobSprite {
public:
    enum State : int32_t { kIdle = 0, kWalking = 1, kVacuuming = 2, kHurt = 5, kDead = 7, kCarrying = 13, kCheering = 14 };
    static constexpr float kSpeed = 1.9f;
    static constexpr float kCarrySpeed = 1.2666667f;
    static constexpr float kStartHitPoints = 20.0f;
    static constexpr float kStartPower = 20.0f;
    static constexpr int32_t kSpecies = 5;
    static constexpr int32_t kInvulnerableSeconds = 5;
    // Sounds.
    static constexpr int32_t kSoundMotorLow = 2582, kSoundMotorMiddle = 2583, kSoundMotorHigh = 2584;
    static constexpr int32_t kSoundDeath = 2601, kSoundThrow = 2604, kSoundCheerEnd = 2610;
    static constexpr int32_t kSoundCheer = 81, kSoundCheerLast = 82;
    static constexpr int32_t kSoundSting = 2578, kSoundHurt = 2599, kSoundPoisonBeep = 2602;
    static constexpr int32_t kSoundInsecticide = 2590, kSoundLifeUp = 2593, kSoundPowerUp = 2592, kSoundAntidote = 2594;

    struct Sheets {
        GameTexture* walk = nullptr;
        GameTexture* damage = nullptr;
        GameTexture* dead = nullptr;
        GameTexture* holding = nullptr;
        GameTexture* vacuum = nullptr;
    };

    PestJobHero(PestRoom& room, float x, float y, const Sheets& sheets);
    ~PestJobHero() override;

    // Back home with speed, hit points and state afresh; keeps the facing, the kill counters and the power.
    void Reset();
    // The sheets are the job's: only the sounds stop and the figure is marked gone.
    bool Finalize() override;
    bool Update() override;
    void Interact() override;
    bool Draw() override;
    // The top half only, as the hero stands waist-deep in a trap's cloud.
    void DrawInGas();
    // Stops the vacuum motor (the cheer jingle plays on).
    void StopSounds();

    int32_t Kills() const;
    bool Live() const { return textureState == kPestLive; }
    bool Invulnerable() const { return invulnerableSeconds != 0; }
    // The beam box in front of the hero: its width (or height) wide, trunc(power / 20) x 16 long.
    PestBox BeamBox() const;
    PestBox Box() const { return {x, y, width, height}; }
    // Enters death (hit points 0 or fewer, time up) or the cheering of a cleared room.
    void Die();
    void Cheer();
    // A hurt of damage points: flinch, or death when none are left.
    void Hurt(float damage);
    // The hero takes the pulled-in throwable in hand.
    void TakeThrowable(PestJobItem& item);

    PestRoom& room;
    Sheets sheets;
    int32_t subState = 0;
    int16_t poisoned = 0;
    int32_t poisonTickClock = 0;
    int32_t poisonBeeps = 0;
    int32_t poisonClock = 0;
    int32_t invulnerableClock = 0;
    int16_t invulnerableSeconds = 0;
    int32_t blinkCounter = 0;
    uint8_t gulp = 0;
    int32_t sequenceCounter = 0; // death and cheer
    int32_t sequenceStep = 0;
    uint8_t sucking = 0;
    int32_t cheerWait = 0;
    int16_t kills[kSpecies] = {};
    uint32_t cheerJingle = 0;
    uint32_t motor = 0;
    uint8_t intro = 0;
    float beamCounter = 0.0f;
    float beamFrame = 0.0f;
    uint8_t hurtWhileCarrying = 0;
    uint8_t lifeUpPending = 0;
    uint8_t insecticidePending = 0;
    PestJobItem* carried = nullptr;

private:
    void StepWalking();
    void StepVacuum();
    void StepHurt();
    void StepDead();
    void StepCarrying();
    void StepCheering();
    void StepClocks();
    void StepFurniture();
    void TouchPest(PestJobPest& pest);
    void TouchItem(PestJobItem& item);
    void EndVacuum();
    // The held direction, right before left before down before up; 0 with none.
    static int32_t HeldDirection();
    void DrawCells(bool topHalf);
};
