#pragma once
// One of the grunt kinds with its model's motion playback scripted by the test: a play is written down and
// makes the motion current from frame 0 (a motion the kind's lists lack is refused, as on a model); the
// test sets the frame, the end of the motion and the attack phase. Optionally the hit test's answer is
// scripted too. Everything else is the kind's own code.
#include <vector>

#include "game2/enemy/ZakoKinds.h"

template <class Kind>
class ScriptedZakoKind final : public Kind {
public:
    struct Play {
        int32_t motion;
        bool loop;
        bool restart;
        float blend;
    };

    bool PlayMotion(int32_t motion, bool loop, int32_t, bool restart, float blend) override
    {
        if (motion < 0 || (checkMotions && this->FindMotionById(motion) == nullptr))
            return false;
        plays.push_back({motion, loop, restart, blend});
        this->motionId = motion;
        frame = 0.0f;
        over = false;
        return true;
    }
    bool IsMotionOver() override { return over; }
    float MotionFrame() override { return frame; }
    int32_t AttackPhase() override { return phase; }
    bool IsModelBlending() const override { return false; }
    bool HitTestAttack() override { return hitAnswer < 0 ? Kind::HitTestAttack() : hitAnswer != 0; }

    // The motions played, in order.
    std::vector<int32_t> Motions() const
    {
        std::vector<int32_t> list;
        for (const Play& play : plays)
            list.push_back(play.motion);
        return list;
    }

    std::vector<Play> plays;
    // Off: any motion plays, whatever the lists hold.
    bool checkMotions = false;
    float frame = 0.0f;
    bool over = false;
    int32_t phase = Zako::kNoPhaseModel;
    // -1 the kind's own hit test; 0 or 1 its answer.
    int32_t hitAnswer = -1;
};
