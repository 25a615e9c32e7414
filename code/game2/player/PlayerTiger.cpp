// The tiger form, the bonus mode in which a tiger takes the player's place for three minutes: its
// resources (its model and eight motions from the character list's "TIGER" table, the shadows under its
// four feet), its entrance, its own small state machine of standing, running and two attacks, its one hit
// per swing and the catch that holds an enemy and lengthens the mode, and its end.
#include <cmath>
#include <cstdlib>
#include <new>

#include "game2/actor/ActorList.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/camera/GameCamera.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerThinkParts.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/util/Deleters.h"
#include "game2/system/world/StageSegment.h"
#include "game2/ui/InterfaceServices.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

// Entries 0 to 7 are the motions, entry 8 the model.
constexpr int32_t kTigerModelEntry = 8;
constexpr int32_t kTigerSlots = 1;
// The order here fixes the index of each record in tigerFeet, and the names must match the nodes
// of the tiger's model.
const char* const kTigerFeetNodes[Player::kTigerFeet] = {"toeL", "toeR", "bToeL", "bToeR"};
constexpr float kFootWidth = 1.6f;
constexpr float kFootFront = 5.5f;
constexpr float kFootBack = -1.2f;
constexpr float kFootLowHeight = 1.0f;
constexpr float kFootHighHeight = 8.5f;

// Tiger motions.
constexpr int32_t kStand = 0;
constexpr int32_t kStartRun = 1;
constexpr int32_t kRun = 2;
constexpr int32_t kStop = 3;
constexpr int32_t kSwipe = 4;
constexpr int32_t kPounce = 5;
constexpr int32_t kCatch = 6;
constexpr int32_t kEntrance = 7;

constexpr int32_t kCallMotion = 120; // the player calls the tiger
constexpr int32_t kModeCameraValue = 3;
// In milliseconds, so 180000 is the three minutes and a catch adds 20 seconds.
constexpr int32_t kTigerTime = 180000;
constexpr int32_t kCatchBonusTime = 20000;
constexpr int32_t kChargeGuideLayout = 6;
constexpr int32_t kAllElements = 12;
constexpr int32_t kBattleIdle = 127;
constexpr int32_t kLoadingPhaseOfPlay = 2;
// The entrance, in body-motion time: where the tiger will land is fixed, then it is out.
constexpr float kLandingFixed = 17000.0f;
constexpr float kTigerOut = 20200.0f;
constexpr float kLandingDistance = 197.0f;
constexpr float kTigerZoom = -15.0f;
constexpr int32_t kZoomIn = 3000;
constexpr int32_t kZoomBack = 6000;
constexpr int32_t kEndSound = 838;
constexpr int32_t kHitSound = 841;
// The hit window of a swing is where frame-information channel 0 reads 2.
constexpr int32_t kHitWindow = 2;
constexpr float kHitRange = 20.0f;
// A quarter of pi to either side of the tiger's yaw, a cone of 90 degrees in all.
constexpr float kHitAngle = 0.7853982f;
constexpr float kChestHeight = 10.0f;
constexpr float kHeldDistance = 25.0f;
// How far the body capsule sits below a placed actor: a held one as every placed actor, the player at the
// tiger's landing only a little.
constexpr float kHeldDrop = 8.0f;
constexpr float kLandingDrop = 1.0f;
constexpr float kStickCentre = 0.01f;

bool IsTigerPrey(const Actor& actor)
{
    return Actor::IsGruntKind(actor.kind) || Actor::IsBossKind(actor.kind) || actor.kind == 1000;
}

void ResetPlayerCamera()
{
    if (ActorManager* manager = ActorManager::Instance())
        manager->ResetPlayerCamera(0);
}

void ShowAllHudElements()
{
    if (StatusDisplayLink* hud = PlayerFrame::Hud())
        hud->SetAllElementsShown(1, kAllElements);
}

float YawTo(const Vec3& from, const Vec3& to)
{
    return WrapAngle(std::atan2(to.x - from.x, to.z - from.z));
}

} // namespace

