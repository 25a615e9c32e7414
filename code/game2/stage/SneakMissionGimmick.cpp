/*
 * Runs the stage's stealth section as a state machine that Update steps from loading through
 * quiet, caution and alarm to the fight. The guards' alert levels and the lights may change the
 * state before StepState looks at it, so an alarm starts counting down in the Update that raises
 * it. The guard and zone entries sit in one global table that the guards' roster reads too, while
 * the lights and the text reader are held by the mission object. PlaceReinforcements has to fill
 * the zone table before TrackZone can send anyone away.
 */
#include "game2/stage/SneakMissionGimmick.h"

#include <memory>

#include "game2/actor/Actor.h"
#include "game2/effect/SearchLight.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/simple/PatrolGuard.h"
#include "game2/player/Player.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageMusic.h"
#include "game2/stage/SneakText.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/data/AdjParamText.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"
#include "game2/system/world/StageLineQueries.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kSneakAlarmLightReach = 100.0f;
constexpr float kSneakAlarmGuardReach = 230.0f;
constexpr int32_t kSneakGuardAlertTimer = 30;
constexpr float kSneakGroundSnap = 8.0f;
constexpr float kSneakGuardRange = 100000.0f; // the guards are never sent away by distance
constexpr float kSneakWallPush = 25.0f;
constexpr float kSneakWallFilter = 3.0f;

// A rectangle on the ground plane: height is ignored and the borders themselves count as outside.
// x0 and z0 must be the smaller values, or nothing is ever inside.
struct SneakBox {
    float x0, x1, z0, z1;
    bool Holds(const Vec3& p) const { return p.x > x0 && p.x < x1 && p.z > z0 && p.z < z1; }
};
constexpr SneakBox kSneakExit = {-30.7f, 5.5f, -720.7f, -621.7f};
// Neighbouring boxes may overlap, and TrackZone then takes the higher index: x 420, z -700 lies in
// boxes 3 and 4 and counts as zone 4.
constexpr SneakBox kSneakZones[SneakTables::kZones] = {
    {56.3f, 291.6f, -339.6f, -184.1f},   {-139.9f, 57.5f, -342.1f, -104.2f}, {-139.6f, -33.0f, -741.5f, -342.9f},
    {-38.8f, 439.1f, -743.2f, -622.1f}, {414.0f, 496.7f, -734.0f, -321.9f},
};

