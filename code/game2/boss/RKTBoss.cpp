// The flying six-blade boss's class: its set-up and tuning, its blades (lasers, trails, lighting, launches),
// its per-frame work, the hits of its flying beams and the answers it gives the enemy base. Its states are
// in RKTBossStates.cpp.
#include "game2/boss/RKTBoss.h"

#include <cmath>

#include "game2/actor/Actor.h"
#include "game2/boss/common/AttackTable.h"
#include "game2/boss/common/BossTables.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/chrfx/RktThroughBeam.h"
#include "game2/demo/MiniDemo.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/PowerFlash.h"
#include "game2/effect/SlhTrack.h"
#include "game2/effect/SwordLaser.h"
#include "game2/enemy/EnemyAttacks.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/LsBossStates.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/flow/GameProgress.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDebugText.h"
#include "libsrc2/ravav/render/GcTexture.h"
#include "platform/crt/CrtRand.h"

namespace {

// The last number of a row is the motion it belongs to. They run from 50 to 64 and then 67; 65 and
// 66 have no row.
constexpr AttackRow kRktAttackRows[] = {
    {30.0f, 1.5708f, 1.0f, 3.0f, 258, 50},        {30.0f, 1.5708f, 1.8f, 26.0f, 2, 51},
    {32.0f, 2.0944f, 3.0f, 40.0f, 132, 52},       {35.0f, 2.7925f, 2.0f, 12.0f, 2, 53},
    {35.0f, 2.7925f, 1.5f, 12.0f, 2, 54},         {35.0f, 1.5708f, 1.5f, 20.0f, 2, 55},
    {35.0f, 2.7925f, 2.5f, 12.0f, 2, 56},         {35.0f, 2.7925f, 1.8f, 12.0f, 2, 57},
    {35.0f, 2.7925f, 2.0f, 25.0f, 2, 58},         {35.0f, 2.7925f, 2.0f, 12.0f, 2, 59},
    {35.0f, 2.7925f, 3.0f, 12.0f, 2, 60},         {35.0f, 2.7925f, 4.6f, 36.0f, 258, 61},
    {40.0f, 2.7925f, 5.5f, 30.000002f, 4, 62},    {35.0f, 1.5708f, 3.5f, 40.0f, 132, 63},
    {32.0f, 6.2832f, 5.0f, 50.0f, 132, 64},       {30.000002f, 6.2832f, 2.5f, 50.0f, 132, 67},
};
constexpr AttackTable kRktAttacks{kRktAttackRows};

constexpr VoiceEntry kRktVoices[] = {{1, 2109}, {2, 2110}, {3, 2111}, {4, 2112}, {5, 2113},
                                     {6, 2114}, {7, 2122}, {8, 2127}, {9, 2128}};

// Tuning by difficulty 0 to 2, and for any other value.
struct RktTuning {
    uint8_t bindStrength;
    float damageGauge, damageDecay;
    float specialGauge, specialDecay;
};
constexpr RktTuning kRktTuning[4] = {
    {4, 25.0f, 0.02f, 10.0f, 0.01f},
    {5, 27.0f, 0.02f, 10.0f, 0.01f},
    {6, 30.0f, 0.025f, 12.0f, 0.01f},
    {5, 30.0f, 0.01f, 10.0f, 0.025f},
};

const SwordLaserParams kRktLaserParams = {{60, 52, 1, 40, 255, 5, 500, 1000, 128, 255, 128, 0}};
// The place in this list is the blade index used throughout the class, also as the bit number in
// HitPhaseBlades. The base list below must keep the same order, or a laser would stretch between
// two different blades.
constexpr const char* kRktTipNodes[RKTBoss::kBlades] = {"LASER1T", "LASER2T", "LASER3T",
                                                        "LASER4T", "LASER5T", "LASER6T"};
constexpr const char* kRktBaseNodes[RKTBoss::kBlades] = {"LASER1B", "LASER2B", "LASER3B",
                                                         "LASER4B", "LASER5B", "LASER6B"};
constexpr int32_t kRktTrailPoints = 10;
constexpr int32_t kRktTrailFadeFrames = 30;
constexpr float kRktTrailReach = 16.0f;
// How far beyond blade 2's base its segment reaches, in blade lengths.
constexpr float kRktSegmentReach = 0.70000005f;
constexpr float kRktAimRaise = 4.0f;
constexpr float kRktLiftedHeight = 13.0f;
constexpr float kRktGroundHeight = 5.0f;
// One sixtieth, taken off beamCooldown on each Think.
constexpr float kRktSecondPerFrame = 0.016666668f;
constexpr float kRktBeamHitRadius = 10.0f;
constexpr float kRktBeamDamage = 2.5f;
constexpr int32_t kRktBeamReaction = 45;
constexpr int32_t kRktBeamPlayerMotion = 217;
constexpr float kRktBeamPower = 3.0f;
constexpr uint32_t kRktBeamFlags = 0x84;
constexpr int32_t kRktFlinch = 2000;
constexpr float kRktTurnRate = 0.2f;
constexpr int32_t kRktSceneEnded = 10;

// Both ends count as inside.
bool RktIn(int32_t v, int32_t lo, int32_t hi)
{
    return v >= lo && v <= hi;
}

// The position is the translation column of the node's matrix. Neither pointer is checked here;
// BladeEnds does that before calling.
Vec3 RktNodeAt(Model* model, ModelNode* node)
{
    const Mtx34& world = model->GetNodeMatrix(node, true);
    return {world.m[0][3], world.m[1][3], world.m[2][3]};
}

// The scene whose element time lights the tail blade: a mini-demo that has not reached its end.
MiniDemo* RktRunningScene()
{
    MiniDemo* scene = MiniDemo::Current();
    return scene != nullptr && scene->state != kRktSceneEnded ? scene : nullptr;
}

} // namespace

