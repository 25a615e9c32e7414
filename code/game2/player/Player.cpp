/*
 * Carries the player from construction through its staged character load, spawn effects and stage
 * start to unloading, and keeps the progress that outlives a stage. Loading is polled: each call
 * advances loadState until the body model and common motions exist, and unloading returns it to
 * the start so that the same object can load again. Stage start rebuilds stance, blade, camera,
 * collision body and gauge around whatever equipment is held. Progress moves between the live
 * fields and a PlayerRecord, and both the in-memory copy and the byte snapshots go through the
 * same store and restore pair. The invisible lock-on point, an actor without resources that the
 * player can aim at, is defined here too.
 */
#include "game2/player/Player.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "game2/actor/ActorModelServices.h"
#include "game2/effect/EffectServices.h"
#include "game2/actor/ActorList.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/motion/MotionShakeTables.h"
#include "game2/player/Bike.h"
#include "game2/player/PlayerParts.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/ui/ScreenCaptureFade.h"
#include "game2/system/util/Deleters.h"
#include "libsrc2/ravav/coll/GcCollCell.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/file/GcFile.h"
#include "libsrc2/ravav/pad/PadInput.h"
#include "libsrc2/ravav/render/GcTexture.h"

namespace {

// Put on by the constructor before it stores the first record, so these item codes are already
// part of the initial progress.
constexpr int32_t kDefaultEquipment[] = {1, 1037, 2071, 7332, 4140, 5174, 3106, 6208};
// The nine body items: item numbers 165 to 173 with costume numbers 1 to 9.
constexpr int32_t kDefaultBodies[] = {1055909, 2104486, 3153063, 4201640, 5250217,
                                      6298794, 7347371, 8395948, 9444525};
// Entry 0 and entries 11 to 16 start set, and entries 1 to 10 start clear. The table is copied
// whole, so its length has to stay that of learnedThrows.
constexpr uint8_t kLearnedThrows[17] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
// Starting values for construction. A stage start that runs to its end then sets entry 5 and
// clears entries 6 and 7, so entry 6 does not keep its 1 from here.
constexpr uint8_t kControlBytes[9] = {1, 0, 0, 0, 0, 0, 1, 0, 0};
// Slot 0 carries the main motion, and slots 1 and 2 carry the layers that the stance and clash
// ranges lay under it.
constexpr int32_t kBodySlots = 3;
constexpr int32_t kSpawnTrailSegments = 20;
constexpr int32_t kEventMotion = 126;
const char* const kTigerEffectSet = "TGR10";
// The player's two smoke sources are of the ground smoke's kind.
constexpr int32_t kSmokeParticles = 6;
constexpr int32_t kSmokeMode = 3;
const char* const kCharacterLists[3] = {"CHR/KEL001.rsl", "CHR/RUZ001.rsl", "CHR/HEN001.rsl"};

// Gives 0 when there is no manager yet or its number is not positive, so a player can be built
// before the manager exists. There is no upper bound here; the character list lookup wraps the
// result to its three entries itself.
int32_t CharacterIndex()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr && manager->playerCharacter > 0 ? manager->playerCharacter : 0;
}

// The record's in-place tail, from the magazine flags to the cat's record, as one block.
void CopyPersistentTail(const PlayerRecord& from, PlayerRecord* to)
{
    // Depends on the member order of PlayerRecord: whatever is declared from magazineRead onwards
    // is copied as raw bytes. A field added before it must be copied by hand in both
    // StorePersistent and RestorePersistent, and a field in the tail must stay plain data. Callers
    // compare the addresses first, because memcpy must not be given overlapping blocks.
    constexpr size_t kStart = offsetof(PlayerRecord, magazineRead);
    std::memcpy(reinterpret_cast<uint8_t*>(to) + kStart, reinterpret_cast<const uint8_t*>(&from) + kStart,
                sizeof(PlayerRecord) - kStart);
}

// Takes the pointer by reference so that the owner's table entry is cleared with the release and
// cannot be handed over a second time.
void ReleaseMotion(Motion*& motion)
{
    ReleaseMotionLater(motion);
    motion = nullptr;
}

// The stage whose start keeps the bike's camera: the player camera is not put behind the player there.
constexpr int32_t kNoCameraResetStage = 41;
// Index into equipSlots of the second blade. Slot 0 holds the first one, and slots 1 to 7 hold the
// parts that hang on the body.
constexpr int32_t kLeftBladeSlot = 8;
// The blade hum comes back to its volume over a second (1/6000 s).
constexpr int32_t kHumRamp = 6000;
// The stage whose gauge waits for an event before it is emptied.
constexpr int32_t kGaugeEventStage = 13;
constexpr int32_t kGaugeEventBit = 1023;
// The models' brightness factor of 1.0.
constexpr uint16_t kFullBrightness = 256;
constexpr int32_t kBoneResetStage = 13;
// The stage that plays mission 12's events whatever main mission runs; the mission it replaces is kept for
// the rank-up's return.
constexpr int32_t kMission12Stage = 23;
constexpr int32_t kStageMission = 12;
constexpr int32_t kOpenBladePose = 368;
constexpr int32_t kClosedBladePose = 369;