// A reinforcement: from which difficulty it is placed, its zone (-1 none), where, which way, its variant.
struct SneakEnemy {
    int32_t fromDifficulty;
    int32_t zone;
    Vec3 position;
    float yaw;
    int32_t variant;
};
// The levels add up: difficulty 0 places 18 of these, 1 places 27 and 2 all 39. The fullest zone,
// 4, takes 13 entries at difficulty 2, within the 15 its table row can record.
constexpr SneakEnemy kSneakEnemies[] = {
    {0, 0, {56.0f, 115.0f, -305.4f}, 2.207f, 21},    {0, 0, {229.8f, 115.0f, -257.4f}, -1.124f, 0},
    {1, 0, {54.0f, 115.0f, -314.1f}, 2.035f, 21},    {1, 0, {136.1f, 115.0f, -233.8f}, 1.300f, 0},
    {2, 0, {63.3f, 115.0f, -330.5f}, 2.243f, 21},    {2, 0, {189.4f, 115.0f, -303.2f}, -0.422f, 0},
    {0, 1, {-111.9f, 55.0f, -131.0f}, 1.674f, 21},   {0, 1, {15.8f, 115.0f, -238.8f}, -2.601f, 0},
    {1, 1, {28.3f, 114.8f, -162.2f}, 3.045f, 21},    {2, 1, {-43.9f, 115.0f, -212.7f}, 3.018f, 0},
    {2, 1, {-118.4f, 115.0f, -321.9f}, 0.928f, 0},   {0, -1, {-105.7f, 55.0f, -632.1f}, 0.491f, 21},
    {0, -1, {-92.8f, 55.0f, -522.6f}, -0.015f, 0},   {1, -1, {-84.7f, 55.0f, -620.0f}, 0.005f, 21},
    {1, -1, {-91.5f, 55.0f, -430.7f}, -0.033f, 0},   {2, 2, {-93.3f, 55.0f, -348.5f}, -0.062f, 0},
    {0, 2, {-91.5f, 115.0f, -365.3f}, -2.372f, 0},   {0, 2, {-96.6f, 115.0f, -443.8f}, -3.023f, 0},
    {0, 2, {-92.7f, 115.0f, -531.1f}, 2.770f, 0},    {0, 2, {-95.5f, 115.0f, -594.2f}, 3.137f, 0},
    {0, 3, {229.4f, 115.0f, -688.7f}, -1.601f, 21},  {0, 3, {163.1f, 115.0f, -718.8f}, -1.389f, 0},
    {1, 3, {222.9f, 115.0f, -669.4f}, -1.299f, 21},  {1, 3, {49.3f, 115.0f, -679.0f}, -1.170f, 0},
    {2, 3, {154.9f, 115.0f, -628.3f}, -1.784f, 0},   {2, 3, {335.1f, 115.0f, -627.9f}, -2.509f, 0},
    {0, 4, {482.5f, 115.0f, -609.8f}, -2.725f, 21},  {0, 4, {463.9f, 115.0f, -610.1f}, 2.818f, 21},
    {0, 4, {462.5f, 115.0f, -419.4f}, 2.957f, 21},   {0, 4, {446.6f, 115.0f, -422.6f}, -2.650f, 21},
    {0, 4, {425.4f, 115.0f, -434.7f}, 2.628f, 0},    {0, 4, {480.2f, 115.0f, -555.9f}, -2.804f, 0},
    {1, 4, {482.6f, 115.0f, -632.3f}, -2.290f, 21},  {1, 4, {449.2f, 115.0f, -447.5f}, 2.875f, 21},
    {2, 4, {466.7f, 115.0f, -629.5f}, -3.118f, 21},  {2, 4, {464.7f, 115.0f, -449.9f}, -2.659f, 21},
    {2, 4, {448.4f, 115.0f, -517.0f}, 3.006f, 0},    {2, 4, {470.8f, 115.0f, -482.2f}, -2.955f, 0},
    {2, 4, {430.0f, 115.0f, -535.2f}, 2.653f, 0},
};

// Filled before any mission exists, because the struct has no initial values of its own and a
// zeroed entry would read as entry number 0, not as empty.
SneakTables g_sneakTables = [] {
    SneakTables tables;
    tables.Reset();
    return tables;
}();

int32_t SneakDifficulty()
{
    const int32_t level = ProgressOptions::GameLevel();
    return level >= 0 && level <= 2 ? level : 0;
}

float SquaredDistance(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

Actor* SneakPlayer()
{
    return GetEnemyPlayer().Body();
}

} // namespace

void SneakTables::Reset()
{
    for (int32_t i = 0; i < kGuards; ++i) {
        guardEntries[i] = -1;
        guards[i] = nullptr;
    }
    for (auto& zone : zoneEntries)
        for (int32_t& entry : zone)
            entry = -1;
}

SneakTables& SneakMissionTables()
{
    return g_sneakTables;
}

namespace {

SneakMissionGimmick* g_sneakMission = nullptr;

// The guards' view of the running mission: its guards, and its detection switch as their blindness.
class SneakGuardRoster final : public GuardRoster {
public:
    bool GuardsBlind() override { return g_sneakMission != nullptr && g_sneakMission->noDetect != 0; }
    // Held to the table's 20 slots, and 0 without a mission. StartFight empties the slots but
    // leaves guardCount alone, so afterwards Guard returns null for indexes that still count.
    int32_t GuardCount() override
    {
        const int32_t count = g_sneakMission != nullptr ? g_sneakMission->guardCount : 0;
        return count < SneakTables::kGuards ? count : SneakTables::kGuards;
    }
    PatrolGuard* Guard(int32_t i) override
    {
        return i >= 0 && i < GuardCount() ? SneakMissionTables().guards[i] : nullptr;
    }
};

SneakGuardRoster g_sneakRoster;

} // namespace