// Bit b stands for blade b. 0x07 is blades 0 to 2, 0x19 blades 0, 3 and 4, 0x1e blades 1 to 4 and
// 0x3f all six. A motion that isn't listed gives 0, so no blade draws a trail or gets the stronger
// glow.
uint32_t RKTBoss::HitPhaseBlades(int32_t motion)
{
    switch (motion) {
    case 50:
    case 53: return 0x07u;
    case 51:
    case 54: return 0x19u;
    case 52:
    case 55:
    case 62: return 0x3fu;
    case 56:
    case 57:
    case 58:
    case 59:
    case 60: return 0x1eu;
    case 63: return 1u << kTailBlade;
    default: return 0u;
    }
}

RKTBoss::RKTBoss()
{
    kind = kKind;
    maxLife = life = kLife;
    idealDistance = 20.0f;
    // The drop shadow has no size until LoadResources gives it one.
    shadow.width = 0.0f;
    shadow.front = 0.0f;
    shadow.back = 0.0f;
    shadow.lowHeight = 1.0f;
    shadow.highHeight = 5.0f;
}

// Beams in flight are released from their records, while lasers and trails are killed outright
// because they hang on this boss's nodes and texture.
RKTBoss::~RKTBoss()
{
    for (BeamRecord& record : throughBeams) {
        record.slot.Release();
        record.used = 0;
    }
    // A boss destroyed without its unload leaves no laser on the nodes of its freed model.
    for (Blade& blade : blades) {
        blade.laser.Kill();
        blade.trail.Kill();
    }
    // The texture goes after the trails that were given its pointer. After Unload the pointer is
    // already null, so this doesn't delete twice.
    delete trailTexture;
}