// The gauge a stage starts with: -1 leaves it as it is.
float StageStartGauge(int32_t stage)
{
    // The negative result is a marker and never reaches the gauge, while 0.0 is a real value that
    // empties it. On stage 13 the gauge is emptied while bit 1023 is clear and left alone once it
    // is set. On stage 68 it starts full if the progress record's main mission is 1, and empty for
    // another mission or when there is no main task or progress to ask.
    switch (stage) {
    case kGaugeEventStage:
        return EventBits::Check(kGaugeEventBit) ? -1.0f : 0.0f;
    case 14: case 17: case 23: case 26: case 29: case 33: case 34: case 38: case 41: case 42: case 43: case 46:
    case 48:
        return 0.0f;
    case 53:
        return 1.0f;
    case 68: case 69: case 70: case 71: case 85: {
        const YbGameTask* main = MainTask::current;
        const bool first = main != nullptr && main->progress != nullptr &&
                           main->progress->Word(GameProgressRecord::kMainMission) == 1;
        return first ? 1.0f : 0.0f;
    }
    default:
        return -1.0f;
    }
}

} // namespace

// --- the lock-on point ---

LockOnPoint::LockOnPoint()
{
    // There is nothing to read from disc, so the point counts as loaded from construction and
    // LoadResources has no states to go through.
    loadState = kLoaded;
    position.z = 100.0f;
    flags &= ~(kActorSolid | kActorWallTouched);
    flags |= kActorVisible;
    // The point stands where the player aims, often in a grunt's way: it leaves the collision world the
    // actor's construction put its body in, so no line test, route or probe meets an invisible body there.
    if (g_GcCollWorld != nullptr && bodyCapsule.cell != nullptr)
        GcCollCell::Remove(bodyCapsule.cell, &bodyCapsule);
}

// The solid and wall-touched bits are cleared here and again in each think, so a bit set in
// between lasts no longer than the next think.
bool LockOnPoint::LoadResources()
{
    flags &= ~(kActorSolid | kActorWallTouched);
    return true;
}

bool LockOnPoint::Think()
{
    flags &= ~(kActorSolid | kActorWallTouched);
    return true;
}

// Stands in for the actor's own collision step: the point is neither pushed nor dropped to the
// ground. The capsule follows the position directly, and the previous position is made equal to it
// so that no movement is left between the two.
bool LockOnPoint::UpdateCollisionAndTransform()
{
    bodyCapsule.capsule.centre = position;
    prevPosition = position;
    return true;
}

// Refuses each hit whatever its arguments, so an attack passing through the aimed spot finds no
// target in it.
bool LockOnPoint::CanBeHit(int32_t, int32_t, bool)
{
    return false;
}

// --- the player ---

Player::Player()
    : motionTailStep(0), setMotionRequest(nullptr), setMotionState(5), setMotionFile(nullptr), setMotions(nullptr),
      setMotionCount(0), equipSlots{}, batteries{}, stats{1.0f, 1.0f, 0.0f}, batteryTickTimer(18000), chargeTimer(0),
      counterCharge(0), money(0), moneyMax(kMoneyMax), holdingEnemy(0), comboStep(0), comboRow(18), lastComboRow(18),
      attackLow(1), weaponSequenceStep(0), finisherType(7), finisherDirection(7),
      homeTownPosition{1551.4f, 1.4f, 838.1f}, homeTownYaw(-1.5f), throwVariant(0), igniteSequenceActive(0),
      sheatheSequenceActive(0), bladeDrawn(0), bladeLit(0), hugWalk(0), hugStep(0), learnedThrows{}, comboStepBest(0),
      keepStance(0), idleTimer(60000), persistentRestored(0), weaponMotionIndex(-1), bladeSoundState(2),
      attackBonus(0.0f), attackCounter(0), finishFlag(0), grabFlag(0), bonusFlag(0), bannerMark(0), highScore(0),
      persistent{}, bonusModeTimer(0), tigerMode(0), tigerMotion(-1), tigerModel(nullptr), tigerMotions{},
      tigerFeet(nullptr),
      tigerActive(0), huggedModel(nullptr), afterImage(nullptr), sparkBolts(nullptr), spawnTrail(nullptr),
      metalSpark(nullptr), smokes{}, mainState(0), previousMainState(0),
      savedMainState(0), worldHold(0), eventHold(0), controlOn(0), controlLocked(0), controlBytes{}, hitFreeze(0),
      hitFreezeBlock(0), lockTarget(nullptr), boundPartner(nullptr), grabbedActor(nullptr), throwTarget(nullptr),
      faceTarget(nullptr), counterTarget(nullptr), attackTarget(nullptr), drawStep(2), menuOpenDelay(0),
      motionNamePtr(""), externalMotionName{}, resourceFile(nullptr), resourceBuffer(nullptr), resourceSize(0),
      finisherMotion(-1), chainStep(0), specialTimer(0), holdFlag(0), blockFlag(0), directionLock(0), battleRide(0),
      lastDirection(-1), hitStopDelay(0), hitStopCounter(0), shakeTimer(0), displayEnable(1), drawSkipCounter(0), cueCountdown(0),
      steeringRate(0.3f), surfaceOverrides{}, bloodScale(1.0f)
{
    kind = kKindPlayer;
    maxLife = life = 50.0f;
    // State 10 with item code -1 is an empty slot. It has to be set before the default equipment
    // below fills the slots.
    for (PlayerEquipSlot& slot : equipSlots) {
        slot.state = 10;
        slot.itemCode = -1;
    }
    for (int32_t i = 0; i < 4; ++i)
        batteries[i] = {i, 1000, 1000, 1.0f, 0, {}};
    for (int32_t& entry : locker)
        entry = -1;
    std::memcpy(controlBytes, kControlBytes, sizeof controlBytes);
    flags &= ~kActorLockable;
    for (int32_t code : kDefaultEquipment)
        SetEquipItem(code, false, false);
    for (int32_t code : kDefaultBodies)
        AddItemToLocker(code);
    std::memcpy(learnedThrows, kLearnedThrows, sizeof learnedThrows);
    // Runs while no body model has been loaded, so the steps that need one are skipped by their
    // null checks. A call made from a constructor reaches Player's own version, not that of a
    // derived class.
    OnStageStart();
    flags &= ~(kActorNoGroundSnap | (1u << 11));
    flags |= kActorSolid;
    // Comes last because it copies the live fields: the default equipment, locker and throws must
    // already be in place. The reset also puts the record's tail, with the cat's record, at its
    // starting values.
    StorePersistent(true, nullptr);
}

