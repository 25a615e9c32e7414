// The twin-blade boss's class: its tuning, blades, the answers it gives the enemy base, its attack choice
// and its per-frame work (lasers, trails, the bind counter, bubble contact and the blades' hum). Its states
// are in MGNBossStates.cpp.
#include "game2/boss/MGNBoss.h"

#include <cmath>

#include "game2/boss/common/AttackTable.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/boss/common/BossTables.h"
#include "game2/chrfx/SoapBubble.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/SwordLaser.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "platform/crt/CrtRand.h"

namespace {

// The last column is the motion that RowOfMotion looks up. Rows run from 43 to 59 without a gap,
// so motion 46 is row 3.
constexpr AttackRow kMgnAttackRows[] = {
    {25.0f, 4.7124f, 0.3f, 1.0f, 2, 43},    {25.0f, 4.7124f, 0.3f, 1.0f, 1, 44},
    {25.0f, 4.7124f, 0.3f, 1.0f, 1, 45},    {30.0f, 3.1416f, 1.0f, 35.0f, 260, 46},
    {25.0f, 4.7124f, 1.0f, 1.0f, 258, 47},  {25.0f, 4.7124f, 1.0f, 1.0f, 1, 48},
    {25.0f, 4.7124f, 1.0f, 1.0f, 1, 49},    {30.0f, 3.1416f, 1.0f, 35.0f, 132, 50},
    {30.0f, 6.2832f, 3.0f, 70.0f, 132, 51}, {30.0f, 6.2832f, 1.3f, 70.0f, 132, 52},
    {30.0f, 6.2832f, 1.3f, 70.0f, 132, 53}, {30.0f, 6.2832f, 1.4f, 70.0f, 132, 54},
    {30.0f, 3.1416f, 5.0f, 70.0f, 132, 55}, {25.0f, 3.1416f, 0.2f, 1.0f, 1, 56},
    {25.0f, 3.1416f, 0.3f, 1.0f, 258, 57},  {30.0f, 3.1416f, 2.0f, 35.0f, 2, 58},
    {5.0f, 1.5708f, 1.0f, 5.0f, 1, 59},
};
constexpr AttackTable kMgnAttacks{kMgnAttackRows};

constexpr VoiceEntry kMgnVoices[] = {{1, 1518}, {2, 1519}, {3, 1520}, {4, 1522}, {5, 1523},
                                     {6, 1524}, {7, 1516}, {8, 1517}, {9, 1526}};

constexpr PhaseFlinch kMgnFlinch{.idleState = kEnemyRoleIdle, .idle = 6000, .guardState = kEnemyRoleGuard,
                                 .guard = 2000, .lateFrom = 3, .late = 6000, .early = 0};

// Spawn values of both lasers (the effect's block layout; elements past 11 are not read).
constexpr SwordLaserParams kMgnLaserParams{{60, 52, 1, 40, 255, 5, 500, 1000, 128, 255, 128, 0}};
constexpr int32_t kMgnLaserValue = -192;
constexpr int32_t kMgnTrailHistory = 10;
constexpr const char* kMgnTrailImage = "MGN-bk-kiseki01.BIN";
// Frames a trail takes to fade: the long value when the motion's trail key is 2, the quick one for
// any other key that does not draw.
constexpr int32_t kMgnTrailFrames = 30;
constexpr int32_t kMgnTrailQuickFrames = 6;
// The blades' node pairs, tip first.
constexpr const char* kMgnBladeNodes[2][2] = {{"LASERT", "LASERB"}, {"LASER2T", "LASER2B"}};

constexpr float kMgnLowLifePercent = 40.0f;
constexpr float kMgnComboBReach = 50.0f;
constexpr int32_t kMgnBubbleReaction = 45;
constexpr int32_t kMgnBubbleReactionMotion = 217;
constexpr float kMgnBubbleKnock = 5.0f;
constexpr uint32_t kMgnBubbleFlags = 132;
constexpr float kMgnBubbleReach = 5.0f;
constexpr int32_t kMgnHumLast = 6;

void PlayMgnSound(int32_t sound, const Vec3& at)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play3D(sound, 0, at.x, at.y, at.z);
}

} // namespace

