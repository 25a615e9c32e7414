// The funnel boss's class: its two phases, its tuning and parts (the funnel pack, the arm piece, the second
// character with its laser sword, the bind gauge), the answers it gives the enemy base, the bind's outcome
// and the ends of its cut-scenes. Its beams, bombs and hits are in FannelBossBeams.cpp, its states in
// FannelBossStates.cpp.
#include "game2/boss/FannelBoss.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "game2/actor/ActorModelServices.h"
#include "game2/boss/common/AttackTable.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/boss/common/BossTables.h"
#include "game2/chrfx/Bom.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/FannnelBeam.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/chrfx/TubaInter.h"
#include "game2/demo/MiniDemo.h"
#include "game2/effect/EffectClock.h"
#include "game2/effect/SwordLaser.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameFlow.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/render/GcDebugText.h"

namespace {

constexpr AttackRow kFannelAttackRows[] = {
    {20.0f, 2.0944f, 5.0f, 20.0f, 132, 49},
    {20.0f, 2.0944f, 7.0f, 30.0f, 132, 50},
};
constexpr AttackTable kFannelAttacks{kFannelAttackRows};

constexpr VoiceEntry kFannelVoices[] = {{1, 2210}, {2, 2211}, {3, 2212}, {4, 2214}, {5, 2215}, {6, 2216}};

constexpr int32_t kFannelBindTime = 240000;
// Indexed by the game level: level 0 takes 60, level 1 takes 80 and level 2 takes 100.
constexpr uint8_t kFannelBindStrength[3] = {60, 80, 100};
constexpr int32_t kFannelFunnelMotion = 65;
constexpr int32_t kFannelPartnerMotion = 67;
constexpr int32_t kFannelLostBindSound = 2217;
constexpr int32_t kFannelCounterSound = 2213;
// The share of the maximum life below which Think does not let the first phase stay.
constexpr float kFannelLifeFloor = 0.4f;
constexpr SwordLaserParams kFannelLaserParams = {{60, 52, 1, 40, 255, 5, 500, 1000, 128, 255, 128, 0}};
constexpr uint32_t kFannelLaserColour = 0xe632e640u;
// The order fixes the index of each funnel: entry 0 here is also entry 0 of the node and position
// arrays.
constexpr const char* kFannelFunnelNodes[FannelBoss::kFunnels] = {"FUNNELA", "FUNNELB", "FUNNELC",
                                                                   "FUNNELD", "FUNNELE", "FUNNELF"};
constexpr uint32_t kFannelCounterHitFlags = 140;
constexpr float kFannelLockableDistance = 15.0f;

Model* FannelModel(const char* name)
{
    // A name that is not in the effect table, or has no data, gives a null model. Callers
    // therefore treat each part as optional.
    const EffectImage image = FindEffectImage(name);
    if (image.data == nullptr || image.size == 0)
        return nullptr;
    return Model::CreateFromImage(static_cast<ModelData*>(image.data), image.size, 1, true, true, nullptr, -1);
}

// Takes the pointer by reference and nulls it, so releasing the same part twice does no harm.
void ReleaseModel(Model*& model)
{
    if (model != nullptr)
        Model::Release(model);
    model = nullptr;
}

} // namespace

FannelBoss::FannelBoss()
{
    kind = kKind;
    // The phase is read from an event bit, so a fight loaded after the first phase starts directly
    // in the second. Only the starting life differs; the maximum is the same in both phases.
    phaseTwo = EventBits::Check(kPhaseTwoBit) ? 1 : 0;
    maxLife = kLife;
    life = phaseTwo != 0 ? kPhaseTwoLife : kLife;
    idealDistance = 20.0f;
    flags2 |= 0x1u;
    goalDistance = 1000.0f;
    stunDuration = 200000;
}

FannelBoss::~FannelBoss()
{
    // Whatever mini-demo is current is stopped, with no test of who started it, before the models
    // are given back.
    if (MiniDemo* demo = MiniDemo::Current())
        demo->Stop();
    ReleaseParts();
}

