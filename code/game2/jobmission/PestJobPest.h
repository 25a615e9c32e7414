#pragma once
// A pest of the pest job: one of five species that roams the room, turns at junctions, attacks the hero
// when it comes in front (the mouse flees instead), is stuck by insecticide or a thrown object, and is
// pulled in and caught by the hero's vacuum. Pellwicks hop; bees dash; scorpions lunge; giant scorpions
// strike with the tail or spit poison. Sounds are effects (category 0). Main thread only.
#include <cstdint>

#include "game2/jobmission/JobSprite.h"
#include "game2/jobmission/PestRoom.h"

class PestJobHero;

class PestJobPest final : public JobSprite {
public:
    enum Species : int32_t { kPellwick = 0, kMouse = 1, kBee = 2, kScorpion = 3, kGiantScorpion = 4 };
    enum State : int32_t { kWalking = 1, kAttacking = 2, kSucked = 5, kCaught = 7, kStuck = 12 };
    enum AttackKind : int16_t { kSpit = 1, kTailStrike = 2 };
    static constexpr float kDamage = 20.0f;
    // Junction rest and attack cooldown, time units.
    static constexpr int32_t kJunctionRest = 18000;
    static constexpr int32_t kAttackCooldown = 18000;
    static constexpr float kBeeDashMove = 1.3333334f, kBeeDashDrop = 2.6666667f;
    static constexpr float kScorpionLungeMove = 0.6666667f, kScorpionLungeDrop = 1.3333334f;
    static constexpr float kSpitMove = 1.5238096f;
    static constexpr float kSpitReach = 64.0f;
    static constexpr int32_t kSpitSize = 16;
    // Sounds.
    static constexpr int32_t kSoundBeeWindUp = 2577, kSoundBeeDash = 2576, kSoundMouse = 2579;
    static constexpr int32_t kSoundTail = 2580, kSoundSpit = 2581, kSoundCaught = 2587, kSoundStuck = 2503;

    struct Sheets {
        GameTexture* body = nullptr;
        GameTexture* attack = nullptr; // bee and scorpion
        GameTexture* spitBody = nullptr; // giant scorpion
        GameTexture* strikeBody = nullptr;
        GameTexture* tail = nullptr;
        GameTexture* poison = nullptr; // the job's spit sheet
    };

    // The sheet names of a species: body, then its others (null past them).
    static const char* const* SheetNames(int32_t species);
    static float BaseSpeed(int32_t species);
    static float PullBase(int32_t species);
    // How far in front the species reaches for the hero; 0 for none.
    static int32_t Reach(int32_t species);

    PestJobPest(PestRoom& room, PestJobHero& hero, float x, float y, int32_t species, const Sheets& sheets);
    ~PestJobPest() override;

    // Home, walking, the species' speed and a random direction; a caught pest stays caught.
    void Reset();
    bool Finalize() override;
    bool Update() override;
    // Attack start, bounds, furniture, throwables and junctions.
    void Interact() override;
    bool Draw() override;
    // The flying spit, drawn after the furniture.
    void DrawSpit() const;
    void StopSounds();

    bool Live() const { return textureState == kPestLive; }
    bool Gone() const { return textureState == kPestGone; }
    PestBox Box() const { return {x, y, width, height}; }
    PestBox SpitBox() const { return {spitX, spitY, float(kSpitSize), float(kSpitSize)}; }
    // The box the tail strikes: the body shrunk by 4 pixels and moved 24 in the facing direction.
    PestBox TailBox() const;
    // Stuck by a trap or a thrown object.
    void Stick(bool setJunctionRest);

    PestRoom& room;
    PestJobHero& hero;
    Sheets sheets;
    int32_t species = kPellwick;
    int32_t subState = 0;
    int32_t previousDirection = kPestDown;
    float damage = kDamage;
    float actionTimer = 0.0f;
    float stuckClock = 0.0f;
    int32_t spitCounter = 0;
    uint8_t attackSoundStarted = 0;
    int16_t spitCounterFrames = 0;
    int16_t spitFrame = 0;
    int16_t attackKind = kSpit;
    float spitX = 0.0f, spitY = 0.0f;
    float spitDistance = 0.0f;
    uint8_t spitFlying = 0;
    int16_t spitRow = 0; // 0 up, 1 down, 2 right, 3 left
    int32_t attackCooldown = 0;
    int32_t junctionTimer = 0;
    uint8_t stuck = 0;
    uint32_t sound = 0;
    uint8_t spitWarning = 0;
    float dashDistance = 0.0f;
    float pullSpeed = 0.0f;
    float tailX = 0.0f, tailY = 0.0f;

private:
    void StepWalking();
    void StepAttack();
    void StepBee();
    void StepScorpion();
    void StepTailStrike();
    void StepSpitAttack();
    void StepSucked();
    void StepStuck();
    void StepAfter();
    void Caught();
    bool StartAttack();
    void HoldInRoom();
    bool PushOutOfFurniture();
    void FindWay();
    // One 3-pixel step that way when the room allows; chase narrows the right-hand limit.
    bool TryStep(int32_t way, bool chase);
    bool PushOffThrowables();
    void TurnAtJunction();
    // Moves by distance along a direction.
    void Shift(int32_t way, float distance);
    // Advances the frame every period frames; true when it did.
    bool Animate(int32_t period);
    void ClearAnimation();
    int32_t Row() const { return int32_t((y - 40.0f) / 16.0f); }
    int32_t Column() const { return int32_t((x - 8.0f) / 16.0f); }
};