bool RKTBoss::LoadResources()
{
    BossBase::LoadResources();
    shadow.width = 1.5f;
    shadow.front = 15.0f;
    shadow.back = -3.2f;
    // The numbers are the state ids that ChangeState is given. States passed by address are
    // members of this boss, so the bank must not be used after the boss is gone.
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, LsBossIdleState::Instance()}, {2, LsBossPursuitState::Instance()},
                  {3, LsBossMeasureDistState::Instance()}, {4, LsBossSideMoveState::Instance()},
                  {kDamage, &rktState_RktDamageState}, {6, LsBossAvoidState::Instance()},
                  {7, LsBossGuardState::Instance()}, {8, CmDeath::Instance()}, {kTuba, &rktTubaState},
                  {kGlobal, &rktGlobalState}, {kLiftUp, &rktState_LiftUpState}, {kLiftDown, &rktState_LiftDownState},
                  {kCombo3Dan, &rktState_AtkCombo3DanState}, {kTadan, &rktState_AtkTadanState},
                  {kSippoKiri, &rktState_SippoKiriState}, {kKyuKoka, &rktState_KyuKokaState},
                  {kThroughBeam, &rktState_ThroughBeamState}, {kIdle, &rktIdleState},
                  {kPositioning, &rktState_PositioningToLiftUpState}},
                 kBankStart);

    const int32_t level = ProgressOptions::GameLevel();
    // Levels 0 to 2 pick their own row and other values, such as -1 or 5, fall to row 3, so the
    // index can't leave the table.
    const RktTuning& tuning = kRktTuning[level >= 0 && level <= 2 ? level : 3];
    SetBladeLock(24000, tuning.bindStrength);
    SetDamageGauge(tuning.damageGauge, tuning.damageDecay);
    SetGuardGauge(tuning.specialGauge, tuning.specialDecay);
    SetFinisherHitsForKnockdown(3);
    SetAttackChance(10);
    SetGuardChance(0);
    defaultTurnRate = kRktTurnRate;

    if (GameSoundSlots* slots = GetGameSoundSlots())
        humSound = slots->Play3D(kHumSound, 0, position.x, position.y, position.z);

    RslTable* table = ProjectileResourceTable("EFFECT_TEX");
    // The null test keeps a second load from leaking the first texture. If the table or its first
    // entry is missing, trailTexture stays null and the trails are made with that.
    if (trailTexture == nullptr && table != nullptr && table->entryCount >= 1) {
        void* image = table->GetItemData(0);
        const uint32_t size = table->GetItemSize(0);
        if (image != nullptr && size != 0) {
            trailTexture = new GcTexture();
            GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), trailTexture, 0, 1, 0, false, size);
        }
    }
    // Has to follow the texture set-up, because a trail receives the texture pointer just once,
    // when it is created.
    SetUpParts();
    // The boss begins in the air, so the lifted branches of MapMotion, StartAttack and the damage
    // answers apply from the start.
    lifted = 1;
    return true;
}

// Can be called again: nodes are looked up anew and live lasers are reattached and recoloured, but
// lasers and trails are created only for a blade that has no live laser.
void RKTBoss::SetUpParts()
{
    shadow.node = model != nullptr ? model->FindNodeByName("arm_lmi") : nullptr;
    for (int32_t b = 0; b < kBlades; ++b) {
        Blade& blade = blades[b];
        blade.tipNode = model != nullptr ? model->FindNodeByName(kRktTipNodes[b]) : nullptr;
        blade.baseNode = model != nullptr ? model->FindNodeByName(kRktBaseNodes[b]) : nullptr;
        SwordLaser* laser = blade.laser.Live();
        if (laser == nullptr) {
            laser = SwordLaser::Spawn(&kRktLaserParams);
            blade.laser.Hold(laser);
            if (laser != nullptr) {
                laser->SetOn(uint8_t(1));
                laser->SetPulse(false);
            }
            // A laser that couldn't be spawned leaves its blade marked off.
            blade.on = laser != nullptr ? 1 : 0;
            SlhTrack* trail = SlhTrack::Create(kRktTrailPoints);
            blade.trail.Hold(trail);
            if (trail != nullptr) {
                trail->SetFlags(SlhTrack::kRolling, 0);
                // A starting colour only; AfterStateUpdate turns the trail white once it adds
                // points.
                trail->SetColor(250, 65, 190);
                trail->SetTexture(trailTexture);
            }
        }
        if (laser != nullptr) {
            laser->Attach(blade.tipNode, blade.baseNode);
            laser->SetColor(GetBladeColor());
        }
    }
}