// Runs from both the unload and the destructor, so a second pass must find nothing left to do:
// models are nulled and task slots emptied as they are released.
void FannelBoss::ReleaseParts()
{
    bindGauge.Kill();
    // The laser reads the weapon's nodes when it draws: it lets go of them before the weapon goes.
    if (SwordLaser* laser = partnerLaser.Live()) {
        laser->Attach(nullptr, nullptr);
        laser->killRequest = 1;
    }
    partnerLaser.Clear();
    // Nothing stays hung on a node of a model that is given back.
    if (partnerWeaponModel != nullptr && partnerWeaponModel->attachedTo != nullptr)
        ModelNode::DetachModel(partnerWeaponModel->attachedTo);
    if (funnelModel != nullptr && funnelModel->attachedTo != nullptr)
        ModelNode::DetachModel(funnelModel->attachedTo);
    if (armModel != nullptr && armModel->attachedTo != nullptr)
        ModelNode::DetachModel(armModel->attachedTo);
    funnelAttached = 0;
    // The list holds the addresses of the members, so the members themselves become null. The
    // weapon stands before the character whose hand carried it.
    for (Model** held : {&partnerWeaponModel, &partnerModel, &funnelModel, &spareModel, &armModel})
        ReleaseModel(*held);
    for (TaskSlot<::Bom>& bomb : bombs)
        bomb.Kill();
    for (TaskSlot<FannnelBeam>& beam : funnelBeams)
        beam.Kill();
    bigBeam.Kill();
}

bool FannelBoss::LoadResources()
{
    EnemyBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {5, &damageState}, {8, CmDeath::Instance()}, {9, CmTuba::Instance()},
                  {kPointMove, &pointMoveState}, {kFannelOpen, &fannelOpenState}, {kFannelIdle, &fannelIdleState},
                  {kFannelClose, &fannelCloseState}, {kSmallAtk, &smallAtkState}, {kBigAtk, &bigAtkState},
                  {kRotBeam, &rotBeamState}, {kSettBeam, &settBeamState}, {kBom, &bomState}},
                 kBankStart);
    SetAttackChance(40);
    SetGuardChance(0);
    // The range test guards the three-entry strength table. A level outside 0 to 2 leaves the bind
    // settings as the base made them.
    const int32_t level = ProgressOptions::GameLevel();
    if (level >= 0 && level <= 2)
        SetBladeLock(kFannelBindTime, kFannelBindStrength[level]);
    SetFinisherHitsForKnockdown(3);
    SetDamageGauge(20.0f, 0.01f);
    SetGuardGauge(10.0f, 0.1f);
    SetUpParts();
    // The load still succeeds without the funnel pack. Think then returns at its first test, which
    // is why the boss stands still.
    if (funnelModel == nullptr)
        std::fprintf(stderr, "funnel boss: the stage's effect table has no usable \"OBJ1231.GM2\"; the boss stands "
                             "still\n");
    // The gauge is made once and starts hidden. Think feeds it only while its visible flag is set,
    // and both outcomes of the bind clear that flag again.
    if (bindGauge.Live() == nullptr) {
        bindGauge.Hold(TubaInter::Create());
        if (TubaInter* gauge = bindGauge.Live())
            gauge->clock.flags &= uint8_t(~EffectClock::kVisible);
    }
    steeringEnabled = 1;
    return true;
}

