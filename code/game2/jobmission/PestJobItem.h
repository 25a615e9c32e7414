#pragma once
// A floor item of the pest job, 16 x 16. Kinds 1 to 4 and 6 are picked up by the hero's touch (their
// effects are the hero's); kind 5, the throwable, is solid, is pulled in by the vacuum, carried, thrown
// (3.5 pixels a frame) and breaks on a pest, furniture or the room's edge, sticking every pest it hits.
// Main thread only.
#include <cstdint>

#include "game2/jobmission/JobSprite.h"
#include "game2/jobmission/PestRoom.h"

class PestJobHero;

class PestJobItem final : public JobSprite {
public:
    enum Kind : int32_t { kInsecticide = 1, kLifeUp = 2, kPowerUp = 3, kAntidote = 4, kThrowable = 5, kNothing = 6 };
    enum State : int32_t { kLying = 0, kPulled = 5, kInHand = 10 };
    // Sub-states in hand.
    enum Flight : int32_t { kCarried = 0, kFlying = 1, kBreaking = 2 };
    static constexpr float kSpeed = 3.5f;
    static constexpr float kPullGrowth = 0.2f, kPullMax = 5.0f;
    static constexpr int32_t kSoundBreak = 2605;

    PestJobItem(PestRoom& room, PestJobHero& hero, float x, float y, int32_t kind, GameTexture* itemSheet,
                GameTexture* backgroundSheet);
    ~PestJobItem() override;

    // Home, lying, not picked up or thrown; a gone item stays gone.
    void Reset();
    bool Finalize() override;
    bool Update() override;
    // A thrown throwable against the pests, the room's edge and the furniture.
    void Interact() override;
    bool Draw() override;
    void StopSounds();
    // Sent flying from where the hero put it, in the hero's direction.
    void Throw(float fromX, float fromY, int32_t way);

    bool Live() const { return textureState == kPestLive; }
    bool Gone() const { return textureState == kPestGone; }
    bool LyingThrowable() const { return kind == kThrowable && state == kLying && !Gone(); }
    PestBox Box() const { return {x, y, width, height}; }

    PestRoom& room;
    PestJobHero& hero;
    GameTexture* itemSheet = nullptr;
    GameTexture* backgroundSheet = nullptr;
    int32_t kind = kInsecticide;
    int32_t subState = 0;
    uint8_t pickedUp = 0;
    uint8_t thrown = 0;
    uint32_t breakSound = 0;
    uint8_t breakStarted = 0;
    float pullSpeed = 0.0f;

private:
    void Fly();
    void StepPulled();
    void Break();
};
