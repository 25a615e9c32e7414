// The actor's weapons: weapon models on the hand nodes with their trail, beam-blade and heat effects, the
// blade tip followed from frame to frame, and the body and blade points other code aims at.
#include <cmath>
#include <initializer_list>

#include "game2/actor/Actor.h"
#include "game2/effect/EffectServices.h"
#include "game2/model/Model.h"
#include "game2/system/actors/ActorManager.h"

namespace {

constexpr int32_t kHandLeft = 2;
constexpr int32_t kHandRight = 3;
constexpr int32_t kTrailHistory = 10;
constexpr int32_t kKindWithoutBeam = 19;
// The tip is drawn out beyond the tip node by this share of the blade.
constexpr float kTipExtension = 0.7f;
constexpr float kBeamIntensity = 1.0f;

// The right hand is index 1 of each pair; every other hand index 0.
int32_t HandIndex(int32_t hand)
{
    return hand == kHandRight ? 1 : 0;
}

const char* HandNode(int32_t hand, const char* nodeName)
{
    // A given node name wins over the hand. Without one, a hand other than left or right has no
    // node and gives null.
    if (nodeName != nullptr)
        return nodeName;
    if (hand == kHandRight)
        return "WPN_R";
    return hand == kHandLeft ? "WPN_L" : nullptr;
}

// In the world's own axes (the model's Matrix44 queries answer with the translation negated).
Vec3 NodePosition(Model* model, ModelNode* node)
{
    const Mtx34& world = model->GetNodeMatrix(node, true);
    return {world.m[0][3], world.m[1][3], world.m[2][3]};
}

// A missing node counts as the origin.
Vec3 NodePositionByName(Model* model, const char* name)
{
    ModelNode* node = model->FindNodeByName(name);
    return node != nullptr ? NodePosition(model, node) : Vec3{0.0f, 0.0f, 0.0f};
}

// The tip and base nodes of a weapon: a beam's "LASERT"/"LASERB", else a plain blade's "WPN_T"/"WPN_B".
bool FindBladeNodes(Model* weapon, ModelNode** tip, ModelNode** base)
{
    *tip = weapon->FindNodeByName("LASERT");
    *base = weapon->FindNodeByName("LASERB");
    // Both nodes of a pair are needed; a weapon with only one beam node is looked up as a plain
    // blade.
    if (*tip != nullptr && *base != nullptr)
        return true;
    *tip = weapon->FindNodeByName("WPN_T");
    *base = weapon->FindNodeByName("WPN_B");
    return *tip != nullptr && *base != nullptr;
}

} // namespace

// Makes the effects the weapon's nodes call for, then hangs the weapon on the hand node. Only
// empty slots are filled; DetachWeapon empties them again. The answer is true for any weapon that
// is not null, even when no hand node was found and nothing was hung.
bool Actor::AttachWeapon(Model* weapon, int32_t hand, const char* nodeName)
{
    if (weapon == nullptr)
        return false;
    const int32_t index = HandIndex(hand);
    if (weapon->FindNodeByName("LASERT") != nullptr && weapon->FindNodeByName("LASERB") != nullptr) {
        if (bladeTracks[index] == nullptr) {
            bladeTracks[index] = GetBladeEffectMaker().CreateSwordTrail(kTrailHistory);
            if (bladeTracks[index] != nullptr) {
                bladeTracks[index]->SetFlags(SwordTrailEffect::kRollingHistory, 0);
                bladeTracks[index]->SetColour(105, 10, 205);
            }
        }
        // A kind without a beam still gets the sword trail above, just not the laser.
        if (kind != kKindWithoutBeam && bladeTrails[index] == nullptr) {
            // Null asks for the effect's standard beam block.
            bladeTrails[index] = GetBladeEffectMaker().CreateSwordLaser(nullptr);
            if (bladeTrails[index] != nullptr) {
                bladeTrails[index]->Attach(weapon, "LASERT", "LASERB", nullptr);
                bladeTrails[index]->SetOn(true);
                bladeTrails[index]->SetFade(kBeamIntensity);
            }
        }
    } else if (weapon->FindNodeByName("WPN_T") != nullptr && weapon->FindNodeByName("WPN_B") != nullptr &&
               bladeTracks[index] == nullptr) {
        // A plain blade gets a trail in its own colour and no laser.
        bladeTracks[index] = GetBladeEffectMaker().CreateSwordTrail(kTrailHistory);
        if (bladeTracks[index] != nullptr) {
            bladeTracks[index]->SetFlags(SwordTrailEffect::kRollingHistory, 0);
            bladeTracks[index]->SetColour(250, 65, 190);
        }
    }
    if (weapon->FindNodeByName("HEAT") != nullptr && heatEffects[index] == nullptr)
        heatEffects[index] = GetBladeEffectMaker().CreateHeatEffect(weapon);

    const char* handName = HandNode(hand, nodeName);
    ModelNode* handNode = (model != nullptr && handName != nullptr) ? model->FindNodeByName(handName) : nullptr;
    if (handNode != nullptr)
        ModelNode::AttachModel(handNode, weapon);
    return true;
}

bool Actor::DetachWeapon(int32_t hand, const char* nodeName)
{
    const char* handName = HandNode(hand, nodeName);
    ModelNode* handNode = (model != nullptr && handName != nullptr) ? model->FindNodeByName(handName) : nullptr;
    // Without the hand node nothing is undone: the effects keep running and their slots stay
    // filled.
    if (handNode == nullptr)
        return false;
    ModelNode::DetachModel(handNode);
    const int32_t index = HandIndex(hand);
    if (bladeTracks[index] != nullptr)
        bladeTracks[index]->Kill();
    if (bladeTrails[index] != nullptr)
        bladeTrails[index]->Kill();
    if (heatEffects[index] != nullptr)
        heatEffects[index]->Kill();
    // The pointers are cleared right after the kills, so the visibility calls do not reach ended
    // effects and the next AttachWeapon can create new ones.
    bladeTracks[index] = nullptr;
    bladeTrails[index] = nullptr;
    heatEffects[index] = nullptr;
    return true;
}