// Loads what is missing and arranges the parts for the current phase. It may run again after a
// phase change or once a model has been given, so it tests what exists before building it.
void FannelBoss::SetUpParts()
{
    if (funnelModel == nullptr)
        funnelModel = FannelModel("OBJ1231.GM2");
    if (spareModel == nullptr)
        spareModel = FannelModel("OBJ5512.GM2");
    if (armModel == nullptr)
        armModel = FannelModel("OBJ5513.GM2");
    // The nodes are looked up at each run. Without the pack the pointers become null, and Think
    // skips them.
    for (int32_t i = 0; i < kFunnels; ++i)
        funnelNodes[i] = funnelModel != nullptr ? funnelModel->FindNodeByName(kFannelFunnelNodes[i]) : nullptr;
    if (model != nullptr)
        model->neverCull = 1;
    // The mounts belong to the boss's own model. They are null until it has one, and the attaching
    // below is then skipped.
    funnelMountNode = model != nullptr ? model->FindNodeByName("FUNNEL_S") : nullptr;
    armMountNode = model != nullptr ? model->FindNodeByName("ARMSET") : nullptr;
    rightWristNode = model != nullptr ? model->FindNodeByName("WRISTR") : nullptr;
    leftWristNode = model != nullptr ? model->FindNodeByName("WRISTL") : nullptr;

    if (phaseTwo == 0) {
        if (armMountNode != nullptr && armModel != nullptr) {
            // Whatever hangs on the mount is taken off first, so a repeated set-up does not attach
            // to an occupied node.
            ModelNode::DetachModel(armMountNode);
            ModelNode::AttachModel(armMountNode, armModel);
        }
        if (funnelMountNode != nullptr && funnelModel != nullptr) {
            ModelNode::DetachModel(funnelMountNode);
            ModelNode::AttachModel(funnelMountNode, funnelModel);
            // Tells the drawing code that the pack rides on the boss and needs no draw of its own.
            funnelAttached = 1;
        }
        // Everything after this belongs to the second phase: the loose pack, the second character
        // and the changes to the stage.
        return;
    }

    // A fight that turns into its second phase takes its arm piece off as a second-phase load never mounts it.
    if (armMountNode != nullptr && armModel != nullptr && armModel->attachedTo == armMountNode)
        ModelNode::DetachModel(armMountNode);
    funnelAttached = 0;
    if (funnelModel != nullptr) {
        if (funnelMountNode != nullptr)
            ModelNode::DetachModel(funnelMountNode);
        // The motion is optional. A pack without it is still placed and gets its matrices, only
        // unanimated.
        if (Motion* motion = GetMotion(kFannelFunnelMotion)) {
            funnelModel->PlayMotion(0.2f, motion, 0, true);
            funnelModel->SetMotionLoop(true, 0);
            funnelModel->SetMotionFrame(0, 0.0f, false);
        }
        PlaceProjectileModel(funnelModel, kStandPlace, {0.0f, 0.0f, 0.0f});
        // Pose and matrices are brought up to date right after the placing, so the funnel nodes
        // already match the new place when Think reads them.
        funnelModel->UpdateMotion(-1.0f, nullptr);
        funnelModel->UpdateMatrices(nullptr, false);
    }
    // Each part is built once: a repeated set-up (a phase change, a model given after the load) keeps what
    // is already built.
    if (partnerWeaponModel == nullptr)
        partnerWeaponModel = FannelModel("OBJ1217.GM2");
    // The test covers the character, its weapon and its laser together: they are joined only in
    // the run that creates the character. The weapon is loaded just before, because the hand below
    // needs it.
    if (partnerModel == nullptr) {
        partnerModel = FannelModel("WYL00.GM2");
        if (partnerModel != nullptr) {
            PlaceProjectileModel(partnerModel, kStandPlace, {0.0f, 0.0f, 0.0f});
            if (Motion* motion = GetMotion(kFannelPartnerMotion)) {
                partnerModel->PlayMotion(0.2f, motion, 0, true);
                partnerModel->SetMotionLoop(true, 0);
                partnerModel->SetMotionFrame(0, 0.0f, false);
            }
            partnerModel->UpdateMotion(-1.0f, nullptr);
            partnerModel->UpdateMatrices(nullptr, false);
            ModelNode* hand = partnerModel->FindNodeByName("WPN_R");
            // Without the hand node or the weapon there is no laser either, since the laser is
            // strung between two nodes of the weapon.
            if (hand != nullptr && partnerWeaponModel != nullptr) {
                ModelNode::AttachModel(hand, partnerWeaponModel);
                partnerLaser.Hold(SwordLaser::Spawn(&kFannelLaserParams));
                if (SwordLaser* laser = partnerLaser.Live()) {
                    laser->SetColor(kFannelLaserColour);
                    laser->Attach(partnerWeaponModel->FindNodeByName("LASERT"),
                                  partnerWeaponModel->FindNodeByName("LASERB"));
                }
            }
        }
    }
    // The car and the windows of the first phase's stage are gone; a stage without them loses nothing.
    if (StageManager* stages = StageManager::Instance()) {
        if (Model* stageModel = stages->stage.stageModel)
            if (ModelNode* car = stageModel->FindNodeByName("Car"))
                ModelNode::SetVisible(car, false, true, false);
        for (const char* window : {"Window_A", "Window_B"})
            if (Model* shown = stages->stage.FindNodeModel(window))
                shown->SetVisible(false);
    }
}

bool FannelBoss::Unload()
{
    // The player's flag is cleared here too, because a fight unloaded during a scripted bind does
    // not reach HookB, which otherwise clears it.
    if (Actor* player = GetEnemyPlayer().Body())
        player->flags &= ~kActorNoGroundSnap;
    ReleaseParts();
    return EnemyBase::Unload();
}

