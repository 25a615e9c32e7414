// The rocket-fist robot's class: its tuning, parts and flames, the answers it gives the enemy and boss bases,
// its attack choice, and its per-frame work (ground impacts, boosting, arm trails, missile and beam hits).
// The fist's flight is in MOERocketFist.cpp, its states in MOEBossStates.cpp.
#include "game2/boss/MOEBoss.h"

#include <bit>
#include <cmath>

#include "game2/boss/common/AttackTable.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/boss/common/BossTables.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/EffectGmfEf.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/chrfx/MissileEffects.h"
#include "game2/chrfx/MoeMissile.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/SlhTrack.h"
#include "game2/enemy/BossBankStates.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDebugText.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "platform/crt/CrtRand.h"

namespace {

// The last value of an entry is its motion, 46 to 62 in order. kMoeRowOfEntry is indexed by the
// position of the entry found here, so both arrays must keep the same length and order.
constexpr AttackRow kMoeAttackRows[] = {
    {35.0f, 1.5708f, 1.0f, 0.0f, 2, 46},          {35.0f, 1.5708f, 1.4f, 0.0f, 258, 47},
    {42.0f, 3.1416f, 1.3f, 16.0f, 132, 48},       {42.0f, 6.2832f, 6.0f, 80.0f, 132, 49},
    {42.0f, 6.2832f, 6.0f, 80.0f, 132, 50},       {42.0f, 6.2832f, 6.0f, 80.0f, 132, 51},
    {40.0f, 6.2832f, 1.2f, 3.0f, 258, 52},        {40.0f, 6.2832f, 1.2f, 3.0f, 258, 53},
    {40.0f, 6.2832f, 1.2f, 3.0f, 258, 54},        {15.0f, 1.5708f, 3.0f, 0.0f, 2, 55},
    {20.0f, 6.2832f, 0.32f, 22.999998f, 4, 56},   {20.0f, 6.2832f, 0.32f, 22.999998f, 4, 57},
    {20.0f, 6.2832f, 0.32f, 22.999998f, 4, 58},   {28.0f, 6.2832f, 8.0f, 10.0f, 4, 59},
    {28.0f, 6.2832f, 8.0f, 10.0f, 4, 60},         {28.0f, 6.2832f, 8.0f, 10.0f, 4, 61},
    {28.0f, 6.2832f, 8.0f, 10.0f, 4, 62},
};
// Rows of the motions, as the table lists them (several motions share a row).
constexpr int32_t kMoeRowOfEntry[] = {0, 1, 2, 3, 3, 3, 4, 4, 4, 5, 6, 6, 6, 7, 7, 7, 7};
constexpr AttackTable kMoeAttacks{kMoeAttackRows};
// One more than the highest number in kMoeRowOfEntry; GetTableValue answers 0 for rows from here
// on.
constexpr int32_t kMoeRows = 8;

// The bit pattern is the next float above 120, which a plain 120.0f would not give: a distance of
// exactly 120 still compares as less than this range. The constructor sets pursuitDistance to the
// same value.
constexpr float kMoeRanges[8] = {std::bit_cast<float>(0x42F00001u), 145.0f, 170.0f, 200.0f,
                                 220.0f, 250.0f, 300.0f, 450.0f};

constexpr VoiceEntry kMoeVoices[] = {{1, 2000}, {2, 1999}, {3, 1998}, {4, 2001}, {5, 2002}, {6, 2003}};

// Pairs of motion and sound. A motion that is not listed, such as 52, lands its hit without a
// sound from here.
constexpr int32_t kMoeHitSounds[][2] = {{46, 1911}, {47, 1911}, {48, 1912}, {51, 1914}, {53, 1913}};
constexpr int32_t kMoeMissileHitSound = 1915;
constexpr int32_t kMoeBeamHitSound = 1916;
constexpr int32_t kMoeBoosterSound = 1918;
constexpr int32_t kMoeBoosterStopSound = 1919;
constexpr int32_t kMoeBeamLoopSound = 1939;
constexpr int32_t kMoeBeamEndSound = 1940;

// The first index is the side, 0 for left and 1 for right, as in the beam and flame node lists
// below.
constexpr const char* kMoeMuzzles[2][4] = {{"MISS_LA", "MISS_LB", "MISS_LC", "MISS_LD"},
                                           {"MISS_RA", "MISS_RB", "MISS_RC", "MISS_RD"}};
constexpr const char* kMoeBeamNodes[2] = {"BEAM_L", "BEAM_R"};
constexpr const char* kMoeFlameNodes[2] = {"BOOST_L", "BOOST_R"};

constexpr uint32_t kMoeLightColour = 0xc8c8ffffu;
constexpr float kMoeLightRange = 1200.0f;
constexpr int32_t kMoeLightLength = 600;
constexpr int32_t kMoeLightPriority = 3;
constexpr ActorDustParameters kMoeSparks = {0xe3e6e150u, {8.0f, -0.5f, 13.0f, 0.01f, 0.02f}, 3, 30, 15, {0.0f, 0.0f, 1.0f}, {0.0f, 6.2831855f, 0.0f}};
constexpr uint32_t kMoeMuzzleColour = 0xff4664e6u;

// The ground impacts: on the motion clock reaching a mark (once per run of the motion, however far a frame
// advances it).
struct MoeImpactMarks {
    int32_t motion;
    // In motion clock units. A motion with a single impact fills the second place with -1, which
    // UpdateGroundImpacts skips.
    int32_t marks[2];
};
constexpr MoeImpactMarks kMoeImpacts[] = {{7, {800, 3600}},  {8, {800, 3600}}, {9, {800, 3600}}, {43, {800, -1}},
                                          {45, {3600, -1}}, {56, {2800, -1}}, {58, {7000, -1}}};
// Counted in Think calls through tickCount, not on the motion clock.
constexpr int32_t kMoeLariatImpactTicks = 30;

// This one answer drives the booster sound, the flames, and the light with its sparks, so a motion
// added here gets all of them. Motions 51 and 54 are left out, between neighbours that do boost.
bool MoeBoosting(int32_t motion)
{
    return (motion >= 7 && motion <= 10) || (motion >= 43 && motion <= 45) || motion == 49 || motion == 50 ||
           motion == 52 || motion == 53 || motion == 55;
}

GameSoundSlots* MoeSounds()
{
    return GetGameSoundSlots();
}

void PlayMoeSound(int32_t sound, const Vec3& at)
{
    if (GameSoundSlots* slots = MoeSounds())
        slots->Play3D(sound, 0, at.x, at.y, at.z);
}

} // namespace

