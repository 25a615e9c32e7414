// Moving the blade between put away and lit: the instant draw and sheathe (slots 139 and 140), the ignite
// and sheathe shows that the state machine runs frame by frame, the motions of the blade model itself and
// the locker's blade-type routines. Motion times are in 1/6000 s (100 a frame).
#include <initializer_list>

#include "game2/effect/EffectServices.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/model/ModelNode.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerThinkParts.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/script/ScriptStageWorldOfPlay.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr int32_t kLeftBladeSlot = 8;
constexpr int32_t kBattleIdle = 127;
constexpr int32_t kOpenBladeMotion = 368;
constexpr int32_t kClosedBladeMotion = 369;
constexpr int32_t kChargedBladeMotion = 491;
constexpr int32_t kEmptyBladeMotion = 492;
// The show waits for the script here, with the player paused for it.
constexpr uint32_t kScriptPause = 0x8000;
// The ignite show's first motion by motion set; set 3 draws between two (see IgniteFirstMotion).
constexpr int32_t kIgniteFirst[6] = {244, 365, 488, 631, 787, 913};
// Its three motions, 634 to 636, follow directly on 631 to 633, so a motion number belongs to just
// one of the two shows.
constexpr int32_t kIgniteFirstAlt = 634;
// The ignition sound and the blade-off sound by motion set (set 4 has neither).
constexpr int32_t kIgniteSounds[6] = {854, 855, 856, 857, -1, 763};
constexpr int32_t kBladeOffSounds[6] = {882, 895, 908, 921, -1, 882};
// The pad entry the ignite guide asks for: the draw button.
constexpr int32_t kIgniteButton = 20;
// The sheathe show's blade goes dark two frames in, and is put away at 82 (motion 24) or 88 (motion 25).
constexpr float kDarkTime = 200.0f;
constexpr int32_t kSheatheMotion = 24;
constexpr int32_t kSheatheMotionSet3 = 25;
constexpr float kPutAwayTime = 8200.0f;
constexpr float kPutAwayTimeSet3 = 8800.0f;
constexpr int32_t kNoSheatheDarkStage = 90;
// One second in motion time: 60 frames at a step of 100.
constexpr int32_t kHoldToFinish = 6000;

// A show that waits for the script goes through 0, 1, 2, 3 and 5; any other goes from 0 straight
// to 3 and then 5.
enum WeaponStep : int32_t { kStepStart = 0, kStepPause = 1, kStepPaused = 2, kStepWaitEnd = 3, kStepDone = 5 };

void PlayFlat(int32_t sound)
{
    // The sound tables use -1 for a set without a sound.
    if (sound == -1)
        return;
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play(sound, 0);
}

void StopCameraCut()
{
    if (GameCameraLink* camera = ActorPortSet.camera; camera != nullptr && camera->IsCameraCutPlaying())
        camera->StopCameraCut();
}

bool IgnitePressed()
{
    return GcPad::State().buttons[kIgniteButton].trigger != 0;
}

// A guide the stance had up does not outlive the blade's change.
void ClearHudGuide()
{
    if (StatusDisplayLink* hud = PlayerFrame::Hud())
        hud->SetButtonGuideShown(false);
}

} // namespace

// The first ignite motion of a running show is kept while it or its two successors play; a new show of
// motion set 3 draws between its two.
int32_t Player::IgniteFirstMotion() const
{
    const int32_t set = GetMotionSet();
    if (set < 0 || set >= 6)
        return 0;
    if (set != 3)
        return kIgniteFirst[set];
    // Motion 632 leads back to 631 and 635 to 634. Without this the random pick below would be
    // made anew each frame and could switch shows halfway.
    for (int32_t first : {kIgniteFirst[3], kIgniteFirstAlt})
        if (motionId >= first && motionId <= first + 2)
            return first;
    return CrtRand() % 2 == 0 ? kIgniteFirstAlt : kIgniteFirst[3];
}

// Each show is three consecutive motions, so 244 gives 245, 245 gives 246, and 246, being the
// last, gives 0. The list must hold every first motion, the alternative 634 included.
int32_t Player::IgniteSuccessor(int32_t motion)
{
    for (int32_t first : {244, 365, 488, 631, 634, 787, 913})
        if (motion == first || motion == first + 1)
            return motion + 1;
    return 0;
}

void Player::PlayShowCamera(int32_t motion, int32_t cameraFlag)
{
    // The player's own take of the motion, placed where the player stands.
    PlayMotionCamera(motion, -1, false, cameraFlag, false);
}

