/*
 * Runs a cat actor with two interchangeable bodies. SetUpFromList keeps the actor's own model as
 * body 0 and builds body 1; SelectBody makes one of them the actor's model, and the node lookups
 * then read that model. SetHeld sets the saved placement aside, and from then on Think re-attaches
 * the cat until the release puts the placement back.
 */
#include "game2/enemy/simple/PetCat.h"

#include "game2/model/BoneEffectManager.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/motion/Motion.h"

namespace {

constexpr int32_t kCatModelSlots = 1;
constexpr float kCatBodyBlend = 0.2f;

} // namespace

bool PetCat::LoadResources()
{
    Actor::LoadResources();
    SetUpFromList();
    return true;
}

void PetCat::SetUpFromList()
{
    SetImmovable(true);
    flags |= kActorNoGroundSnap;
    weight = kStartWeight;
    fitness = kStartFitness;
    bodies[0] = model;
    bodies[1] = ActorResourceItem::Of(resourceTable, "MODEL", 1).MakeModel(kCatModelSlots);
    // Body 1 may be missing. Otherwise it gets a motion where there is one, and its matrices are
    // computed now so that its nodes have a pose before it is first selected.
    if (bodies[1] != nullptr) {
        if (motions != nullptr && motionCount > 0 && motions[0] != nullptr)
            bodies[1]->PlayMotion(kCatBodyBlend, motions[0], 0, true);
        bodies[1]->UpdateMatrices(nullptr, true);
    }
}

bool PetCat::Unload()
{
    // Body 0 must be the actor's model again before body 1 is released; otherwise the actor's
    // unload would start with a released model.
    SelectBody(0);
    if (bodies[1] != nullptr) {
        for (int32_t slot = 0; slot < 3; ++slot)
            bodies[1]->StopMotion(slot, -1);
        Model::Release(bodies[1]);
        bodies[1] = nullptr;
    }
    return Actor::Unload();
}

void PetCat::SelectBody(int32_t index)
{
    // An index outside 0 and 1 leaves the body and the name as they are.
    if (index < 0 || index >= kBodies)
        return;
    currentBody = index;
    SetModel(bodies[index], nullptr);
    const ActorResourceItem item = ActorResourceItem::Of(resourceTable, "MODEL", index);
    if (item.name != nullptr)
        SetName(item.name);
}

Vec3 PetCat::NodeWorld(Model* owner, ModelNode* node) const
{
    if (owner == nullptr || node == nullptr)
        return position;
    const Mtx34& world = owner->GetNodeMatrix(node, true);
    return {world.m[0][3], world.m[1][3], world.m[2][3]};
}

Vec3 PetCat::GetNeckPosition()
{
    return NodeWorld(model, model != nullptr ? model->FindNodeByName("Neck") : nullptr);
}

void PetCat::SetHeld(bool on)
{
    if (on) {
        // Saved before the lines below overwrite them. A second call with on while held would save
        // the held placement instead, so calls must alternate.
        savedPosition = position;
        savedRotation = rotation;
        savedPush = knockback.kbSpeed;
        held = 1;
        position = {};
        SetRotation(0.0f, rotation.y, 0.0f);
        knockback.kbSpeed = 0.0f;
        AttachToHolder();
        return;
    }
    SetPosition(savedPosition, 1, 8.0f);
    SetRotation(savedRotation.x, savedRotation.y, savedRotation.z);
    knockback.kbSpeed = savedPush;
    held = 0;
}

void PetCat::AttachToHolder()
{
    if (model == nullptr || holderNode == nullptr)
        return;
    ModelNode* left = model->FindNodeByName("WristL");
    ModelNode* right = model->FindNodeByName("WristR");
    if (left == nullptr || right == nullptr)
        return;
    const Vec3 l = NodeWorld(model, left);
    const Vec3 r = NodeWorld(model, right);
    const Vec3 h = NodeWorld(holderNode->model, holderNode);
    // Shifts the cat by the gap between the midpoint of its wrists and the holder's node: wrists
    // at x 10 and 14 with the node at 20 move it by 8. The offset is measured anew on each call,
    // so it follows both poses.
    SetPosition({position.x - (l.x + r.x) * 0.5f + h.x, position.y - (l.y + r.y) * 0.5f + h.y,
                 position.z - (l.z + r.z) * 0.5f + h.z},
                1, 8.0f);
}

bool PetCat::Think()
{
    const float push = knockback.kbSpeed;
    // Push 5 then 3 sets hurt; 3 then 0 does not, because a push that has ended doesn't count.
    hurt = push != 0.0f && push < lastPush ? 1 : 0;
    lastPush = push;
    if (held != 0)
        AttachToHolder();
    Model* shown = GetActiveModel();
    if (shown != nullptr && shown->boneEffects != nullptr) {
        // The target is read through its pointer each think, so the point must stay alive while
        // lookAtOn is set.
        if (lookAtOn != 0 && lookAtTarget != nullptr) {
            shown->boneEffects->SetKind2And3Enabled(1, 1);
            shown->boneEffects->SetKind2And3Drive(Vec4{lookAtTarget->x, lookAtTarget->y, lookAtTarget->z, 1.0f});
        } else {
            shown->boneEffects->SetKind2And3Enabled(0, 0);
        }
    }
    return true;
}