// Works whether or not Unload ran first: Unload leaves null in the pointers it frees, and delete
// and free accept null.
Player::~Player()
{
    delete captureFade;
    delete bike;
    ReleaseTigerModel();
    std::free(tigerFeet);
    ReleaseCommonMotions();
    std::free(resourceBuffer);
    std::free(setMotionFile);
    delete[] setMotions;
    if (resourceFile != nullptr)
        resourceFile->DeleteThis();
    if (setMotionRequest != nullptr)
        setMotionRequest->DeleteThis();
    for (PlayerEquipSlot& slot : equipSlots) {
        if (slot.request != nullptr)
            slot.request->DeleteThis();
        for (void* buffer : {slot.fileBuffers[0], slot.fileBuffers[1], slot.textureBuffers[0], slot.textureBuffers[1]})
            TextureBlockFreeDeleter(buffer);
    }
    for (PlayerPartLoad& load : partLoads)
        for (GcTexture* texture : {load.texture, load.oldTexture})
            ReleaseTextureAndFree(texture);
}

// Called again and again until it returns true. State 0 opens the character's list and starts the
// read, state 2 waits for it, and state 3 builds the model and motions. A failed open, allocation
// or read leaves the state at 0 with the file and buffer given back, so the next call starts over.
bool Player::LoadResources()
{
    switch (loadState) {
    case 0: {
        resourceFile = new GcFile;
        if (!resourceFile->Open(kCharacterLists[CharacterIndex() % 3])) {
            resourceFile->DeleteThis();
            resourceFile = nullptr;
            return false;
        }
        const uint32_t length = resourceFile->GetAlignedLength();
        resourceSize = length >= 4 ? length : 4;
        // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up to
        // 32 bytes: 100 becomes 128. The minimum length of 4 above keeps an empty file from asking
        // for zero bytes, as it becomes 32.
        resourceBuffer = static_cast<uint8_t*>(std::aligned_alloc(GcFile::kAlignment, (resourceSize + 31) & ~31u));
        if (resourceBuffer == nullptr || resourceFile->ReadAsync(resourceBuffer, 0, -1, -1) == nullptr) {
            std::free(resourceBuffer);
            resourceBuffer = nullptr;
            resourceFile->DeleteThis();
            resourceFile = nullptr;
            return false;
        }
        loadState = 2;
        return false;
    }
    case 2:
        if (resourceFile->State() != kGcFileOpen)
            return false;
        if (resourceFile->ReadFailed()) {
            // Nothing was read: the list is tried again from its open, as one that is not there yet.
            std::free(resourceBuffer);
            resourceBuffer = nullptr;
            resourceFile->DeleteThis();
            resourceFile = nullptr;
            loadState = 0;
            return false;
        }
        resourceFile->Close();
        loadState = 3;
        // The build follows in the same call that sees the read finished. The file is closed by
        // now, but its object is kept until the build is done.
        [[fallthrough]];
    case 3: {
        resourceTable = RslTable::Open(resourceBuffer, resourceSize);
        const ActorResourceItem body = ActorResourceItem::Of(resourceTable, "MODEL", 0);
        model = body.MakeModel(kBodySlots);
        if (body.name != nullptr)
            SetName(body.name);
        if (model != nullptr) {
            // The stance and clash ranges lay layers on slots 1 and 2 under a slot-0 motion; a later slot-0
            // motion that is no part of the range must take them along when it fades in, or they keep
            // their weight over it and the figure shows the old range's pose.
            model->EnableLayeredMotion();
            // Footsteps hear the player's ground; the character's motions shake the camera at their frames.
            model->SetSoundEventHandler(static_cast<Actor*>(this));
            int32_t shakes = 0;
            const MotionShakeEntry* table = GetMotionShakeTable(shakes, kActorKindPlayer, CharacterIndex());
            model->SetCameraShakeTable(table, shakes);
        }
        // The parentheses fill the table with null. A list with fewer motions leaves the rest
        // null, and entries beyond kCommonMotions are not made, so motionCount is the size of the
        // table and not the number of motions present.
        motions = new Motion*[kCommonMotions]();
        motionCount = kCommonMotions;
        const int32_t items = ActorResourceItem::Count(resourceTable, "MOTION");
        for (int32_t i = 0; i < items && i < kCommonMotions; ++i)
            motions[i] = ActorResourceItem::Of(resourceTable, "MOTION", i).MakeMotion();
        PlayMotion(0, true, 0, false, 0.1f);
        resourceFile->DeleteThis();
        resourceFile = nullptr;
        flags |= kActorVisible | kActorWeaponsVisible;
        setMotionFile = static_cast<uint8_t*>(std::calloc(1, kSetMotionFileSize));
        setMotions = new Motion*[kSetMotionCapacity]();
        LoadTiger();
        loadState = kLoaded;
        return true;
    }
    default:
        return true;
    }
}