void Player::LoadTiger()
{
    // Releasing first lets the load be repeated without losing the earlier model, motions or feet.
    ReleaseTigerModel();
    // Entry 8 exists only if the count is at least 9. On this return tigerModel stays null, and
    // PlayTigerMotion then ignores its requests.
    if (ActorResourceItem::Count(resourceTable, "TIGER") <= kTigerModelEntry)
        return;
    tigerModel = ActorResourceItem::Of(resourceTable, "TIGER", kTigerModelEntry).MakeModel(kTigerSlots);
    if (tigerModel == nullptr)
        return;
    for (int32_t i = 0; i < kTigerMotions; ++i)
        tigerMotions[i] = ActorResourceItem::Of(resourceTable, "TIGER", i).MakeMotion();
    // This is raw memory: each record is built in place below and later given back with std::free,
    // which runs no destructors. FootShadowRecord must therefore not come to own anything. If the
    // allocation fails, the tiger keeps its model and motions and has no feet records.
    void* storage = std::aligned_alloc(alignof(FootShadowRecord), kTigerFeet * sizeof(FootShadowRecord));
    if (storage == nullptr)
        return;
    tigerFeet = static_cast<FootShadowRecord*>(storage);
    for (int32_t i = 0; i < kTigerFeet; ++i) {
        FootShadowRecord* foot = new (&tigerFeet[i]) FootShadowRecord{};
        foot->node = tigerModel->FindNodeByName(kTigerFeetNodes[i]);
        foot->width = kFootWidth;
        foot->front = kFootFront;
        foot->back = kFootBack;
        foot->lowHeight = kFootLowHeight;
        foot->highHeight = kFootHighHeight;
    }
    tigerMotion = -1;
    tigerActive = 0;
}

void Player::ReleaseTigerModel()
{
    Model::Release(tigerModel);
    tigerModel = nullptr;
    for (Motion*& motion : tigerMotions) {
        ReleaseMotionLater(motion);
        motion = nullptr;
    }
    // The feet follow nodes of the model just released.
    std::free(tigerFeet);
    tigerFeet = nullptr;
    tigerMotion = -1;
}

void Player::PlayTigerMotion(int32_t index, bool loop)
{
    // A request that cannot be played leaves tigerMotion alone, so the state machine stays in its
    // old state and does not enter one without a motion.
    if (tigerModel == nullptr || index < 0 || index >= kTigerMotions || tigerMotions[index] == nullptr)
        return;
    // The loop and frame settings act on slot 0 and so follow the start of the motion there.
    // Because the frame goes back to 0, asking for the motion already playing restarts it.
    tigerModel->PlayMotion(1.0f, tigerMotions[index], 0, true);
    tigerModel->SetMotionLoop(loop, 0);
    tigerModel->SetMotionFrame(0, 0.0f, false);
    tigerMotion = index;
}

bool Player::IsTigerAttacking() const
{
    return tigerActive != 0 && (tigerMotion == kSwipe || tigerMotion == kPounce);
}

void Player::StartTigerForm()
{
    chargePromptAllowed = 0;
    StatusDisplayLink* hud = PlayerFrame::Hud();
    if (IsChargeMotion(-1) && hud != nullptr)
        hud->CloseButtonGuideOf(kChargeGuideLayout);
    tigerMode = 1;
    PlayMotion(kCallMotion, false, 0, true, 1.0f);
    PlayMotionCamera(kCallMotion, -1, false, kModeCameraValue, false);
    PlayTigerMotion(kEntrance, false);
    // The flag reads backwards: 1 means the landing place is still to be fixed, and
    // StepTigerEntrance clears it when it does so.
    tigerPlaced = 1;
    tigerEntered = 0;
    bonusModeTimer = kTigerTime;
    SetMainState(8, false);
    controlOn = 0;
    ShowAllHudElements();
    // The tint, gauge and battery come when the tiger is out (StartBonusCommon at the entrance's end).
    PlayBonusMusic(41);
}

void Player::EndTigerForm()
{
    // Covers a mode that ends during the call, when StartTigerForm has taken control away and the
    // entrance has not yet given it back. The test must come before the PlayMotion below, which
    // replaces the call motion.
    if (motionId == kCallMotion && GetInterfaceServices().NowLoadingPhase() == kLoadingPhaseOfPlay) {
        controlOn = 1;
        ResetPlayerCamera();
    }
    // A catch cut short does not reach the end of its motion, where UpdateTigerForm would let go,
    // so the hold is released here. That also makes the player movable again.
    if (tigerMotion == kCatch) {
        ResetPlayerCamera();
        ReleaseThrowHold();
    }
    tigerMode = 0;
    SetMainState(4, false);
    PlayMotion(GetSetMotionNumber(kBattleIdle), true, 0, true, 0.1f);
    tigerActive = 0;
    SetWeaponVisible(true);
    // Takes back the zoom that was set when the entrance finished.
    cameraZoom.SetTarget(0.0f, kZoomBack);
    StartWhiteFlash();
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play(kEndSound, 0);
}