// The flash needs only the manager, the sparks its smoke as well, so without smoke the light still
// shows. The single position is passed as an array of one.
void MOEBoss::LightAndSparks(const Vec3& at)
{
    if (ActorManager* manager = ActorManager::Instance()) {
        manager->StartLightFlash(kMoeLightRange, at, kMoeLightColour, kMoeLightLength, 1.0f, kMoeLightPriority);
        if (manager->smoke != nullptr)
            GetEffectMaker().EmitAtNodes(manager->smoke, &at, 1, &kMoeSparks);
    }
}

MOEBoss::MOEBoss()
{
    kind = kKind;
    maxLife = life = kLife;
    idealDistance = 65.0f;
    // The next float above 15, so a distance of exactly 15 still counts as less than closeRange.
    closeRange = std::bit_cast<float>(0x41700001u);
    pursuitDistance = std::bit_cast<float>(0x42F00001u);
    farDistance = 200.0f;
    // Draws twice from CrtRand, so constructing this boss moves the shared random sequence on by
    // two.
    ResetGuardCounters();
}

// The body flames are attached to nodes of the body model, so they are killed here, before the
// base class destructor runs.
MOEBoss::~MOEBoss()
{
    for (TaskSlot<MoeMissile>& slot : missiles)
        slot.Kill();
    for (TaskSlot<GenBeam>& slot : beams)
        slot.Kill();
    for (TaskSlot<EffectGmfEf>& flame : fist.boosters)
        flame.Kill();
    for (TaskSlot<EffectGmfEf>& flame : boosters)
        flame.Kill();
    // Unload sets the pointer to null after its own release, so a boss that was unloaded first
    // does not release the fist model twice.
    if (fist.model != nullptr)
        Model::Release(fist.model);
    fist.model = nullptr;
    ReleaseEffectTextures();
    // Zero marks a sound that is not playing. The handles are not cleared afterwards because the
    // object is going away.
    if (GameSoundSlots* slots = MoeSounds())
        for (uint32_t* handle : {&boosterSound, &beamSound, &fist.sound})
            if (*handle != 0)
                slots->Stop(*handle, 0);
}

