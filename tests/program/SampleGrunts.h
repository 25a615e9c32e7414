// The sample's grunts as the play-throughs look for them on the stage's actor list, where the player
// stands to open a plain combo on one, the pads a fight keeps off, and the seed of the game's draws.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>

#include "SamplePlayPad.h"
#include "game2/enemy/Zako.h"
#include "game2/player/Player.h"
#include "game2/actor/ActorList.h"
#include "game2/system/util/GameRandom.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/SampleGameNames.h"

namespace sample_game {

// Nearer than this the slash button pulls the nearest grunt into the counter step (its search reaches 16
// units) whenever the grunt may be countered, a fresh one too: a plain combo opens from a little way off.
constexpr float kCounterReach = 16.5f;
// Further than this the combo would not reach: its opening step reaches 22 units and the grunt's body a
// little more.
constexpr float kSlashFrom = 20.0f;

// The stick for one tick straight away from point, on the ground.
inline void SteerAwayFrom(const Player& player, const Vec3& point)
{
    sample_play_pad::SteerToward(player, {2.0f * player.position.x - point.x, player.position.y,
                                          2.0f * player.position.z - point.z});
}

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
        SteerAwayFrom(player, grunt);
        return false;
    }
    return true;
}

// Both of the game's generators (the C runtime's rand and the game's seed) from one seed, as a run's start
// sets them once.
inline void SeedTheDraws(uint32_t seed)
{
    CrtSrand(seed);
    GameRandSeed = seed;
}

// The pads whose place starts something on entry: the wound, the steak job, the exit to the boss's arena and the
// door to the motel room. A run that fights on the stage keeps this far off their edges.
struct Place {
    Point centre;
    float radius;
};
constexpr Place kPlacesToKeepOff[] = {{kWoundArea, kWoundAreaRadius},
                                      {kJobArea, kJobAreaRadius},
                                      {kExitArea, kExitAreaRadius},
                                      {kRoomDoor, kRoomDoorRadius}};
constexpr float kPlaceMargin = 12.0f;

// The first of places whose pad the player stands on or within margin of, null when none.
inline const Place* PlaceNear(const Player& player, std::span<const Place> places, float margin = kPlaceMargin)
{
    for (const Place& place : places)
        if (std::hypot(place.centre.x - player.position.x, place.centre.z - player.position.z) <
            place.radius + margin)
            return &place;
    return nullptr;
}

// The place whose pad the player stands on or within margin of, null when none.
inline const Place* PlaceUnderfoot(const Player& player, float margin = kPlaceMargin)
{
    return PlaceNear(player, kPlacesToKeepOff, margin);
}

// Steers the player straight away from place's centre when there is a place. True when it does.
inline bool SteerAwayFrom(const Player& player, const Place* place)
{
    if (place != nullptr)
        SteerAwayFrom(player, {place->centre.x, player.position.y, place->centre.z});
    return place != nullptr;
}

// Steers the player off the pad it stands on or near, if any: the exit's would take it out of the stage, the
// wound's would take its life, the others start their scene. True while it does.
inline bool SteerOffThePads(const Player& player)
{
    return SteerAwayFrom(player, PlaceUnderfoot(player));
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