void Player::UpdateTigerForm()
{
    // A missing model counts as a finished motion.
    const bool ended = tigerModel == nullptr || !tigerModel->IsMotionPlaying(0);
    // The motion index is also the state, so each PlayTigerMotion below is a transition. An attack
    // started by TryTigerAttack changes it too, which is why its result is tested before another
    // motion is chosen.
    switch (tigerMotion) {
    case kStand:
        if (!TryTigerAttack() && IsStickMoved())
            PlayTigerMotion(kStartRun, false);
        break;
    case kStartRun:
        // While the stick is held, the start of the run plays out before an attack is looked for;
        // letting go allows one at once, and only without it does the tiger stop.
        if (!IsStickMoved()) {
            if (!TryTigerAttack())
                PlayTigerMotion(kStop, false);
        } else {
            SteerTiger();
            if (ended)
                PlayTigerMotion(kRun, true);
        }
        break;
    case kRun:
        if (TryTigerAttack())
            break;
        if (!IsStickMoved())
            PlayTigerMotion(kStop, false);
        else
            SteerTiger();
        break;
    case kStop:
        // The end of the motion comes first, then the stick, and an attack is tried only with the
        // stick at rest.
        if (ended)
            PlayTigerMotion(kStand, true);
        else if (IsStickMoved())
            PlayTigerMotion(kStartRun, false);
        else
            TryTigerAttack();
        break;
    case kSwipe:
    case kPounce:
        if (!ended)
            StepTigerHit();
        else
            PlayTigerMoveOrStand(IsStickMoved());
        break;
    case kCatch:
        if (ended) {
            ReleaseThrowHold();
            ResetPlayerCamera();
            if (StatusDisplayLink* hud = PlayerFrame::Hud())
                hud->ShowPlayerStatus();
            PlayTigerMoveOrStand(IsStickMoved());
        }
        break;
    case kEntrance:
        StepTigerEntrance();
        break;
    default:
        break;
    }
}

void Player::PlayTigerMoveOrStand(bool stickMoved)
{
    // Movement resumes through the start of the run, which passes to the looping run by itself
    // when it ends.
    if (stickMoved)
        PlayTigerMotion(kStartRun, false);
    else
        PlayTigerMotion(kStand, true);
}

bool Player::TryTigerAttack()
{
    if (!IsSlashInput())
        return false;
    // Each swing starts with its one hit unspent and no target, so StepTigerHit searches afresh
    // and does not follow the enemy of the last swing.
    tigerHitDone = 0;
    finisherTarget = attackTarget = nullptr;
    // The low attack becomes the pounce, the only one of the two that can catch.
    PlayTigerMotion(attackLow == 0 ? kSwipe : kPounce, false);
    if (lockTarget != nullptr)
        rotation.y = YawTo(position, lockTarget->position);
    return true;
}

void Player::SteerTiger()
{
    const GcPadState& pad = GcPad::State();
    // Both axes must be near the centre for the yaw to be kept; a stick pushed along one axis
    // alone still steers.
    if (std::fabs(pad.leftX) < kStickCentre && std::fabs(pad.leftY) < kStickCentre)
        return;
    const GameCamera& camera = GameCamera::Instance();
    // The stick is read against the camera's line from eye to target, so the same push gives
    // another yaw once the camera has turned.
    rotation.y = WrapAngle(StickYawAgainst(Between(camera.eye, camera.target)));
}