bool MOEBoss::LoadResources()
{
    BossBase::LoadResources();
    // Pairs of bank index and state. Entries from Instance() are shared objects, while those taken
    // by address are members of this boss and live only as long as it does, so the bank must not
    // outlive the boss.
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, LsBossIdleState::Instance()}, {2, MOEPursuitState::Instance()},
                  {3, MOEMeasureDistState::Instance()}, {4, LsBossSideMoveState::Instance()},
                  {5, LsBossDamageState::Instance()}, {6, &moeAvoidState}, {7, LsBossGuardState::Instance()},
                  {8, CmDeath::Instance()}, {9, CmTuba::Instance()}, {kGlobal, &moeGlobalState},
                  {kOneTwo, &moeAtkState_OneTwoPunchState}, {kSlap, &moeAtkState_BintaState},
                  {kHammer, &moeAtkState_DropHummerState}, {kLariat, &moeAtkState_DoubleLariatState},
                  {kMissiles, &moeAtkState_FingerMissileState}, {kBeam, &moeAtkState_CannonBeamState},
                  {kRocketPunch, &moeAtkState_RocketPunchState}, {kCatch, &moeAtkState_CatchState}},
                 kBankStart);

    const int32_t difficulty = Difficulty();
    // Difficulty 0 gives 4, 2 gives 6, and any other value 5.
    SetBladeLock(24000, difficulty == 0 ? 4 : difficulty == 2 ? 6 : 5);
    SetAttackChance(30);
    SetGuardChance(50);
    SetFinisherHitsForKnockdown(3);
    switch (difficulty) {
    case 0: SetDamageGauge(25.0f, 0.02f); break;
    case 1: SetDamageGauge(27.0f, 0.02f); break;
    case 2: SetDamageGauge(30.0f, 0.025f); break;
    default: SetDamageGauge(40.0f, 0.0f); break;
    }
    // Only difficulty 2 gets the larger gauge; the second value is the same for all.
    SetGuardGauge(difficulty == 2 ? 12.0f : 10.0f, 0.01f);
    lockOnRange = 100000.0f;
    lockOnHeightAbove = 1000.0f;
    lockOnHeightBelow = -1000.0f;

    SetUpFist();
    RslTable* effects = resourceTable != nullptr ? resourceTable->FindTable("EFFECT") : nullptr;
    // Takes at most three textures, and fewer when the table is shorter. A missing table leaves
    // the count unread, since the null test comes first in the condition.
    for (int32_t i = 0; i < 3 && effects != nullptr && i < int32_t(effects->entryCount); ++i) {
        void* image = effects->GetItemData(i);
        const uint32_t size = effects->GetItemSize(i);
        // The flag keeps a repeated load from initializing a texture twice without a release. The
        // size test refuses an image too short to hold its header.
        if (effectTexturesLoaded[i] == 0 && image != nullptr && size >= kGcTextureHeaderSize) {
            GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), &effectTextures[i], 0, 1, 0, false, size);
            effectTexturesLoaded[i] = 1;
        }
    }
    // Item 0 of this table is the flame's model and item 1 its motion.
    RslTable* boosterTable = resourceTable != nullptr ? resourceTable->FindTable("EFFECT_BOOSTER") : nullptr;
    if (boosterTable != nullptr && model != nullptr) {
        const EffectImage flameModel = {boosterTable->GetItemData(0), boosterTable->GetItemSize(0)};
        const EffectImage flameMotion = {boosterTable->GetItemData(1), boosterTable->GetItemSize(1)};
        for (int32_t i = 0; i < 2; ++i) {
            // A flame that is still live is kept, so loading again does not add a second one on
            // the same node.
            if (boosters[i].Live() != nullptr || flameModel.data == nullptr)
                continue;
            boosters[i].Hold(EffectGmfEf::Create(flameModel, flameMotion, true));
            // Asked again after Hold, because creation may have given nothing. The scale set here
            // is the one UpdateBoosting uses while boosting.
            if (EffectGmfEf* flame = boosters[i].Live()) {
                flame->AttachTo(model->FindNodeByName(kMoeFlameNodes[i]));
                flame->ScaleTo(1.0f, 1.0f, 3.0f, 0);
            }
        }
    }
    return true;
}

