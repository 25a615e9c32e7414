// The beam-blade boss's class: its tuning and parts, the answers it gives the enemy base and the boss base,
// its blade's nodes, trail and effects, the beam dragon's hits and the bind counter. Its states are in
// JPYBossStates.cpp.
#include "game2/boss/JPYBoss.h"

#include <cmath>

#include "game2/boss/common/AttackTable.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/boss/common/BossTables.h"
#include "game2/camera/GameCamera.h"
#include "game2/chrfx/BKTame.h"
#include "game2/chrfx/BeamDragon.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/chrfx/Stab.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/MetalElect.h"
#include "game2/effect/PowerFlash.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyAttacks.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/LightModeGimmick.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "platform/crt/CrtRand.h"

namespace {

// A row's position is its index: GetAttackIndex turns a motion id into a row, and GetTableValue
// then reads by that row, so inserting or reordering rows changes what stored row numbers mean.
constexpr AttackRow kJpyAttackRows[] = {
    {18.0f, 1.5708f, 1.25f, 12.0f, 257, 43},     {42.0f, 1.5708f, 1.2f, 18.0f, 2, 44},
    {42.0f, 3.1416f, 1.7f, 30.000002f, 4, 45},   {45.0f, 1.5708f, 1.2f, 0.0f, 258, 46},
    {45.0f, 1.5708f, 0.5f, 0.0f, 2, 47},         {45.0f, 6.2832f, 3.5f, 8.0f, 132, 48},
    {48.0f, 6.2832f, 4.0f, 36.0f, 132, 49},      {20.0f, 6.2832f, 2.0f, 10.0f, 132, -1},
    {28.0f, 6.2832f, 0.5f, 0.0f, 2, 55},
};
constexpr AttackTable kJpyAttacks{kJpyAttackRows};

// GetBossRange checks its index against a literal 8, so a change of length here has to be made
// there too.
constexpr float kJpyRanges[8] = {40.0f, 55.0f, 60.0f, 85.0f, 100.0f, 220.0f, 250.0f, 300.0f};

// Pairs of voice kind and sound id, matched by kind and not by position. Kind 8 has no entry.
constexpr VoiceEntry kJpyVoices[] = {{1, 1832}, {2, 1833}, {3, 1834}, {4, 1829},
                                     {5, 1830}, {6, 1831}, {7, 1880}, {9, 1881}};

// The difficulty's tuning: blade-lock strength, the two accumulators' thresholds and decays.
struct JpyTuning {
    // Goes to SetBladeLock as the second argument, next to a fixed 24000.
    uint8_t lockStrength;
    // The damage pair feeds SetDamageGauge and the special pair feeds SetGuardGauge.
    float damageLimit, damageDecay, specialLimit, specialDecay;
};
// Indexed by game level 0 to 2. LoadResources checks the range first and has separate numbers for
// any other level.
constexpr JpyTuning kJpyTuningByLevel[3] = {
    {4, 25.0f, 0.02f, 10.0f, 0.01f},
    {5, 27.0f, 0.02f, 10.0f, 0.01f},
    {6, 30.0f, 0.025f, 12.0f, 0.01f},
};

constexpr float kJpyPreferredDistance = 65.0f;
constexpr float kJpyNearRange = 35.0f;
constexpr float kJpyFarRange = 80.0f;
// StartAttack compares with a strict greater-than, so a player at exactly 60 still gets a close
// attack.
constexpr float kJpyRushDistance = 60.0f;
// Distance from the blade's base, along the blade, at which the trail's outer edge is placed.
constexpr float kJpyTrailReach = 18.0f;
constexpr int32_t kJpyTrailFade = 30;
// This and the next value are keys read from the motion's frame info channel 2: while a combo
// motion shows 1 the trail grows, and at 2 it starts to fade.
constexpr int32_t kJpyTrailDraw = 1;
constexpr int32_t kJpyTrailEnd = 2;
constexpr uint32_t kJpyGlowColour = 0xff96ffffu;
constexpr TameParams kJpyCharge{2.0f, 80.0f, 100, 150, 0xffffffffu};
constexpr uint8_t kJpyBoltColour[3] = {0x40, 0xb0, 0x37};
constexpr float kJpyBoltWidth = 1.5f;
constexpr int32_t kJpyBoltLife = 30;
constexpr float kJpyPi = 3.14159265f;
constexpr int32_t kJpyBeamMotion = 51;
constexpr float kJpyBeamPower = 100.0f;
constexpr uint32_t kJpyBeamFlags = 4;
// Indexed by JpyLevel, as is the drain below. The drain applies when ReceiveDamage returns false.
constexpr float kJpyBeamDamage[3] = {0.9f, 4.5f, 9.0f};
constexpr float kJpyBeamDrain[3] = {0.125f, 0.175f, 0.25f};

// Clamps to a valid index for the beam arrays: any level outside 0 to 2, such as -1 or 3, reads as
// 2 and so takes the 9.0 damage entry.
int32_t JpyLevel()
{
    const int32_t level = ProgressOptions::GameLevel();
    return level >= 0 && level <= 2 ? level : 2;
}

// Null when there is no stage manager, stage list or EFFECT table, so callers have to check the
// result.
RslTable* JpyStageEffects()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    RslTable* list = stage != nullptr ? stage->StageList() : nullptr;
    return list != nullptr ? list->FindTableDeep("EFFECT") : nullptr;
}

