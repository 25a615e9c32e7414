// The sample's grunts as the play-throughs look for them on the stage's actor list, where the player
// stands to open a plain combo on one, and the restart of their draws that makes a run's fight follow the
// game rather than the host's pace.
#pragma once

#include <cmath>

#include "SamplePlayPad.h"
#include "game2/enemy/Zako.h"
#include "game2/player/Player.h"
#include "game2/actor/ActorList.h"
#include "platform/crt/CrtRand.h"

namespace sample_game {

// Nearer than this the slash button pulls the nearest grunt into the counter step (its search reaches 16
// units) whenever the grunt may be countered, a fresh one too: a plain combo opens from a little way off.
constexpr float kCounterReach = 16.5f;
// Further than this the combo would not reach: its opening step reaches 22 units and the grunt's body a
// little more.
constexpr float kSlashFrom = 20.0f;

// The stick for one tick toward the place a tap of the slash button opens a plain combo on the grunt from:
// toward it when further than from (at most kSlashFrom), away from it when nearer than kCounterReach. True,
// with the stick left alone, when the player stands there.
inline bool StandToOpenACombo(const Player& player, const Vec3& grunt, float from = kSlashFrom)
{
    const float d = std::hypot(grunt.x - player.position.x, grunt.z - player.position.z);
    if (d > from) {
        sample_play_pad::SteerToward(player, grunt);
        return false;
    }
    if (d < kCounterReach) {
        sample_play_pad::SteerToward(player, {2.0f * player.position.x - grunt.x, player.position.y,
                                              2.0f * player.position.z - grunt.z});
        return false;
    }
    return true;
}

// Called once the sword is out, before the run's first move. The grunts' choices draw on the game's
// generator. Until then the grunts stand where the stage put them, but the generator, their decision clocks
// and their temperament carry draws whose number follows the host's speed (the loads finish after more or
// fewer ticks): they restart here. What still carries the host's pace (the lit blade's flicker draws) leaves
// a few ways a fight can go, which a run has to drive through.
inline void RestartTheGruntsDraws()
{
    CrtSrand(1);
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (Zako* grunt = AsZako(actor)) {
            grunt->decisionTimer = -1;
            grunt->temperament = 0;
        }
}

// The grunt still alive nearest to the player on the ground, and its distance there when asked; null when none.
inline const Zako* NearestLiveGrunt(const Player& player, float* distance = nullptr)
{
    const Zako* nearest = nullptr;
    float best = 0.0f;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (const Zako* grunt = AsZako(actor); grunt != nullptr && grunt->life > 0.0f) {
            const float d = std::hypot(grunt->position.x - player.position.x, grunt->position.z - player.position.z);
            if (nearest == nullptr || d < best) {
                nearest = grunt;
                best = d;
            }
        }
    if (nearest != nullptr && distance != nullptr)
        *distance = best;
    return nearest;
}

} // namespace sample_game