GuardRoster& SneakGuardRosterOfPlay()
{
    return g_sneakRoster;
}

SneakMissionGimmick::SneakMissionGimmick() : reader(new AdjParamText())
{
    SneakMissionTables().Reset();
    g_sneakMission = this;
}

SneakMissionGimmick::~SneakMissionGimmick()
{
    for (int32_t i = 0; i < lightCount && i < kLights; ++i) {
        if (lights[i] != nullptr)
            lights[i]->Kill();
        lights[i] = nullptr;
    }
    if (reader != nullptr) {
        AdjParamText::Delete(reader);
        reader = nullptr;
    }
    // The guards outlive the mission only until the stage's actors go: nobody may reach them through it.
    SneakMissionTables().Reset();
    // Only the current mission clears the pointer: if a newer one has already registered itself,
    // the roster must keep seeing that one.
    if (g_sneakMission == this)
        g_sneakMission = nullptr;
}

const char* SneakMissionGimmick::PatrolText(int32_t difficulty)
{
    static constexpr const char* kTexts[3] = {
        "Lisk/AdjParam/STG0601Sneak_0.txt",
        "Lisk/AdjParam/STG0601Sneak_1.txt",
        "Lisk/AdjParam/STG0601Sneak_2.txt",
    };
    return kTexts[difficulty >= 0 && difficulty <= 2 ? difficulty : 0];
}

// Can run again: the lights of an earlier load are killed first. A new light keeps its own loop
// setting unless the text gave one.
void SneakMissionGimmick::LoadLights()
{
    for (int32_t i = 0; i < lightCount && i < kLights; ++i) {
        if (lights[i] != nullptr)
            lights[i]->Kill();
        lights[i] = nullptr;
    }
    lightCount = 0;
    reader->SetName(kLightText);
    reader->Open();
    auto plan = std::make_unique<SneakLightsPlan>();
    ReadLightsPlan(*reader, *plan);
    for (int32_t i = 0; i < plan->lightCount; ++i) {
        const SneakLightPlan& from = plan->lights[i];
        SearchLight* light = SearchLight::Create();
        // No bound check here: the write relies on ReadLightsPlan capping the plan at
        // SneakLightsPlan::kLights, which must not exceed kLights.
        lights[lightCount++] = light;
        light->lightIndex = i;
        light->radius = from.radius;
        light->speed = from.speed;
        if (from.pathCloseGiven != 0)
            light->loop = from.pathClosed;
        // A light whose block has no end line gets its radius and speed but no route or starting
        // position; an ended block without points leaves the position alone.
        if (from.ended != 0) {
            if (from.pointCount > 0)
                light->position = {from.points[0].x, from.points[0].y, from.points[0].z};
            light->SetRoute(from.points, from.pointCount);
        }
    }
}