// A zero-length vector comes back as zero instead of being divided by zero. With the blade's base
// and tip at one point, a trail or bolt then collapses onto the base.
Vec3 JpyUnit(const Vec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0f ? Vec3{v.x / length, v.y / length, v.z / length} : Vec3{0.0f, 0.0f, 0.0f};
}

} // namespace

JPYBoss::JPYBoss()
{
    kind = kKind;
    maxLife = life = kLife;
    idealDistance = kJpyPreferredDistance;
    closeRange = kJpyNearRange;
    pursuitDistance = kJpyFarRange;
}

// Repeats Unload's cleanup for a boss destroyed without it. After Unload, humSound is 0 and the
// texture flags are clear, so neither the sound nor the textures are released twice.
JPYBoss::~JPYBoss()
{
    chargeEffect.Kill();
    beamDragon.Kill();
    boltEffect.Kill();
    ReleaseEffectTextures();
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && humSound != 0)
        slots->Stop(humSound, 0);
    humSound = 0;
}

bool JPYBoss::LoadResources()
{
    BossBase::LoadResources();
    // The numbers paired with the states are the ids that ChangeState takes, so kCombo, kThrust,
    // kRush and kCatch must stay bound to their own states here.
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, LsBossIdleState::Instance()}, {2, LsBossPursuitState::Instance()},
                  {3, LsBossMeasureDistState::Instance()}, {4, LsBossSideMoveState::Instance()},
                  {5, LsBossDamageState::Instance()}, {6, &jpyAvoidState}, {7, LsBossGuardState::Instance()},
                  {8, CmDeath::Instance()}, {9, CmTuba::Instance()}, {kCombo, &jpyAtkState_2DanComboState},
                  {kThrust, &jpyAtkState_TadanState}, {kRush, &jpyAtkState_TosshinState},
                  {kBeam, &jpyAtkState_BeamDragonState}, {kCatch, &jpyAtkState_CatchState},
                  {kStomp, &jpyAtkState_StompingState}, {kGlobal, &jpyGlobalState}},
                 kBankStart);

    const int32_t level = ProgressOptions::GameLevel();
    if (level >= 0 && level <= 2) {
        const JpyTuning& tuning = kJpyTuningByLevel[level];
        SetBladeLock(24000, tuning.lockStrength);
        SetDamageGauge(tuning.damageLimit, tuning.damageDecay);
        SetGuardGauge(tuning.specialLimit, tuning.specialDecay);
    } else {
        SetBladeLock(24000, 5);
        SetDamageGauge(40.0f, 0.0f);
    }
    SetFinisherHitsForKnockdown(3);
    SetAttackChance(30);
    SetGuardChance(50);

    // An effect that is still live is kept, so loading again does not create a second one.
    if (boltEffect.Live() == nullptr)
        boltEffect.Hold(MetalElect::Create());
    LoadEffectTextures();
    CreateModelBeam(weaponModel1);
    // The handle is kept so that Think can move the sound with the boss and Unload can stop it.
    if (GameSoundSlots* slots = GetGameSoundSlots()) {
        humSound = slots->PrepareSound(true, kHumSound, position.x, position.y, position.z, 0);
        slots->StartPrepared(humSound);
    }
    counter.Reset();
    return true;
}

