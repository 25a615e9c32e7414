#pragma once
// A grunt of test kind for the grunt's own operations: the pipe kind's locomotion motions (108 to 113),
// one attack motion when the test names it (slot 1) and its step-in and special motions, the attack phase,
// the motion's end and frame and the model's blending the test sets in place of its model's, and the
// motions it is told to play and the motion speeds it is given written down instead of played on a model.
// With followPlays set a play also makes the motion current (from its frame 0), as a model would.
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
    // With withCombo set its combo motions 6 to 9 are 114 to 117.
    int32_t GetKindMotion(int32_t i) override
    {
        return i >= 0 && (i <= 5 || (withCombo && i <= 9)) ? 108 + i : -1;
    }
    int32_t MapAttackSlot(int32_t motion) override { return motion >= 0 && motion == attackMotion ? 1 : -1; }
    int32_t AttackPhase() override { return phase; }
    bool PlayMotion(int32_t motion, bool loop, int32_t, bool, float blend) override
    {
        plays.push_back({motion, loop, blend});
        if (followPlays) {
            motionId = motion;
            frame = 0.0f;
        }
        return true;
    }
    void SetMotionSpeed(float speed) override
    {
        speeds.push_back(speed);
        Zako::SetMotionSpeed(speed);
    }

    // The attack flags (column 4) of every attack when set, else the grunt's own table.
    float GetAttackParam(int32_t attack, int32_t column) override
    {
        return column == 4 && attackFlags != 0 ? float(attackFlags) : Zako::GetAttackParam(attack, column);
    }
    int32_t GetStepInMotion() override { return stepInMotion; }
    int32_t GetSpecialMotion() override { return specialMotion; }
    bool IsMotionOver() override { return motionOver; }
    float MotionFrame() override { return frame; }
    bool IsModelBlending() const override { return blending; }

    int32_t attackMotion = -1;
    int32_t stepInMotion = -1;
    int32_t specialMotion = -1;
    bool motionOver = false;
    bool followPlays = false;
    bool withCombo = false;
    float frame = 0.0f;
    bool blending = false;
    int32_t phase = kNoPhaseModel;
    uint32_t attackFlags = 0;
    std::vector<Play> plays;
    std::vector<float> speeds;
};
