// What scripts, cut-scenes, the bike and bosses do to the player for a while: forced (external) motions and
// their end, the weapon shows, the electro-shock and hug walks, forced moves, models hung on its nodes, and
// the few resets the main task asks for.
#include <cmath>
#include <initializer_list>
#include <cstring>

#include "game2/actor/ActorParts.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/motion/Motion.h"
#include "game2/player/Player.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/util/Deleters.h"
#include "game2/ui/InterfaceServices.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

// Lets outside events take over the player's motion and main state for a while and then hands them
// back. Motion id 126 marks a motion played this way; ending it leads to the battle stance or to
// state 0, depending on the saved main state. Calls that set mainState, previousMainState and
// savedMainState together make a later ClearEventMotion(false) return to the new state instead of
// an older one.
constexpr int32_t kEventMotion = 126;
constexpr int32_t kShockWalkHudElement = 12;
constexpr uint32_t kPitchReturnTime = 6000;
constexpr int32_t kHugReleaseFrames = 30;
constexpr int32_t kLoadedStageState = 17;

StageManagerLink* StageLink()
{
    return DaRidiziVude::stageManager;
}

// The main states from which an ended event motion goes back to the battle stance; the others lead
// to state 0.
bool ReturnsToStance(int32_t state)
{
    return state == 3 || state == 4 || state == 7 || state == 9 || state == 12;
}

// The pointer is cleared now but the motion is deleted 30 frames later, as SetHugWalk blends out
// of it and the model may still be reading it.
void ReleaseHugMotion(Motion*& motion)
{
    ReleaseAfterFrames(motion, kHugReleaseFrames, MotionDeleter);
    motion = nullptr;
}

} // namespace

// A null motion or missing model is refused before anything has changed. Otherwise the motion
// plays in layer 0 and motionId becomes 126, which EndEventHold looks for.
bool Player::PlayEventMotion(Motion* motion, bool loop, int32_t startFrame, bool, float blend)
{
    if (motion == nullptr || model == nullptr)
        return false;
    if (IsChargeMotion(-1) && ActorPortSet.buttonGuide != nullptr)
        ActorPortSet.buttonGuide->CloseButtonGuide();
    lastBladeType = equipSlots[0].itemCode;
    if (IsGrabMotion())
        SetWeaponVisible(true);
    StopDizzyStars();
    ClearMotionBlends();
    model->PlayMotion(blend, motion, 0, false);
    // An immediate switch drops every layer at once; a blend lets them fade under the new motion.
    if (blend == 1.0f) {
        for (int32_t slot = 1; slot < kModelMaxSlots; ++slot)
            model->SetLayerWeight(slot, 0.0f);
        model->SetLayerWeight(0, 1.0f);
    }
    model->SetMotionLoop(loop, 0);
    // Motion time has 200 units to a frame, so startFrame 10 begins at 2000.
    model->SetMotionFrame(0, float(startFrame) * 200.0f, false);
    flags &= ~kActorMotionStarted;
    motionId = kEventMotion;
    motionSpeedFactor = 1.0f;
    SetYaw(rotation.y);
    ClearOneShotMarks();
    return true;
}

// True returns to the current mainState and copies it over both saved states; false returns to
// savedMainState. With stanceLock set, a return to the stance leaves the motion as it is. Outside
// the stance, the hug walk comes before altStance, and that before plain motion 0.
void Player::ClearEventMotion(bool fromCurrentState)
{
    if (fromCurrentState)
        previousMainState = savedMainState = mainState;
    const int32_t back = fromCurrentState ? mainState : savedMainState;
    if (ReturnsToStance(back)) {
        if (stanceLock != 0)
            return;
        mainState = 4;
        ResetToMotion(-1, 1.0f);
        // The guard input (held while a guard is possible) returns to the guard stance outside a bonus mode.
        PlayStanceIdle(bonusModeTimer <= 0 && IsLockOnInput(), 1.0f);
        return;
    }
    ReleaseLockOn();
    mainState = 0;
    if (hugWalk != 0)
        PlayEventMotionPair(1.0f, 0);
    else if (altStance != 0)
        PlayMotion(21, true, 0, true, 0.2f);
    else
        ResetToMotion(0, 1.0f);
}