// Keeps three points: the drawn-out tip in 0, the tip from the update before in 1 and the blade's
// base in 2. All three stay as they are when no weapon has a blade.
bool Actor::UpdateBladeGlow()
{
    // The model's own effect animation past its second key owns the blade for now.
    if (model != nullptr && model->GetFrameInfoChannel(0) > 2)
        return true;
    // Weapon 2 is tried first, and the first weapon with a full node pair ends the search, so one
    // blade is followed even when both are held.
    for (Model* weapon : {weaponModel2, weaponModel1}) {
        ModelNode* tip = nullptr;
        ModelNode* base = nullptr;
        if (weapon == nullptr || !FindBladeNodes(weapon, &tip, &base))
            continue;
        const Vec3 tipAt = NodePosition(weapon, tip);
        const Vec3 baseAt = NodePosition(weapon, base);
        // The old tip has to move to 1 before 0 is overwritten, or both would hold the new one.
        bladeTip[1] = bladeTip[0];
        bladeTip[2] = baseAt;
        // With the base at height 0 and the tip node at 10, the stored tip is at 10 + 10 * 0.7 =
        // 17.
        bladeTip[0] = {tipAt.x + (tipAt.x - baseAt.x) * kTipExtension, tipAt.y + (tipAt.y - baseAt.y) * kTipExtension,
                       tipAt.z + (tipAt.z - baseAt.z) * kTipExtension};
        break;
    }
    return true;
}

void Actor::GetBladeTipPosition(Vec3* out)
{
    *out = {0.0f, 0.0f, 0.0f};
    ManagedPlayer* player = Player();
    Model* blade = player != nullptr ? player->BladeModel() : nullptr;
    if (blade == nullptr)
        return;
    const ActorManager* manager = ActorManager::Instance();
    // The share runs from the base toward the tip. On a blade 10 long the point is 5 from the base
    // for character 1 and 1 from it for the others.
    const float share = manager->playerCharacter == 1 ? 0.5f : 0.1f;
    const Vec3 base = NodePositionByName(blade, "LASERB");
    const Vec3 tip = NodePositionByName(blade, "LASERT");
    *out = {base.x + (tip.x - base.x) * share, base.y + (tip.y - base.y) * share, base.z + (tip.z - base.z) * share};
}

// Without a shown model or either node the answer is false and out is not written.
bool Actor::GetChestPosition(Vec3* out)
{
    Model* shown = GetShownModel();
    if (shown == nullptr)
        return false;
    ModelNode* head = shown->FindNodeByName("head");
    ModelNode* body = shown->FindNodeByName("body");
    if (head == nullptr || body == nullptr)
        return false;
    const Vec3 headAt = NodePosition(shown, head);
    const Vec3 bodyAt = NodePosition(shown, body);
    const float dx = headAt.x - bodyAt.x, dy = headAt.y - bodyAt.y, dz = headAt.z - bodyAt.z;
    *out = bodyAt;
    // Half the distance between body and head is added straight up, however the actor leans: a
    // head 6 above and 8 ahead is 10 away, so the point is 5 above the body node.
    out->y += 0.5f * std::sqrt(dx * dx + dy * dy + dz * dz);
    return true;
}

void Actor::SetWeaponVisible(bool visible)
{
    if (visible)
        flags |= kActorWeaponsVisible;
    else
        flags &= ~kActorWeaponsVisible;
    // The blade effects follow the weapons here, flag included; calling SetBladeEffectsVisible
    // alone changes the effects and leaves the models as they are.
    SetBladeEffectsVisible(visible);
    for (Model* weapon : {weaponModel1, weaponModel2})
        if (weapon != nullptr)
            weapon->SetVisible(visible);
}

void Actor::SetBladeEffectsVisible(bool visible)
{
    if (visible)
        flags |= kActorBladeEffectsVisible;
    else
        flags &= ~kActorBladeEffectsVisible;
    for (int32_t hand = 0; hand < 2; ++hand) {
        if (bladeTrails[hand] != nullptr) {
            bladeTrails[hand]->SetOn(visible);
            bladeTrails[hand]->SetFade(visible ? kBeamIntensity : 0.0f);
        }
        if (bladeTracks[hand] != nullptr)
            bladeTracks[hand]->SetOn(visible);
        if (heatEffects[hand] != nullptr)
            heatEffects[hand]->SetOn(visible);
    }
}

void Actor::FindBladeTips()
{
    // Both marks are cleared first and set only for a node that is found. A lost blade keeps its
    // old coordinates, so the mark must be checked before a tip is used.
    bladeTip1Valid = bladeTip2Valid = 0;
    auto find = [](Model* weapon, Vec3& tip, uint8_t& valid) {
        ModelNode* node = weapon != nullptr ? weapon->FindNodeByName("LASERT") : nullptr;
        if (node == nullptr)
            return;
        tip = NodePosition(weapon, node);
        valid = 1;
    };
    ManagedPlayer* player = Player();
    if (kind == kKindPlayer) {
        // The player's tip comes from its blade model, not the weapon slots, and fills only the
        // first tip; the second stays invalid.
        find(player != nullptr ? player->BladeModel() : nullptr, bladeTip1, bladeTip1Valid);
        return;
    }
    find(weaponModel2, bladeTip2, bladeTip2Valid);
    find(weaponModel1, bladeTip1, bladeTip1Valid);
}