// Fills three texture slots from items 3, 4 and 5 of the stage's effect table. A table with 5
// entries fills slots 0 and 1 and leaves slot 2 empty. Slots already loaded are skipped, so a
// repeated call does not initialise them twice.
void JPYBoss::LoadEffectTextures()
{
    RslTable* effects = JpyStageEffects();
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t item = 3 + i;
        if (effects == nullptr || effectTexturesLoaded[i] != 0 || item >= int32_t(effects->entryCount))
            continue;
        void* image = effects->GetItemData(item);
        const uint32_t size = effects->GetItemSize(item);
        // An image smaller than its header cannot be initialised, so the slot stays unloaded and
        // ReleaseEffectTextures will leave it alone.
        if (image == nullptr || size < kGcTextureHeaderSize)
            continue;
        GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), &effectTextures[i], 0, 1, 0, false, size);
        effectTexturesLoaded[i] = 1;
    }
    // Runs even when nothing was loaded: the trail then gets null and not a pointer to an empty
    // slot.
    if (SwordTrailEffect* trail = bladeTracks[0])
        trail->SetTexture(effectTexturesLoaded[0] != 0 ? &effectTextures[0] : nullptr);
}

void JPYBoss::ReleaseEffectTextures()
{
    // The trail holds a pointer to slot 0, so it has to let go before that texture is released.
    if (effectTexturesLoaded[0] != 0)
        if (SwordTrailEffect* trail = bladeTracks[0])
            trail->SetTexture(nullptr);
    for (int32_t i = 0; i < 3; ++i) {
        if (effectTexturesLoaded[i] != 0)
            GcTexture::Release(&effectTextures[i]);
        // Clearing the flag makes a second release do nothing and lets a later load fill the slot
        // again.
        effectTexturesLoaded[i] = 0;
    }
}

bool JPYBoss::Unload()
{
    chargeEffect.Kill();
    beamDragon.Kill();
    boltEffect.Kill();
    ReleaseEffectTextures();
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && humSound != 0)
        slots->Stop(humSound, 0);
    humSound = 0;
    return BossBase::Unload();
}

bool JPYBoss::Think()
{
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && humSound != 0)
        slots->SetPosition(humSound, position.x, position.y, position.z);
    // The blade's points are refreshed before BossBase::Think, so code run from there sees this
    // frame's blade. If the weapon model or the WPN_T node is absent, the tip and its matrix keep
    // their last values.
    if (weaponModel1 != nullptr) {
        NodeWorldPosition(weaponModel1, "WPN_B", &bladeBase);
        if (ModelNode* tip = weaponModel1->FindNodeByName("WPN_T")) {
            const Mtx34& world = weaponModel1->GetNodeMatrix(tip, true);
            // The fourth column of the world matrix is the node's position.
            bladeTip = {world.m[0][3], world.m[1][3], world.m[2][3]};
            for (int32_t row = 0; row < 3; ++row) {
                for (int32_t column = 0; column < 3; ++column)
                    bladeTipMatrix.m[row][column] = world.m[row][column];
                // Drops the translation and leaves just the 3x3 part, because SpawnStab passes the
                // tip's position separately.
                bladeTipMatrix.m[row][3] = 0.0f;
            }
        }
    }
    return BossBase::Think();
}

// Starts the counter scene. The camera collision setting and the ground-snap flags changed here
// are put back by FinishCounter.
void JPYBoss::HookB()
{
    PlayOwn(14);
    // The scene's camera may pass through the stage's walls.
    GameCamera::Instance().motionCollision = 0;
    flags |= kActorNoGroundSnap;
    if (Actor* player = GetEnemyPlayer().Body())
        player->flags |= kActorNoGroundSnap;
    counter.Start(kCounterScene);
}

void JPYBoss::FinishCounter()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    // The hit comes first and the life check after it, so a player killed by the counter damage is
    // not knocked flat.
    if (Actor* player = PlayerHitByEnemy(kCounterDamage, this)) {
        if (player->life > 0.0f)
            hero.KnockFlat();
        // The scene's mark comes off the player too, or it would walk through the stage from now on.
        player->flags &= ~kActorNoGroundSnap;
    }
    ChangeState(kEnemyRoleIdle);
    GameCamera::Instance().motionCollision = 1;
    flags &= ~kActorNoGroundSnap;
}