void MOEBoss::ReleaseEffectTextures()
{
    // Both Unload and the destructor come here. Clearing the flag after the release makes the
    // second call do nothing.
    for (int32_t i = 0; i < 3; ++i)
        if (effectTexturesLoaded[i] != 0) {
            GcTexture::Release(&effectTextures[i]);
            effectTexturesLoaded[i] = 0;
        }
}

bool MOEBoss::Unload()
{
    ReleaseEffectTextures();
    if (fist.model != nullptr)
        Model::Release(fist.model);
    fist.model = nullptr;
    // Killed before the base unload, because these flames hang on nodes of the body model.
    for (TaskSlot<EffectGmfEf>& flame : boosters)
        flame.Kill();
    return BossBase::Unload();
}

bool MOEBoss::Draw()
{
    // The fist is drawn whatever the base answers, and the base's answer alone is returned.
    const bool drawn = BossBase::Draw();
    if (fist.model != nullptr)
        fist.model->Draw(false, false, nullptr);
    return drawn;
}

int32_t MOEBoss::TickFrames()
{
    return GameFrame.frames;
}

bool MOEBoss::Think()
{
    ++tickCount;
    // Adds the frames of this tick while the fist is away and falls back to 0 as soon as it
    // returns. tickCount above counts calls instead, so the two drift apart when a tick covers
    // several frames.
    fistMissingTicks = fistMissing != 0 ? fistMissingTicks + TickFrames() : 0;
    if (Actor* player = GetEnemyPlayer().Body()) {
        const Vec3& at = *player->GetNavelPositionRef();
        // Closes 6% of the gap per call: a player 100 units away is followed by 6, then by 5.64,
        // and the gap halves in about 11 calls. Without a player the last point stays.
        smoothedPlayerPos = {smoothedPlayerPos.x + (at.x - smoothedPlayerPos.x) * 0.06f,
                             smoothedPlayerPos.y + (at.y - smoothedPlayerPos.y) * 0.06f,
                             smoothedPlayerPos.z + (at.z - smoothedPlayerPos.z) * 0.06f};
    }
    // The booster loop keeps the position it was started at unless it is moved, so it is carried
    // along with the boss here.
    if (GameSoundSlots* slots = MoeSounds(); slots != nullptr && boosterSound != 0)
        slots->SetPosition(boosterSound, position.x, position.y, position.z);
    // The base goes first, so the fist, the impacts and the boosting all work from the motion and
    // position it leaves behind for this tick.
    BossBase::Think();
    fist.Update();
    UpdateGroundImpacts();
    UpdateBoosting();
    return true;
}

