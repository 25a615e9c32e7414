/*
 * Answers questions about the camera, player, stage and actors by following the global links
 * afresh on each call, and makes a few small changes through the same links. Nothing is cached
 * here, so a returned actor or node is a plain pointer into live data. A missing stage, model or
 * node is treated as nothing to do, not as an error.
 */
#include "game2/system/world/WorldQueries.h"

#include "game2/actor/Actor.h"
#include "game2/actor/ActorList.h"
#include "game2/actor/CommonCharacter.h"
#include "game2/camera/GameCamera.h"
#include "game2/model/CollisionLookup.h"
#include "game2/model/Model.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/world/StageNodeGroups.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollObject.h"

namespace {

// Folds a missing stage manager, collision model, name or node into one null, so callers need a
// single check.
GcCollNode* FindStageCollisionNode(const char* name)
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    GcCollModel* collision = stage != nullptr ? stage->StageCollision() : nullptr;
    return collision != nullptr && name != nullptr ? NodeTree::FindNode(collision, name) : nullptr;
}

// The next actor is looked up after visit returns, so visit must not destroy the actor it is given
// or take it off the list.
template <typename Visit>
void ForEachActor(Visit visit)
{
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        visit(actor);
}

// When several actors match, list order decides which one is returned.
template <typename Match>
Actor* FirstActor(Match match)
{
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (match(actor))
            return actor;
    }
    return nullptr;
}

} // namespace

void GetCameraLookDirection(Vec4* out)
{
    const GameCamera& camera = GameCamera::Instance();
    const Vec4 look = {camera.target.x - camera.eye.x, camera.target.y - camera.eye.y,
                       camera.target.z - camera.eye.z, 0.0f};
    Vec3NormalizeSafe(look, *out);
}

bool IsWorldRunning()
{
    const ManagedPlayer* player = Actor::Player();
    // Without a player nothing can hold the world still. The exemption is asked before the freeze,
    // so an exempt player's freeze does not count.
    return player == nullptr || player->EffectsExempt() || !player->IsWorldFrozen();
}

bool SetStageNodeShown(const char* name, bool shown)
{
    GcCollNode* node = FindStageCollisionNode(name);
    if (node != nullptr)
        NodeTree::SetEnabled(*node, shown);
    return true;
}

void SetStageNodeValue(const char* name, uint32_t value)
{
    GcCollNode* node = FindStageCollisionNode(name);
    // A node may have no collision object; the value is then dropped and the caller is not told.
    if (node != nullptr && node->object != nullptr)
        node->object->userWord = value;
}

ModelNode* SetStageModelNodeVisible(const char* name, bool visible)
{
    // This reaches the stage's model, not its collision: hiding a node here leaves its collision
    // as it was, and SetStageNodeShown switches that separately.
    StageManagerLink* stage = DaRidiziVude::stageManager;
    Model* model = stage != nullptr ? stage->StageModel() : nullptr;
    return model != nullptr ? SetModelNodeVisible(name, model, visible) : nullptr;
}

bool CopyModelNodeMatrix(const char* name, Mtx34* out, Actor& actor)
{
    if (name == nullptr)
        return false;
    Model* model = actor.GetModel();
    ModelNode* node = model != nullptr ? model->FindNodeByName(name) : nullptr;
    if (node == nullptr)
        return false;
    *out = model->GetNodeMatrix(node, true);
    return true;
}

CommonCharacter* FindGimmickOfCollision(const GcCollObject* object)
{
    // Only a collision model's own objects carry its tag; their owner is the node that made them.
    if (object == nullptr || object->ownerTag != kGclfMagic || object->owner == nullptr)
        return nullptr;
    // The cast relies on the tag test above: only under that tag is the owner known to be a
    // collision node.
    const GcCollModel* model = static_cast<const GcCollNode*>(object->owner)->model;
    if (model == nullptr)
        return nullptr;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (actor->kind != Actor::kKindCommonObject)
            continue;
        // The kind alone does not prove the class, so the cast is checked and an actor that fails
        // it is skipped.
        auto* gimmick = dynamic_cast<CommonCharacter*>(actor);
        // Addresses are compared: the actor must hold this very model, not one like it.
        if (gimmick != nullptr && &gimmick->collisionModel == model)
            return gimmick;
    }
    return nullptr;
}

Actor* FindObjectOfKind(int32_t kind)
{
    return FirstActor([kind](const Actor* actor) { return actor->kind == kind; });
}

Actor* FindFirstActiveEnemy()
{
    return FirstActor([](const Actor* actor) {
        // Either pointer is enough; no health or state is read.
        return Actor::IsGruntKind(actor->kind) && (actor->battleIcon != nullptr || actor->dizzyStars != nullptr);
    });
}

void ClearAllHitRecords()
{
    ForEachActor([](Actor* actor) { actor->ClearContacts(); });
}

void UpdateKind4Ankles()
{
    ForEachActor([](Actor* actor) {
        if (actor->kind == 4 && (actor->flags & kActorVisible) != 0)
            actor->DrawFootShadows();
    });
    // The player's shadow is drawn once, after the walk, and does not depend on the kind and
    // visibility tests above.
    if (ManagedPlayer* player = Actor::Player())
        player->DrawBikeShadow();
}
