// The cable-bound boss's class: its tuning and parts, the cables and their cable actor, the attachment
// update of its trails, glow and beam end, the answers it gives the enemy base and the bind. Its hit checks
// and effect upkeep are in ASTBossHits.cpp, its states in ASTBossStates.cpp.
#include "game2/boss/ASTBoss.h"

#include <cmath>
#include <cstdio>

#include "game2/actor/ActorList.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/chrfx/AstSolBlue.h"
#include "game2/chrfx/AstSolYellow.h"
#include "game2/chrfx/AstStoneAtk.h"
#include "game2/chrfx/AstTeleport.h"
#include "game2/chrfx/BKTame.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/demo/MiniDemo.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/FinishSlash.h"
#include "game2/enemy/EnemyAttacks.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/simple/CommonObjectRules.h"
#include "game2/enemy/simple/GlowingObject.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/model/VectorAngles.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDebugText.h"
#include "platform/crt/CrtRand.h"

namespace {

// GetBossRange hands these out by index 0 to 7; an index outside that gets 0.
constexpr float kAstRanges[8] = {80.0f, 100.0f, 140.0f, 185.0f, 250.0f, 300.0f, 350.0f, 400.0f};
constexpr float kAstProbeReach = 10000.0f;
constexpr float kAstPreferredDistance = 20.0f;
constexpr float kAstTurnRate = 0.1f;
// Pi/2. As a limit on the angle from a facing direction it covers the whole front half, not a
// narrow cone.
constexpr float kAstQuarterTurn = 1.5707964f;
constexpr float kAstProximity = 50.0f;
constexpr float kAstCableAhead = 7.0f;
constexpr float kAstDrop = 8.0f;
constexpr float kAstBeamReach = 100.0f;
constexpr float kAstBeamDip = 0.04f;
constexpr float kAstSmoothing = 0.1f;
// Opacity gained or lost per frame by the "FL" node: 0 to 255 takes 64 frames, since 255 / 4 =
// 63.75.
constexpr int32_t kAstFlStep = 4;
constexpr int32_t kAstGlowBlendMode = 3;
// A motion number given to the player's SetMotionNumber. It has nothing to do with common object
// 155, the cable actor.
constexpr int32_t kAstTauntMotion = 155;
constexpr int32_t kAstFlashFrames = 60;
constexpr int32_t kAstBreakFlashFrames = 120;
// Taken off the cable actor's life just before the last blow, so that kAstCableBlow only has to
// finish it.
constexpr float kAstCableKill = 1000.0f;
constexpr float kAstCableBlow = 5.0f;
constexpr float kAstTauntDrain = 0.2f;
constexpr uint32_t kAstTrailColour = 0x003c78ffu;
constexpr uint32_t kAstCordColour = 0xff4664e6u;
// Set on the boss and the player together in HookB; FinishBindScene takes it off again.
constexpr uint32_t kAstBindSceneFlag = kActorNoGroundSnap;
constexpr uint32_t kAstBeamTurnedFlag = 0x8000000u;
constexpr int32_t kAstBindMotion = 14;

// The difficulty's tuning: blade-lock strength, the two accumulators' thresholds and decays.
struct AstTuning {
    // The damage pair goes to SetDamageGauge and the special pair to SetGuardGauge, each as limit
    // then decay.
    uint8_t lockStrength;
    float damageLimit, damageDecay, specialLimit, specialDecay;
};
// Used when the game level is outside 0 to 2, so the table below is never indexed out of range.
constexpr AstTuning kAstDefaultTuning = {5, 30.0f, 0.01f, 10.0f, 0.025f};
constexpr AstTuning kAstTuningByLevel[3] = {
    {4, 25.0f, 0.02f, 20.0f, 0.02f},
    {5, 27.0f, 0.02f, 20.0f, 0.02f},
    {6, 30.0f, 0.025f, 20.0f, 0.02f},
};

// Events run when the count falls to the index: 3: 0; 2: 1; 1: 2, 3; 0: 4, 5, 6, 7, 3, 8, 9.
constexpr int32_t kAstEventsAtCount[4][8] = {
    {7, 4, 5, 6, 7, 3, 8, 9}, {2, 2, 3}, {1, 1}, {1, 0},
};

Vec4 AstV4(const Vec3& v)
{
    return {v.x, v.y, v.z, 0.0f};
}

// A new cable actor (common object 155) standing at the boss; null without a manager or when none was made.
GlowingObject* AstMakeCable(const Vec3& at, const Vec3& turn)
{
    // The manager first queues an entry and then spawns it by index. A negative index means no
    // entry was made, and the dynamic_cast turns an actor of another class into null, so callers
    // have one failure value to test.
    ActorManager* manager = ActorManager::Instance();
    if (manager == nullptr)
        return nullptr;
    const int32_t entry = manager->AddCmnObjNamedShort(ASTBoss::kCableKind, Actor::kKindCommonObject, 1, at, turn, 0, 0,
                                                       -1.0f, -1.0f, -1, "NULL", 0);
    return entry < 0 ? nullptr : dynamic_cast<GlowingObject*>(manager->SpawnCmnObjByIndex(entry));
}

EffectImage AstTableImage(RslTable* table, int32_t index)
{
    EffectImage image;
    // A missing table or a bad index leaves the image as default-constructed. The lower bound is
    // tested before the count, so a negative index never reaches GetItemData.
    if (table != nullptr && index >= 0 && index < int32_t(table->entryCount)) {
        image.data = table->GetItemData(index);
        image.size = image.data != nullptr ? table->GetItemSize(index) : 0;
    }
    return image;
}

} // namespace

