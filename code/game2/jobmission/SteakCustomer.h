#pragma once
// The steak job's customer: walks in from the left, orders a doneness, waits, eats the steak in four bites
// and reacts to its rating (delighted, pleased, or angry with a plate thrown at the cook), then walks out.
// Drawn as one sheet cell with two colour layers tinted by colours drawn at each arrival. Positions are job
// coordinates; every counter counts frames. Main thread only.
#include <cstdint>

#include "game2/system/minigame/SpriteAnim.h"

class SteakCook;

class SteakCustomer final : public SpriteAnim {
public:
    enum State : int32_t {
        kEnter = 0,
        kWalking = 1,
        kArrived = 2,
        kOrdered = 3,
        kWaiting = 4,
        kEating = 5,
        kRated = 6,
        kAngry = 7,
        kLeaving = 8,
        kGone = 9,
    };
    enum Pose : int32_t { kWalkIn = 0, kWait = 1, kEat = 2, kDelighted = 3, kPleased = 4, kAngryPose = 5, kWalkAway = 6 };
    static constexpr int32_t kSoundWalkIn = 2554, kSoundLeave = 2555, kSoundBite = 2562, kSoundOrder = 2570;
    static constexpr int32_t kSoundThrow = 2568, kSoundPlateHit = 2569;
    static constexpr float kPlateStartX = 42.0f, kPlateY = 102.0f, kPlateStopX = 179.0f;

    // Back at the door: two fresh layer colours, state 0, at (-100, 86), no plate in the air.
    void Arrive(int32_t newOrder);
    // Takes the rating (0 delicious, 1 nice, 2 bad) and restarts the reaction timer.
    void Rate(int32_t newRating);
    // One frame of the customer's walk, order and reactions; the cook takes the plate's hit. orderShown is
    // how long the order bubble stays (frames).
    void Step(SteakCook& cook, int32_t orderShown);
    // Shows the pose; a pose already shown keeps running.
    void SetPose(int32_t pose);
    // The sprite with its two tinted layers (textures 7 and 8 of the job) in the same cell.
    void DrawLayers(GameTexture* layerA, GameTexture* layerB) const;

    int32_t state = kEnter;
    int32_t pose = -1;
    int32_t timer = 0;
    int32_t order = 0;
    int32_t rating = -1;
    int32_t bites = 0;
    float eaten = 0.0f; // the steak's eaten fraction, 0 to 1
    int32_t bubbleTime = 0;
    uint8_t plateFlying = 0, plateShown = 0;
    float plateX = kPlateStartX;
    uint32_t colours[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
};