int32_t JPYBoss::GetAttackIndex(int32_t motion)
{
    return kJpyAttacks.RowOfMotion(motion);
}

float JPYBoss::GetTableValue(int32_t row, int32_t column)
{
    return kJpyAttacks.Value(row, column);
}

// Beyond 60 it rushes, for example at 75. At 60 or closer it picks the thrust about one time in
// three and the combo otherwise.
void JPYBoss::StartAttack()
{
    if (distToPlayer > kJpyRushDistance) {
        ChangeState(kRush);
        return;
    }
    ChangeState(CrtRand() % 3 == 0 ? kThrust : kCombo);
}

int32_t JPYBoss::GetVoiceSoundId(int32_t voiceKind)
{
    return VoiceFor(kJpyVoices, voiceKind);
}

// Motions 45 and 53 answer 0 until their attack phase reaches 3. After that, and in other motions,
// the answer is 12000.
int32_t JPYBoss::GetFlinchWindow()
{
    if ((motionId == 45 || motionId == 53) && IsAttackPhaseBelow(3))
        return 0;
    return 12000;
}

float JPYBoss::GetBossRange(int32_t n)
{
    return n >= 0 && n < 8 ? kJpyRanges[n] : 0.0f;
}

bool JPYBoss::TryFollowUpAttack()
{
    ChangeState(kCatch);
    return true;
}

// Motions outside 43 to 49, such as 55, play no sound here.
void JPYBoss::OnAttackHitPlayer()
{
    if (motionId >= 43 && motionId <= 45)
        PlayHere(1837);
    else if (motionId >= 46 && motionId <= 49)
        PlayHere(1838);
}

// Returns 0 when there are no sound slots, the same value humSound uses for no sound.
uint32_t JPYBoss::PlayHere(int32_t sound)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    return slots != nullptr ? slots->Play3D(sound, 0, position.x, position.y, position.z) : 0;
}

// Without a model the motion counts as ended, so a wait on this cannot hang.
bool JPYBoss::MotionEnded()
{
    return model == nullptr || !model->IsMotionPlaying(0);
}

void JPYBoss::Glow(int32_t frames)
{
    StartNoGuardGlow(*this, frames, kJpyGlowColour);
}

// With no usable table the image keeps its defaults and the effect is still created. The old
// charge is killed before the new one takes its handle.
void JPYBoss::StartCharge()
{
    RslTable* table = ProjectileResourceTable("EFFECT_TAME");
    EffectImage image;
    if (table != nullptr && table->entryCount >= 1) {
        image.data = table->GetItemData(0);
        image.size = image.data != nullptr ? table->GetItemSize(0) : 0;
    }
    chargeEffect.Kill();
    chargeEffect.Hold(BKTame::Create(image, kJpyCharge));
}

void JPYBoss::SpawnStab()
{
    // Uses the blade points and matrix last stored by Think.
    Stab* stab = Stab::Create(bladeBase, bladeTip, bladeTipMatrix);
    if (stab != nullptr && TaskHandle(stab).IsValid())
        stab->SetColor();
}

// Throws one bolt from the blade's base, at a random turn about the vertical axis from the blade's
// direction. Strength scales both the spread and the length.
void JPYBoss::AddBolt(float strength)
{
    MetalElect* bolts = boltEffect.Live();
    if (bolts == nullptr)
        return;
    // Zero strength would give a bolt of no length, so it becomes 0.1, which gives lengths of 0.3
    // to 6.9.
    const float s = strength == 0.0f ? 0.1f : strength;
    const Vec3 along = JpyUnit({bladeTip.x - bladeBase.x, bladeTip.y - bladeBase.y, bladeTip.z - bladeBase.z});
    // The draw gives -120 to 119 degrees before scaling. A draw of 210 at strength 0.5 is (210 -
    // 120) * 0.5 = 45 degrees.
    float turn = float(GameRandom::Below(240) - 120) * (kJpyPi / 180.0f) * s;
    // Wraps the angle to within half a turn either way: 238 degrees becomes -122.
    turn = std::remainder(turn, 2.0f * kJpyPi);
    const float c = std::cos(turn), sn = std::sin(turn);
    const Vec3 direction{along.x * c + along.z * sn, along.y, -along.x * sn + along.z * c};
    const float length = float(GameRandom::Below(67) + 3) * s;
    const Vec3 end{bladeBase.x + direction.x * length, bladeBase.y + direction.y * length,
                   bladeBase.z + direction.z * length};
    bolts->AddBolt(bladeBase, end, kJpyBoltColour, kJpyBoltWidth, kJpyBoltLife, 1.0f);
}

