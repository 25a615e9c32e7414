#pragma once
// A grunt of test kind for the grunt's own operations: the pipe kind's locomotion motions (108 to 113),
// no attack motions, and the motions it is told to play and the motion speeds it is given written down
// instead of played on a model.
#include <vector>

#include "game2/enemy/Zako.h"

class FakeZako final : public Zako {
public:
    struct Play {
        int32_t motion;
        bool loop;
        float blend;
    };

    explicit FakeZako(int16_t kindOfWeapon = kZakoPipe)
    {
        weaponKind = kindOfWeapon;
        kind = kindOfWeapon + 3;
        motionGroup = 0;
    }

    int32_t GetCommonMotionCount() override { return 108; }
    int32_t GetMotionCount() override { return 120; }
    int32_t GetKindMotion(int32_t i) override { return i >= 0 && i <= 5 ? 108 + i : -1; }
    int32_t MapAttackSlot(int32_t) override { return -1; }
    bool PlayMotion(int32_t motion, bool loop, int32_t, bool, float blend) override
    {
        plays.push_back({motion, loop, blend});
        return true;
    }
    void SetMotionSpeed(float speed) override
    {
        speeds.push_back(speed);
        Zako::SetMotionSpeed(speed);
    }

    std::vector<Play> plays;
    std::vector<float> speeds;
};