MGNBoss::MGNBoss()
{
    kind = kKind;
    maxLife = life = kLife;
}

MGNBoss::~MGNBoss()
{
    ReleaseBubblesAndTexture();
}

bool MGNBoss::LoadResources()
{
    EnemyBase::LoadResources();
    // Indices 0 to 9, without 6, hold the common states. The combos, the bubble attack and the
    // look-around are the boss's own.
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, CmIdle::Instance()}, {2, CmPursuit::Instance()},
                  {3, CmMeasureDist::Instance()}, {4, CmSideMove::Instance()}, {5, CmDamage::Instance()},
                  {7, CmGuard::Instance()}, {8, CmDeath::Instance()}, {9, CmTuba::Instance()},
                  {kComboA, &mgnAtkCmbAState}, {kComboB, &mgnAtkCmbBState}, {kComboC, &mgnAtkCmbCState},
                  {kComboD, &mgnAtkCmbDState}, {kBubbles, &mgnAtkAState}, {kLookAround, &mgnlostpcState}},
                 kBankStart);
    SetBladeLock(24000, 5);
    SetDamageGauge(50.0f, 0.02f);
    SetGuardGauge(30.0f, 0.05f);
    SetFinisherHitsForKnockdown(3);
    SetAttackChance(70);
    SetGuardChance(20);
    return true;
}

// Called by both Unload and the destructor. The loaded flag drops to zero here, so the second call
// does not release the texture again.
void MGNBoss::ReleaseBubblesAndTexture()
{
    for (BubbleRecord& record : bubbles) {
        record.active = 0;
        record.bubble.Kill();
    }
    if (trailTextureLoaded != 0) {
        // The trails must let go of the texture before it is released, or they would still point
        // at it.
        for (SwordTrailEffect* trail : bladeTracks)
            if (trail != nullptr)
                trail->SetTexture(nullptr);
        GcTexture::Release(&trailTexture);
        trailTextureLoaded = 0;
    }
}

bool MGNBoss::Unload()
{
    ReleaseBubblesAndTexture();
    return EnemyBase::Unload();
}

bool MGNBoss::AttachWeapon(Model* weapon, int32_t hand, const char* nodeName)
{
    if (weapon == nullptr)
        return false;
    BladeEffectMaker& maker = GetBladeEffectMaker();
    for (int32_t i = 0; i < 2; ++i) {
        const char* tip = kMgnBladeNodes[i][0];
        const char* base = kMgnBladeNodes[i][1];
        // A blade needs both of its nodes. A weapon with only the first pair gets one trail and
        // one laser, and the call still succeeds.
        if (weapon->FindNodeByName(tip) == nullptr || weapon->FindNodeByName(base) == nullptr)
            continue;
        // Existing effects are kept, so a second call does not create them twice. The laser is
        // tied to the weapon only when it is created.
        if (bladeTracks[i] == nullptr) {
            bladeTracks[i] = maker.CreateSwordTrail(kMgnTrailHistory);
            if (bladeTracks[i] != nullptr) {
                bladeTracks[i]->SetFlags(SwordTrailEffect::kRollingHistory, 0);
                bladeTracks[i]->SetColour(255, 255, 255);
            }
        }
        if (bladeTrails[i] == nullptr) {
            bladeTrails[i] = maker.CreateSwordLaser(&kMgnLaserParams);
            if (bladeTrails[i] != nullptr) {
                bladeTrails[i]->Attach(weapon, tip, base, nullptr);
                bladeTrails[i]->SetOn(true);
                if (auto* laser = dynamic_cast<SwordLaser*>(bladeTrails[i]))
                    laser->SetUserValue(kMgnLaserValue);
            }
        }
    }
    // A given node name wins over the hand number. Hands other than 2 and 3 have no default, and
    // the weapon then stays unattached although the result is true.
    const char* handName = nodeName != nullptr ? nodeName : hand == 3 ? "WPN_R" : hand == 2 ? "WPN_L" : nullptr;
    ModelNode* handNode = model != nullptr && handName != nullptr ? model->FindNodeByName(handName) : nullptr;
    if (handNode != nullptr)
        ModelNode::AttachModel(handNode, weapon);
    return true;
}