// Registers every guard at the origin, then looks each actor up and gives it its ranges, place and
// route. Without an actor manager guardCount is set but the slots stay null.
void SneakMissionGimmick::LoadGuards()
{
    SneakTables& tables = SneakMissionTables();
    for (int32_t i = 0; i < SneakTables::kGuards; ++i) {
        tables.guardEntries[i] = -1;
        tables.guards[i] = nullptr;
    }
    reader->SetName(PatrolText(SneakDifficulty()));
    reader->Open();
    auto plan = std::make_unique<SneakPatrolPlan>();
    ReadPatrolPlan(*reader, *plan);
    guardCount = plan->guardCount;
    ActorManager* actors = ActorManager::Instance();
    if (actors == nullptr)
        return;
    for (int32_t i = 0; i < guardCount; ++i)
        tables.guardEntries[i] = actors->AddCmnObjWithRange(0, kGuardKind, 1, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1,
                                                            0, kSneakGuardRange, kSneakGuardRange);
    // Has to come between the two loops: the second needs the actors themselves, and the first has
    // only gathered entry numbers.
    actors->UpdateCmnObjs();
    for (int32_t i = 0; i < guardCount; ++i) {
        auto* guard = dynamic_cast<PatrolGuard*>(actors->GetCmnObjActor(tables.guardEntries[i]));
        tables.guards[i] = guard;
        if (guard == nullptr)
            continue;
        const SneakGuardPlan& from = plan->guards[i];
        guard->sightRange = from.farRange;
        guard->closeRange = from.closeRange;
        guard->sightAngle = from.angle;
        guard->hearRange = from.hearRange;
        if (from.reinforcer != 0) {
            guard->isReinforcer = 1;
            guard->reinforceRange = from.reinforceRange;
        }
        if (from.pathCloseGiven != 0)
            guard->routeLoops = from.pathClosed;
        // An explicit placing wins. Without one the guard starts at its first waypoint, provided
        // its block was ended and has points; otherwise it is not moved from where it was
        // registered.
        if (from.placed != 0) {
            guard->SetPosition(from.position, 1, kSneakGroundSnap);
            guard->SetRotation(0.0f, from.yaw, 0.0f);
        }
        if (from.ended == 0)
            continue;
        if (from.placed == 0 && from.pointCount > 0)
            guard->SetPosition(from.points[0].position, 1, kSneakGroundSnap);
        guard->SetPatrolRoute(from.points, from.pointCount);
    }
}

// Time is counted before the guards and lights are polled, and StepState then acts on the outcome.
// Polling happens only in quiet and caution, but the lights still follow the player during the
// alarm. With no player they are aimed at the origin and not tested.
void SneakMissionGimmick::Update()
{
    Actor* player = SneakPlayer();
    const Vec3 at = player != nullptr ? player->position : Vec3{0.0f, 0.0f, 0.0f};
    GameSoundSlots* sound = GetGameSoundSlots();
    if (state == kCaution && timeInState == 10 && sound != nullptr && player != nullptr)
        sound->Play3D(kCautionSound, 0, at.x, at.y, at.z);
    // The first Update after a change sets the time to 0 instead of adding, so at one frame per
    // Update it reads 10 ten Updates later. The limit keeps the sum from overflowing in a state
    // that lasts.
    if (state != previousState)
        timeInState = 0;
    else if (timeInState < INT32_MAX - GameFrame.frames)
        timeInState += GameFrame.frames;
    previousState = state;

    if (player != nullptr)
        StepCheckpoint(at);
    StepNoise();
    if (state == kQuiet || state == kCaution || state == kAlarm) {
        if (state != kAlarm)
            CountGuards();
        for (int32_t i = 0; i < lightCount; ++i)
            if (lights[i] != nullptr)
                lights[i]->target = at;
        if (state != kAlarm && player != nullptr)
            TestLights();
    }
    StepState();
}

// Works in every state but the fight. checkpointTaken is set only if the snapshot is stored, so a
// failed store is tried again on the next Update with the player in the box.
void SneakMissionGimmick::StepCheckpoint(const Vec3& player)
{
    if (state == kFight || checkpointTaken != 0 || !kSneakExit.Holds(player))
        return;
    EventBits::Set(kCheckpointBit);
    if (MainTask::current != nullptr && MainTask::current->StoreProgressSnapshot(true))
        checkpointTaken = 1;
}

void SneakMissionGimmick::StepNoise()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* body = hero.Body();
    if (body == nullptr)
        return;
    // Sounds on the change into the noisy foot state, not while it lasts. The state is remembered
    // even when the motion test fails, so a silent entry stays silent until the player leaves the
    // state and returns.
    const int32_t foot = hero.FootState();
    if (foot == kNoisyFootState && playerFootState != kNoisyFootState && body->IsSpecialMotion())
        if (GameSoundSlots* sound = GetGameSoundSlots())
            sound->Play3D(kFootstepSound, 0, body->position.x, body->position.y, body->position.z);
    playerFootState = foot;
}