// Indexed by cord number, the same number as in m_pCordTrails and BreakEvent::cords. The closing
// letter follows no rule, so the names are listed here rather than built from the number.
const char* const ASTBoss::kCordTrailNodes[kCordTrails] = {
    "Coad0G",  "Coad1D",  "Coad2C",  "Coad3D",  "Coad4D",  "Coad5C",  "Coad6D",  "Coad7C",  "Coad8D",
    "Coad9B",  "Coad10E", "Coad11E", "Coad12C", "Coad13C", "Coad14D", "Coad15D", "Coad16G", "Coad17D",
    "Coad18C", "Coad19D", "Coad20C", "Coad21F", "Coad22C", "Coad23G", "Coad24C", "Coad25B",
};

// The row number is the event number used by kAstEventsAtCount and m_CableBreakFx, so rows can't
// be reordered alone. Unused cords entries are zero, which is also a valid cord number; only
// cordCount tells them apart. The rows cover cords 1 to 25, and cord 0 belongs to no event.
const ASTBoss::BreakEvent ASTBoss::kBreakEventTable[kBreakEvents] = {
    {"coadL", 7, {11, 12, 13, 14, 15, 16, 17}},
    {"coadR", 6, {19, 20, 21, 22, 23, 24}},
    {"coadL2", 3, {1, 2, 3}},
    {"coadR2", 3, {4, 5, 6}},
    {"coaddL", 1, {7}},
    {"coaddR", 1, {8}},
    {"coaduL", 1, {9}},
    {"coaduR", 1, {10}},
    {"coaddL2", 1, {18}},
    {"coaddR2", 1, {25}},
};

const Vec3 ASTBoss::kTeleportPointTable[kTeleportPoints] = {
    {16.9f, 0.0f, -42.7f}, {-276.9f, 0.0f, -10.2f}, {-18.7f, -0.0f, 281.4f}, {274.6f, 0.0f, 6.4f}, {27.6f, 0.0f, -274.1f},
};

int32_t ASTBoss::CablesForLife(float life, float maxLife, int32_t current)
{
    // Going down from n = 4 tests the lowest life threshold first. With maxLife 200 the thresholds
    // are 60, 95, 130, 165 and 200: life 120 is not below 60 or 95 but is below 130 at n = 2, so 2
    // cables stay. The test is strict, so a life of exactly 60 still leaves one cable.
    for (int32_t n = kCables; n >= 0; --n)
        if (maxLife - kLifePerCable * float(n) > life)
            return kCables - n;
    return current;
}