void MGNBoss::OnSpawn()
{
    for (BubbleRecord& record : bubbles) {
        record.active = 0;
        record.bubble.Clear();
    }
    RslTable* effects = resourceTable != nullptr ? resourceTable->FindTable("EFFECT") : nullptr;
    const int32_t item = effects != nullptr ? effects->IndexOfItem(kMgnTrailImage) : -1;
    // The image is set up once and kept for later spawns. The size check comes first, so a block
    // shorter than a texture header is not read as one.
    if (item >= 0 && trailTextureLoaded == 0) {
        void* image = effects->GetItemData(item);
        const uint32_t size = effects->GetItemSize(item);
        if (image != nullptr && size >= kGcTextureHeaderSize) {
            GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), &trailTexture, 0, 1, 0, false, size);
            trailTextureLoaded = 1;
        }
    }
    for (SwordTrailEffect* trail : bladeTracks) {
        if (trail == nullptr)
            continue;
        // The one place where a trail gets its texture. Trails made by AttachWeapon after this
        // call stay without it until the next spawn.
        trail->SetTexture(trailTextureLoaded != 0 ? &trailTexture : nullptr);
        trail->SetFlags(SwordTrailEffect::kRollingHistory, 0);
    }
}

bool MGNBoss::RequestReaction2()
{
    ChangeState(kBubbles);
    return true;
}

void MGNBoss::HookB()
{
    PlayMotion(14, false, 0, true, 0.2f);
    // Only starts the count. The blow itself is dealt by AfterStateUpdate once the counter is due.
    counter.Start(kCounterScene);
}

int32_t MGNBoss::GetAttackIndex(int32_t motion)
{
    return kMgnAttacks.RowOfMotion(motion);
}

bool MGNBoss::QueryI()
{
    // Decided by the motion alone: 43 to 57 except 46, 50 and 55. Motions 58 and 59 are in the
    // attack table too but give false.
    return motionId >= 43 && motionId <= 57 && motionId != 46 && motionId != 50 && motionId != 55;
}

float MGNBoss::GetTableValue(int32_t row, int32_t column)
{
    return kMgnAttacks.Value(row, column);
}

int32_t MGNBoss::GetVoiceSoundId(int32_t voiceKind)
{
    return VoiceFor(kMgnVoices, voiceKind);
}

int32_t MGNBoss::GetFlinchWindow()
{
    return kMgnFlinch.Window(machine.currentIndex, GetAttackPhase());
}

void MGNBoss::OnAttackHitPlayer()
{
    if (motionId >= 43 && motionId <= 58)
        PlayMgnSound(kBladeHitSound, position);
    // Remembered for motion 50 only. BubbleFollowUp reads it, and StartAttack clears it so that an
    // old hit does not count for a new attack.
    if (motionId == 50)
        hitLanded = 1;
}