void Player::DrawWeaponNow(int32_t keepState)
{
    // With keepState set, or with the blade already drawn and lit, the player's state and motion
    // stay untouched; the guide and the blade model below are still brought up to date.
    if (keepState == 0 && !(bladeDrawn != 0 && bladeLit != 0)) {
        bladeHumMuted = 0;
        bladeDrawn = bladeLit = 1;
        igniteSequenceActive = 0;
        SetBladeLit(true);
        AttachEquipmentToHand(0);
        AttachEquipmentToHand(kLeftBladeSlot);
        mainState = previousMainState = savedMainState = 4;
        PlayMotion(GetSetMotionNumber(kBattleIdle), true, 0, true, 0.1f);
    }
    ClearHudGuide();
    // Starting the opening motion at its end puts the blade model into its open pose at once,
    // without showing it unfold.
    if (GetMotionSet() == 1)
        PlayWeaponMotion(WeaponMotionEnd(kOpenBladeMotion), kOpenBladeMotion);
}

void Player::SheatheWeaponNow(int32_t keepState)
{
    // Either flag is enough here, so a blade that is drawn but dark is put away too.
    if (keepState == 0 && (bladeDrawn != 0 || bladeLit != 0)) {
        bladeDrawn = bladeLit = 0;
        sheatheSequenceActive = 0;
        SetBladeLit(false);
        AttachEquipmentToHand(0);
        AttachEquipmentToHand(kLeftBladeSlot);
        previousMainState = savedMainState = 0;
        ReleaseLockOn();
        mainState = 0;
        PlayMotion(0, true, 0, true, 0.1f);
    }
    // Runs whatever keepState says, so no aura or counter charge is left over even when the
    // player's state is kept.
    StopWeaponEffects();
    ClearHudGuide();
    if (GetMotionSet() == 1)
        PlayWeaponMotion(WeaponMotionEnd(kClosedBladeMotion), kClosedBladeMotion);
}

// Changes only the flags, the light and the right-hand attachment. Main state, player motion,
// guide and blade model motion stay as they are, unlike in DrawWeaponNow.
void Player::DrawBladeSilent()
{
    if (bladeDrawn != 0 && bladeLit != 0)
        return;
    bladeDrawn = bladeLit = 1;
    igniteSequenceActive = 0;
    SetBladeLit(true);
    AttachEquipmentToHand(0);
}

void Player::SheatheBladeSilent()
{
    if (bladeDrawn == 0 && bladeLit == 0)
        return;
    bladeDrawn = bladeLit = 0;
    sheatheSequenceActive = 0;
    SetBladeLit(false);
    // The flags are already changed by now, so without a model the blade still counts as put away;
    // only the detaching from the hand nodes is skipped.
    if (model == nullptr)
        return;
    for (const char* hand : {"WPN_R", "WPN_L"})
        if (ModelNode* node = model->FindNodeByName(hand))
            ModelNode::DetachModel(node);
}

void Player::StopWeaponEffects()
{
    for (BladeAuraEffect* aura : bladeAuras) {
        if (aura != nullptr) {
            aura->StopAura();
            aura->SetAuraActive(false);
        }
    }
    counterCharge = 0;
    GetPlayerThinkParts().StopCombatBladeEffects(*this);
}

// Advances the running show by one step per call and returns true while it lasts. After the end it
// keeps returning false until weaponSequenceStep is set back to the start.
bool Player::StepWeaponSequence(int32_t motion, int32_t cameraFlag, bool waitForRelease)
{
    switch (weaponSequenceStep) {
    case kStepStart:
        // If the motion is refused the step stays at the start, so the next call tries again.
        if (!PlayMotion(motion, false, 0, true, sheatheSequenceActive != 0 ? 0.1f : 1.0f))
            return true;
        PlayShowCamera(motion, cameraFlag);
        weaponSequenceStep = waitForRelease ? kStepPause : kStepWaitEnd;
        return true;
    // Reached one call after the motion started. The effect byte and the pause flag set here are
    // both taken back by ReleaseWeaponSequence.
    case kStepPause:
        SwordEffectByte() = 1;
        flags |= kScriptPause;
        weaponSequenceStep = kStepPaused;
        return true;
    case kStepPaused:
        if (igniteReleased != 1)
            return true;
        weaponSequenceStep = kStepWaitEnd;
        // The release goes straight on to the end test, so a motion that ran out during the pause
        // finishes the show in the same call.
        [[fallthrough]];
    case kStepWaitEnd:
        // A missing model counts as a finished motion, so the show cannot hang on it.
        if (model != nullptr && model->IsMotionPlaying(0))
            return true;
        weaponSequenceStep = kStepDone;
        return false;
    default:
        return false;
    }
}