int32_t ASTBoss::BreakEventsFor(int32_t from, int32_t to, int32_t out[16])
{
    int32_t written = 0;
    // Starts one below the old count, whose own events have already run. From 4 to 1 it visits 3,
    // 2 and 1 and writes 0, 1, 2, 3. An unchanged or rising count writes nothing.
    for (int32_t count = from - 1; count >= to && count >= 0; --count) {
        // The table has rows only for counts 0 to 3; a higher count has no events.
        if (count > 3)
            continue;
        // The first number of a row is how many events follow it, so the loop starts at 1. A full
        // fall from 4 to 0 writes 1 + 1 + 2 + 7 = 11 entries, within the 16 of out.
        const int32_t* events = kAstEventsAtCount[count];
        for (int32_t i = 1; i <= events[0] && written < 16; ++i)
            out[written++] = events[i];
    }
    return written;
}

int32_t ASTBoss::FarthestTeleportPoint(const Vec3& at)
{
    int32_t best = 0;
    // Below any squared distance, so the first point is taken even when the boss stands exactly on
    // it.
    float bestSquared = -1.0f;
    for (int32_t i = 0; i < kTeleportPoints; ++i) {
        const Vec3& p = kTeleportPointTable[i];
        const float dx = p.x - at.x, dy = p.y - at.y, dz = p.z - at.z;
        const float squared = dx * dx + dy * dy + dz * dz;
        // Squared distances order the points as true distances would, without a root. From point 3
        // (274.6, 6.4) the answer is point 1, about 552 units away.
        if (squared > bestSquared) {
            bestSquared = squared;
            best = i;
        }
    }
    return best;
}

ASTBoss::ASTBoss()
{
    kind = kKind;
    maxLife = life = kLife;
    idealDistance = kAstPreferredDistance;
}

ASTBoss::~ASTBoss()
{
    // Stones, beam and fields are killed here and not in Unload, so they can last through an
    // unload but not past the boss.
    for (StoneRecord& record : m_Stones) {
        record.stone.Kill();
        record.used = 0;
    }
    m_HelmetBeam.Kill();
    m_SolYellow.Kill();
    m_SolBlue.Kill();
    // The trails and cut effects follow nodes of its model: none may outlive it.
    for (TaskSlot<FinishSlash>& fx : m_CableBreakFx)
        fx.Kill();
    for (TaskSlot<BKTame>& trail : m_pCordTrails)
        trail.Kill();
    m_pChargeTrail.Kill();
    astState_TeleportState.fxHere.Kill();
    astState_TeleportState.fxThere.Kill();
    StopSound(m_hHumSound);
}

void ASTBoss::GetCullExtent(Vec3* halfExtents)
{
    *halfExtents = {15.0f, 100.0f, 15.0f};
}