void MOEBoss::UpdateGroundImpacts()
{
    const int32_t clock = MotionClock();
    // A change of motion resets the previous clock to -1, so marks are judged from the start of
    // the new motion. When the same motion restarts, the lower clock is stored below and its marks
    // can fire again.
    const int32_t previous = lastImpactMotion == motionId ? lastImpactClock : -1;
    lastImpactMotion = motionId;
    lastImpactClock = clock;
    for (const MoeImpactMarks& entry : kMoeImpacts) {
        if (entry.motion != motionId)
            continue;
        // A mark fires when it lies above the previous clock and not above the current one. In
        // motion 7, going from 700 to 900 passes 800 and fires once; going from 700 to 3700 in one
        // tick fires both marks. Landing exactly on 800 fires then and not again on the next tick.
        for (const int32_t mark : entry.marks)
            if (mark >= 0 && previous < mark && mark <= clock)
                GroundImpact(position);
    }
    // No crossing test here: the impact repeats on each tick for as long as attack phase 2 lasts.
    if (motionId >= 46 && motionId <= 48 && IsAttackPhase(2))
        GroundImpact(position);
    // tickCount does not restart with the motion, so the first impact can come up to 29 ticks
    // after motion 53 begins, then one every 30 ticks.
    if (motionId == 53 && tickCount % kMoeLariatImpactTicks == 0)
        GroundImpact(position);
}

// Runs on each tick without remembering the last state. StartLoop and StopLoop tell a change from
// a repeat by the handle, so neither the loop nor its stop sound is played again while nothing
// changes.
void MOEBoss::UpdateBoosting()
{
    const bool on = MoeBoosting(motionId);
    if (on)
        StartLoop(boosterSound, kMoeBoosterSound);
    else
        StopLoop(boosterSound, kMoeBoosterStopSound);
    for (TaskSlot<EffectGmfEf>& slot : boosters)
        if (EffectGmfEf* flame = slot.Live()) {
            // Visibility switches at once, while the scale is still given a new target: long and
            // thin when on, wide and flat when off. The next boost therefore starts from the flat
            // shape.
            flame->SetVisible(on);
            if (on)
                flame->ScaleTo(1.0f, 1.0f, 3.0f, 6);
            else
                flame->ScaleTo(5.0f, 5.0f, 0.1f, 6);
        }
    // Called on each boosting tick, not only on the first, so light and sparks follow the boss as
    // it moves.
    if (on)
        MOEBoss::LightAndSparks(position);
}

// The handle is passed by reference and is itself the "playing" mark. A non-zero handle returns
// early, which lets callers ask again on each tick. If no handle came back, the next call tries
// again.
void MOEBoss::StartLoop(uint32_t& handle, int32_t sound)
{
    GameSoundSlots* slots = MoeSounds();
    if (slots == nullptr || handle != 0)
        return;
    handle = slots->PrepareSound(true, sound, position.x, position.y, position.z, 0);
    slots->StartPrepared(handle);
}

void MOEBoss::StopLoop(uint32_t& handle, int32_t endSound)
{
    GameSoundSlots* slots = MoeSounds();
    if (slots == nullptr || handle == 0)
        return;
    slots->Stop(handle, 0);
    // Clearing the handle keeps a second call from repeating the end sound, and lets StartLoop
    // begin the loop anew.
    handle = 0;
    slots->Play3D(endSound, 0, position.x, position.y, position.z);
}

void MOEBoss::GroundImpact(const Vec3& at)
{
    GetMissileGround().SpawnGroundReaction(at);
}

// Goes from motion to entry to shared row: motion 54 is entry 8, which gives row 4. A motion
// outside the table gives -1.
int32_t MOEBoss::GetAttackIndex(int32_t motion)
{
    const int32_t entry = kMoeAttacks.RowOfMotion(motion);
    return entry < 0 ? -1 : kMoeRowOfEntry[entry];
}

// Rejecting negative rows lets callers pass on the -1 of GetAttackIndex unchecked and get 0. Row 4
// stops at entry 6, so motions 53 and 54 use the values listed for motion 52.
float MOEBoss::GetTableValue(int32_t row, int32_t column)
{
    if (row < 0 || row >= kMoeRows)
        return 0.0f;
    // The first entry of each row holds its values.
    for (int32_t entry = 0; entry < int32_t(sizeof kMoeRowOfEntry / sizeof kMoeRowOfEntry[0]); ++entry)
        if (kMoeRowOfEntry[entry] == row)
            return kMoeAttacks.Value(entry, column);
    return 0.0f;
}