bool RKTBoss::Unload()
{
    // The handle is zeroed even without a sound manager, so Think can't go on adjusting a hum that
    // is gone.
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && humSound != 0)
        slots->Stop(humSound, 0);
    humSound = 0;
    for (Blade& blade : blades) {
        blade.laser.Kill();
        blade.trail.Kill();
        blade.on = 0;
    }
    // The trails are killed first because they hold this texture. The null afterwards lets
    // LoadResources build a new one and makes the destructor's delete harmless.
    delete trailTexture;
    trailTexture = nullptr;
    return BossBase::Unload();
}

// --- the blades ---

void RKTBoss::BladeOn(int32_t b)
{
    Blade& blade = blades[b];
    SwordLaser* laser = blade.laser.Live();
    if (laser == nullptr)
        return;
    GameSoundSlots* slots = GetGameSoundSlots();
    // Think calls this on every frame of some motions, so the sound is tied to the change from off
    // to on. The playing check also lets six blades lit together share one sound.
    if (blade.on == 0 && slots != nullptr && !slots->IsPlayingId(kBladeOnSound))
        PlayAt(kBladeOnSound);
    blade.on = 1;
    laser->SetOn(uint8_t(1));
}

void RKTBoss::BladeOff(int32_t b)
{
    Blade& blade = blades[b];
    SwordLaser* laser = blade.laser.Live();
    if (laser == nullptr)
        return;
    blade.on = 0;
    laser->SetOn(uint8_t(0));
    // The fade drops to 0 at once, which takes this blade's share out of the hum volume on the
    // next Think.
    laser->fade = 0.0f;
}

void RKTBoss::AllBladesOn()
{
    for (int32_t b = 0; b < kBlades; ++b)
        BladeOn(b);
}

void RKTBoss::AllBladesOff()
{
    for (int32_t b = 0; b < kBlades; ++b)
        BladeOff(b);
}

// The outputs are written only when the result is true; after false they still hold what the
// caller put there.
bool RKTBoss::BladeEnds(int32_t b, Vec3* tip, Vec3* base)
{
    const Blade& blade = blades[b];
    if (model == nullptr || blade.tipNode == nullptr || blade.baseNode == nullptr)
        return false;
    *tip = RktNodeAt(model, blade.tipNode);
    *base = RktNodeAt(model, blade.baseNode);
    return true;
}

// False means just one thing: the stage blocks the line from the boss to the blade's base. True
// also covers launches that were quietly dropped for want of nodes, a record or a beam, or because
// the player is protected, so it is no proof that a beam flies.
bool RKTBoss::LaunchBlade(int32_t b, bool planted)
{
    Vec3 tip{}, base{};
    if (!BladeEnds(b, &tip, &base))
        return true;
    // The boss's own body stands around its reference point: only the stage can refuse the launch.
    if (TestLineAgainstStageWithoutBodies(*GetNavelPositionRef(), base, false, false, nullptr, 0.0f))
        return false;
    if (GetEnemyPlayer().IsProtected())
        return true;
    BeamRecord* free = nullptr;
    for (BeamRecord& record : throughBeams) {
        // A record whose beam has ended by itself still holds the task pointer but its handle is
        // no longer valid. It is emptied here, before the search looks at it, so it can serve this
        // very launch.
        if (record.slot.task != nullptr && !record.slot.handle.IsValid()) {
            record.slot = BossTaskSlot{};
            record.used = 0;
        }
        if (free == nullptr && record.used == 0)
            free = &record;
    }
    if (free == nullptr)
        return true;
    // The beam gets the address of pcAimPoint, not a copy. Think rewrites that point on each
    // frame, so the member must stay in place while a beam may use it.
    RktThroughBeam* beam = RktThroughBeam::Create(tip, &pcAimPoint);
    if (beam == nullptr)
        return true;
    if (planted)
        beam->PinBetween(base, tip);
    // The record is taken and the blade put out only after creation succeeded, so a failed launch
    // costs neither.
    free->used = 1;
    free->slot.Hold(beam);
    BladeOff(b);
    return true;
}