// Turns the three layer weights into one fill from 0 to 1, with layer 1 alone at the middle.
// Weights 0.6, 0.4, 0 give 0.2; weights 0, 0.5, 0.5 give 0.75. The halves meet at 0.5, so the
// gauge does not jump when the blend passes layer 1.
float FannelBoss::BindGaugeFill(float w0, float w1, float w2)
{
    if (w2 == 1.0f)
        return 1.0f;
    if (w0 == 1.0f)
        return 0.0f;
    if (w2 == 0.0f)
        return w1 * 0.5f;
    return 0.5f + w2 * 0.5f;
}

bool FannelBoss::Think()
{
    // Without the pack not even the base's think runs, so no state advances.
    if (funnelModel == nullptr)
        return false;
    for (int32_t i = 0; i < kFunnels; ++i)
        if (funnelNodes[i] != nullptr) {
            const Mtx34& world = funnelModel->GetNodeMatrix(funnelNodes[i], true);
            // The fourth column of the matrix is the translation. The positions are taken before
            // the base's think, so code running inside it finds them filled in.
            funnelPositions[i] = {world.m[0][3], world.m[1][3], world.m[2][3]};
        }
    // The boss is solid only while it reacts to damage, and can then be locked onto at any
    // distance. Otherwise the lock needs a distance of at least 15: at 14.9 it is refused, at 15
    // it is allowed.
    if (machine.currentIndex == kEnemyRoleDamage) {
        flags |= kActorLockable | kActorSolid;
    } else {
        flags &= ~kActorSolid;
        if (distToPlayer >= kFannelLockableDistance)
            flags |= kActorLockable;
        else
            flags &= ~kActorLockable;
    }
    if (!EnemyBase::Think())
        return false;
    // The body's matrices come first because a mounted pack takes its place from the mount node.
    if (model != nullptr)
        model->UpdateMatrices(nullptr, false);
    // The pack plays its own motions also while it rides on the back (its matrices follow the mount).
    for (Model* stepped : {funnelModel, partnerModel})
        if (stepped != nullptr) {
            stepped->UpdateMotion(-1.0f, nullptr);
            stepped->UpdateMatrices(nullptr, false);
        }
    // The weights are read only while the gauge is visible; a hidden gauge keeps its last value.
    if (TubaInter* gauge = bindGauge.Live(); gauge != nullptr && model != nullptr &&
                                              (gauge->clock.flags & EffectClock::kVisible) != 0)
        gauge->value = BindGaugeFill(model->GetLayerWeight(0), model->GetLayerWeight(1), model->GetLayerWeight(2));
    // Checked after the base's think. With a maximum of 100, a life of 35 is put back to 40, so
    // the first phase is not ended by wearing the life down to zero here. The second phase has no
    // such floor.
    if (phaseTwo == 0 && life < maxLife * kFannelLifeFloor) {
        const float floor = maxLife * kFannelLifeFloor;
        life = floor < 0.0f ? 0.0f : floor > maxLife ? maxLife : floor;
    }
    return true;
}

Vec3* FannelBoss::GetHeadPositionRef()
{
    // If the node is not found, the last known position stays. The returned pointer is to a member
    // that the next call may overwrite, so a caller that needs the value for longer has to copy
    // it.
    Vec3 head{};
    if (NodeWorldPosition(GetActiveModel(), "head", &head))
        headPosition = head;
    return &headPosition;
}

bool FannelBoss::IsLookAtAllowed()
{
    if (MiniDemo::IsRunning())
        return false;
    const char* name = GetMotionName();
    // Motions whose name begins with JB1A07 forbid the look, with JB1A07800 as the one exception;
    // JB1A07801 would be refused. A missing name allows it.
    return name == nullptr || std::strncmp(name, "JB1A07", 6) != 0 || std::strcmp(name, "JB1A07800") == 0;
}

void FannelBoss::UpdateBoneEffectTarget()
{
    Model* drawn = GetActiveModel();
    if (drawn == nullptr || drawn->boneEffects == nullptr)
        return;
    ActorModelServices& services = GetActorModelServices();
    const bool on = IsLookAtAllowed();
    services.SwitchBoneEffects(*drawn, on, on);
    // The aim is updated even while the effects are switched off, so they have a current target
    // when they come back on.
    if (Actor* player = GetEnemyPlayer().Body())
        services.AimBoneEffects(*drawn, *player->GetHeadPositionRef());
}