void JPYBoss::AfterStateUpdate()
{
    // Counts updates since the beam last touched the player. BeamHits, called at the end, compares
    // it with kBeamHitWait and resets it.
    ++beamHitFrames;
    BKTame* charge = chargeEffect.Live();
    // Think has already moved the blade, so the charge follows it here for as long as the effect
    // lives.
    if (charge != nullptr)
        charge->SetPoints(bladeBase, bladeTip);
    // The hall turns red while the charge lasts (only the hall's own gimmick has the light mode).
    if (auto* hall = dynamic_cast<LightModeGimmick*>(CurrentStageGimmick))
        hall->SetMode(charge != nullptr ? LightModeGimmick::kRed : LightModeGimmick::kNormal);

    if (SwordTrailEffect* trail = bladeTracks[0]) {
        const bool comboStep = motionId >= 43 && motionId <= 45;
        // -1 stands for no key and matches neither the draw nor the end value.
        const int32_t key = comboStep && model != nullptr ? model->GetFrameInfoChannel(2) : -1;
        // Within the combo motions, any key other than draw or end leaves the trail as it is.
        // Outside them the trail fades whatever the key.
        if (comboStep && key == kJpyTrailDraw) {
            const Vec3 along =
                JpyUnit({bladeTip.x - bladeBase.x, bladeTip.y - bladeBase.y, bladeTip.z - bladeBase.z});
            trail->AddPoints({bladeBase.x + along.x * kJpyTrailReach, bladeBase.y + along.y * kJpyTrailReach,
                              bladeBase.z + along.z * kJpyTrailReach},
                             bladeBase);
            trail->SetColour(255, 255, 255);
        } else if (!comboStep || key == kJpyTrailEnd) {
            // A trail that fades already refuses a new fade.
            trail->FadeOut(kJpyTrailFade);
        }
    }
    BeamHits();
}

void JPYBoss::BeamHits()
{
    BeamDragon* dragon = beamDragon.Live();
    // More than kBeamHitWait updates must pass between touches, so one sweep does not hit on each
    // frame. A beam still alive after the boss enters its death state no longer hurts.
    if (dragon == nullptr || beamHitFrames <= kBeamHitWait || machine.currentIndex == kEnemyRoleDeath)
        return;
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    if (player == nullptr || !hero.IsAttackable() || !player->CanBeHit(0, 0, false))
        return;
    // Touches answers the first body joint within the radius it is given plus its margin of 3.
    const Vec3 at = *player->GetNavelPositionRef();
    Vec3 point{};
    // A miss returns before the reset below, so the wait stays over and the next update tests
    // again.
    if (!dragon->Touches(at, kBeamHitRadius - 3.0f, &point))
        return;
    const int32_t level = JpyLevel();
    // Points from the touched joint towards the player, by yaw alone, so height plays no part. A
    // player straight ahead of the joint along positive z gives yaw 0.
    const Vec3 away = YawDirection(std::atan2(at.x - point.x, at.z - point.z));
    // ReceiveDamage's false result leads to the battery drain. The wait restarts whichever result
    // it gives.
    if (!player->ReceiveDamage(kJpyBeamDamage[level], 0, 0, kJpyBeamMotion, kJpyBeamPower, kJpyBeamFlags, away, false,
                               nullptr))
        DrainPlayerBattery(kJpyBeamDrain[level]);
    beamHitFrames = 0;
}

void JPYBoss::ReleaseGrab()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    if (Actor* player = hero.Body(); player != nullptr && player->life > 0.0f)
        hero.KnockFlat();
    // Input comes back and the grab ends even when the player is dead or absent. Only the
    // knockdown needs a living player.
    hero.SetInputEnabled(true);
    grabActive = 0;
}