// Shared by Unload and the destructor. The null check makes a second call do nothing, and the
// count goes back to 0 with the table so that no index looks valid afterwards.
void Player::ReleaseCommonMotions()
{
    if (motions == nullptr)
        return;
    for (int32_t i = 0; i < motionCount; ++i)
        ReleaseMotion(motions[i]);
    delete[] motions;
    motions = nullptr;
    motionCount = 0;
}

// Goes from the dependants to what they depend on: effects before blades, equipment before the
// body it hangs on, and the body and its motions before the file buffer they were made from. A
// read of the set motions still under way is closed before its buffer is freed. The final
// loadState of 0 lets LoadResources begin again from the open.
bool Player::Unload()
{
    // The blade's effects hang on the blade models and the set-motion list released below.
    KillBladeEffects();
    ReleaseVacuumWaves();
    ReleaseTigerModel();
    ReleaseSetMotions();
    if (setMotionRequest != nullptr) {
        setMotionRequest->Close();
        setMotionRequest->DeleteThis();
        setMotionRequest = nullptr;
    }
    ReleaseEquipment();
    Model::Release(model);
    model = nullptr;
    ReleaseCommonMotions();
    resourceTable = nullptr;
    std::free(resourceBuffer);
    resourceBuffer = nullptr;
    std::free(setMotionFile);
    setMotionFile = nullptr;
    delete[] setMotions;
    setMotions = nullptr;
    KillAttachedTasks();
    KillSpawnEffects();
    delete bike;
    bike = nullptr;
    loadState = 0;
    return true;
}

// The counterpart of OnSpawn. Each pointer is cleared after its kill because OnSpawn only makes
// what is absent; a pointer left behind would keep the effect from being made again and would be
// used after its end.
void Player::KillSpawnEffects()
{
    if (afterImage != nullptr)
        afterImage->Kill();
    afterImage = nullptr;
    if (sparkBolts != nullptr)
        sparkBolts->Kill();
    sparkBolts = nullptr;
    if (spawnTrail != nullptr)
        spawnTrail->Kill();
    spawnTrail = nullptr;
    if (metalSpark != nullptr)
        metalSpark->Kill();
    metalSpark = nullptr;
    for (TaskHandle& smoke : smokes) {
        smoke.Kill();
        smoke = TaskHandle();
    }
    for (SlashSmokeEffect*& smoke : slashSmokes) {
        if (smoke != nullptr)
            smoke->Kill();
        smoke = nullptr;
    }
    if (concentrationLines != nullptr)
        concentrationLines->Kill();
    concentrationLines = nullptr;
    CloseClashGlow();
}

