// The sample's grunts as the play-throughs look for them on the stage's actor list, where the player
// stands to open a plain combo on one, the seed of the game's draws, and the restart of the draws that makes
// a run's fight follow the run's own ticks rather than the host's pace (the one path, for the runs that
// compare exact values).
#pragma once

#include <cmath>
#include <cstdint>

#include "SamplePlayPad.h"
#include "game2/enemy/Zako.h"
#include "game2/player/Player.h"
#include "game2/actor/ActorList.h"
#include "game2/system/util/GameRandom.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/RecordingTask.h"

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

// The seed of the draws of a run's tick: the tick's count, mixed so that neighbouring ticks draw unrelated
// numbers (the generators' first draws from neighbouring seeds lie close together).
constexpr uint32_t TickSeed(int32_t since)
{
    uint32_t h = uint32_t(since) * 0x9E3779B9u + 1u;
    h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
    h = (h ^ (h >> 13)) * 0xC2B2AE35u;
    return h ^ (h >> 16);
}

// Both of the game's generators (the C runtime's rand and the game's seed) from one seed, as a run's start
// sets them once.
inline void SeedTheDraws(uint32_t seed)
{
    CrtSrand(seed);
    GameRandSeed = seed;
}

// The sample driver on the one path (SampleGameDriver::TakeOnePath) calls it on every tick from the one the
// sword is out on (since 0), before the run's move of that tick. The
// grunts' choices draw on the game's two generators (the C runtime's rand and the game's seed), which every
// part of the game shares. Until the sword is out the grunts stand where the stage put them, but the
// generators, their decision clocks and their temperament carry draws whose number follows the host's speed
// (the loads finish after more or fewer ticks): the clocks and the temperament restart on tick 0. The draws
// would go on following it after that: the blade's beam is made as soon as the player's motion set has been
// read in, a tick earlier or later as the host goes, and draws its flicker on every second update from then
// on, so on one host it draws on the fight's odd ticks and on another on its even ones, and every later
// choice of a grunt moves with it. So both generators restart on every tick, from that tick's seed, in the
// next tick's update pass (a task of the pad's class: after the draw pass and before the game's updates):
// whatever drew before (the draw pass, the blade's flicker after the grunts' updates of the tick before)
// reaches none of the grunts' draws, and a run's fight takes one path on any host.
inline void RestartTheGruntsDraws(int32_t since)
{
    if (since == 0)
        for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
            if (Zako* grunt = AsZako(actor)) {
                grunt->decisionTimer = -1;
                grunt->temperament = 0;
            }
    static TaskLog log;
    static uint32_t seed = 0;
    seed = TickSeed(since);
    log.Take();
    auto* restart = new RecordingTask(45, "restart", &log);
    restart->onUpdate = [](RecordingTask& self) {
        SeedTheDraws(seed);
        self.Kill();
    };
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