// Takes effect only while the show is paused. A call that comes earlier changes nothing and
// returns false, so the caller has to ask again.
bool Player::ReleaseWeaponSequence()
{
    if (weaponSequenceStep != kStepPaused)
        return false;
    igniteReleased = 1;
    SwordEffectByte() = 0;
    flags &= ~kScriptPause;
    return true;
}

// Runs three motions in turn: the draw, a wait for the button, and the lighting. It returns true
// while the show goes on. The step machine's result is not used; the end is decided below from the
// motion and the hold timer.
bool Player::UpdateIgniteSequence()
{
    const int32_t set = GetMotionSet();
    const int32_t first = IgniteFirstMotion();
    StepWeaponSequence(first, 1, igniteWaitsForRelease != 0);
    // Happens once, on the show's first pass, because bladeDrawn is set at once. The second
    // character's blade is not attached here but when it is lit.
    if (bladeDrawn == 0) {
        bladeDrawn = 1;
        SetWeaponVisible(true);
        UpdateWeaponRackNodes();
        if (PlayerFrame::Character() != kSecondCharacter) {
            AttachEquipmentToHand(0);
            AttachEquipmentToHand(kLeftBladeSlot);
        }
        // Drawing the blade with a battery at exactly 0 raises the charge to 1.
        if (GetBatteryCharge(-1) == 0)
            SetBatteryCharge(1, -1);
    }
    StatusDisplayLink* hud = PlayerFrame::Hud();
    bool finished = false;
    if (motionId == first) {
        // The unlit blade moves on to the waiting motion only after the draw has played out, and
        // the button guide goes up at the same moment.
        if (!IsMotionPlaying() && bladeLit == 0) {
            if (hud != nullptr)
                hud->ShowKeyGuide(8);
            PlayMotion(IgniteSuccessor(first), true, 0, true, 0.1f);
            PlayShowCamera(IgniteSuccessor(first), 1);
        }
    } else if (motionId == IgniteSuccessor(first)) {
        if (bladeLit == 0) {
            if (IgnitePressed()) {
                if (hud != nullptr)
                    hud->CloseKeyGuide();
                igniteHoldTimer = 0;
                bladeLit = 1;
                SetBladeLit(true);
                if (set >= 0 && set < 6)
                    PlayFlat(kIgniteSounds[set]);
                StopCameraCut();
                // 366 is the waiting motion of set 1 (365 + 1). Here the blade model's opening
                // starts from frame 0, so the unfolding is seen, unlike in DrawWeaponNow.
                if (motionId == 366)
                    PlayWeaponMotion(0.0f, kOpenBladeMotion);
                // Taken before PlayMotion, which may change motionId; from 245 this gives 246.
                const int32_t last = IgniteSuccessor(motionId);
                PlayMotion(last, false, 0, true, 0.1f);
                PlayShowCamera(last, 1);
                if (PlayerFrame::Character() == kSecondCharacter) {
                    if (ModelNode* hilt = model != nullptr ? model->FindNodeByName("tsuka") : nullptr)
                        ModelNode::SetVisible(hilt, false, false, false);
                    AttachEquipmentToHand(0);
                }
            }
        } else {
            // Reached when the blade is lit while the waiting motion is still the current one. The
            // timer then ends the show, so it does not depend on the last motion starting.
            igniteHoldTimer += uint32_t(PlayerFrame::Step());
            finished = igniteHoldTimer >= kHoldToFinish;
        }
    } else if (motionId == IgniteSuccessor(IgniteSuccessor(first)) && !IsMotionPlaying()) {
        StopCameraCut();
        finished = true;
    }
    if (!finished)
        return true;
    weaponSequenceStep = kStepStart;
    // A show that waits for the script ends only once it has been released. Setting -1 uses that
    // release up, so the next waiting show needs one of its own.
    if (igniteWaitsForRelease == 0 || igniteReleased == 1) {
        igniteReleased = -1;
        return false;
    }
    return true;
}