void Player::EndEventHold()
{
    controlBytes[1] = 0;
    // A different motion that has taken over since is not interrupted.
    if (motionId == kEventMotion)
        ClearEventMotion(false);
    ReleaseBloodNodes(true);
    SetImmovable(false);
}

// The weapon is sheathed first, then the ignite sequence is armed from step 0. State 4 is one that
// ReturnsToStance accepts, so an event motion in between still ends in the stance.
void Player::EnterBattleStance(bool waitForRelease)
{
    SheatheWeaponNow(0);
    igniteWaitsForRelease = waitForRelease ? 1 : 0;
    igniteReleased = 0;
    igniteSequenceActive = 1;
    weaponSequenceStep = 0;
    bladeHumMuted = 0;
    mainState = previousMainState = savedMainState = 4;
}

void Player::StartSheatheSequence()
{
    if (sheatheSequenceActive != 0 || mainState == 0 || mainState == 2)
        return;
    if (IsChargeMotion(-1) && ActorPortSet.buttonGuide != nullptr)
        ActorPortSet.buttonGuide->CloseButtonGuide();
    sheatheSequenceActive = 1;
    weaponSequenceStep = 0;
    ReleaseLockOn();
    mainState = previousMainState = savedMainState = 0;
}

// The sequence may end at any step, so the main state follows bladeDrawn and not the sequence that
// was running. The rack depends on bladeDrawn too and is refreshed last.
void Player::EndWeaponShows()
{
    igniteSequenceActive = sheatheSequenceActive = 0;
    if (bladeDrawn != 0) {
        mainState = 4;
    } else {
        ReleaseLockOn();
        mainState = 0;
    }
    UpdateWeaponRackNodes();
}

void Player::ShowHudElement(int32_t element, bool shown)
{
    ActorManager* manager = ActorManager::Instance();
    if (manager != nullptr && manager->hud != nullptr)
        manager->hud->SetElementShown(element, shown ? 1 : 0);
}

void Player::SetElectroShockWalk(bool on)
{
    if (on) {
        shockWalk = 1;
        ShowHudElement(kShockWalkHudElement, false);
        ReleaseLockOn();
        mainState = 0;
        const bool moving = GetMoveX() != 0.0f || GetMoveY() != 0.0f;
        PlayMotion(moving ? 20 : 16, true, 0, true, 0.2f);
        return;
    }
    shockWalk = 0;
    // Starting from the present value lets the pitch return to 1 without a jump.
    pitchTween.start = pitchTween.value;
    pitchTween.SetTarget(1.0f, kPitchReturnTime);
    ShowHudElement(kShockWalkHudElement, true);
    if (bladeDrawn != 0) {
        mainState = 4;
        PlayMotion(GetSetMotionNumber(127), true, 0, true, 0.2f);
    } else {
        ReleaseLockOn();
        mainState = 0;
        PlayMotion(0, true, 0, true, 0.2f);
    }
    previousMainState = savedMainState = mainState;
}

// The slot stays null when the stage, the table or the entry is missing or the item is empty. Its
// old pointer is overwritten without a release, so it must not still own a motion; SetHugWalk's
// early return on a repeated call ensures that.
void Player::LoadEventMotion(Motion** slot, const char* table, int32_t entry)
{
    *slot = nullptr;
    StageManagerLink* stage = StageLink();
    RslTable* list = stage != nullptr ? stage->FindResourceEntry(table) : nullptr;
    if (list == nullptr || entry < 0 || entry >= int32_t(list->entryCount))
        return;
    ActorResourceItem item;
    item.data = list->GetItemData(entry);
    item.size = list->GetItemSize(entry);
    item.name = list->GetItemName(entry);
    if (item.data != nullptr && item.size != 0)
        *slot = item.MakeMotion();
}