bool ASTBoss::LoadResources()
{
    BossBase::LoadResources();
    probeRange = kAstProbeReach;
    // The number beside each state is the index ChangeState takes and machine.currentIndex
    // reports, so it must agree with the enum in the header. The own states are members of this
    // object, so the bank holds pointers into the boss.
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, &astIdleState}, {2, &astPursuitState}, {3, &astMeasureDistState},
                  {4, LsBossSideMoveState::Instance()}, {5, LsBossDamageState::Instance()}, {6, &astAvoidState},
                  {7, &astGuardState}, {8, CmDeath::Instance()}, {kTuba, &astTubaState}, {kGlobal, &astGlobalState},
                  {kStoneAtk, &astAtkState_StoneAtkState}, {kNormalBeam, &astAtkState_NormalBeamState},
                  {kFatBeam, &astAtkState_FatBeamState}, {kSolYellow, &astAtkState_SOL_YellowState},
                  {kSolBlue, &astAtkState_SOL_BlueState}, {kCatch, &astAtkState_CatchState},
                  {kTeleport, &astState_TeleportState}},
                 kBankStart);

    const int32_t level = ProgressOptions::GameLevel();
    // Both bounds are tested before the table is indexed.
    const AstTuning& tuning = level >= 0 && level <= 2 ? kAstTuningByLevel[level] : kAstDefaultTuning;
    SetBladeLock(24000, tuning.lockStrength);
    SetDamageGauge(tuning.damageLimit, tuning.damageDecay);
    SetGuardGauge(tuning.specialLimit, tuning.specialDecay);
    SetFinisherHitsForKnockdown(3);
    SetAttackChance(10);
    SetGuardChance(0);
    defaultTurnRate = kAstTurnRate;

    // Made before the AttachmentUpdate at the end of the load, which moves it from the boss's
    // position to its place in front. It may be null, and every later use tests for that.
    m_pCable = AstMakeCable(position, rotation);

    const EffectImage tame = AstTableImage(ProjectileResourceTable("EFFECT_TAME"), 0);
    for (TaskSlot<BKTame>& trail : m_pCordTrails)
        trail.Hold(BKTame::Create(tame, TameParams{1.0f, 16.0f, 100, 10, kAstTrailColour}));
    // Differs from the cord trails only in its second and fourth parameters, 20 and 30 against 16
    // and 10.
    m_pChargeTrail.Hold(BKTame::Create(tame, TameParams{1.0f, 20.0f, 100, 30, kAstTrailColour}));

    if (GameSoundSlots* slots = GetGameSoundSlots()) {
        const uint32_t hum = slots->PrepareSound(true, kHumSound, position.x, position.y, position.z, 0);
        slots->StartPrepared(hum);
        // The handle is kept so that AttachmentUpdate can move the hum along with the boss and
        // StopSound can end it.
        m_hHumSound = hum;
    }
    AttachmentUpdate();
    return true;
}

bool ASTBoss::Unload()
{
    for (TaskSlot<FinishSlash>& fx : m_CableBreakFx)
        fx.Kill();
    for (TaskSlot<BKTame>& trail : m_pCordTrails)
        trail.Kill();
    m_pChargeTrail.Kill();
    StopSound(m_hHumSound);
    return BossBase::Unload();
}

uint32_t ASTBoss::PlayAt(int32_t sound, const Vec3& at)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    return slots != nullptr ? slots->Play3D(sound, 0, at.x, at.y, at.z) : 0;
}

void ASTBoss::StopSound(uint32_t& handle)
{
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && handle != 0)
        slots->Stop(handle, 0);
    // Cleared even when there are no sound slots, so a second stop, such as the destructor's after
    // Unload, does nothing.
    handle = 0;
}

bool ASTBoss::CableAlive()
{
    // The list is asked before lifeState is read: the actor can be removed while m_pCable still
    // points to it, and reading it then would touch freed memory.
    return m_pCable != nullptr && ActorList::Contains(m_pCable) && m_pCable->lifeState == 0;
}

bool ASTBoss::CableGuardHolds()
{
    // The angle is the one AttachmentUpdate stored last. It is measured between full 3D
    // directions, so a height difference counts too.
    return CableAlive() && m_fSubAngle2Pc < kAstQuarterTurn;
}

bool ASTBoss::BeamNodePosition(Vec3* out)
{
    return NodeWorldPosition(model, "Beam", out);
}

bool ASTBoss::MotionEnded()
{
    return model == nullptr || !model->IsMotionPlaying(0);
}