void Player::StepTigerHit()
{
    if (tigerHitDone != 0)
        return;
    // The search repeats each step until an enemy is found; after that the tiger keeps turning
    // towards it. This happens before the window test, so the aim is also corrected during the
    // wind-up.
    if (finisherTarget == nullptr) {
        finisherTarget = attackTarget = TurnToNearestEnemyInFront();
    } else {
        rotation.y = YawTo(position, finisherTarget->position);
    }
    if (tigerModel == nullptr || tigerModel->GetFrameInfoChannel(0) != kHitWindow)
        return;
    const Vec3 forward = {std::sin(rotation.y), 0.0f, std::cos(rotation.y)};
    const Vec3 chest = {position.x, position.y + kChestHeight, position.z};
    // The first enemy in list order that passes all the tests takes the hit, which need not be the
    // nearest or the one the tiger turned to. The return after it keeps the swing to one victim.
    for (Actor* enemy = ActorList::First(); enemy != nullptr; enemy = ActorList::Next(enemy)) {
        if (enemy == this || !IsTigerPrey(*enemy) || (enemy->lifeState != 0 && enemy->lifeState != 1) ||
            !enemy->CanBeHit(kSwipe, 0, false))
            continue;
        const Vec3 gap = Between(position, enemy->position);
        // Squares are compared to spare a root, and height counts: a gap of (12, 5, 15) gives 394
        // against 400 and is in reach, while (12, 10, 15) gives 469 and is not.
        if (gap.x * gap.x + gap.y * gap.y + gap.z * gap.z > kHitRange * kHitRange)
            continue;
        if (std::fabs(WrapAngle(YawTo(position, enemy->position) - rotation.y)) > kHitAngle)
            continue;
        GcHitResult wall{};
        const Vec3 target = {enemy->position.x, enemy->position.y + kChestHeight, enemy->position.z};
        // The segment runs from chest to chest, 10 above both positions, so a wall between the two
        // stops the hit but the ground at their feet does not enter into it.
        if (StageSegmentTest(wall, chest, target))
            continue;
        // Only a pounce on an enemy in motions 98 to 101 catches; in any other motion the pounce
        // strikes like the swipe.
        if (tigerMotion == kPounce && enemy->motionId >= 98 && enemy->motionId <= 101) {
            // Caught: the enemy is held in the tiger's jaws, and the mode lasts longer.
            grabbedActor = enemy;
            PlayTigerMotion(kCatch, false);
            enemy->ReceiveDamage(0.0f, 94, -1, 225, 0.0f, 64, forward, false, this);
            // The enemy is put 25 ahead at its own height; at yaw 0 that is 25 along z. Its yaw is
            // worked out afterwards, since it depends on the new place.
            enemy->SetPosition({position.x + forward.x * kHeldDistance, enemy->position.y,
                                position.z + forward.z * kHeldDistance},
                               1, kHeldDrop);
            enemy->SetRotation(enemy->rotation.x, YawTo(enemy->position, position), enemy->rotation.z);
            finisherTarget = attackTarget = nullptr;
            tigerHitDone = 1;
            SetImmovable(true);
            enemy->SetImmovable(true);
            enemy->flags = (enemy->flags & ~kActorSolid) | kActorNoGroundSnap;
            // Added to what is left with no upper limit, so 60000 remaining becomes 80000.
            bonusModeTimer += kCatchBonusTime;
            ShowAllHudElements();
        } else {
            if (GameSoundSlots* slots = GetGameSoundSlots())
                slots->Play3D(kHitSound, 0, position.x, position.y, position.z);
            enemy->ReceiveDamage(999.0f, 12, 0, kSwipe, 0.0f, 160, forward, false, this);
            finisherTarget = attackTarget = nullptr;
            tigerHitDone = 1;
        }
        return;
    }
}

void Player::StepTigerEntrance()
{
    const float time = model != nullptr ? model->GetMotionFrame(0) : 0.0f;
    // This stands before the test for the tiger being out, so even a step that jumps past both
    // times fixes tigerHold before it is used. The place lies 197 along the player's yaw.
    if (tigerPlaced != 0 && time >= kLandingFixed) {
        tigerPlaced = 0;
        tigerHold = {position.x + std::sin(rotation.y) * kLandingDistance, position.y,
                     position.z + std::cos(rotation.y) * kLandingDistance};
    }
    if (tigerEntered == 0) {
        // The call's own motion must not carry the player off before the tiger is out.
        SetPosition(position, 1, kHeldDrop);
        // The tiger runs its entrance from where the player stands.
        if (tigerModel != nullptr) {
            tigerModel->SetPosition(position.x, position.y, position.z);
            tigerModel->SetRotation(0.0f, rotation.y, 0.0f);
        }
        if (time >= kTigerOut) {
            tigerEntered = 1;
            PlayMotion(GetSetMotionNumber(kBattleIdle), true, 0, true, 0.1f);
            StartBonusCommon();
            tigerActive = 1;
            // The body jumps to the landing place and the entrance motion starts again from its
            // first frame there.
            SetPosition(tigerHold, 1, kLandingDrop);
            PlayTigerMotion(kEntrance, false);
        }
        // Leaving here puts off the end test to a later step, when the entrance just restarted has
        // had time to run.
        return;
    }
    if (tigerActive != 0 && (tigerModel == nullptr || !tigerModel->IsMotionPlaying(0))) {
        // Standing leaves the entrance state, so control, zoom and status display are set once per
        // entrance.
        PlayTigerMotion(kStand, true);
        cameraZoom.SetTarget(kTigerZoom, kZoomIn);
        controlOn = 1;
        if (StatusDisplayLink* hud = PlayerFrame::Hud())
            hud->ShowPlayerStatus();
    }
}
