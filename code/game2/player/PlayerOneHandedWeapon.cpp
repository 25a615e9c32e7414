// The draw and sheathe of the playable characters that carry a single weapon: it moves between the hip
// ("HOLD") and the right hand ("WPN_R"), with the stance and the weapon effects following at once.
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/player/Player.h"

namespace {

constexpr int32_t kBattleIdle = 127;
constexpr int32_t kAltStanceIdle = 21;
constexpr int32_t kBattleStance = 4;

// The weapon model leaves the node it should not be on and hangs on the one it should.
void HangWeapon(Model* body, Model* weapon, bool out)
{
    if (body == nullptr)
        return;
    if (ModelNode* from = body->FindNodeByName(out ? "HOLD" : "WPN_R"))
        ModelNode::DetachModel(from);
    ModelNode* to = body->FindNodeByName(out ? "WPN_R" : "HOLD");
    if (to != nullptr && weapon != nullptr)
        ModelNode::AttachModel(to, weapon);
}

void ShowHilt(Model* body, const char* hiltNode, bool shown)
{
    if (body == nullptr || hiltNode == nullptr)
        return;
    if (ModelNode* node = body->FindNodeByName(hiltNode))
        ModelNode::SetVisible(node, shown, true, false);
}

} // namespace

void Player::DrawOneHandedWeapon(int32_t keepState, const char* hiltNode)
{
    if (keepState != 0) {
        HangWeapon(model, equipSlots[0].model, bladeDrawn != 0);
        ShowHilt(model, hiltNode, bladeDrawn != 0);
        return;
    }
    if (bladeDrawn != 0 && bladeLit != 0)
        return;
    ShowHilt(model, hiltNode, true);
    bladeDrawn = bladeLit = 1;
    // A show still running would put the weapon back or light it a second time.
    igniteSequenceActive = sheatheSequenceActive = 0;
    SetBladeLit(true);
    HangWeapon(model, equipSlots[0].model, true);
    mainState = previousMainState = savedMainState = kBattleStance;
    if (altStance != 0)
        PlayMotion(kAltStanceIdle, true, 0, true, 0.1f);
    else
        PlayMotionRange(GetSetMotionNumber(kBattleIdle), 3, true, true);
}

void Player::SheatheOneHandedWeapon(int32_t keepState, const char* hiltNode)
{
    if (keepState != 0) {
        HangWeapon(model, equipSlots[0].model, bladeDrawn != 0);
        ShowHilt(model, hiltNode, bladeDrawn != 0);
    } else if (bladeDrawn != 0 || bladeLit != 0) {
        bladeDrawn = bladeLit = 0;
        igniteSequenceActive = sheatheSequenceActive = 0;
        SetBladeLit(false);
        HangWeapon(model, equipSlots[0].model, false);
        ReleaseLockOn();
        mainState = previousMainState = savedMainState = 0;
        PlayMotion(0, true, 0, true, 0.1f);
        ShowHilt(model, hiltNode, false);
    }
    StopWeaponEffects();
}