bool ASTBoss::Think()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    if (player != nullptr) {
        // The player's angle towards the boss, not the boss's towards the player: the proximity
        // flag needs the player to face the boss as well as stand in front of it.
        const float facing = AngleToTargetXZ(AstV4(player->position), AstV4(position), player->rotation.y);
        const int32_t set = hero.MotionSet();
        // CableGuardHolds still uses the previous tick's angle here, because AttachmentUpdate runs
        // further down.
        const bool near = distToPlayer < kAstProximity && facing < kAstQuarterTurn && CableGuardHolds() && set != 0 &&
                          set != 1;
        hero.SetBossProximity(near ? 1 : 0);
    }
    for (int32_t i = 0; i < kCordTrails; ++i) {
        Vec3 at{};
        // Live gives null for a cord that RunBreakEvent has cut, so a cut cord gets no more
        // points.
        if (BKTame* trail = m_pCordTrails[i].Live(); trail != nullptr && NodeWorldPosition(model, kCordTrailNodes[i], &at))
            trail->SetPoints(at, at);
    }
    // Placed before the base's think, so the cable actor, beam end and hum keep following the boss
    // even in ticks where the base returns false.
    AttachmentUpdate();

    // Without a player the value is -1, so the test below also keeps player->motionId from being
    // read through null.
    const int32_t taunt = player != nullptr ? hero.SetMotionNumber(kAstTauntMotion) : -1;
    if (taunt != -1 && player->motionId == taunt) {
        if (CableAlive())
            m_pCable->flashFrames = m_pCable->flashLength = kAstFlashFrames;
        const int32_t state = machine.currentIndex;
        // Only the idle to side-move roles and avoid can be broken off for the beam. An attack, a
        // guard or a damage state runs on, though the answer sound and the drain still follow.
        if ((state >= kEnemyRoleIdle && state <= kEnemyRoleSideMove) || state == kEnemyRoleAvoid)
            if (IsAggressive())
                ChangeState(kNormalBeam);
        GameSoundSlots* slots = GetGameSoundSlots();
        // The drain hangs on the sound: while the answer is still playing nothing more is taken,
        // so a long taunt costs 0.2 once per sound and not once per frame.
        if (slots != nullptr && !slots->IsPlayingId(kAnswerSound)) {
            PlayHere(kAnswerSound);
            DrainPlayerBattery(kAstTauntDrain);
        }
    }
    if (!BossBase::Think())
        return false;
    CableUpdate();
    return true;
}

void ASTBoss::AttachmentUpdate()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    if (player != nullptr)
        m_vPcPoint = *player->GetNavelPositionRef();

    const int32_t step = kAstFlStep * GameFrame.frames;
    // Stepped by the frames elapsed, so the fade keeps its speed when frames are skipped. The
    // clamp below must come before the cast to uint8_t, or 259 would wrap to 3.
    m_nFlAlpha += m_bFlOn != 0 ? step : -step;
    m_nFlAlpha = m_nFlAlpha < 0 ? 0 : m_nFlAlpha > 255 ? 255 : m_nFlAlpha;
    if (ModelNode* fl = model != nullptr ? model->FindNodeByName("FL") : nullptr)
        ModelNode::SetAlpha(fl, true, uint8_t(m_nFlAlpha), kAstGlowBlendMode);

    // The blend rises as the boss loses life: 50 of 200 gives 1 - 0.25 = 0.75. The maxLife test
    // prevents a division by zero.
    if (StageManagerLink* stage = DaRidiziVude::stageManager; stage != nullptr && maxLife > 0.0f)
        stage->SetDawnBlend(1.0f - life / maxLife);

    const Vec3 forward = YawDirection(rotation.y);
    if (player != nullptr) {
        const Vec3 toPlayer{player->position.x - position.x, player->position.y - position.y,
                            player->position.z - position.z};
        m_fSubAngle2Pc = Vec3AngleBetween(AstV4(forward), AstV4(toPlayer));
    }

    // The cable actor is followed only while the actor list still holds it.
    const bool cableGone = m_pCable != nullptr && !ActorList::Contains(m_pCable);
    // Dropped before anything below uses it. cableGone remembers the loss for the respawn test,
    // since a null pointer alone could also mean that the last cable was cut.
    if (cableGone)
        m_pCable = nullptr;
    if (m_pCable != nullptr) {
        const Vec3& ref = *GetNavelPositionRef();
        m_pCable->SetPosition({ref.x + kAstCableAhead * forward.x, ref.y + kAstCableAhead * forward.y,
                               ref.z + kAstCableAhead * forward.z},
                              1, kAstDrop);
        m_pCable->SetRotation(rotation.x, rotation.y, rotation.z);
        // The model takes the position read back from the actor rather than the one requested, and
        // its matrices are rebuilt at once so that it doesn't trail the boss by a tick.
        if (Model* cableModel = m_pCable->model) {
            cableModel->SetPosition(m_pCable->position.x, m_pCable->position.y, m_pCable->position.z);
            cableModel->SetRotation(m_pCable->rotation.x, m_pCable->rotation.y, m_pCable->rotation.z);
            cableModel->UpdateMatrices(nullptr, false);
        }
        m_pCable->level = m_nCableRest;
    }
    // A cable actor that died (or has gone) while cables remain stands up again.
    if (m_nCableRest > 0 && (cableGone || (m_pCable != nullptr && m_pCable->lifeState == 3)))
        if (GlowingObject* made = AstMakeCable(position, rotation))
            m_pCable = made;

    // A reflected beam ends at the boss's own reference point. Otherwise it ends 100 units ahead
    // of the beam node, lowered by 100 x 0.04 = 4 units. Without the node the last end stays.
    if (m_bBeamReflected != 0) {
        m_vBeamEnd = *GetNavelPositionRef();
    } else if (Vec3 beam{}; BeamNodePosition(&beam)) {
        m_vBeamEnd = {beam.x + kAstBeamReach * forward.x, beam.y + kAstBeamReach * (forward.y - kAstBeamDip),
                      beam.z + kAstBeamReach * forward.z};
    }

    // Closes a tenth of the remaining gap per call, whatever the frame step: a gap of 10 shrinks
    // to 9, then 8.1.
    m_vPcSmooth = {m_vPcSmooth.x + (m_vPcPoint.x - m_vPcSmooth.x) * kAstSmoothing,
                   m_vPcSmooth.y + (m_vPcPoint.y - m_vPcSmooth.y) * kAstSmoothing,
                   m_vPcSmooth.z + (m_vPcPoint.z - m_vPcSmooth.z) * kAstSmoothing};
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && m_hHumSound != 0)
        slots->SetPosition(m_hHumSound, position.x, position.y, position.z);
}