// Caution falls back to quiet as soon as no guard is at level 1. Levels 0, 1, 0 give counts 2, 1,
// 0 and caution; a single level 2 calls for the alarm, and with noGameOver set the state then
// stays as it was.
void SneakMissionGimmick::CountGuards()
{
    levelCounts[0] = levelCounts[1] = levelCounts[2] = 0;
    const SneakTables& tables = SneakMissionTables();
    for (int32_t i = 0; i < guardCount && i < SneakTables::kGuards; ++i) {
        const PatrolGuard* guard = tables.guards[i];
        if (guard != nullptr && guard->alertLevel >= 0 && guard->alertLevel <= 2)
            ++levelCounts[guard->alertLevel];
    }
    if (levelCounts[2] > 0)
        RaiseAlarm();
    else
        state = levelCounts[1] > 0 ? kCaution : kQuiet;
}

void SneakMissionGimmick::TestLights()
{
    if (noDetect != 0)
        return;
    Actor* player = SneakPlayer();
    for (int32_t i = 0; i < lightCount && player != nullptr; ++i)
        if (lights[i] != nullptr && lights[i]->CheckSpotted(player->position))
            RaiseAlarm();
}

void SneakMissionGimmick::RaiseAlarm()
{
    // Keeps a second call from starting another alarm sound, whose handle would overwrite the one
    // StartFight needs to stop the first.
    if (state == kAlarm || noGameOver != 0)
        return;
    Actor* player = SneakPlayer();
    const Vec3 at = player != nullptr ? player->position : Vec3{0.0f, 0.0f, 0.0f};
    GameSoundSlots* sound = GetGameSoundSlots();
    if (sound != nullptr)
        alarmSound = sound->Play3D(kAlarmSound, 0, at.x, at.y, at.z);
    for (int32_t i = 0; i < lightCount; ++i)
        if (lights[i] != nullptr && SquaredDistance(lights[i]->position, at) < kSneakAlarmLightReach * kSneakAlarmLightReach)
            lights[i]->state = SearchLight::kSpotted;
    const SneakTables& tables = SneakMissionTables();
    for (int32_t i = 0; i < guardCount && i < SneakTables::kGuards; ++i) {
        PatrolGuard* guard = tables.guards[i];
        if (guard == nullptr || SquaredDistance(guard->position, at) >= kSneakAlarmGuardReach * kSneakAlarmGuardReach)
            continue;
        if (sound != nullptr)
            sound->Play3D(kGuardAlertSound, 0, guard->position.x, guard->position.y, guard->position.z);
        guard->timer = kSneakGuardAlertTimer;
        guard->StartChase();
    }
    state = kAlarm;
}

void SneakMissionGimmick::StartFight()
{
    if (GameSoundSlots* sound = GetGameSoundSlots())
        sound->Stop(alarmSound, 0);
    alarmSound = 0;
    SneakTables& tables = SneakMissionTables();
    if (ActorManager* actors = ActorManager::Instance()) {
        for (int32_t i = 0; i < guardCount && i < SneakTables::kGuards; ++i) {
            // Guards are removed by entry number, and both table columns are emptied with them so
            // that the roster cannot hand out a guard that is gone.
            if (tables.guardEntries[i] != -1)
                actors->DeleteActorById(tables.guardEntries[i]);
            tables.guardEntries[i] = -1;
            tables.guards[i] = nullptr;
        }
    }
    if (auto* player = dynamic_cast<Player*>(SneakPlayer())) {
        PushOutOfWalls(*player, kSneakWallPush, kSneakWallFilter);
        player->holdFlag = 0;
        if (!player->IsBusy())
            player->EnterBattleStance(false);
    }
    state = kFightStarting;
    // The handle is noted before the fade is asked for; StepState polls it and holds the voice and
    // the enemies back until it is no longer valid.
    fadingMusic = StageMusic().handle;
    StopStageBgm(kMusicFade);
}

