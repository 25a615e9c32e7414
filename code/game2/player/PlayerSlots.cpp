// The small Actor operations the player gives its own body: the visibility chain of body, weapon and beam,
// the blade tips of both hands, the push-out while attacking, the stage-event hook and the combat's small
// counters.
#include <climits>
#include <cmath>
#include <initializer_list>

#include "game2/actor/ActorList.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"

namespace {

constexpr int32_t kSlotsLeftBladeSlot = 8;
constexpr int32_t kStageLoopFade = 400;
constexpr int32_t kSwitchingBlades = 12;
// The tip is pushed out past the node by the float one step above 0.7.
constexpr float kTipPush = 0.70000005f;

Vec3 NodeWorld(Model& model, ModelNode* node)
{
    const Mtx34& world = model.GetNodeMatrix(node, true);
    return {world.m[0][3], world.m[1][3], world.m[2][3]};
}

// Entry 0 is the present tip, entry 1 the tip of the call before and entry 2 the blade's base.
// Without a blade or one of its two nodes all three keep their old values.
void UpdateTip(Model* blade, Vec3 (&tip)[3])
{
    ModelNode* top = blade != nullptr ? blade->FindNodeByName("LASERT") : nullptr;
    ModelNode* bottom = blade != nullptr ? blade->FindNodeByName("LASERB") : nullptr;
    if (top == nullptr || bottom == nullptr)
        return;
    // The old tip has to move down before entry 0 is overwritten below.
    tip[1] = tip[0];
    // With the bottom node at height 0 and the top node at 10, the tip lands at about 17.
    const Vec3 at = NodeWorld(*blade, top);
    const Vec3 base = NodeWorld(*blade, bottom);
    tip[0] = {at.x + (at.x - base.x) * kTipPush, at.y + (at.y - base.y) * kTipPush, at.z + (at.z - base.z) * kTipPush};
    tip[2] = base;
}

} // namespace

// The first battery of that type wins. A code that matches none, such as the -1 of an empty slot,
// falls back to battery 0, so the result can be used as an index without a check.
int32_t Player::GetBladeRecordIndex(int32_t itemCode) const
{
    for (int32_t i = 0; i < 4; ++i)
        if (batteries[i].type == itemCode)
            return i;
    return 0;
}

// Answers the state reached, not the one asked for: a request to light a blade that is put away,
// forced off or out of charge answers false and turns the effects off.
bool Player::SetBladeLit(bool on)
{
    bool lit = false;
    if (bladeForcedOff == 0 && bladeDrawn != 0)
        lit = on && batteries[GetBladeRecordIndex(equipSlots[0].itemCode)].charge > 0;
    Actor::SetBladeEffectsVisible(lit);
    return lit;
}

void Player::SetWeaponVisible(bool visible)
{
    if (visible)
        flags |= kActorWeaponsVisible;
    else
        flags &= ~kActorWeaponsVisible;
    // During main state 12 the light is left as it is, while the models below are still shown or
    // hidden.
    if (mainState != kSwitchingBlades)
        SetBladeLit(visible);
    for (Model* blade : {equipSlots[0].model, equipSlots[kSlotsLeftBladeSlot].model})
        if (blade != nullptr)
            blade->SetVisible(visible);
    // A drawn blade is fastened to its hand again on hiding as well as on showing; one that is put
    // away stays where it hangs.
    if (bladeDrawn != 0) {
        AttachEquipmentToHand(0);
        AttachEquipmentToHand(kSlotsLeftBladeSlot);
    }
}

void Player::SetVisible(bool visible)
{
    if (visible)
        flags |= kActorVisible;
    else
        flags &= ~kActorVisible;
    // The weapon follows the body, so showing the player also shows a weapon that had been hidden
    // by itself.
    SetWeaponVisible(visible);
    visibleCopy = visible ? 1 : 0;
}

// Meant for one call per frame: a second one with the blades unmoved would make the previous tip
// equal the present one.
void Player::UpdateBladeTips()
{
    UpdateTip(equipSlots[0].model, bladeTip);
    UpdateTip(equipSlots[kSlotsLeftBladeSlot].model, leftBladeTip);
}

// Works by moving the player's own position; the answer is false whether or not it was pushed.
bool Player::TouchPlayer(Actor*)
{
    if (Actor::Player() == nullptr || Actor::Player()->AsActor() != this || (flags & kActorImmovable) != 0)
        return false;
    if (!IsSlashAttackMotion() && !IsFinishAttackMotion() && !IsSpecialAttackMotion())
        return false;
    for (Actor* other = ActorList::First(); other != nullptr; other = ActorList::Next(other)) {
        if (other == this || (other->flags & kActorSolid) == 0)
            continue;
        const bool enemy = (other->flags & kActorLockable) != 0 && (other->lifeState < 2 || other->lifeState > 4) &&
                           (IsGruntKind(other->kind) || IsBossKind(other->kind));
        const bool fixedProp = (other->flags & kActorImmovable) != 0 && other->lifeState == 0;
        if (!enemy && !fixedProp)
            continue;
        const float dx = position.x - other->position.x;
        const float dy = position.y - other->position.y;
        const float dz = position.z - other->position.z;
        // Bodies touch when they are closer than the sum of their radii. With radii 4 and 6 and
        // the other actor 8 away on level ground, the player is pushed 2 further out. Since the
        // position changes inside the loop, the next actor is measured from the new place.
        const float reach = other->bodyRadius + bodyRadius;
        const float squared = dx * dx + dy * dy + dz * dz;
        if (squared >= reach * reach)
            continue;
        const float flat = std::sqrt(dx * dx + dz * dz);
        // Straight above or below there is no sideways direction to push in, and the division
        // below would be by zero.
        if (flat <= 0.0f)
            continue;
        const float push = reach - std::sqrt(squared);
        position.x += dx / flat * push;
        position.z += dz / flat * push;
    }
    return false;
}

void Player::OnStageEvent()
{
    if (finishEffect != nullptr)
        finishEffect->Kill();
    finishEffect = nullptr;
    // The stage's loop (a crowd's noise) fades under the event; a later start plays it afresh.
    if (StageManager* stage = StageManager::Instance())
        StopSoundFade(stage->stageSound, kStageLoopFade);
}

void Player::CountComboHit()
{
    // Stops at 255, where the byte would otherwise wrap to 0 and the combo would seem to start
    // over.
    if (comboStep < UINT8_MAX)
        ++comboStep;
    if (comboStepBest < comboStep)
        comboStepBest = comboStep;
}

void Player::SetClashMotions(int32_t input, int32_t base)
{
    clashInput = input;
    // Without an input the base is dropped to -1, whatever the caller passed.
    clashMotionBase = input != 0 ? base : -1;
}