void ASTBoss::CableUpdate()
{
    m_nCablePrev = m_nCableRest;
    // Once the count is 0 it is not worked out again, so regained life can't bring cables back.
    if (m_nCableRest > 0)
        m_nCableRest = CablesForLife(life, maxLife, m_nCableRest);
    // Runs once, because the pointer is cleared right after. Life is lowered and the protected
    // flag lifted only around the blow; with the flag still set the actor would be struck as a
    // protected object.
    if (m_nCableRest == 0 && m_pCable != nullptr && ActorList::Contains(m_pCable)) {
        const float left = m_pCable->life - kAstCableKill;
        m_pCable->life = left < 0.0f ? 0.0f : left > m_pCable->maxLife ? m_pCable->maxLife : left;
        m_pCable->flags2 &= ~kCommonObjectProtected;
        m_pCable->ReceiveDamage(kAstCableBlow, -1, -1, -1, 0.0f, 0, YawDirection(rotation.y), false, nullptr);
        m_pCable->flags2 |= kCommonObjectProtected;
    }
    // Cleared before the break events run, so CableAlive is false for the events of the last cable
    // and no flash is asked of the actor just struck.
    if (m_nCableRest == 0)
        m_pCable = nullptr;
    if (m_nCableRest == m_nCablePrev)
        return;
    // Every count passed runs its events, so no cord of a skipped count keeps glowing.
    int32_t events[16];
    // Falling from life 120 to 50 in one tick takes the count from 2 to 0 and runs events 2, 3,
    // then 4, 5, 6, 7, 3, 8, 9.
    const int32_t n = BreakEventsFor(m_nCablePrev, m_nCableRest, events);
    for (int32_t i = 0; i < n; ++i)
        RunBreakEvent(events[i]);
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->StartPrepared(slots->PrepareSound(true, kCableCountSound, position.x, position.y, position.z, 0));
}

