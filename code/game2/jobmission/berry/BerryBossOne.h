#pragma once
// The first boss of the shooting mini-game (kind 7): a body with four hands that sit at its muzzles and
// are shot off one by one, three attack phases that repeat (602, 360 and 32 frames), a fourth once every
// hand is gone, and the boss end. It enters invulnerable and loses that once it stops at z -40. When its
// hit points fall below 2000 every remaining hand goes at once, without score.
#include <cstdint>

#include "game2/jobmission/berry/BerryEnemy.h"

class BerryBossOne final : public BerryEnemy {
public:
    static constexpr int32_t kHandCount = 4;
    static constexpr int32_t kHandHitPoints = 500;
    static constexpr float kHandRadius = 8.0f;
    static constexpr int32_t kHandScore = 3000;
    enum Phase : int32_t { kEnter = 0, kAimed = 1, kBursts = 2, kPause = 3, kHandless = 4, kDying = 10 };

    struct Hand {
        int32_t node = -1;
        int32_t muzzle = -1;
        int32_t hitPoints = kHandHitPoints;
        uint8_t shown = 1;
        Vec3 position = {0.0f, 0.0f, 0.0f};
    };

    BerryBossOne();
    void Setup() override;
    void Update() override;
    void DrawOverlay() override;
    bool HandShown(int32_t hand) const { return hands[hand].shown != 0; }

    Hand hands[kHandCount];
    int32_t muzzleA = -1;
    int32_t bossPhase = kEnter;
    int32_t phaseFrames = 0;

private:
    void TestHands();
    void DestroyHand(int32_t hand, bool scored);
    void UpdateAimed();
    void UpdateBursts();
    void UpdateHandless();
    void Burst(int32_t hand, float centre);
    Vec3 Muzzle(int32_t hand) { return NodeOr(hands[hand].muzzle, position); }
    bool AllHandsGone() const;
};