// Can run more than once without doubling an effect, since each is made only if missing. One that
// could not be made stays null and is tried again at the next spawn.
void Player::OnSpawn()
{
    SetFootShadows(true);
    EffectMaker& effects = GetEffectMaker();
    if (afterImage == nullptr)
        afterImage = effects.CreateAfterImage();
    if (sparkBolts == nullptr)
        sparkBolts = effects.CreateBolts();
    if (spawnTrail == nullptr) {
        spawnTrail = GetBladeEffectMaker().CreateSwordTrail(kSpawnTrailSegments);
        if (spawnTrail != nullptr)
            spawnTrail->SetFlags(SwordTrailEffect::kRollingHistory | SwordTrailEffect::kAlphaGradient, 0);
    }
    if (metalSpark == nullptr)
        metalSpark = effects.CreateMetalSpark();
    for (SlashSmokeEffect*& smoke : slashSmokes)
        if (smoke == nullptr)
            smoke = effects.CreateSlashSmoke();
    if (concentrationLines == nullptr) {
        // The lines are made running; the player keeps them off until its bike boosts.
        concentrationLines = effects.CreateConcentrationLines();
        if (concentrationLines != nullptr)
            concentrationLines->SetLinesOn(false);
    }
    // A smoke that has ended since is absent too.
    for (TaskHandle& smoke : smokes) {
        if (!smoke.IsValid() || smoke.task->state == kTaskDying)
            smoke = TaskHandle(effects.CreateSmoke(kSmokeParticles, kSmokeMode));
    }
}

void Player::SetPositionOnGround(const Vec3& at, uint8_t cameraFlag)
{
    Actor::SetPositionOnGround(at, cameraFlag);
    // Brightness is in 1/256 steps, so a damper output of 1.0 gives 256 and 0.5 gives 128. The
    // clamp to 255 keeps the product at 65280 or less, which fits the 16 bits, and fmax turns a
    // NaN into 0.
    if (model != nullptr)
        model->SetBrightness(uint16_t(std::lround(std::fmin(std::fmax(damperOutput, 0.0f), 255.0f) * 256.0f)));
}

void Player::OnStageStart()
{
    // With a bike already there the whole stage start is skipped, including the reset of input,
    // targets, stance and gauge. The bike made further down does not stop the run that makes it.
    if (bike != nullptr)
        return;
    if (gPadInput != nullptr)
        gPadInput->Reset();
    flags &= ~(kActorNoGroundSnap | (1u << 11));
    flags |= kActorSolid;
    // These point at actors of the stage being left, so they are dropped before anything below can
    // follow them.
    lockTarget = faceTarget = boundPartner = grabbedActor = throwTarget = nullptr;
    attackTarget = counterTarget = finisherTarget = nullptr;
    idleTimer = 60000;
    ResetCombo();
    finisherType = finisherDirection = 7;
    clashInput = clashForceLoss = 0;
    clashMotionBase = -1;
    StageManagerLink* stage = DaRidiziVude::stageManager;
    const int32_t stageId = stage != nullptr ? stage->StageId() : -1;
    RslTable* stageList = stage != nullptr ? stage->RslList() : nullptr;
    // Without a stage, a list or an INFO table this stays null, and the stage is then treated as
    // one without battle.
    RslTable* info = stageList != nullptr ? stageList->FindTableDeep("INFO") : nullptr;
    if (keepStance == 0) {
        AttachEquipmentToHand(0);
        AttachEquipmentToHand(kLeftBladeSlot);
    }
    ActorManager* manager = ActorManager::Instance();
    if (stageId != kNoCameraResetStage && manager != nullptr)
        manager->InitPlayerCamera(0, 1, 1);
    if (keepStance == 0) {
        if (info != nullptr && info->FindEntryIndex("BATTLE") >= 0) {
            // A battle stage starts with the blade out, in the drawn stance (the set-1 blade posed open).
            DrawWeaponNow(0);
            SetWeaponVisible((flags & kActorVisible) != 0);
            mainState = previousMainState = savedMainState = 4;
            PlayMotion(GetSetMotionNumber(127), true, 0, true, 0.1f);
        } else {
            PlayMotion(0, true, 0, true, 0.1f);
            const bool townStage = stageId == 72 || stageId == 90 || stageId == 41;
            // The old mainState is read here, so it must not be reset before this choice. On stage
            // 72 a drawn blade is put away whatever the state; on 90 and 41 only from state 3 or
            // 4. Elsewhere state 3 or 4 keeps the blade out, and motion 127 of the set replaces
            // the motion 0 just started. From state 0 on stage 90 neither branch runs, and the
            // blade stays as it was.
            if (bladeDrawn != 0 && (stageId == 72 || ((mainState == 3 || mainState == 4) && townStage))) {
                SheatheWeaponNow(0);
            } else if (mainState == 3 || mainState == 4) {
                bladeDrawn = bladeLit = sheatheSequenceActive = 1;
                weaponSequenceStep = 0;
                PlayMotion(GetSetMotionNumber(127), true, 0, true, 0.1f);
            }
            ReleaseLockOn();
            mainState = previousMainState = savedMainState = 0;
        }
    }
    hitFreeze = hitFreezeBlock = 0;
    ReleaseLockOn();
    // The hero's folding blade (item 1 of motion set 1) rests open in the hand, closed when put away.
    if (keepStance == 0 && GetMotionSet() == 1 && ActorManager::Instance() != nullptr &&
        ActorManager::Instance()->playerCharacter == 0 && IsEquipmentReady() && equipSlots[0].itemCode == 1) {
        const int32_t pose = bladeDrawn != 0 ? kOpenBladePose : kClosedBladePose;
        // The end of the motion goes along with its number, so the blade takes the finished pose
        // at once instead of being seen to open or close.
        PlayWeaponMotion(WeaponMotionEnd(pose), pose);
    }
    weaponSequenceStep = 0;
    MakeStageBike();
    // Set before the insertion below, so that a body entering the collision tree does so with its
    // radius for this stage. The radius is chosen anew on each full stage start, so a narrow one
    // does not carry over to the next stage.
    if (stageId == 30)
        bodyCapsule.capsule.radius = 3.5f;
    else if (stageId == 52 || stageId == 61 || stageId == 62 || stageId == 64 || stageId == 65)
        bodyCapsule.capsule.radius = 3.0f;
    else
        bodyCapsule.capsule.radius = 5.0f;
    if (ActorPortSet.camera != nullptr)
        ActorPortSet.camera->AddCollisionSphere();
    // A capsule that still has a cell is already in the tree and must not be inserted again.
    if (g_GcCollWorld != nullptr && bodyCapsule.cell == nullptr)
        g_GcCollWorld->tree.Insert(&bodyCapsule);
    DropToGround(50.0f, false);
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && bladeHumSound != -1)
        slots->SetVolume(uint32_t(bladeHumSound), kHumRamp, bladeHumVolume);
    if (model != nullptr)
        model->ResetMotionState();
    CreateBladeAura(0);
    CreateBladeAura(kLeftBladeSlot);
    UpdateWeaponRackNodes();
    // Stage 13's body bones start again from their rest pose.
    if (stageId == kBoneResetStage)
        if (Model* shown = GetShownModel())
            shown->RequestBoneReset();
    if (const float gaugeAtStart = StageStartGauge(stageId); gaugeAtStart >= 0.0f)
        SetGauge(gaugeAtStart);
    // The running mission's number is kept before mission 12's events are loaded. If mission 12 is
    // already the main one, nothing is loaded, and the kept number is not overwritten with 12.
    if (YbGameTask* main = MainTask::current; main != nullptr && main->progress != nullptr && stageId == kMission12Stage) {
        const int32_t mission = GetMainMissionIndex();
        if (mission != kStageMission) {
            main->mission12Events = mission;
            main->LoadMissionEvent(kStageMission, false);
        }
    }
    for (Model* lit : {model, equipSlots[0].model, equipSlots[kLeftBladeSlot].model})
        if (lit != nullptr)
            lit->SetBrightness(kFullBrightness);
    // Fully opaque, with no camera fade left running from the stage before.
    alphaTween.Set(255.0f);
    alphaTween.elapsed = 0;
    controlBytes[5] = 1;
    controlBytes[6] = controlBytes[7] = 0;
    SetLifeState(0);
}

