// The cable-bound boss's weapons: the head beam and the charge trail, the yellow field, the stones and the
// blue blast, their upkeep every frame and their hits on the player.
#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/boss/ASTBoss.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/chrfx/AstSolBlue.h"
#include "game2/chrfx/AstSolYellow.h"
#include "game2/chrfx/AstStoneAtk.h"
#include "game2/chrfx/BKTame.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/FinishSlash.h"
#include "game2/enemy/EnemyAttacks.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kHitsFrontArc = 0.5235988f; // 30 degrees
constexpr float kHitsClashReach = 60.000004f;
constexpr float kHitsPlayerRadius = 15.0f;
constexpr float kHitsBladeRadius = 0.3f;
constexpr float kHitsYellowRadius = 9.0f;
constexpr float kHitsStoneRadius = 10.0f;
// The square of 20 units, because it is compared with a squared distance.
constexpr float kHitsReturnedSquared = 400.0f;
// Loaded into m_nBeamHitWait after a beam hit and counted down by elapsed frames in UpdateAttack.
// At 2 frames a pass, 30 lasts 15 passes. The fat beam does not wait for it.
constexpr int32_t kHitsBeamWait = 30;
constexpr int32_t kHitsStoneReaction = 217;
constexpr float kHitsTwoPi = 6.2831855f;

struct BeamValues {
    float damage, power;
    uint32_t flags;
    float drain;
};
constexpr BeamValues kThinBeamValues = {3.0f, 60.000004f, 4u, 0.1f};
constexpr BeamValues kFatBeamValues = {15.0f, 100.0f, 0x84u, 0.5f};

struct ChargeValues {
    TameParams params;
    bool shown;
};
// The rows must stay in the order of ChargePreset, because SetChargeTrail uses the preset as an
// index with no range check. The first two rows differ only in shown, so switching between them
// hides or shows the trail and leaves its parameters alone.
constexpr ChargeValues kChargePresets[3] = {
    {{1.0f, 40.0f, 120, 200, 0xffff00ffu}, false},
    {{1.0f, 40.0f, 120, 200, 0xffff00ffu}, true},
    {{1.0f, 40.0f, 60, 600, 0x0000ffffu}, true},
};

constexpr const char* kHelmetTables[2] = {"EFFECT_HELMET_NORMAL", "EFFECT_HELMET_FAT"};
constexpr const char* kHelmetImages[2][3] = {
    {"helmetbeam-s-flash01.BIN", "helmetbeam-s-flash02.BIN", "helmetbeam-s-line01.BIN"},
    {"helmetbeam-flash01.BIN", "helmetbeam-flash02.BIN", "helmetbeam-line01.BIN"},
};
constexpr float kHelmetWidths[2] = {1.5f, 4.5f};

Vec4 HitsV4(const Vec3& v)
{
    return {v.x, v.y, v.z, 0.0f};
}

