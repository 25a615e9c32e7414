#pragma once
// The player's ship of the shooting mini-game: entering, flying under the pad with auto-fire volleys,
// being hit and falling, respawning under a shield, the continue countdown, game over and the flight out
// after a clear. It belongs to the game (one per selectable ship) and plays on the stage it is given; the
// stage updates it after its actors. Buttons are the pad layer's records: 4 left, 5 right, 6 down, 7 up,
// 19 shoot, 24 fast countdown, 27 continue.
#include <cstdint>

#include "game2/jobmission/berry/BerryActor.h"

class BerryStage;

class BerryShip final : public BerryModelActor {
public:
    enum State : int32_t {
        kEntering = 0,
        kControl = 1,
        kFalling = 2,
        kCountdown = 3,
        kGameOver = 4,
        kGameOverDone = 5,
        kLeaving = 6,
        kCleared = 7,
        kIdle = 8,
    };
    static constexpr int32_t kShipCount = 5;
    static constexpr int32_t kStartLives = 3;
    static constexpr int32_t kRespawnFrames = 300;
    static constexpr int32_t kCountdownFrames = 660;
    static constexpr int32_t kGameOverFrames = 60;
    static constexpr int32_t kFireInterval = 8;
    static constexpr int32_t kSoundGameOver = 2438;
    // Motions of the ship's table.
    static constexpr int32_t kMotionLevel = 2, kMotionRight = 3, kMotionLeft = 4, kMotionHit = 6;

    explicit BerryShip(int32_t index);

    // Start of play on a stage: score 0, lives 3, no continues, flags clear, counter 0, fire interval 8,
    // then a respawn.
    void StartPlay(BerryStage& stage);
    void Update() override;
    void Draw() override;
    void Respawn();
    void LoseLife();
    // One shot of speed -5 along the angle (0 up the screen, positive leaning left) from the offset.
    void FireShot(float angle, float shotSpeed, const Vec3& offset, int32_t texture);
    // A continue from the countdown: respawn, score + 1, lives 3, the music back at its saved volume.
    void Continue();
    // The ship is hit: the hit motion, falling, a life lost.
    void Hit();

    BerryStage* stage = nullptr;
    int32_t bank = 0;
    int32_t shipIndex = 0;
    int32_t counter = 0;
    int32_t lives = kStartLives;
    float pitch = 20.0f;
    int32_t invulnerable = 0;
    int32_t continuesUsed = 0;
    int32_t state = kIdle;
    uint8_t bossTwoRequest = 0;
    uint8_t untouchable = 0;
    int32_t fireCounter = 0;
    int32_t entering = 0;
    int32_t fireInterval = kFireInterval;
    uint32_t musicHandle = 0;
    uint32_t continueMusicHandle = 0;
    int32_t savedVolume = -1;

private:
    void Control();
    void Volley();
    void Collide();
    void UpdateFalling();
    void UpdateCountdown();
};