// Counts without tidying: a record whose beam has ended is skipped here and is emptied later by
// LaunchBlade or UpdateAttack.
int32_t RKTBoss::LiveBeams()
{
    int32_t n = 0;
    for (BeamRecord& record : throughBeams)
        n += record.used != 0 && record.slot.task != nullptr && record.slot.handle.IsValid() ? 1 : 0;
    return n;
}

// --- per frame ---

bool RKTBoss::Think()
{
    // When the base refuses the frame, the hum, aim point, blade lighting and cooldown all stay as
    // they were.
    if (!BossBase::Think())
        return false;
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && humSound != 0) {
        float sum = 0.0f;
        for (Blade& blade : blades)
            if (SwordLaser* laser = blade.laser.Live())
                sum += laser->fade;
        // The volume is the mean fade over all six blades. Three fully lit and three dark give 3 /
        // 6 = 0.5, and a blade without a laser counts as dark.
        slots->SetVolume(humSound, 0, sum / float(kBlades));
        slots->SetPosition(humSound, position.x, position.y, position.z);
    }
    const Actor* body = GetEnemyPlayer().Body();
    const Vec3 player = body != nullptr ? body->position : playerPosition;
    // Aims 4 units above the player's position. Without a player body the last known
    // playerPosition is used.
    pcAimPoint = {player.x, player.y + kRktAimRaise, player.z};
    // The body capsule is 13 wide in radius while lifted and 5 on the ground, refreshed here so
    // that a change of lifted takes effect by the next frame.
    bodyCapsule.capsule.radius = lifted != 0 ? kRktLiftedHeight : kRktGroundHeight;

    const int32_t clock = motionFrame;
    switch (motionId) {
    case 7:
    case 8:
    case 9:
        // Dark up to and including 6199, lit from 6200 on. Setting it on each frame, not at one
        // moment, means a skipped frame can't miss the switch.
        if (clock <= 6199)
            AllBladesOff();
        else
            AllBladesOn();
        break;
    case 32:
    case 33:
        if (clock >= 200)
            AllBladesOff();
        break;
    case 38:
        if (clock >= 13000)
            AllBladesOn();
        break;
    case 39:
        if (clock >= 19200)
            AllBladesOn();
        break;
    default: {
        bool tailCut = false;
        if (motionId == 63) {
            // During motion 63 the tail blade alone is lit from 200 to 9999.
            tailCut = RktIn(clock, 200, 9999);
        } else if (MiniDemo* scene = RktRunningScene()) {
            tailCut = RktIn(scene->GetElementTime(), 400, 30599);
        } else {
            // With neither motion 63 nor a running scene, the blades keep the state that launches
            // and earlier motions left them in. Falling through would relight a blade just
            // launched.
            break;
        }
        // Outside the window the reverse is enforced: the other blades come on and the tail goes
        // out, so the two are never lit together by this step.
        for (int32_t b = 0; b < kTailBlade; ++b)
            tailCut ? BladeOff(b) : BladeOn(b);
        if (tailCut) {
            BladeOn(kTailBlade);
            if (SwordLaser* tail = blades[kTailBlade].laser.Live())
                tail->fade = 1.0f;
        } else {
            BladeOff(kTailBlade);
        }
        break;
    }
    }
    // Counts in seconds at sixty calls a second, so 2.0 lasts about 120 calls. It may end slightly
    // below 0, so test it with a comparison, not for equality with 0.
    if (beamCooldown > 0.0f)
        beamCooldown -= kRktSecondPerFrame;
    return true;
}

