// The sample's grunts as the play-throughs look for them on the stage's actor list.
#pragma once

#include <cmath>

#include "game2/enemy/Zako.h"
#include "game2/player/Player.h"
#include "game2/actor/ActorList.h"

namespace sample_game {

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