void MGNBoss::StartAttack()
{
    hitLanded = 0;
    // The second half of a put-off: the last choice set the flag, and this one answers with combo
    // B if the player is within 50, or else measures the distance.
    if (afterAvoid != 0) {
        afterAvoid = 0;
        if (distToPlayer < kMgnComboBReach) {
            comboDRepeats = 0;
            ChangeState(kComboB);
        } else {
            ChangeState(kEnemyRoleMeasureDistance);
        }
        return;
    }
    if (distToPlayer < closeRange) {
        // With 6, the draws 3, 4 and 5 put the attack off, which is half of them. Below 40 percent
        // life the draw is 0 to 2, so the boss always attacks at this range.
        const int32_t n = life * 100.0f / maxLife < kMgnLowLifePercent ? 3 : 6;
        switch (CrtRand() % n) {
        case 0:
            comboDRepeats = 0;
            ChangeState(kComboA);
            break;
        case 1:
            comboDRepeats = 0;
            ChangeState(kComboB);
            break;
        case 2: ChangeState(kComboD); break;
        default:
            // The entry is empty: the state stays and the next choice follows up.
            ChangeState(kPutOff);
            afterAvoid = 1;
            break;
        }
        return;
    }
    if (distToPlayer < pursuitDistance) {
        switch (CrtRand() % 3) {
        case 0:
            comboDRepeats = 0;
            ChangeState(kComboA);
            break;
        case 1: ChangeState(kEnemyRoleIdle); break;
        default: ChangeState(kComboD); break;
        }
        return;
    }
    if (CrtRand() % 5 == 0)
        ChangeState(kComboD);
    ChangeState(kEnemyRolePursuit);
}

int32_t MGNBoss::LookRule()
{
    const float toPlayer = std::atan2(playerPosition.x - position.x, playerPosition.z - position.z);
    // The wrap matters near the back: with the player at -3.0 and the boss facing 3.0 the plain
    // difference is -6.0, but the real turn is about 0.28. Up to 45 degrees to either side counts
    // as in view.
    const float off = WrapAngle(toPlayer - rotation.y);
    return std::fabs(off) <= 0.7853982f ? int32_t(kEnemyRoleIdle) : int32_t(kLookAround);
}

int32_t MGNBoss::BubbleFollowUp()
{
    if (hitLanded != 0)
        if (const Actor* player = GetEnemyPlayer().Body()) {
            const int32_t m = player->motionId;
            // Its guard and guard-hit motions; 59 and 63 are not among them.
            if ((m >= 53 && m <= 58) || m == 60 || m == 61 || m == 62 || m == 64)
                return kBubbles;
        }
    return LookRule();
}

int32_t MGNBoss::RepeatRule()
{
    // The count stops combo D from being asked for twice running. The first call gives D in two of
    // three draws and counts it; the next clears the count and gives combo C in four of five
    // draws, otherwise idle.
    if (comboDRepeats > 0) {
        comboDRepeats = 0;
        return CrtRand() % 5 != 0 ? int32_t(kComboC) : int32_t(kEnemyRoleIdle);
    }
    if (CrtRand() % 3 != 0) {
        ++comboDRepeats;
        return kComboD;
    }
    return kEnemyRoleIdle;
}

void MGNBoss::SetLasersOn(bool on)
{
    for (SwordLaserEffect* laser : bladeTrails)
        if (laser != nullptr)
            laser->SetOn(on);
}