// Refuses hits during all of motion 50, before clock 3600 of motion 51, and from 5601 to 29999 of
// motion 55. At 3599 in motion 51 a hit is refused, at 3600 the base decides. Attack ids from
// kUnrefusedAttack up skip these windows.
bool MOEBoss::CanBeHit(int32_t attackId, int32_t repeatFlag, bool downedHit)
{
    if (attackId < kUnrefusedAttack) {
        const int32_t clock = MotionClock();
        if (motionId == 50 || (motionId == 51 && clock < 3600) || (motionId == 55 && clock >= 5601 && clock <= 29999))
            return false;
    }
    return BossBase::CanBeHit(attackId, repeatFlag, downedHit);
}

int32_t MOEBoss::MapMotion(int32_t logical)
{
    // Only logical motion 0 is replaced, and only while the fist is away; other motions keep their
    // number even then.
    if (logical == 0 && fistMissing != 0)
        return 16;
    return logical;
}

bool MOEBoss::BlocksHit(int32_t directionClass, uint32_t hitFlags)
{
    // While the fist is away the boss blocks nothing, whatever the direction or flags.
    if (fistMissing != 0)
        return false;
    return BossBase::BlocksHit(directionClass, hitFlags);
}

int32_t MOEBoss::GetVoiceSoundId(int32_t voiceKind)
{
    return VoiceFor(kMoeVoices, voiceKind);
}

int32_t MOEBoss::GetFlinchWindow()
{
    // Motion 51 falls between the two ranges, and 56 to 62 lie above them, so these attacks get
    // the same 12000 as motions that are not attacks.
    if ((motionId >= 46 && motionId <= 50) || (motionId >= 52 && motionId <= 55))
        return 0;
    return 12000;
}

void MOEBoss::OnAttackHitPlayer()
{
    // The loop has no break, but a motion is listed only once, so one hit plays at most one sound.
    for (const auto& [motion, sound] : kMoeHitSounds)
        if (motion == motionId)
            PlayMoeSound(sound, position);
}

float MOEBoss::GetBossRange(int32_t n)
{
    return n >= 0 && n < 8 ? kMoeRanges[n] : 0.0f;
}

// Gives 1 to 3 hits until a guard and 0 to 3 guards, so a count of no guards at all is a normal
// outcome.
void MOEBoss::ResetGuardCounters()
{
    hitsUntilGuard = 1 + CrtRand() % 3;
    guardsLeft = CrtRand() % 4;
}

// Any non-zero side means right and any non-zero joint means the wrist, so a lookup never leaves
// the table.
const char* MOEBoss::GetArmNodeName(int32_t side, int32_t joint)
{
    static constexpr const char* kNames[2][2] = {{"ElbowL", "WristL"}, {"ElbowR", "WristR"}};
    return kNames[side != 0 ? 1 : 0][joint != 0 ? 1 : 0];
}

// Answers false without drawing a random number while the fist is away; otherwise it has changed
// state by the time it returns true.
bool MOEBoss::TryStartAttack()
{
    if (fistMissing != 0)
        return false;
    // Only a distance exactly equal to kNearAttack comes here, and it takes the beam without a
    // draw.
    if (distToPlayer == kNearAttack) {
        ChangeState(kBeam);
        return true;
    }
    // Repeated entries are the weights. Near, the beam comes up two times in six and the other
    // four once each; far, it comes up three times in six. The draw below is modulo 6, so the
    // lists must keep six entries.
    static constexpr int32_t kNear[6] = {kOneTwo, kSlap, kHammer, kLariat, kBeam, kBeam};
    static constexpr int32_t kFar[6] = {kHammer, kMissiles, kRocketPunch, kBeam, kBeam, kBeam};
    const int32_t r = CrtRand() % 6;
    ChangeState(distToPlayer < kNearAttack ? kNear[r] : kFar[r]);
    return true;
}