void Player::SetHugWalk(bool on)
{
    if (on) {
        if (hugWalk != 0)
            return;
        for (int32_t i = 0; i < 3; ++i)
            LoadEventMotion(&hugMotions[i], "KELHUG", i);
        StageManagerLink* stage = StageLink();
        // If the model cannot be made, the walk goes on with the player alone, since
        // PlayEventMotionPair tests huggedModel for null.
        if (stage != nullptr && stage->StateValue() == kLoadedStageState && huggedModel == nullptr) {
            RslTable* hugged = stage->FindResourceEntry("ESFFHUG");
            if (hugged != nullptr && hugged->entryCount > 0 && hugged->GetItemSize(0) != 0)
                huggedModel = Model::CreateFromImage(static_cast<ModelData*>(hugged->GetItemData(0)),
                                                     hugged->GetItemSize(0), 1, true, true, nullptr, 0);
        }
        // Entry 0 of this table is the model, so its motions are entries 1 to 3; they go to
        // hugMotions 3 to 5, behind the player's own three.
        for (int32_t i = 0; i < 3; ++i)
            LoadEventMotion(&hugMotions[3 + i], "ESFFHUG", 1 + i);
        PlayEventMotionPair(1.0f, 0);
        hugWalk = 1;
        return;
    }
    if (hugWalk == 0)
        return;
    ReleaseLockOn();
    mainState = 0;
    PlayMotion(0, true, 0, true, 0.1f);
    Model::Release(huggedModel);
    huggedModel = nullptr;
    for (Motion*& motion : hugMotions)
        ReleaseHugMotion(motion);
    hugWalk = 0;
}

// Both models start a step at frame 0 to stay matched: step 1 pairs hugMotions[1] with
// hugMotions[4]. Steps 0 and 1 loop, step 2 plays once.
void Player::PlayEventMotionPair(float blend, int32_t step)
{
    if (step < 0 || step > 2)
        return;
    const bool loop = step != 2;
    if (model != nullptr) {
        model->PlayMotion(blend, hugMotions[step], 0, false);
        for (int32_t slot = 1; slot < kModelMaxSlots; ++slot)
            model->SetLayerWeight(slot, 0.0f);
        model->SetMotionLoop(loop, 0);
        model->SetMotionFrame(0, 0.0f, false);
    }
    if (huggedModel != nullptr) {
        huggedModel->PlayMotion(blend, hugMotions[step + 3], 0, false);
        huggedModel->SetMotionLoop(loop, 0);
        huggedModel->SetMotionFrame(0, 0.0f, false);
    }
    hugStep = step;
    motionId = kEventMotion;
}

// The lock-on and main state are reset at the start and at the end alike; playIdle matters only at
// the end.
void Player::SetForcedMove(bool on, bool playIdle)
{
    forcedMove = on ? 1 : 0;
    ReleaseLockOn();
    mainState = 0;
    if (!on && playIdle)
        PlayMotion(0, true, 0, true, 0.1f);
}

// Whatever hangs on the node is detached first, so a null model just empties it. The result says
// whether the node was found.
bool Player::AttachModelToNode(Model* attached, const char* nodeName)
{
    ModelNode* node = model != nullptr && nodeName != nullptr ? model->FindNodeByName(nodeName) : nullptr;
    if (node == nullptr)
        return false;
    ModelNode::DetachModel(node);
    if (attached != nullptr)
        ModelNode::AttachModel(node, attached);
    return true;
}

void Player::RefillBatteries()
{
    for (PlayerBattery& battery : batteries)
        battery.charge = battery.maxCharge;
}

void Player::ResetHomeTown()
{
    homeTownPosition = {1551.4f, 1.4f, 838.1f};
    homeTownYaw = -1.5f;
    // Status bits 0 to 3 of the slot reel go with the town's reset: the bonus flags of kinds 4, 1, 0
    // and 3, in bit order (kind 2 has no bit of its own).
    InterfaceServices& reel = GetInterfaceServices();
    for (int32_t kind : {4, 1, 0, 3})
        reel.ClearSlotBonusFlag(kind);
}