void SneakMissionGimmick::PlaceReinforcements()
{
    ActorManager* actors = ActorManager::Instance();
    if (actors == nullptr)
        return;
    static constexpr int32_t kCodes[3] = {2, 4, 5};
    const int32_t difficulty = SneakDifficulty();
    int32_t filled[SneakTables::kZones] = {};
    SneakTables& tables = SneakMissionTables();
    for (const SneakEnemy& enemy : kSneakEnemies) {
        if (enemy.fromDifficulty > difficulty)
            continue;
        const int32_t entry = actors->AddCmnObjNamed(2, 5, 1, enemy.position, {0.0f, enemy.yaw, 0.0f}, 0, enemy.variant,
                                                     300.0f, 300.0f, -1, "", 0, 3.0f, 0, kCodes[difficulty]);
        // Enemies of zone -1 are placed but not recorded, so TrackZone never sends them away.
        if (enemy.zone >= 0 && filled[enemy.zone] < SneakTables::kZoneEntries)
            tables.zoneEntries[enemy.zone][filled[enemy.zone]++] = entry;
    }
}

void SneakMissionGimmick::TrackZone()
{
    Actor* player = SneakPlayer();
    if (player == nullptr)
        return;
    int32_t now = -1;
    for (int32_t z = 0; z < SneakTables::kZones; ++z)
        if (kSneakZones[z].Holds(player->position))
            now = z;
    // Staying, stepping back or standing outside the boxes sends nobody away. Going back does
    // lower zone, while a spot in no box (-1) keeps the last one.
    if (now <= zone) {
        if (now != -1)
            zone = now;
        return;
    }
    ActorManager* actors = ActorManager::Instance();
    const SneakTables& tables = SneakMissionTables();
    // Moving from zone 1 into 3 empties zones 0 and 1; entering 0 or 1 empties none. The entries
    // stay in the table, so a later advance goes over them again.
    for (int32_t z = 0; z <= now - 2 && actors != nullptr; ++z) {
        for (int32_t entry : tables.zoneEntries[z]) {
            if (entry == -1)
                continue;
            if (ManagedActor* enemy = actors->GetCmnObjActor(entry))
                enemy->Vanish();
        }
    }
    zone = now;
}

void SneakMissionGimmick::StepState()
{
    GameSoundSlots* sound = GetGameSoundSlots();
    switch (state) {
    // Nothing is built until the stage reports its load as done. The next Update only turns the
    // pause into quiet, so the guards are first polled two Updates after they were made.
    case kWaitingForStage: {
        StageManagerLink* stage = DaRidiziVude::stageManager;
        if (stage == nullptr || stage->StateValue() != kLoadDone)
            break;
        if (sound != nullptr)
            sound->Stop(alarmSound, 0);
        alarmSound = 0;
        alarmCountDown = kAlarmCountDown;
        LoadLights();
        LoadGuards();
        state = kPause;
        break;
    }
    case kPause:
        state = kQuiet;
        break;
    case kAlarm: {
        // Starts at 200 and must fall below 0: at one frame per step the fight begins on the
        // 201st. A busy HUD holds it back further while the count keeps falling.
        alarmCountDown -= GameFrame.frames;
        ActorManager* actors = ActorManager::Instance();
        const bool hudBusy = actors != nullptr && actors->hud != nullptr && actors->hud->IsBusy();
        if (alarmCountDown < 0 && !hudBusy)
            StartFight();
        break;
    }
    case kFightStarting: {
        // Picks one of four voices, 46 to 49; without a sound system there is nothing to wait for.
        // voicePlayed stops later steps, still waiting for a busy player, from playing another.
        if (voicePlayed == 0 && (sound == nullptr || !sound->IsValid(fadingMusic))) {
            if (sound != nullptr)
                sound->Play(kFirstVoice + int32_t(CrtRand() % 4), 1);
            voicePlayed = 1;
        }
        auto* player = dynamic_cast<Player*>(SneakPlayer());
        if (voicePlayed != 0 && (player == nullptr || !player->IsBusy())) {
            PlaceReinforcements();
            state = kFight;
        }
        break;
    }
    case kFight:
        TrackZone();
        break;
    default:
        break;
    }
}