void MOEBoss::AfterStateUpdate()
{
    BossBase::AfterStateUpdate();
    UpdateArmTrails();
    MissileHits();
}

void MOEBoss::UpdateArmTrails()
{
    // Trails are drawn only in these five motions and only below attack phase 3. At all other
    // times both sides are told to fade, so a trail cut off by a change of motion dies out too.
    const bool drawing = (motionId == 46 || motionId == 47 || motionId == 48 || motionId == 51 || motionId == 53) &&
                         IsAttackPhaseBelow(3);
    for (int32_t side = 0; side < 2; ++side) {
        int32_t index = side;
        if (drawing)
            UpdateBladeTrail(GetArmNodeName(side, 1), GetArmNodeName(side, 0), index, side == 0 ? 8.0f : 0.0f);
        else
            FadeBladeTrail(index);
    }
}

void MOEBoss::MissileHits()
{
    for (TaskSlot<GenBeam>& slot : beams)
        slot.Live();
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    for (TaskSlot<MoeMissile>& slot : missiles) {
        MoeMissile* missile = slot.Live();
        // Asked again for each missile, because a hit earlier in this loop may have left the
        // player unable to be hit.
        if (missile == nullptr || player == nullptr || !hero.IsAttackable() || !player->CanBeHit(0, 0, false))
            continue;
        Vec3 hit{};
        if (!missile->HitTestSphere(kMissileRadius, player->position, &hit))
            continue;
        // The blow pushes along the missile's own yaw, not the boss's. It carries attack motion 0,
        // where the beam passes the motion being played.
        player->ReceiveDamage(kMissileDamage, 0, 0, 0, 10.0f, 132, YawDirection(missile->yaw), false, this);
        PlayMoeSound(kMoeMissileHitSound, player->position);
    }
}

bool MOEBoss::UpdateAttack()
{
    // The beams are tested before the base's own attack, so the base already sees the cooldown
    // that a beam hit has cleared.
    BeamHits();
    return BossBase::UpdateAttack();
}

void MOEBoss::BeamHits()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    if (player == nullptr || !player->CanBeHit(motionId, QueryK(), QueryL()))
        return;
    for (TaskSlot<GenBeam>& slot : beams) {
        GenBeam* beam = slot.Live();
        if (beam == nullptr || !beam->HitTestSphere(playerPosition, kBeamRadius, 1))
            continue;
        // A second, different question from the one at the top: a beam that touches the player but
        // fails it does no damage, yet still raises the ground impact below. It is asked per beam,
        // since the first beam's hit may change the answer for the second.
        if (player->CanBeHit(motionId, 1, false)) {
            // Power comes from column 3 of the current motion's row; a motion without a row gives
            // 0.
            const float power = GetTableValue(GetAttackIndex(motionId), 3);
            const uint32_t flags = player->lifeState == 1 ? 4u : 1u;
            if (player->ReceiveDamage(kBeamDamage, 0, 0, motionId, power, flags, YawDirection(rotation.y), false,
                                      this)) {
                PlayMoeSound(kMoeBeamHitSound, position);
                hitCooldown = 0;
            } else {
                // Damage that was not accepted fills the guard gauge instead, by 0.02 per beam, so
                // 0.04 in one update when both beams touch.
                guardGauge += 0.02f;
            }
        }
        GroundImpact(player->position);
    }
}

// Fires up to four missiles from one side, one per muzzle. A muzzle node that is not found only
// skips that missile, while disabled input or a full set of slots ends the volley. Missiles
// already fired in the call stay in flight.
void MOEBoss::FireMissiles(int32_t side)
{
    if (model == nullptr)
        return;
    Actor* player = GetEnemyPlayer().Body();
    for (const char* name : kMoeMuzzles[side != 0 ? 1 : 0]) {
        Vec3 muzzle{};
        if (!NodeWorldPosition(model, name, &muzzle))
            continue;
        if (!GetEnemyPlayer().IsInputEnabled())
            return;
        TaskSlot<MoeMissile>* free = nullptr;
        for (TaskSlot<MoeMissile>& slot : missiles)
            if (slot.Live() == nullptr) {
                free = &slot;
                break;
            }
        if (free == nullptr)
            return;
        free->Hold(MoeMissile::Create(muzzle, player, rotation.y));
        Explosion::Spawn(muzzle, 0, 25.0f, kMoeMuzzleColour, 12, 15, 1.0f, 0);
    }
}