float HitsDistanceSquared(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

// Starts a beam only when none is live and the kind is one of the two real ones; the range test
// also keeps the helmet arrays within bounds. On false, m_nBeamKind keeps its old value.
bool ASTBoss::StartHeadBeam(int32_t beamKind)
{
    if (m_HelmetBeam.Live() != nullptr || beamKind < kThinBeam || beamKind > kFatBeamKind)
        return false;
    RslTable* table = ProjectileResourceTable(kHelmetTables[beamKind]);
    const GenBeam::Images images{FindEffectImageIn(table, kHelmetImages[beamKind][0]),
                                 FindEffectImageIn(table, kHelmetImages[beamKind][1]),
                                 FindEffectImageIn(table, kHelmetImages[beamKind][2])};
    ModelNode* node = model != nullptr ? model->FindNodeByName("Beam") : nullptr;
    m_HelmetBeam.Hold(GenBeam::Create(images, node, 1.0f, kHelmetWidths[beamKind], 0));
    GenBeam* beam = m_HelmetBeam.Live();
    if (beam == nullptr)
        return false;
    // The beam gets the address of a member, not a copy, so it can follow the point as it moves.
    // AfterStateUpdate may later swap in the blade point, which is a member too and lives as long
    // as the boss.
    beam->target = &m_vBeamEnd;
    m_nBeamKind = beamKind;
    return true;
}

// Only asks the beam to finish. m_nBeamKind stays set until Live() returns null, when
// AfterStateUpdate or UpdateAttack clears it. With no live beam the call does nothing, so a state
// may call it in both Execute and Exit.
void ASTBoss::EndHeadBeam()
{
    if (GenBeam* beam = m_HelmetBeam.Live())
        beam->Finish();
}

bool ASTBoss::StartSolYellow()
{
    AstSolYellow* field = AstSolYellow::Create(&m_vPcSmooth, &position);
    if (field == nullptr)
        return false;
    m_SolYellow.Hold(field);
    return m_SolYellow.Live() != nullptr;
}

void ASTBoss::SetChargeTrail(ChargePreset preset)
{
    BKTame* trail = m_pChargeTrail.Live();
    if (trail == nullptr)
        return;
    const ChargeValues& values = kChargePresets[preset];
    trail->SetParams(values.params);
    trail->shown = values.shown ? 1 : 0;
}

void ASTBoss::LaunchStone()
{
    // The angle covers the full circle and the radius runs from 20 to 60: a draw of 0 gives 20,
    // one of 32767 gives 60.
    const float angle = float(CrtRand()) * kHitsTwoPi / 32767.0f;
    const float radius = 20.0f + float(CrtRand()) * 40.0f / 32767.0f;
    const int32_t stoneKind = CrtRand() % 4;
    const Vec3 along = YawDirection(angle);
    const Vec3 at{position.x + radius * along.x, position.y, position.z + radius * along.z};
    if (GetEnemyPlayer().IsProtected())
        return;
    // The first free record takes the stone. A record whose stone is no longer live is freed on
    // the way, and when every record is taken the call ends without throwing anything.
    for (StoneRecord& record : m_Stones) {
        if (record.stone.Live() == nullptr)
            record.used = 0;
        if (record.used != 0)
            continue;
        record.stone.Hold(AstStoneAtk::Create(at, &m_vPcPoint, stoneKind, this));
        record.used = record.stone.InUse() ? 1 : 0;
        return;
    }
}

void ASTBoss::AfterStateUpdate()
{
    if (m_HelmetBeam.Live() == nullptr)
        m_nBeamKind = kNoBeam;
    m_SolYellow.Live();
    m_SolBlue.Live();
    for (TaskSlot<FinishSlash>& fx : m_CableBreakFx)
        fx.Live();

    Vec3 node{};
    if (BKTame* charge = m_pChargeTrail.Live(); charge != nullptr && BeamNodePosition(&node))
        charge->SetPoints(node, node);

    GenBeam* beam = m_HelmetBeam.Live();
    if (beam == nullptr)
        return;
    // A reflected beam aims at m_vBeamEnd again. During the bind it aims at the player's blade
    // tip, refreshed on each call. In other states the target is left as it was last set.
    if (m_bBeamReflected != 0) {
        beam->target = &m_vBeamEnd;
    } else if (machine.currentIndex == kTuba) {
        if (Actor* player = GetEnemyPlayer().Body()) {
            player->GetBladeTipPosition(&m_vBladePoint);
            beam->HitTestSphere(m_vBladePoint, kHitsBladeRadius, 1);
            beam->target = &m_vBladePoint;
        }
    }
    if (m_HelmetBeam.Live() == nullptr)
        m_nBeamKind = kNoBeam;
}

bool ASTBoss::StoneHits(Actor& player)
{
    EnemyPlayer& hero = GetEnemyPlayer();
    bool hurt = false;
    for (StoneRecord& record : m_Stones) {
        if (!record.stone.InUse())
            continue;
        AstStoneAtk* stone = record.stone.Live();
        if (stone == nullptr) {
            record.used = 0;
            continue;
        }
        if (hero.IsProtected() || !player.CanBeHit(0, 1, false))
            continue;
        // The stone tests its own last step and shows its impact where it met the sphere.
        Vec3 met{};
        if (!stone->HitTestSphere(m_vPcPoint, kHitsStoneRadius, &met))
            continue;
        hero.MarkHitByBullet();
        Actor* thrower = ActorList::FindFirstOfKind(kKind);
        const bool taken = player.ReceiveDamage(1.0f, 45, hero.SetMotionNumber(kHitsStoneReaction), 0, 10.0f, 0x84u,
                                                YawDirection(0.0f), false, thrower);
        hurt = hurt || taken;
        if (!taken) {
            PlayAt(kUnhurtSound, player.position);
            DrainPlayerBattery(0.1f);
        }
    }
    return hurt;
}

// Returns whether UpdateAttack may go on to the other weapons, not whether the beam hit. Call it
// only while the beam is live, as the pointer is used without a null test.
bool ASTBoss::HeadBeamHits(Actor& player, bool hittable)
{
    EnemyPlayer& hero = GetEnemyPlayer();
    GenBeam* beam = m_HelmetBeam.Live();
    const bool fat = m_nBeamKind == kFatBeamKind;
    const BeamValues& values = fat ? kFatBeamValues : kThinBeamValues;
    const bool ready = m_nBeamKind != kThinBeam || m_nBeamHitWait <= 0;
    // While reflected, the beam cannot hurt the player. Once m_vBeamEnd comes within 20 units of
    // the beam node, the boss goes into its damage state. The beam is ended outright here, because
    // one kept for the bind is not ended by the thin beam state's Exit.
    if (m_bBeamReflected != 0) {
        Vec3 node = position;
        BeamNodePosition(&node);
        if (HitsDistanceSquared(node, m_vBeamEnd) < kHitsReturnedSquared) {
            ChangeState(kEnemyRoleDamage);
            m_bBeamReflected = 0;
            m_bBeamClashed = 0;
            EndHeadBeam();
        }
        return hittable;
    }
    const bool inFront = AngleToTargetXZ(HitsV4(position), HitsV4(player.position), rotation.y) < kHitsFrontArc;
    bool hit = false;
    // A clash blocks further hits while it lasts. The test is made even when hittable is false;
    // only what follows from a hit depends on that.
    if (inFront && m_bBeamClashed == 0 && !hero.IsHitReactionMotion() && !hero.IsKnockdownMotion())
        hit = beam->HitTestSphere(playerReference, kHitsPlayerRadius, 1);
    if (!hittable)
        return false;
    if (!(ready && hit && inFront))
        return true;
    m_nBeamHitWait = kHitsBeamWait;
    const bool facesBoss =
        AngleToTargetXZ(HitsV4(player.position), HitsV4(position), player.rotation.y) < kHitsFrontArc;
    // A clash replaces the damage: it needs the thin beam, the player nearer than 60 units, charge
    // left in the equipment and a slash made facing the boss. Raising m_bBeamClashed makes
    // UpdateAttack stop its pass and makes the beam state's Exit leave the beam alive.
    if (m_nBeamKind == kThinBeam && distToPlayer < kHitsClashReach && hero.EquipmentCharge() > 0.0f &&
        player.IsBusyMotion() && hero.IsSlashAttackMotion() && facesBoss) {
        m_bBeamClashed = 1;
        hero.StartBindWith(this);
        return true;
    }
    const bool taken = player.ReceiveDamage(values.damage, 0, 0, motionId, values.power, values.flags,
                                            YawDirection(rotation.y), false, this);
    if (taken) {
        PlayHere(kHurtSound);
        downTimer = 0;
    }
    // The fat beam drains the battery by 1.0 even when its damage is taken, while the thin one
    // drains 0.1 and only when it is not.
    if (fat) {
        DrainPlayerBattery(1.0f);
    } else if (!taken) {
        PlayAt(kUnhurtSound, player.position);
        DrainPlayerBattery(values.drain);
    }
    return true;
}

void ASTBoss::SolYellowHits(Actor& player, bool hittable)
{
    AstSolYellow* field = m_SolYellow.Live();
    if (field == nullptr || !field->HitTestSphere(m_vPcPoint, kHitsYellowRadius) || !hittable)
        return;
    const bool taken =
        player.ReceiveDamage(5.0f, 0, 0, motionId, 60.000004f, 1u, YawDirection(rotation.y), false, this);
    if (taken) {
        PlayHere(kHurtSound);
        downTimer = 0;
    } else {
        PlayAt(kUnhurtSound, player.position);
        DrainPlayerBattery(0.3f);
    }
}

void ASTBoss::SolBlueHits(Actor& player, bool hittable)
{
    AstSolBlue* blast = m_SolBlue.Live();
    if (blast == nullptr || blast->phase != AstSolBlue::kSpread || !blast->HitTest(m_vPcPoint) || !hittable)
        return;
    EnemyPlayer& hero = GetEnemyPlayer();
    // The enemy hit flag is raised before ReceiveDamage and lowered after it on both outcomes, so
    // keep any early return out of this stretch.
    hero.SetEnemyHitFlag(1);
    if (hero.IsLockedOnEnemy())
        hero.ReleaseLockOn();
    const bool taken =
        player.ReceiveDamage(999.0f, 0, 0, motionId, 3.0f, 0x88u, YawDirection(rotation.y), false, this);
    hero.SetEnemyHitFlag(0);
    if (taken) {
        PlayHere(kHurtSound);
        downTimer = 0;
    }
}

bool ASTBoss::UpdateAttack()
{
    if (m_HelmetBeam.Live() == nullptr)
        m_nBeamKind = kNoBeam;
    m_SolYellow.Live();
    m_SolBlue.Live();
    for (TaskSlot<FinishSlash>& fx : m_CableBreakFx)
        fx.Live();
    Actor* player = GetEnemyPlayer().Body();
    if (player == nullptr)
        return false;
    // Settled once, before the stones, so a stone that hits now does not change how the beam,
    // field and blast are judged in this pass.
    const bool hittable = player->CanBeHit(motionId, 1, false);
    StoneHits(*player);
    // Held at 0 once run out: only whether it has run out matters.
    m_nBeamHitWait = m_nBeamHitWait > GameFrame.frames ? m_nBeamHitWait - GameFrame.frames : 0;
    if (m_HelmetBeam.Live() != nullptr) {
        // Comparing the flag before and after shows a clash that began in this very pass; it ends
        // the update at once, before the field, the blast and HitTargets. An unhittable player
        // with a live beam ends it too, but with false.
        const bool before = m_bBeamClashed != 0;
        const bool goOn = HeadBeamHits(*player, hittable);
        if (!before && m_bBeamClashed != 0)
            return true;
        if (!goOn)
            return false;
    }
    SolYellowHits(*player, hittable);
    SolBlueHits(*player, hittable);
    return HitTargets();
}