void RKTBoss::AfterStateUpdate()
{
    BossBase::AfterStateUpdate();
    const uint32_t hitBlades = HitPhaseBlades(motionId);
    const bool drawing = model != nullptr && model->GetFrameInfoChannel(2) == 1;
    // The length scale of a striking blade follows the attack phase: 1.5 before phase 1, 4.2 in
    // phases 1 and 2, 1.2 in phase 3 and 0.8 otherwise. Blades outside the motion's mask stay at
    // 0.8 throughout.
    float hitGlow = 0.8f;
    if (IsAttackPhaseBelow(1))
        hitGlow = 1.5f;
    else if (IsAttackPhase(1) || IsAttackPhase(2))
        hitGlow = 4.2f;
    else if (IsAttackPhase(3))
        hitGlow = 1.2f;
    for (int32_t b = 0; b < kBlades; ++b) {
        Blade& blade = blades[b];
        SwordLaser* laser = blade.laser.Live();
        if (laser == nullptr)
            continue;
        const bool inHit = (hitBlades & (1u << b)) != 0;
        if (SlhTrack* trail = blade.trail.Live()) {
            Vec3 tip{}, base{};
            if (drawing && inHit && BladeEnds(b, &tip, &base)) {
                const Vec3 d{tip.x - base.x, tip.y - base.y, tip.z - base.z};
                const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
                // Stretches the trail to 16 units from the base whatever the blade's length: a tip
                // 4 units along x gives a point 16 units along x. A blade of no length uses the
                // tip itself, which avoids dividing by 0.
                const Vec3 far = length > 0.0f ? Vec3{base.x + kRktTrailReach * d.x / length,
                                                      base.y + kRktTrailReach * d.y / length,
                                                      base.z + kRktTrailReach * d.z / length}
                                               : tip;
                trail->AddPoints(far, base);
                trail->SetColor(255, 255, 255);
            } else if (trail->State() != SlhTrack::kStateFading) {
                trail->FadeOut(kRktTrailFadeFrames);
            }
        }
        laser->SetLengthScale(inHit ? hitGlow : 0.8f);
    }
}

bool RKTBoss::UpdateBladeGlow()
{
    // From 3 upward on channel 0 the points are left as they are.
    if (model != nullptr && model->GetFrameInfoChannel(0) >= 3)
        return true;
    Vec3 tip{}, base{};
    if (!BladeEnds(2, &tip, &base))
        return true;
    // The segment reaches past the base, 1.7 blade lengths from the tip; the far end is the one that sweeps.
    bladeTip[1] = bladeTip[0];
    // With the tip at 0 and the base at 10 along one axis, the far end lands at 10 + 0.7 * 10 =
    // 17.
    bladeTip[0] = {base.x + kRktSegmentReach * (base.x - tip.x), base.y + kRktSegmentReach * (base.y - tip.y),
                   base.z + kRktSegmentReach * (base.z - tip.z)};
    bladeTip[2] = tip;
    return true;
}

bool RKTBoss::DrawFootShadows()
{
    DropShadowDrawer& shadows = GetDropShadowDrawer();
    shadows.SetShadowDrawState(1677);
    // The drawer gets the ground plane with all four numbers negated: the same plane, facing the
    // other way.
    shadow.plane = Vec4{-groundContact.plane[0], -groundContact.plane[1], -groundContact.plane[2],
                        -groundContact.plane[3]};
    shadows.DrawDropShadow(shadow, model);
    // The draw state goes back to 0 before the base draws its own shadows, which would otherwise
    // inherit the one set above.
    shadows.SetShadowDrawState(0);
    return BossBase::DrawFootShadows();
}