bool Player::UpdateSheatheSequence()
{
    const int32_t set = GetMotionSet();
    const int32_t motion = set == 3 ? kSheatheMotionSet3 : kSheatheMotion;
    const bool running = StepWeaponSequence(motion, 0, false);
    // The times below belong to the sheathing motion. If another motion is current, for instance
    // because the start was refused, its frame count must not darken or put away the blade.
    if (!running || motionId != motion || model == nullptr)
        return running;
    const float time = model->GetMotionFrame(0);
    // The bladeLit test makes this happen once per show. On stage 90 the step is left out, while
    // the putting away below still takes place.
    if (time >= kDarkTime && bladeLit != 0 && PlayerFrame::Stage() != kNoSheatheDarkStage) {
        bladeLit = 0;
        SetBladeLit(false);
        // A blade without charge goes dark silently, and set 1's blade model then does not play
        // its closing motion either.
        if (GetBatteryCharge(-1) > 0 && set >= 0 && set < 6) {
            PlayFlat(kBladeOffSounds[set]);
            if (set == 1)
                PlayWeaponMotion(WeaponMotionEnd(kClosedBladeMotion), kClosedBladeMotion);
        }
    }
    if (time >= (motion == kSheatheMotion ? kPutAwayTime : kPutAwayTimeSet3) && bladeDrawn != 0) {
        bladeDrawn = 0;
        UpdateWeaponRackNodes();
        AttachEquipmentToHand(0);
        // Only character 0's weapon is hidden once put away; the other characters keep theirs in
        // view.
        if (PlayerFrame::Character() == 0)
            SetWeaponVisible(false);
    }
    return true;
}

// Gives 0 when the motion is missing or not loaded yet, so a caller asking for the end pose then
// gets frame 0.
float Player::WeaponMotionEnd(int32_t index)
{
    // The index is already the current set's own number (368 open, 369 closed, 491 and 492 charge poses).
    Motion* motion = GetSetMotion(index);
    return motion != nullptr && motion->state == kMotionReady && motion->image != nullptr ? float(motion->Data()->length) : 0.0f;
}

void Player::PlayWeaponMotion(float frame, int32_t index)
{
    Model* blade = equipSlots[0].model;
    // When nothing can be played, weaponMotionIndex keeps the number of the last motion that was.
    if (blade == nullptr || !IsEquipmentReady())
        return;
    // The index is already the current set's own number (368 open, 369 closed, 491 and 492 charge poses).
    Motion* motion = GetSetMotion(index);
    if (motion == nullptr)
        return;
    blade->StopMotion(0, -1);
    blade->PlayMotion(0.2f, motion, 0, false);
    // Loop, frame and speed are set after the start because they apply to the motion now playing.
    // With looping off, a start at the last frame holds the end pose.
    blade->SetMotionLoop(false, 0);
    blade->SetMotionFrame(0, frame, false);
    blade->SetMotionSpeed(1.0f, 0);
    weaponMotionIndex = index;
}

// Only for motion set 2, whose blade model shows the gauge as a pose, and only in the main states
// listed below.
void Player::UpdateWeaponPose()
{
    if (!IsEquipmentReady() || GetMotionSet() != 2)
        return;
    if (mainState != 3 && mainState != 4 && mainState != 7 && mainState != 8 && mainState != 11)
        return;
    const float length = WeaponMotionEnd(kChargedBladeMotion);
    // The gauge picks the frame as a share of the motion's length: at length 3000, a gauge of 0.5
    // gives frame 1500. A gauge of 0.02 gives 60, less than one full frame of 100, and selects the
    // empty pose instead.
    const float frame = float(TruncToInt32(length * gauge));
    if (frame >= 100.0f) {
        PlayWeaponMotion(frame, kChargedBladeMotion);
        if (equipSlots[0].model != nullptr)
            equipSlots[0].model->ResetMotionState();
    } else {
        PlayWeaponMotion(length, kEmptyBladeMotion);
    }
}

void Player::StartDrawStance()
{
    static constexpr int32_t kPutAway[4] = {36, 38, 40, 42};
    drawStep = 0;
    mainState = 12;
    const int32_t set = GetMotionSet();
    // Sets 4 and 5 have no entry in the table: they enter state 12 but keep the motion they were
    // playing.
    if (set >= 0 && set < 4)
        PlayMotion(kPutAway[set], false, 0, true, 0.1f);
}

void Player::StartDrawStanceAlt()
{
    lastBladeType = 1;
    StartDrawStance();
    // Must follow StartDrawStance, whose own motion for the set it replaces with 34.
    PlayMotion(34, true, 0, false, 0.1f);
    UpdateWeaponRackNodes();
    SetWeaponVisible(false);
    weaponHiddenOnLoad = 1;
}

// Covers the same types, 0 to 3, that EquipBladeType accepts.
void Player::EnsureBasicBlades()
{
    for (int32_t blade = 0; blade < 4; ++blade)
        AddItemToLocker(blade);
}

void Player::EquipBladeType(int32_t type)
{
    // An unknown type is dropped before anything changes, so locker, remembered type and stance
    // stay as they were.
    if (type < 0 || type > 3)
        return;
    AddItemToLocker(type);
    lastBladeType = type;
    StartDrawStance();
}