void MOEBoss::BeamsStart()
{
    // One live beam is enough to refuse a start, so repeated calls neither replace a running pair
    // nor double it.
    if (beams[0].Live() != nullptr || beams[1].Live() != nullptr)
        return;
    const GenBeam::Images images =
        GenBeam::FindImages("Laserbeam-flash01.BIN", "Laserbeam-flash02.BIN", "Laserbeam-line01.BIN");
    for (int32_t i = 0; i < 2; ++i) {
        ModelNode* node = model != nullptr ? model->FindNodeByName(kMoeBeamNodes[i]) : nullptr;
        beams[i].Hold(GenBeam::Create(images, node, 1.0f, 1.0f, 1));
        // If a beam cannot be made, the loop sound is not started; a left beam already made stays
        // in its slot.
        if (beams[i].Live() == nullptr)
            return;
    }
    StartLoop(beamSound, kMoeBeamLoopSound);
}

// Beams are asked to finish, not killed, so they may stay live for a while, and BeamsStart keeps
// refusing during that time. With no loop playing, the end sound is not heard.
void MOEBoss::BeamsStop()
{
    for (TaskSlot<GenBeam>& slot : beams)
        if (GenBeam* beam = slot.Live())
            beam->Finish();
    StopLoop(beamSound, kMoeBeamEndSound);
}

void MOEBoss::SetHandsVisible(bool visible)
{
    if (model == nullptr)
        return;
    for (const char* name : {"hand_L", "hand_R"})
        if (ModelNode* node = model->FindNodeByName(name))
            ModelNode::SetVisible(node, visible, true, false);
}

// Having no model counts as ended, so a state waiting for its motion does not wait forever.
bool MOEBoss::MotionEnded()
{
    return model == nullptr || !model->IsMotionPlaying(0);
}

int32_t MOEBoss::MotionClock()
{
    // The fraction is cut off, so a mark counts as reached only once the full value is; without a
    // model the clock reads 0.
    return model != nullptr ? TruncToInt32(model->GetMotionFrame(0)) : 0;
}

// atan2 takes x before z, so yaw 0 looks along +z: a player straight along +x from a boss at yaw 0
// gives 1.5708. Wrapping keeps the difference small across the turn from pi to -pi, and dropping
// the sign tells how far off the player is but not on which side.
float MOEBoss::FacingAngleToPlayer() const
{
    const float toPlayer = std::atan2(playerPosition.x - position.x, playerPosition.z - position.z);
    return std::fabs(WrapAngle(toPlayer - rotation.y));
}

// Moves along all three axes, height included. The step is not compared with the distance left, so
// a large one can carry the boss past the player.
void MOEBoss::StepTowardPlayer(float step)
{
    SetPosition({position.x + dirToPlayer.x * step, position.y + dirToPlayer.y * step,
                 position.z + dirToPlayer.z * step},
                1, 8.0f);
}

void MOEBoss::DrawDebugInfo()
{
    BossBase::DrawDebugInfo();
    if (fistMissing != 0)
        GcDebugPrint(104, 244, "ロケットパンチモドリシッパイチュウ");
    // Printed even when the fist is in place, where it reads 0. The box below marks the lagging
    // point from Think, not the player's real position.
    GcDebugPrint(104, 260, "ロケットパンチハッシャカウンタ:%d", fistMissingTicks);
    GcDrawBox3D(0xff000064u, smoothedPlayerPos.x, smoothedPlayerPos.y, smoothedPlayerPos.z, 5.0f);
}