void MGNBoss::AfterStateUpdate()
{
    // Tested every frame against the motion, so the lasers come back even if motion 59 is cut
    // short.
    if (lasersOff != 0 && motionId != 59) {
        SetLasersOn(true);
        lasersOff = 0;
    }

    // Key 1 adds the blade's current edge to the trail, and any other value fades it. Without a
    // model the key is -1, which takes the quick fade.
    const int32_t trailKey = model != nullptr ? model->GetFrameInfoChannel(2) : -1;
    for (int32_t i = 0; i < 2; ++i) {
        SwordTrailEffect* trail = bladeTracks[i];
        if (trail == nullptr)
            continue;
        if (trailKey == 1) {
            Vec3 tip{}, base{};
            if (NodeWorldPosition(weaponModel1, kMgnBladeNodes[i][0], &tip) &&
                NodeWorldPosition(weaponModel1, kMgnBladeNodes[i][1], &base)) {
                trail->AddPoints(tip, base);
                trail->SetColour(255, 100, 100);
            }
        } else {
            trail->FadeOut(trailKey == 2 ? kMgnTrailFrames : kMgnTrailQuickFrames);
        }
    }

    if (counter.Due()) {
        KnockPlayerFlat();
        DealCounterBlow(kCounterDamage, this);
    }

    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    for (BubbleRecord& record : bubbles) {
        if (!record.bubble.InUse())
            continue;
        SoapBubble* bubble = record.bubble.Live();
        // The slot is still in use but its bubble is gone, so the record is marked free.
        if (bubble == nullptr) {
            record.active = 0;
            continue;
        }
        // Asked again for each bubble, so a hit from one can shield the player from the next in
        // the same frame.
        if (player == nullptr || !hero.IsAttackable() || player->IsRecoveryMotion() ||
            !player->CanBeHit(kBubbleAttack, 0, false))
            continue;
        const Vec3 at = {player->position.x, player->GetNavelPositionRef()->y, player->position.z};
        if (bubble->HitTestSphere(kMgnBubbleReach, at) == 0)
            continue;
        // The knock goes the way the boss faces, wherever the bubble touched the player.
        player->ReceiveDamage(kBubbleDamage, kMgnBubbleReaction, hero.SetMotionNumber(kMgnBubbleReactionMotion),
                              kBubbleAttack, kMgnBubbleKnock, kMgnBubbleFlags, YawDirection(rotation.y), false,
                              this);
    }

    const bool idleLook = motionId == 0 || motionId == 1;
    for (SwordLaserEffect* laser : bladeTrails)
        if (laser != nullptr)
            laser->SetPulse(idleLook);

    GameSoundSlots* slots = GetGameSoundSlots();
    // Only the hum follows. Work that must run without sound belongs above this line.
    if (slots == nullptr)
        return;
    // The hum belongs to motions 0 to 6. One handle is kept and moved with the boss, and zero
    // means that none is playing, so it is not started anew each frame.
    if (motionId >= 0 && motionId <= kMgnHumLast) {
        if (humSound == 0) {
            humSound = slots->PrepareSound(true, kHumSound, position.x, position.y, position.z, 0);
            slots->StartPrepared(humSound);
        }
        if (slots->IsValid(humSound))
            slots->SetPosition(humSound, position.x, position.y, position.z);
    } else if (humSound != 0) {
        slots->Stop(humSound, 0);
        humSound = 0;
    }
}

bool MGNBoss::MotionEnded()
{
    // Without a model a motion counts as ended, so states that wait for the end do not hang.
    return model == nullptr || !model->IsMotionPlaying(0);
}

int32_t MGNBoss::MotionClock()
{
    return model != nullptr ? TruncToInt32(model->GetMotionFrame(0)) : 0;
}

void MGNBoss::FacePlayer()
{
    // Sets the yaw in one go, while EnterAttack turns at the default rate.
    SetYaw(std::atan2(playerPosition.x - position.x, playerPosition.z - position.z));
}

void MGNBoss::EnterAttack(int32_t motion, float blend, int32_t frame)
{
    TurnTowardPlayer(defaultTurnRate);
    PlayMotion(motion, false, frame, false, blend);
}

// Returns true when the combo is over. For a chain of 43, 44, 45, phase 4 of 43 starts 44, phase 4
// of 44 starts 45, and the end of 45 gives true.
bool MGNBoss::ComboStep(const int32_t* chain, int32_t length, bool facing)
{
    for (int32_t i = 0; i < length; ++i) {
        // The place in the chain is found from the motion alone, and the first match wins. A chain
        // that names a motion twice would go back to the first one's successor, so each motion may
        // appear once.
        if (motionId != chain[i])
            continue;
        // A motion that ends before its window would leave the boss standing in the state for good: the
        // combo ends with it.
        if (MotionEnded())
            return true;
        // The last motion has no successor, so it plays out until the test above ends the combo.
        if (i + 1 < length && IsAttackPhase(4)) {
            if (facing)
                FacePlayer();
            PlayMotion(chain[i + 1], false, 0, true, 0.2f);
        }
        return false;
    }
    // Its motion could not be played (the list lacks it): nothing would ever end the combo.
    return true;
}
