/*
 * Copies a node name and, on each request, walks from the actor manager to the player's current
 * model to read that node's world position.
 */
#include "game2/save/PlayerNodeAnchor.h"

#include <cstring>

#include "game2/actor/Actor.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/system/actors/ActorManager.h"

void PlayerNodeAnchor::Follow(const char* name)
{
    node[0] = '\0';
    if (name == nullptr)
        return;
    // strncpy adds no terminator when the name fills all 15 characters, hence the next line.
    std::strncpy(node, name, sizeof node - 1);
    node[sizeof node - 1] = '\0';
}

bool PlayerNodeAnchor::WorldPosition(Vec3& position)
{
    if (!Following())
        return false;
    ActorManager* manager = ActorManager::Instance();
    Actor* player = manager != nullptr ? dynamic_cast<Actor*>(manager->player) : nullptr;
    Model* model = player != nullptr ? player->GetModel() : nullptr;
    ModelNode* found = model != nullptr ? model->FindNode(node, 0) : nullptr;
    if (found == nullptr)
        return false;
    // The fourth column holds the translation.
    position = {found->world.m[0][3], found->world.m[1][3], found->world.m[2][3]};
    return true;
}
