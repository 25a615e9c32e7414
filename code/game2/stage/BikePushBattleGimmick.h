#pragma once
// The rooftop motorbike battle (stage index 41): the player's bike and the motorbike boss push each other
// until one falls off the roof. Once the stage has loaded it waits for the player, then for the boss (the
// first actor of the boss's kind); from then on, every frame, it holds the fixed camera behind the player,
// turns a contact of the two bikes into a clash (both stopped, a flash, a shake, sparks, and a knock-back
// for each: the boss's by the player's speed and the difficulty, the player's by the boss's speed and
// rush), slides each bike along its knock-back (its own velocity held at 0 meanwhile) and watches both for
// a fall. The player's fall ends the battle: its bike drops, and once the fall's motions have played the
// player is knocked out. The boss's fall calls the boss's event function of the stage script.
//
// The clash works the boss's counts: a clash the player wins on speed uses up one of the boss's clashes
// before a stun; the boss then recoils, or is stunned once they run out. A braking boss (idle or stunned)
// takes the harder push and no reaction. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/stage/StageObject.h"

class BikeJPYBoss;
class Player;

class BikePushBattleGimmick final : public StageObject {
public:
    static constexpr int32_t kStageIndex = 41;
    static constexpr int32_t kEnemyKind = 37;
    static constexpr int32_t kClashSound = 2790;
    // Speed lost per frame step of a knock-back.
    static constexpr float kKnockBackDrag = 0.32f;
    // The boss's states that push harder and take no knock-back: the spin and the rush.
    static constexpr int32_t kSpinState = 11;
    static constexpr int32_t kRushState = 12;
    static constexpr int32_t kRecoilState = 5;
    static constexpr int32_t kStunState = 15;
    // The fall probes reach this far above and below a bike.
    static constexpr float kFallProbe = 50.0f;
    // The boss's probes stand this far to either side of it.
    static constexpr float kEnemyProbeSide = 15.0f;

    enum State : int32_t { kWaitingForStage = 0, kRunning = 1 };
    enum SubState : int32_t { kWaitingForPlayer = 0, kWaitingForEnemy = 1, kFighting = 2, kPlayerFell = 3 };

    struct KnockBack {
        Vec3 direction = {};
        float speed = 0.0f;
    };

    void Update() override;

    // The initial speed of a knock-back that travels strength in all: with drag d a frame, the smallest
    // count b of frames whose full run d (1 + 2 + ... + b) passes strength, less what overshoots.
    static float KnockBackSpeed(float strength);
    // The boss's push from the player bike's movement this frame at difficulty level, harder while braking.
    static float EnemyPush(float playerMovement, int32_t level, bool braking);
    // The player's push from the boss's speed: doubled while the boss's rush glows, more in its spin or rush.
    static float PlayerPush(float enemySpeed, bool glowing, bool spinOrRush);

    int32_t state = kWaitingForStage;
    int32_t subState = kWaitingForPlayer;
    BikeJPYBoss* enemy = nullptr;
    // The two positions as this object integrates them (each bike's measured place plus its knock-back).
    Vec3 playerAt = {};
    Vec3 enemyAt = {};
    Vec3 playerForward = {};
    Vec3 enemyForward = {};
    float playerMovement = 0.0f;
    float enemySpeed = 0.0f;
    KnockBack playerKnock;
    KnockBack enemyKnock;
    uint8_t playerFallen = 0;
    uint8_t enemyFallen = 0;
    uint8_t ended = 0;

private:
    void Fight(Player& player);
    void Clash(Player& player);
    void SlideKnockBacks(Player& player);
    void WatchFalls(Player& player);
    void StartPlayerFall(Player& player);
    void FinishPlayerFall(Player& player);
    // Whether the boss is still in the actor list (a beaten boss is unloaded and gone).
    bool EnemyLive() const;
    // The last measured place of the player's bike, so the next frame's movement measures from it.
    bool measured = false;
};