bool RKTBoss::UpdateAttack()
{
    Actor* body = GetEnemyPlayer().Body();
    // A player who can't be hit ends the whole step, so neither the beams nor the base's melee
    // test runs.
    if (body == nullptr || !body->CanBeHit(motionId, 1, false))
        return false;
    EnemyPlayer& player = GetEnemyPlayer();
    for (BeamRecord& record : throughBeams) {
        if (record.slot.task == nullptr)
            continue;
        if (!record.slot.handle.IsValid()) {
            record.slot = BossTaskSlot{};
            record.used = 0;
            continue;
        }
        auto* beam = static_cast<RktThroughBeam*>(record.slot.task);
        // Must come before HitTestSphere: that call marks the beam, so testing against a protected
        // player would use up its single hit for nothing.
        if (player.IsProtected() || beam->phase != RktThroughBeam::kFlying)
            continue;
        // The beam's own test plays the hit's sound and marks the beam, so that it hurts at most once.
        if (!beam->HitTestSphere(body->position, kRktBeamHitRadius, nullptr))
            continue;
        player.MarkHitByBullet();
        body->ReceiveDamage(kRktBeamDamage, kRktBeamReaction, player.SetMotionNumber(kRktBeamPlayerMotion), 0,
                            kRktBeamPower, kRktBeamFlags, Vec3{0.0f, 0.0f, 0.0f}, false, this);
    }
    // Beam hits don't affect the result, which comes from the base's melee test alone.
    return EnemyBase::UpdateAttack();
}

void RKTBoss::OnAttackHitPlayer()
{
    if (RktIn(motionId, 50, 66))
        PlayAt(kMeleeHitSound);
}

bool RKTBoss::ReceiveDamage(float damage, int32_t reaction, int32_t hitType, int32_t attackId, float knock,
                            uint32_t hitFlags, const Vec3& direction, bool unread, Actor* attacker)
{
    // Adds the damage as it was passed in, before the base judges it, so hits in motions that cost
    // no life still count toward LiftDamage.
    if (lifted != 0)
        LiftDamage += damage;
    return BossBase::ReceiveDamage(damage, reaction, hitType, attackId, knock, hitFlags, direction, unread,
                                   attacker);
}

// --- the bind ---

void RKTBoss::HookB()
{
    PlayOwn(14);
    // Both bodies are freed from the ground for the scene. FinishBindScene takes the mark off both
    // again, so the two methods must be kept as a pair.
    flags |= kActorNoGroundSnap;
    if (Actor* body = GetEnemyPlayer().Body())
        body->flags |= kActorNoGroundSnap;
    bindLostScene.Start(kBindScene);
}

void RKTBoss::FinishBindScene()
{
    EnemyPlayer& player = GetEnemyPlayer();
    // Life is tested before the 5 damage is dealt, so a player still alive at this point is
    // knocked flat even if that damage is the last.
    if (Actor* body = player.Body(); body != nullptr && body->life > 0.0f)
        KnockPlayerFlat();
    PlayerHitByEnemy(5.0f, this);
    // The scene's mark comes off again, or both would keep walking through the stage.
    flags &= ~kActorNoGroundSnap;
    if (Actor* body = player.Body())
        body->flags &= ~kActorNoGroundSnap;
    ChangeState(kEnemyRoleIdle);
}

// --- answers to the enemy base ---

int32_t RKTBoss::GetAttackIndex(int32_t motion)
{
    return kRktAttacks.RowOfMotion(motion);
}

float RKTBoss::GetTableValue(int32_t row, int32_t column)
{
    return kRktAttacks.Value(row, column);
}

// On the ground the base's mapping holds, except that logical motion 6 is refused. In the air just
// 0, 23 to 33 and 40 to 42 have an answer: 26, for instance, gives 46. Everything else gives -1.
int32_t RKTBoss::MapMotion(int32_t logical)
{
    if (lifted == 0)
        return logical == 6 ? -1 : BossBase::MapMotion(logical);
    switch (logical) {
    case 0: return 47;
    case 23:
    case 26:
    case 27:
    case 30:
    case 31:
    case 32:
    case 33:
    case 40:
    case 41: return 46;
    case 24:
    case 28: return 44;
    case 25:
    case 29: return 45;
    case 42: return 42;
    default: return -1;
    }
}

// In the air the boss neither blocks nor avoids; the base is asked only on the ground.
bool RKTBoss::BlocksHit(int32_t directionClass, uint32_t hitFlags)
{
    return lifted == 0 && BossBase::BlocksHit(directionClass, hitFlags);
}