// Writes the live fields into target, or into the player's own record for null. With reset the
// tail starts from nothing. Without it the tail has no live copy outside persistent, so another
// target receives it from there.
PlayerRecord* Player::StorePersistent(bool reset, PlayerRecord* target)
{
    PlayerRecord& record = target != nullptr ? *target : persistent;
    const uint32_t storedHighScore = record.highScore;
    record.maxLife = maxLife;
    record.life = life;
    std::memcpy(record.batteries, batteries, sizeof batteries);
    // Of a slot only the item code is kept. Its model, file request and buffers belong to the
    // running game, and a restore loads them anew from the code.
    for (int32_t i = 0; i < 9; ++i) {
        record.equipSlots[i] = {};
        record.equipSlots[i].state = 10;
        record.equipSlots[i].itemCode = equipSlots[i].itemCode;
    }
    std::memcpy(record.locker, locker, sizeof locker);
    std::memcpy(record.stats, stats, sizeof stats);
    record.attackBonus = attackBonus;
    record.money = money;
    record.comboStep = comboStep;
    record.homeTownPosition[0] = homeTownPosition.x;
    record.homeTownPosition[1] = homeTownPosition.y;
    record.homeTownPosition[2] = homeTownPosition.z;
    record.homeTownYaw = homeTownYaw;
    record.throwVariant = throwVariant;
    std::memcpy(record.learnedThrows, learnedThrows, sizeof learnedThrows);
    record.comboStepBest = comboStepBest;
    record.attackCounter = attackCounter;
    record.managerCounter = persistent.managerCounter;
    record.finishFlag = finishFlag;
    record.grabFlag = grabFlag;
    record.bonusFlag = bonusFlag;
    if (reset) {
        record.highScore = highScore;
        std::memset(record.magazineRead, 0, sizeof record.magazineRead);
        record.catRewardFlag = 0;
        std::memset(record.tailReserved, 0, sizeof record.tailReserved);
        std::memset(record.bonusWords, 0, sizeof record.bonusWords);
        record.catRecord = CatSaveRecord{};
        record.catRecord.weight = CatSaveRecord::kStartWeight;
        record.catRecord.mood = CatSaveRecord::kStartMood;
    } else {
        // The higher score wins: with 500 stored and 300 live, 500 stays. A reset takes the live
        // score without comparing.
        record.highScore = storedHighScore > highScore ? storedHighScore : highScore;
        if (&record != &persistent)
            CopyPersistentTail(persistent, &record);
    }
    return &persistent;
}