void ASTBoss::RunBreakEvent(int32_t k)
{
    if (k < 0 || k >= kBreakEvents)
        return;
    const BreakEvent& event = kBreakEventTable[k];
    PlayHere(kBreakSound);
    if (CableAlive())
        m_pCable->flashFrames = m_pCable->flashLength = kAstBreakFlashFrames;

    ModelNode* cut = model != nullptr ? model->FindNodeByName(event.cutNode) : nullptr;
    FinishSlashCut slash{};
    // Without a player the cut keeps its zeroed points.
    if (Actor* player = GetEnemyPlayer().Body())
        slash = {player->bladeTip[0], player->bladeTip[1], player->bladeTip[2]};
    m_CableBreakFx[k].Hold(cut != nullptr ? FinishSlash::CreateForNode(cut, slash) : nullptr);

    for (int32_t c = 0; c < event.cordCount; ++c) {
        const int32_t cord = event.cords[c];
        // Event 3 is listed for counts 1 and 0, so its cords 4 to 6 can come here twice; the
        // explosions then show again.
        m_pCordTrails[cord].Kill();
        char name[16];
        // The explosion sits on a node named by the number alone, such as "Coad11", while the
        // trail follows "Coad11E". A name the model lacks gives no explosion.
        std::snprintf(name, sizeof name, "Coad%d", int(cord));
        Vec3 at{};
        if (NodeWorldPosition(model, name, &at))
            Explosion::Spawn(at, 0, 6.0f, kAstCordColour, 12, 15, 1.0f, 0);
    }
}

bool ASTBoss::ReceiveDamage(float damage, int32_t reaction, int32_t hitType, int32_t attackId, float knock,
                            uint32_t hitFlags, const Vec3& direction, bool unread, Actor* attacker)
{
    // Flashes before the base decides, so a blocked or refused hit shows on the cable actor too;
    // the sound below is only for a hit taken.
    if (CableAlive())
        m_pCable->flashFrames = m_pCable->flashLength = kAstFlashFrames;
    const bool taken =
        BossBase::ReceiveDamage(damage, reaction, hitType, attackId, knock, hitFlags, direction, unread, attacker);
    if (taken)
        PlayHere(kTakesHitSound);
    return taken;
}

bool ASTBoss::CanBeHit(int32_t attackId, int32_t repeatFlag, bool downedHit)
{
    if (machine.currentIndex == kTeleport || (motionId >= 43 && motionId <= 47))
        return false;
    return EnemyBase::CanBeHit(attackId, repeatFlag, downedHit);
}

bool ASTBoss::GetAimPoint(Vec3* out)
{
    *out = *GetNavelPositionRef();
    return true;
}

void ASTBoss::TurnToDirection(const Vec3& direction, float rate)
{
    if (machine.currentIndex != kEnemyRoleDamage)
        EnemyBase::TurnToDirection(direction, rate);
}

void ASTBoss::TurnToYaw(float yaw, float rate)
{
    if (machine.currentIndex != kEnemyRoleDamage)
        EnemyBase::TurnToYaw(yaw, rate);
}

bool ASTBoss::BlocksHit(int32_t directionClass, uint32_t)
{
    EnemyPlayer& hero = GetEnemyPlayer();
    // These exceptions come first, so they get through even while the cable guard holds.
    if (hero.IsFinishAttackMotion() || hero.IsSpecialKillMotion() || directionClass == 2 || HasDizzyStars())
        return false;
    if (CableGuardHolds())
        return true;
    // In the guard state the player's angle doesn't matter, but the cable actor must live: once
    // the cables are gone this boss blocks nothing.
    return CableAlive() && machine.currentIndex == kEnemyRoleGuard && !IsBusyMotion();
}

int32_t ASTBoss::SelectDamageMotion()
{
    return m_bBeamReflected != 0 ? 31 : BossBase::SelectDamageMotion();
}

int32_t ASTBoss::GetFlinchWindow()
{
    const int32_t state = machine.currentIndex;
    // The range relies on the order of the enum: 12 to 15 are the stone, both beams and the yellow
    // field. The blue blast, at 16, stays outside.
    return CableGuardHolds() || (state >= kStoneAtk && state <= kSolYellow) ? 0 : 2000;
}

float ASTBoss::GetBossRange(int32_t n)
{
    return n >= 0 && n < 8 ? kAstRanges[n] : 0.0f;
}

float ASTBoss::GetEvadePower()
{
    // CrtRand gives 0 to 32767, so the result runs from 40 to 80, both included.
    return 40.0f + float(CrtRand()) * 40.0f / 32767.0f;
}