bool RKTBoss::ShouldAvoid(int32_t facingClass)
{
    return lifted == 0 && BossBase::ShouldAvoid(facingClass);
}

void RKTBoss::StartAttack()
{
    // In the air the choice is an even one between two attacks; on the ground it is one of three
    // by remainder, so a random 7 gives 7 % 3 = 1 and picks kTadan.
    if (lifted != 0) {
        ChangeState(CrtRand() % 2 == 0 ? kKyuKoka : kThroughBeam);
        return;
    }
    static constexpr int32_t kGround[3] = {kCombo3Dan, kTadan, kSippoKiri};
    ChangeState(kGround[CrtRand() % 3]);
}

int32_t RKTBoss::GetVoiceSoundId(int32_t voice)
{
    return VoiceFor(kRktVoices, voice);
}

int32_t RKTBoss::GetFlinchWindow()
{
    const int32_t m = motionId;
    // In motions 48, 49, 52, 55, 58 and 60 to 66 the window is 0; in the rest it is 2000.
    if (m == 48 || m == 49 || m == 52 || m == 55 || m == 58 || RktIn(m, 60, 66))
        return 0;
    return kRktFlinch;
}

bool RKTBoss::OnHitWhileReeling()
{
    // A stunned boss stays in its state; otherwise the hit sends it off to correct its distance.
    if (!IsStunned())
        ChangeState(kEnemyRoleMeasureDistance);
    return true;
}

bool RKTBoss::TakesLifeDamage()
{
    // Tested first, so a finishing attack costs life even in the motions that refuse it below.
    if (GetEnemyPlayer().IsFinishAttackMotion())
        return true;
    const int32_t m = motionId;
    if (m == 47 || m == 48 || m == 67)
        return false;
    // Motion 64 costs no life up to and including 7000, and motion 66 costs none from 7000 on.
    if (m == 64 && motionFrame <= 7000)
        return false;
    if (m == 66 && motionFrame >= 7000)
        return false;
    return true;
}

bool RKTBoss::FeedsDamageGauge()
{
    // In the air hits go to LiftDamage instead of the damage gauge.
    return lifted == 0 && EnemyBase::FeedsDamageGauge();
}

void RKTBoss::DrawDebugInfo()
{
    BossBase::DrawDebugInfo();
    constexpr int32_t kX = 104;
    // Works out to 228, nine rows of 16 below 84; each later print moves y down one row before
    // drawing.
    int32_t y = 84 + 16 * 9;
    GcDebugPrint(kX, y, "LiftDamage %f", double(LiftDamage));
    GcDebugPrint(kX, y += 16, lifted != 0 ? "アップ" : "ダウン");
    GcDebugPrint(kX, y += 16, "BackDist %f", double(probeDistance[kProbeBack]));
    GcDebugPrint(kX, y += 16, "RightDist %f", double(probeDistance[kProbeSideA]));
    GcDebugPrint(kX, y += 16, "LeftDist %f", double(probeDistance[kProbeSideB]));
    GcDebugPrint(kX, y += 16, "MotFrm: %d", motionFrame);
    GcDebugPrint(kX, y += 16, "DmgAccum:   %f", double(totalDamage));
}

// --- helpers of the states ---

bool RKTBoss::MotionEnded()
{
    // Without a model the motion counts as ended, so no state hangs waiting for it.
    return model == nullptr || !model->IsMotionPlaying(0);
}

// Turning stops once phase 1 begins, so the strike keeps the direction it had then.
void RKTBoss::TurnBeforeHit()
{
    if (IsAttackPhaseBelow(1))
        TurnTowardPlayer(defaultTurnRate);
}

void RKTBoss::StartBodyGlow()
{
    StartNoGuardGlow(*this, 30, 0xff96ffffu);
}

void RKTBoss::PlayAt(int32_t sound)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play3D(sound, 0, position.x, position.y, position.z);
}