// Replaces the live state by the record's. The old models are released at once, but the new ones
// are only asked for: the slots are given their codes, and the equipment loads afterwards.
void Player::RestorePersistent(const PlayerRecord& record)
{
    maxLife = record.maxLife;
    life = record.life;
    std::memcpy(batteries, record.batteries, sizeof batteries);
    // The blade's effects hang on the blade models released below: they go first, as at an unload, and
    // the old blade's sound group with them.
    if (equipSlots[0].model != nullptr || equipSlots[kLeftBladeSlot].model != nullptr)
        KillBladeEffects();
    if (equipSlots[0].model != nullptr)
        ReleaseBladeSoundGroup();
    for (int32_t i = 0; i < 9; ++i) {
        PlayerEquipSlot& slot = equipSlots[i];
        if (slot.model != nullptr) {
            // A part hangs on the body; a load still under way is dropped with its file.
            if (model != nullptr && i >= 1 && i <= 7)
                model->RemoveChildModel(slot.model);
            Model::Release(slot.model);
            slot.model = nullptr;
        }
        // A load still running would deliver the old item into a slot that now has another code,
        // so it is closed before the code changes.
        if (slot.request != nullptr) {
            slot.request->Close();
            slot.request->DeleteThis();
        }
        slot.request = nullptr;
        slot.itemCode = record.equipSlots[i].itemCode;
        // State 5 has the slot load its item. A slot with code -1 has nothing to load and is not
        // put into it.
        if (slot.itemCode != -1)
            slot.state = 5;
    }
    lastBladeType = equipSlots[0].itemCode;
    // The jacket's own model and the body under it follow the restored jacket.
    specialJacket = equipSlots[2].itemCode == 2072 ? 1 : 0;
    std::memcpy(locker, record.locker, sizeof locker);
    std::memcpy(stats, record.stats, sizeof stats);
    attackBonus = record.attackBonus;
    money = record.money;
    comboStep = record.comboStep;
    homeTownPosition = {record.homeTownPosition[0], record.homeTownPosition[1], record.homeTownPosition[2]};
    homeTownYaw = record.homeTownYaw;
    throwVariant = record.throwVariant;
    std::memcpy(learnedThrows, record.learnedThrows, sizeof learnedThrows);
    comboStepBest = record.comboStepBest;
    attackCounter = record.attackCounter;
    persistent.managerCounter = record.managerCounter;
    finishFlag = record.finishFlag;
    grabFlag = record.grabFlag;
    bonusFlag = record.bonusFlag;
    // Unlike the other fields, the high score is never lowered by a restore: 900 live against 500
    // in the record stays 900.
    if (highScore < record.highScore)
        highScore = record.highScore;
    // The player's own record may be passed in; its tail is then already in place.
    if (&record != &persistent)
        CopyPersistentTail(record, &persistent);
    persistentRestored = 1;
}

void Player::AddMoney(int32_t amount)
{
    // Summed in 64 bits so that a large amount cannot overflow before the limits apply. The amount
    // may be negative: 100 with -250 gives -150, which becomes 0.
    const int64_t sum = int64_t(money) + amount;
    money = sum < 0 ? 0 : sum > moneyMax ? moneyMax : int32_t(sum);
}

void Player::AddGauge(float delta)
{
    // The level from before tells the moment of filling from being full already. From 0.9 a delta
    // of 0.2 gives 1.1, is cut to 1.0 and plays the sound; a further gain at 1.0 is silent.
    const float before = gauge;
    gauge += delta;
    gauge = gauge < 0.0f ? 0.0f : gauge > 1.0f ? 1.0f : gauge;
    if (before < 1.0f && gauge >= 1.0f)
        GetPlayerParts().PlaySound(*this, 472);
}

// While the tiger is out its model takes the place of the player's, unless it has not been made,
// in which case the body is still given.
Model* Player::GetModel()
{
    return IsTigerOut() && tigerModel != nullptr ? tigerModel : model;
}

// Reads the player's own body even while the tiger is out. Without a model or a HEAD node it
// returns false and leaves the output untouched, so the caller has to check the result. The
// position is the last column of the node's world matrix.
bool Player::HeadPosition(Vec3* at) const
{
    ModelNode* head = model != nullptr ? model->FindNodeByName("HEAD") : nullptr;
    if (head == nullptr)
        return false;
    const Mtx34& world = model->GetNodeMatrix(head, true);
    *at = {world.m[0][3], world.m[1][3], world.m[2][3]};
    return true;
}

bool Player::UpdateTimers()
{
    UpdateDizzyStars();
    return Actor::Move();
}