bool ASTBoss::TryStartAttack()
{
    Actor* player = GetEnemyPlayer().Body();
    if (player == nullptr || player->life <= 0.0f)
        return false;
    int32_t pick;
    // With cables the near limit is 200 and the thin beam is certain inside it; without cables it
    // is 300 with the fat beam. Beyond the limit three attacks are drawn evenly.
    if (m_nCableRest >= 1) {
        if (distToPlayer < 200.0f) {
            pick = kNormalBeam;
        } else {
            constexpr int32_t kPicks[3] = {kSolYellow, kNormalBeam, kStoneAtk};
            pick = kPicks[CrtRand() % 3];
        }
    } else if (distToPlayer < 300.0f) {
        pick = kFatBeam;
    } else {
        constexpr int32_t kPicks[3] = {kSolBlue, kSolYellow, kStoneAtk};
        pick = kPicks[CrtRand() % 3];
    }
    // A field or blast still running refuses the attack instead of drawing again, so its slot
    // isn't taken over. The caller sees false and the state is unchanged.
    if ((pick == kSolYellow && m_SolYellow.Live() != nullptr) || (pick == kSolBlue && m_SolBlue.Live() != nullptr))
        return false;
    ChangeState(pick);
    return true;
}

void ASTBoss::HookB()
{
    EndHeadBeam();
    m_bBeamClashed = 0;
    PlayMotion(kAstBindMotion, false, 0, true, 0.2f);
    flags |= kAstBindSceneFlag;
    if (Actor* player = GetEnemyPlayer().Body())
        player->flags |= kAstBindSceneFlag;
    // Marks the scene as running until FinishBindScene clears it and returns the boss to idle.
    m_bBindLostScene = 1;
    MiniDemoArgs args;
    args.motionIndex = 0;
    args.soundBase = kBindSceneSound;
    args.placeAtStagePosition = 1;
    MiniDemo::Begin(args);
}

void ASTBoss::HookC()
{
    m_vBeamEnd = m_vBladePoint;
    flags |= kAstBeamTurnedFlag;
    // The beam gets the address of the field, not a copy, so its end moves with each later write.
    // It starts at the blade; with m_bBeamReflected set, the next AttachmentUpdate moves it to the
    // boss.
    if (GenBeam* beam = m_HelmetBeam.Live())
        beam->target = &m_vBeamEnd;
    m_bBeamReflected = 1;
}

void ASTBoss::FinishBindScene()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    // A player with no life left is not knocked flat, but still loses the mark. The boss's own
    // mark is cleared below whether or not a player was returned.
    if (Actor* player = PlayerHitByEnemy(5.0f, this)) {
        if (player->life > 0.0f)
            hero.KnockFlat();
        // The scene's mark comes off again, or the player would keep walking through the stage.
        player->flags &= ~kAstBindSceneFlag;
    }
    flags &= ~kAstBindSceneFlag;
    m_bBindLostScene = 0;
    ChangeState(kEnemyRoleIdle);
}

void ASTBoss::DrawDebugInfo()
{
    BossBase::DrawDebugInfo();
    constexpr int32_t kX = 96, kTop = 300, kLine = 16;
    int32_t y = kTop;
    GcDebugPrint(kX, y, "State:  %s", machine.GetCurrentStateName());
    // Each print steps y inside its own argument, so a line added between two others moves the
    // rest down; the last one stands at 300 + 7 x 16 = 412.
    GcDebugPrint(kX, y += kLine, "Dist:   %f", double(distToPlayer));
    // Shown in degrees; the field itself is in radians.
    GcDebugPrint(kX, y += kLine, "m_fSubAngle2Pc:   %f", double(m_fSubAngle2Pc * 57.29578f));
    GcDebugPrint(kX, y += kLine, "m_nCableRest:   %d", m_nCableRest);
    GcDebugPrint(kX, y += kLine, "BackDist %f", double(probeDistance[kProbeBack]));
    GcDebugPrint(kX, y += kLine, "RightDist %f", double(probeDistance[kProbeSideA]));
    GcDebugPrint(kX, y += kLine, "LeftDist %f", double(probeDistance[kProbeSideB]));
    GcDebugPrint(kX, y += kLine, "DmgAccum:   %f", double(totalDamage));
}
