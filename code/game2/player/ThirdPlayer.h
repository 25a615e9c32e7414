#pragma once
// The third playable character: the player with one weapon, homing plasma orbs fired from the weapon's tip
// and a dodge in four directions that chains up to three times. Everything else (states, damage, lock-on,
// resources, motion set 5) is the player's. Main thread only.
#include <cstdint>

#include "game2/player/Player.h"

class PlasmaEffect;

class ThirdPlayer final : public Player {
public:
    static constexpr int32_t kOrbCount = 9;
    static constexpr int32_t kMaxChainedDodges = 3;

    // One orb: a sphere of the plasma and what its hits do.
    struct Orb {
        int32_t sphere = -1; // index in the plasma; -1 for a free record
        int32_t damageId = 0;
        float size = 0.0f;
        uint8_t launched = 0;
    };

    // Its plasma of kOrbCount spheres comes from the effect maker (none without one: then no orb is made).
    ThirdPlayer();
    // The orbs released and the plasma killed before the player goes.
    ~ThirdPlayer() override;
    ThirdPlayer(const ThirdPlayer&) = delete;
    ThirdPlayer& operator=(const ThirdPlayer&) = delete;

    bool IsBusyMotion() override;                         // 37
    // 138: the orbs of the current motion (made, fired, hitting), then the player's own step.
    void UpdateAfterMove() override;
    void DrawWeaponNow(int32_t keepState) override;       // 139
    void SheatheWeaponNow(int32_t keepState) override;    // 140
    // 146: a dodge toward the pressed screen direction (no direction: motion 895), unless three dodges are
    // chained already.
    void ChooseDodge() override;
    // 147: after the dodge's first 800 units a slash input ends it in motion 912 (false) and a melee input
    // chains another dodge; true while the dodge plays, else the chain count is cleared (false).
    bool StepDodge() override;

    // An orb of size at the weapon's "LASERT" point in the first free record, its damage id index + motion
    // + 500; nothing when out of control, dying, every record is taken, or there is no plasma or no tip.
    void SpawnOrb(float size, int32_t index);
    // Every made orb not yet launched flies toward the nearest visible enemy's navel point, or toward the
    // point 150 ahead of the player when there is none.
    void FireOrbs();
    // Every active orb bursts and every record is freed.
    void ReleaseOrbs();

    PlasmaEffect* plasma = nullptr;
    Orb orbs[kOrbCount];
    uint8_t orbsPending = 0;    // orbs were made and not yet fired
    uint8_t secondOrbsDone = 0; // the two orbs of motion 829 were made
    int32_t dodgeCount = 0;     // dodges chained onto the first

private:
    // The orb step of UpdateAfterMove; false when the motion holds the orbs back from their hit test.
    bool UpdateOrbs();
    // Each active orb against the actors it may hit; records whose sphere has gone are freed.
    void TestOrbHits();
    // The navel point of the nearest enemy an orb can reach; false when there is none.
    bool FindOrbTarget(Vec3* point);
};