bool Player::UpdateCollisionAndTransform()
{
    UpdateMotionBookkeeping();
    const bool result = Actor::UpdateCollisionAndTransform();
    // The blades hang on the hands the transform has just placed: they move and glow after it.
    UpdateWeaponModels();
    // The tiger stands where the player stands; its swing bones come from the tiger's own effect set, set up
    // on its first placement.
    if (tigerActive != 0 && tigerModel != nullptr) {
        // Only the yaw is taken over, so the tiger stays upright however the player leans.
        tigerModel->SetPosition(position.x, position.y, position.z);
        tigerModel->SetRotation(0.0f, rotation.y, 0.0f);
        ActorModelServices& services = GetActorModelServices();
        if (!services.BoneEffectsReady(*tigerModel))
            services.SetUpBoneEffects(*tigerModel, kTigerEffectSet, 1);
    }
    UpdateAfterMove();
    return result;
}

void Player::PlayEventMotionOf(Motion* motion, float blend, float speed)
{
    if (motion == nullptr || model == nullptr)
        return;
    // Plays in slot 0, once and without looping. The loop and speed settings follow the start
    // because they apply to the motion then in the slot. motionId takes a fixed number, since this
    // motion comes from outside the player's tables.
    model->PlayMotion(blend, motion, 0, blend == 1.0f);
    model->SetMotionLoop(false, 0);
    model->SetMotionSpeed(speed, 0);
    flags &= ~kActorMotionStarted;
    motionId = kEventMotion;
}

// The first match decides: aiming at the lock-on point gives 0.08 even during a slash, which alone
// would give 0.12. Outside these cases the rate is the player's own, 0.3 from construction.
float Player::GetSteeringRate() const
{
    if (lockTarget == &lockOnPoint)
        return 0.08f;
    if (motionId == 112 || motionId == 113)
        return 0.01f;
    if (IsSlashAttackMotion() || IsSpecialAttackMotion())
        return 0.12f;
    return steeringRate;
}

// The first override outranks the second when both are set. -1 means that the ground's own type
// counts.
int32_t Player::GroundTypeOverride() const
{
    if (surfaceOverrides[0] != 0)
        return 8;
    return surfaceOverrides[1] != 0 ? 10 : -1;
}

// Moves the player out of solid props in one pass. Each prop is tested against the position the
// one before it left, and earlier props are not tested again. An immovable player is not pushed,
// nor is one that is not solid.
void Player::PushOutOfProps()
{
    if ((flags & kActorSolid) == 0 || (flags & kActorImmovable) != 0)
        return;
    for (Actor* prop = ActorList::First(); prop != nullptr; prop = ActorList::Next(prop)) {
        const bool propLike = prop->kind == kKindCommonObject || (prop->flags & kActorImmovable) != 0;
        if (prop == this || !propLike || (prop->flags & kActorSolid) == 0)
            continue;
        const float dx = position.x - prop->position.x;
        const float dy = position.y - prop->position.y;
        const float dz = position.z - prop->position.z;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        const float overlap = bodyRadius + prop->bodyRadius - distance;
        if (overlap <= 0.0f)
            continue;
        // The overlap is measured in three dimensions but pushed out only level with the ground.
        // With the prop at the origin, the player at (3, 0, 4) and radii summing to 6, the
        // distance is 5 and the overlap 1, so the player moves to (3.6, 0, 4.8). Standing exactly
        // on the prop's centre gives heading 0, a push along +z.
        const float heading = std::atan2(dx, dz);
        position.x += std::sin(heading) * overlap;
        position.z += std::cos(heading) * overlap;
    }
}

void Player::SaveState(uint8_t* snapshot)
{
    // Starts as a copy of the kept record so that StorePersistent compares against the real stored
    // high score. The kept record itself is not changed. The snapshot needs room for
    // sizeof(PlayerRecord) bytes.
    PlayerRecord record = persistent;
    StorePersistent(false, &record);
    std::memcpy(snapshot, &record, sizeof record);
}

void Player::TakeOverState(const uint8_t* snapshot)
{
    // The bytes go through a local record because a byte buffer need not have the alignment that
    // PlayerRecord requires.
    PlayerRecord record;
    std::memcpy(&record, snapshot, sizeof record);
    RestorePersistent(record);
}

float Player::ModelMotionFrame() const
{
    return model != nullptr ? model->GetMotionFrame(0) : 0.0f;
}

// As with the head, a false result leaves the matrix unwritten.
bool Player::BodyMatrix(Mtx34* matrix)
{
    ModelNode* body = model != nullptr ? model->FindNodeByName("body") : nullptr;
    if (body == nullptr)
        return false;
    *matrix = model->GetNodeMatrix(body, true);
    return true;
}

// A level vector of length 1 along the player's yaw: yaw 0 looks along +z and a quarter turn along
// +x. Pitch and roll have no part in it.
Vec3 Player::FollowDirection()
{
    return {std::sin(rotation.y), 0.0f, std::cos(rotation.y)};
}