bool FannelBoss::DrawFootShadows()
{
    if (!Actor::DrawFootShadows())
        return false;
    // Only a loose pack is drawn here. When the base declines to draw, the pack and the second
    // character are left out as well.
    if (funnelModel != nullptr && funnelAttached == 0)
        funnelModel->Draw(false, false, nullptr);
    if (partnerModel != nullptr)
        partnerModel->Draw(false, false, nullptr);
    return true;
}

bool FannelBoss::RequestReaction2()
{
    ChangeState(kPointMove);
    return true;
}

void FannelBoss::HookC()
{
    if (TubaInter* gauge = bindGauge.Live())
        gauge->clock.flags &= uint8_t(~EffectClock::kVisible);
    // Losing the bind is what opens the boss up: in the damage state Think makes it solid and
    // lockable, and CanBeHit stops refusing most motions.
    ChangeState(kEnemyRoleDamage);
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play(kFannelLostBindSound, 0);
}

void FannelBoss::HookB()
{
    if (TubaInter* gauge = bindGauge.Live())
        gauge->clock.flags &= uint8_t(~EffectClock::kVisible);
    TurnToTarget(1.0f);
    // An unscripted bind plays the counter scene with id 0, a scripted one the phase-ending scene
    // with id 1. OnMiniDemoEnd tells the two apart by that id.
    if (scriptedBind == 0) {
        StartMiniDemo(0, kCounterScene, 1, 0);
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->Play(kFannelCounterSound, 0);
        return;
    }
    EnemyPlayer& hero = GetEnemyPlayer();
    if (Actor* player = hero.Body())
        player->flags &= ~kActorNoGroundSnap;
    // The arm piece comes off before the scene starts; the set-up of the second phase does not
    // mount it again.
    if (armMountNode != nullptr && armModel != nullptr)
        ModelNode::DetachModel(armMountNode);
    const YbGameTask* main = MainTask::current;
    const bool deathMatch = main != nullptr && main->deathMatchMode != 0;
    if (deathMatch)
        hero.ReleaseControl();
    StartMiniDemo(1, kPhaseEndScene, 1, 1);
    // The scene is looked up again after the start, because there may be none running.
    if (MiniDemo* demo = MiniDemo::Current()) {
        // In a rematch the player stays without control when the scene ends.
        if (deathMatch)
            demo->playerFlagRestore = 0;
        demo->SetEndPause();
    }
}

void FannelBoss::OnMiniDemoEnd()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    // Id 1 is the end of the phase: the script is told, control is taken from the player and the
    // boss leaves the fight. Any other id falls through to the counter's throw.
    if (miniDemoId == 1) {
        // Both a null and an empty callback name mean that there is nothing to call.
        if (scriptCallback != nullptr && scriptCallback[0] != '\0')
            CallScriptCallback(-1, true, 1, true);
        YbGameTask* main = MainTask::current;
        if (main != nullptr && main->deathMatchMode != 0 && main->rematchResultReported == 0) {
            // Reports the won fight once; the stages that end a rematch by themselves are left alone.
            SetRematchResult(true);
            main->deathMatchEndRequest = 1;
        }
        hero.ReleaseControl();
        leftFight = 1;
        return;
    }
    // After the counter scene the boss is set down at a fixed place facing yaw 0, the same yaw
    // used below as the direction of the hit on the player.
    SetPosition({0.0f, 0.0f, -120.0f}, 1, 8.0f);
    rotation.y = 0.0f;
    SetRotation(0.0f, 0.0f, 0.0f);
    ChangeState(kPointMove);
    Actor* player = hero.Body();
    if (player == nullptr)
        return;
    // The life is tested before the damage is dealt, so a player already at zero is not knocked
    // down again, though the damage call still follows.
    if (player->life > 0.0f)
        hero.KnockFlat();
    player->ReceiveDamage(3.0f, 0, 0, 0, 0.0f, kFannelCounterHitFlags, YawDirection(0.0f), false, this);
}

int32_t FannelBoss::GetAttackIndex(int32_t motion)
{
    return kFannelAttacks.RowOfMotion(motion);
}

float FannelBoss::GetTableValue(int32_t row, int32_t column)
{
    return kFannelAttacks.Value(row, column);
}

bool FannelBoss::CanBeHit(int32_t attackId, int32_t repeatFlag, bool downedHit)
{
    // The motion clock of layer 0, cut to a whole number. Without a model it is 0, which keeps
    // motions 49 and 50 closed to hits.
    const int32_t clock = model != nullptr ? TruncToInt32(model->GetMotionFrame(0)) : 0;
    switch (motionId) {
    // The motion is tested before the state, so these two refuse hits even in the damage state.
    case 52:
    case 58: return false;
    // Vulnerable only late in the motion: at 16399 the hit is refused, from 16400 on the base
    // decides. Motion 50 opens earlier, at 11600, and neither needs the damage state.
    case 49: return clock >= 16400 && EnemyBase::CanBeHit(attackId, repeatFlag, downedHit);
    case 50: return clock >= 11600 && EnemyBase::CanBeHit(attackId, repeatFlag, downedHit);
    default:
        return machine.currentIndex == kEnemyRoleDamage && EnemyBase::CanBeHit(attackId, repeatFlag, downedHit);
    }
}

// While the beams converge, the aim goes to their focus point instead of the boss's navel. The
// caller must pass a valid pointer, as it is written without a test.
bool FannelBoss::GetAimPoint(Vec3* out)
{
    *out = beamMode == kConvergingBeams ? focusPoint : *GetNavelPositionRef();
    return true;
}

void FannelBoss::DrawDebugInfo()
{
    EnemyBase::DrawDebugInfo();
    GcDebugPrint(104, 228, "State:  %s", machine.GetCurrentStateName());
    GcDebugPrint(104, 244, "Dist:   %f", double(distToPlayer));
    GcDebugPrint(104, 260, "TrgNum: %d", cornerIndex);
}

void FannelBoss::StartAttack()
{
    // This hook picks no attack: a player nearer than the close range makes the boss move to
    // another point, and at or beyond it nothing changes.
    if (distToPlayer < closeRange)
        ChangeState(kPointMove);
}

int32_t FannelBoss::GetVoiceSoundId(int32_t voiceKind)
{
    return VoiceFor(kFannelVoices, voiceKind);
}

int32_t FannelBoss::GetFlinchWindow()
{
    // The order of the tests matters. The small and big attacks return 0 before the attack phase
    // is looked at, while a state that no test names gets 0 in phase 2 and 12000 from phase 3 on.
    const int32_t state = machine.currentIndex;
    if (state >= 1 && state <= 4)
        return 20000;
    if (state == kEnemyRoleDamage)
        return 4000;
    if (state == 6 || state == kSmallAtk || state == kBigAtk)
        return 0;
    if (state == 7 || state == kEnemyRoleBladeLock)
        return 2000;
    return GetAttackPhase() >= 3 ? 12000 : 0;
}

bool FannelBoss::MotionEnded()
{
    // A missing model counts as ended, so a state waiting for its motion does not wait for ever.
    return model == nullptr || !model->IsMotionPlaying(0);
}

void FannelBoss::PlayFunnelMotion(int32_t motion, float blend)
{
    PlayOwn(motion, false, blend);
    // In the second phase the loose pack keeps its own loop, and only the body plays the motion.
    if (phaseTwo != 0 || funnelModel == nullptr)
        return;
    // The pack's counterpart lies 16 places after the body's motion, so body motion 49 goes with
    // pack motion 65. If there is none, the pack goes on with what it was playing. The blend
    // argument applies to the body alone.
    if (Motion* own = GetMotion(motion + 16)) {
        funnelModel->PlayMotion(0.2f, own, 0, true);
        funnelModel->SetMotionLoop(false, 0);
        funnelModel->SetMotionFrame(0, 0.0f, false);
    }
}

void FannelBoss::GoToPairedCorner()
{
    // The index is changed first, because the goal is read through it; the two must stay in step.
    cornerIndex = PairedCorner(cornerIndex);
    goal = kCorners[cornerIndex];
}

void FannelBoss::TurnAbout()
{
    // Half a turn, brought back into the range from -pi up to but not including pi. A yaw of 2.0
    // becomes 5.14 and then about -1.14; a yaw of 0 ends at -pi.
    float yaw = rotation.y + kPi;
    while (yaw >= kPi)
        yaw -= 2.0f * kPi;
    while (yaw < -kPi)
        yaw += 2.0f * kPi;
    SetRotation(rotation.x, yaw, rotation.z);
}
