/*
 * Runs a hall with four guns, four belts that carry bombs and characters along, and a chandelier
 * that drops. Update sets the objects up over several calls, waits for the boss, and from then on
 * steps the parts on each call. Part 0 is the guns, 1 the belts and 2 the chandelier; each has an
 * enabled byte and a held byte. SetPart changes the held byte and ApplyPart carries the change
 * over to models and sounds. The hall is installed as the current ArenaGadgets from its
 * construction.
 */
#include "game2/stage/ChandelierHallGimmick.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "console/gx/GxPrimitive.h"
#include "game2/actor/Actor.h"
#include "game2/actor/ActorList.h"
#include "game2/actor/CommonCharacter.h"
#include "game2/boss/GYNBoss.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/camera/CameraShake.h"
#include "game2/demo/MiniDemo.h"
#include "game2/effect/Smoke.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/simple/GunTurret.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/util/GameRandom.h"
#include "game2/system/world/StageSegment.h"
#include "game2/system/world/WorldQueries.h"
#include "libsrc2/ravav/coll/GcCollObject.h"
#include "libsrc2/ravav/coll/GclfData.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"

namespace {

constexpr const char* kHallBeltNames[ChandelierHallGimmick::kBelts] = {"A1", "A2", "A3", "A4"};
constexpr int32_t kHallBombNames = 12;
constexpr const char* kHallSwitchNode = "COL_SYAN";
constexpr const char* kHallBeltMaterial = "MOVE";
constexpr float kHallPi = 3.14159265f;
constexpr float kHallPushShare = 0.8f;
constexpr float kHallGroundSnap = 8.0f;
constexpr float kHallProbeHalf = 10.0f;
constexpr float kHallShakeAmplitude = 9.0f;
constexpr int32_t kHallShakeNumber = 2;
constexpr float kHallBeltSpeed = 5.0f;
constexpr int32_t kHallFallMotion = 2;
constexpr float kHallSwitchFirstFrame = 0.0f;
constexpr float kHallSwitchLastFrame = 160.0f;
constexpr float kHallHeldFrame = 240.0f;
constexpr int32_t kHallQuads = 6; // the primitive type of GcSetTextureDraw
constexpr uint32_t kHallSmokeColour = 0x8c8278c8u;

// The new bombs of a belt restart: where they stand and which way they face.
struct HallBombPlace {
    Vec3 position;
    float yaw;
};
constexpr HallBombPlace kHallBombPlaces[4] = {
    {{81.0f, 0.1f, 0.1f}, -0.645f},
    {{-102.8f, 0.1f, 48.9f}, 1.009f},
    {{-90.2f, 0.1f, 232.0f}, 2.257f},
    {{133.8f, 0.1f, 209.4f}, -2.971f},
};

Actor* HallCmnObj(int32_t objectId, const char* name)
{
    ActorManager* actors = ActorManager::Instance();
    return actors != nullptr ? dynamic_cast<Actor*>(actors->FindCmnObj(objectId, name)) : nullptr;
}

Actor* HallPlayer()
{
    return GetEnemyPlayer().Body();
}

GameSoundSlots* HallSound()
{
    return GetGameSoundSlots();
}

bool HallStageLoaded()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    return stage != nullptr && stage->StateValue() == kLoadDone;
}

// The common objects of that number that the actor pass still runs (none being removed).
template <typename Call>
void ForEachLiveObject(int32_t objectId, Call call)
{
    for (Actor* actor = ActorList::First(); actor != nullptr;) {
        // Taken before the call, so the walk does not depend on the state in which the call leaves
        // the actor.
        Actor* next = ActorList::Next(actor);
        if (actor->kind == Actor::kKindCommonObject && actor->typeId == objectId && !actor->MarkedForRemoval())
            call(*actor);
        actor = next;
    }
}

// Whether the hit's material is the belts' (its packed name starts with "MOVE").
bool HallBeltMaterial(const GcHitRecord& record)
{
    if (record.group == nullptr)
        return false;
    // The group name may fill all 8 bytes without a terminator; the ninth byte stays 0 and ends
    // the string.
    char name[9] = {};
    std::memcpy(name, record.group->name, 8);
    return std::strncmp(name, kHallBeltMaterial, std::strlen(kHallBeltMaterial)) == 0;
}

// The gun as a turret while it is still in the actor list (a removed gun is never looked into).
GunTurret* LiveGun(Actor* gun)
{
    return gun != nullptr && ActorList::Contains(gun) ? dynamic_cast<GunTurret*>(gun) : nullptr;
}

float HallModelScale(Actor& actor)
{
    Model* model = actor.GetModel();
    return model != nullptr ? model->scale.x : 1.0f;
}

} // namespace

// Installed before set-up has run, so calls can come before the guns and the chandelier are found;
// this is why the gadget functions test for null.
ChandelierHallGimmick::ChandelierHallGimmick() { SetCurrentArenaGadgets(this); }

ChandelierHallGimmick::~ChandelierHallGimmick()
{
    StopBeltSounds();
    // Another hall may have installed itself in the meantime, and its pointer must stay.
    if (CurrentArenaGadgets() == this)
        SetCurrentArenaGadgets(nullptr);
}

void ChandelierHallGimmick::Update()
{
    ++frameCounterA;
    ++frameCounterB;
    switch (state) {
    case kSettingUp:
        if (HallStageLoaded()) {
            // At most one set-up step runs per call. A step still waiting for an object leaves
            // setUpStep as it is and is tried again on the next call.
            StepSetUp();
            if (setUpStep == 4)
                state = kFindingBoss;
        }
        break;
    case kFindingBoss:
        boss = ActorList::FindFirstOfKind(kBossKind);
        if (boss != nullptr)
            state = kRunning;
        break;
    case kRunning:
        if (!ActorList::Contains(boss)) {
            // The boss has gone (beaten and unloaded): the arena keeps running without it.
            boss = nullptr;
        }
        StepLions();
        StepBelts();
        // Advanced before StepChandelier, which then reads the motion frame of this call. The
        // model goes on advancing while the part is held, whereas the count-down stops.
        if (chandelier != nullptr && ActorList::Contains(chandelier))
            chandelier->AdvanceModel(GameFrame.framesAsFloat);
        if (partState[2] == 0)
            StepChandelier();
        break;
    default:
        break;
    }
}

void ChandelierHallGimmick::StepSetUp()
{
    ActorManager* actors = ActorManager::Instance();
    if (actors == nullptr)
        return;
    switch (setUpStep) {
    case -1:
    case 0:
        // Spawns the bombs named A1 to A12. The whole table is searched for each name, so entries
        // sharing a name are all tried, and a name without an entry is passed over.
        for (int32_t n = 1; n <= kHallBombNames; ++n) {
            char name[8];
            std::snprintf(name, sizeof name, "A%d", int(n));
            for (int32_t entry = 0; entry < actors->cmnObjCapacity; ++entry) {
                const CmnObjEntry& object = actors->cmnObjs[entry];
                if (object.objectId != kBombObject || std::strcmp(object.nodeName, name) != 0)
                    continue;
                if (auto* bomb = dynamic_cast<Actor*>(actors->SpawnCmnObjByIndex(entry)))
                    bomb->flags2 |= kNoDamageBit;
            }
        }
        setUpStep = 1;
        break;
    case 1: {
        Actor* belts[kBelts];
        // All four belts must be found before the first is touched, so the mask and the motion
        // reset reach the whole set in one call.
        for (int32_t i = 0; i < kBelts; ++i) {
            belts[i] = HallCmnObj(kBeltObject, kHallBeltNames[i]);
            if (belts[i] == nullptr)
                return;
        }
        for (Actor* belt : belts) {
            if (auto* object = dynamic_cast<CommonCharacter*>(belt))
                object->collisionModel.SetGroupMask(kBeltGroupMask);
            if (Model* model = belt->GetModel())
                model->ResetMotionState();
        }
        setUpStep = 2;
        break;
    }
    case 2:
        for (int32_t i = 0; i < 4; ++i)
            guns[i] = dynamic_cast<Actor*>(actors->SpawnCmnObj(kGunObject, kHallBeltNames[i]));
        setUpStep = 3;
        break;
    case 3:
        chandelier = HallCmnObj(kChandelierObject, "A1");
        if (chandelier == nullptr)
            return;
        SetStageNodeShown(kHallSwitchNode, false);
        setUpStep = 4;
        break;
    default:
        break;
    }
}

// Guns 1 and 2 and the stage's two lion nodes take turns: the lions show while the boss is in its
// hand mode, the guns otherwise, also once the boss has gone. While part 0 is held nothing is
// switched, so the pair on show stays.
void ChandelierHallGimmick::StepLions()
{
    if (partState[0] != 0)
        return;
    auto* gyn = dynamic_cast<GYNBoss*>(boss);
    const bool lions = gyn != nullptr && gyn->mode == GYNBoss::kHandMode;
    for (int32_t i : {1, 2})
        if (guns[i] != nullptr && ActorList::Contains(guns[i]))
            guns[i]->SetVisible(!lions);
    SetStageModelNodeVisible("LION_01", lions);
    SetStageModelNodeVisible("LION_02", lions);
}

void ChandelierHallGimmick::StepBelts()
{
    if (partEnabled[1] == 0 || partState[1] != 0)
        return;
    pushCount = 0;
    if (Actor* player = HallPlayer())
        Push(*player);
    if (boss != nullptr)
        Push(*boss);
    ForEachLiveObject(kBombObject, [this](Actor& bomb) { Push(bomb); });
}

// Looks along a vertical line from 10 below the actor to 10 above it and moves the actor with the
// first belt found. Returning there keeps an actor over two belts from being pushed twice in a
// call.
bool ChandelierHallGimmick::Push(Actor& actor)
{
    GcHitResult result;
    result.Init();
    const Vec3 below = {actor.position.x, actor.position.y - kHallProbeHalf, actor.position.z};
    const Vec3 above = {actor.position.x, actor.position.y + kHallProbeHalf, actor.position.z};
    if (!CollisionWorldSegment(result, below, above, ~kBeltGroupMask))
        return false;
    for (int32_t i = 0; i < result.Count(); ++i) {
        const GcHitRecord* record = result.GetRecord(i);
        if (record == nullptr || !HallBeltMaterial(*record))
            continue;
        CommonCharacter* belt = FindGimmickOfCollision(record->object);
        if (belt == nullptr || belt->typeId != kBeltObject)
            continue;
        ++pushCount;
        // The belt's step in the collision world's negated frame.
        const Vec3& step = record->object->velocity;
        // The step is subtracted below because its frame is negated. At scale 1 a step of x = 2
        // moves the actor by -1.6, and on a belt at half scale by -0.8.
        const float share = kHallPushShare * HallModelScale(*belt);
        const Vec3 to = {actor.position.x - step.x * share, actor.position.y - step.y * share,
                         actor.position.z - step.z * share};
        actor.SetPosition(to, 1, kHallGroundSnap);
        return true;
    }
    return false;
}

void ChandelierHallGimmick::StepChandelier()
{
    if (partEnabled[2] == 0 || chandelier == nullptr || !ActorList::Contains(chandelier))
        return;
    chandelierCountDown -= GameFrame.frames;
    // The count is not set back here, so once it is below 0 the drop starts again whenever the
    // last motion has ended. Clearing chandelierFallen lets the new drop crash too.
    if (chandelierCountDown < 0 && !chandelier->IsMotionPlaying()) {
        chandelier->PlayMotion(kHallFallMotion, false, 0, true, 0.1f);
        chandelierFallen = 0;
    }
    Model* model = chandelier->GetModel();
    const float frame = model != nullptr ? model->GetMotionFrame(0) : -1.0f;
    SetStageNodeShown(kHallSwitchNode, frame >= kHallSwitchFirstFrame && frame <= kHallSwitchLastFrame);
    // Tested with >= because one step can jump past kFallFrame; the flag keeps the rest of the
    // same drop from crashing again.
    if (frame >= float(kFallFrame) && chandelierFallen == 0)
        Crash();
}

void ChandelierHallGimmick::Crash()
{
    if (chandelier == nullptr)
        return;
    chandelierFallen = 1;
    const Vec3 at = chandelier->position;
    Actor* player = HallPlayer();
    // A running MiniDemo holds back the damage alone; the sound, shake, smoke and debris still
    // come.
    if (!MiniDemo::IsRunning()) {
        EnemyPlayer& hero = GetEnemyPlayer();
        Actor* pair[2] = {player, boss};
        for (int32_t i = 0; i < 2; ++i) {
            Actor* target = pair[i];
            Actor* other = pair[1 - i];
            if (target == nullptr)
                continue;
            const float dx = target->position.x - at.x;
            // Height counts from 0 and not from at.y, so the reach is measured from the point at
            // height 0 in line with the chandelier. Squares are compared, which saves the root.
            const float dy = target->position.y;
            const float dz = target->position.z - at.z;
            if (dx * dx + dy * dy + dz * dz >= kChandelierReach * kChandelierReach || !target->CanBeHit(0, 1, false))
                continue;
            const float angle = RandFraction() * 2.0f * kHallPi;
            target->ReceiveDamage(10.0f, 45, hero.SetMotionNumber(217), 0, 50.0f, 132u, YawDirection(angle), false,
                                  other);
        }
    }
    if (GameSoundSlots* sound = HallSound())
        sound->Play3D(kCrashSound, 0, at.x, at.y, at.z);
    if (CameraShakeLink* shake = GetCameraShakeLink())
        shake->StartShake(kHallShakeNumber, kHallShakeAmplitude);
    Smoke::Spawn(at, {0.0f, 1.0f, 0.0f}, {0.0f, 360.0f, 0.0f}, kHallSmokeColour, 4.0f, 20.0f, 12, 60, 1.0f, 60);
    Smoke::Spawn(at, {0.0f, 360.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, kHallSmokeColour, 1.0f, 40.0f, 12, 30, 1.0f, 90);
    ActorManager* actors = ActorManager::Instance();
    if (actors == nullptr)
        return;
    const int32_t entry = actors->AddStageCmnObj(kDebrisObject, at, {0.0f, 0.0f, 0.0f}, 0, "NULL", nullptr, -1, 0);
    if (auto* debris = dynamic_cast<Actor*>(actors->SpawnCmnObjByIndex(entry)))
        debris->ReceiveDamage(0.5f, -1, -1, -1, 0.0f, 0u, YawDirection(kHallPi / 2.0f), false, nullptr);
}

void ChandelierHallGimmick::SetPart(int32_t newState, int32_t part)
{
    // A part that is out of range, not enabled or already in that state ends here, so ApplyPart
    // runs on a change alone and a repeated hold does not restart motions or sounds. newState is
    // kept in a byte and has to fit 0 to 255 for the comparison to hold.
    if (part < 0 || part >= kParts || partEnabled[part] == 0 || partState[part] == newState)
        return;
    partState[part] = uint8_t(newState);
    ApplyPart(part);
}

void ChandelierHallGimmick::ApplyPart(int32_t part)
{
    const uint8_t held = partState[part];
    if (part == 0) {
        if (GameSoundSlots* sound = HallSound()) {
            sound->StopById(kGunFiringSound);
            sound->StopById(kGunArmedSound);
        }
        for (Actor* gun : guns)
            if (auto* turret = LiveGun(gun))
                turret->SetDisabled(held);
    } else if (part == 1) {
        for (const char* name : kHallBeltNames) {
            Actor* belt = HallCmnObj(kBeltObject, name);
            Model* model = belt != nullptr ? belt->GetModel() : nullptr;
            if (model == nullptr)
                continue;
            // A released belt starts again from frame 0 and not from where the hold caught it.
            if (held != 0)
                model->ResetMotionState();
            else
                model->SetMotionFrame(0, 0.0f, false);
        }
        if (held != 0)
            StopBeltSounds();
        else
            StartBeltSounds();
    } else if (chandelier != nullptr && ActorList::Contains(chandelier)) {
        // The count-down is not touched here, so after a release it goes on from the value it had
        // when the hold began.
        if (held != 0) {
            chandelier->PlayMotion(kHallFallMotion, false, int32_t(kHallHeldFrame), true, 1.0f);
            if (!chandelier->IsMotionPlaying())
                if (Model* model = chandelier->GetModel())
                    model->ResetMotionState();
        } else if (Model* model = chandelier->GetModel()) {
            model->SetMotionFrame(0, 0.0f, false);
        }
    }
}

// Sets the byte and starts nothing; EnablePart is the call that also arms the guns or restarts the
// belts. A number out of range is ignored.
void ChandelierHallGimmick::Enable(int32_t gadget)
{
    if (gadget >= 0 && gadget < kParts)
        partEnabled[gadget] = 1;
}

void ChandelierHallGimmick::ArmGuns()
{
    for (Actor* gun : guns)
        if (auto* turret = LiveGun(gun))
            turret->Activate();
}

void ChandelierHallGimmick::EnablePart(int32_t part)
{
    Enable(part);
    if (part == 0)
        ArmGuns();
    else if (part == 1)
        RestartPart1();
}

// Sets the enabled byte itself, so it also works when called directly. The held byte is left
// alone, and StepBelts goes on skipping the belts while that is nonzero.
void ChandelierHallGimmick::RestartPart1()
{
    partEnabled[1] = 1;
    ActorManager* actors = ActorManager::Instance();
    if (actors != nullptr) {
        for (const HallBombPlace& place : kHallBombPlaces) {
            const int32_t entry =
                actors->AddStageCmnObj(kBombObject, place.position, {0.0f, place.yaw, 0.0f}, 0, "NULL", nullptr, -1, 0);
            actors->RequestCmnObjAppear(entry);
        }
        // One update follows all four requests. It has to come before the flag pass below, which
        // reaches just the bombs already in the actor list, older ones included.
        actors->UpdateCmnObjs();
    }
    ForEachLiveObject(kBombObject, [](Actor& bomb) { bomb.flags2 |= kNoDamageBit; });
    for (const char* name : kHallBeltNames) {
        Actor* belt = HallCmnObj(kBeltObject, name);
        if (Model* model = belt != nullptr ? belt->GetModel() : nullptr) {
            model->SetMotionSpeed(kHallBeltSpeed, 0);
            model->SetMotionFrame(0, 0.0f, false);
        }
    }
    StartBeltSounds();
}

void ChandelierHallGimmick::StartBeltSounds()
{
    GameSoundSlots* sound = HallSound();
    for (int32_t i = 0; i < kBelts; ++i) {
        Actor* belt = HallCmnObj(kBeltObject, kHallBeltNames[i]);
        // A nonzero handle means the belt already has its sound, so a second start does not layer
        // another over it.
        if (sound == nullptr || belt == nullptr || beltSounds[i] != 0)
            continue;
        beltSounds[i] = sound->Play3D(kBeltSound, 0, belt->position.x, belt->position.y, belt->position.z);
    }
}

// The handles are cleared even when there is no sound system, so a later StartBeltSounds is free
// to play again.
void ChandelierHallGimmick::StopBeltSounds()
{
    GameSoundSlots* sound = HallSound();
    for (uint32_t& handle : beltSounds) {
        if (sound != nullptr && handle != 0)
            sound->Stop(handle, 0);
        handle = 0;
    }
}

bool ChandelierHallGimmick::ToyPosition(Vec3* out)
{
    if (chandelier == nullptr || !ActorList::Contains(chandelier))
        return false;
    *out = chandelier->position;
    return true;
}

// The queue gets a raw pointer to this hall, so the hall has to live until the callback has run.
void ChandelierHallGimmick::DrawLate() { TaskManager::QueueDrawCallback(kScreenDrawPriority, DrawScreen, this); }

// Draws one quad across the stage nodes TV_000 to TV_003. The callback is static, so the hall
// comes in through argument. When the hall is not running or a node is missing, it returns before
// the first vertex is written.
void ChandelierHallGimmick::DrawScreen(void* argument)
{
    auto* hall = static_cast<ChandelierHallGimmick*>(argument);
    GcSetDrawState(0, 0, 0, 0, 0);
    StageManager* stage = StageManager::Instance();
    Model* model = stage != nullptr ? stage->StageModel() : nullptr;
    if (hall->state != kRunning || stage == nullptr || stage->areaDrawingOn == 0 || model == nullptr)
        return;
    Vec3 corners[4];
    for (int32_t i = 0; i < 4; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "TV_00%d", int(i));
        ModelNode* node = model->FindNodeByName(name);
        if (node == nullptr)
            return;
        const Mtx34 world = model->GetNodeMatrix(node, true);
        corners[i] = {world.m[0][3], world.m[1][3], world.m[2][3]};
    }
    const Vec3 a = {corners[1].x - corners[0].x, corners[1].y - corners[0].y, corners[1].z - corners[0].z};
    const Vec3 b = {corners[2].x - corners[0].x, corners[2].y - corners[0].y, corners[2].z - corners[0].z};
    // The normal comes from corners 0, 1 and 2. For (0, 0, 0), (1, 0, 0) and (1, 1, 0) it is (0,
    // 0, 1), and the quad is drawn at z = -0.1, just off the plane of the corners. Corners in one
    // line give a zero normal, which is not divided and shifts nothing.
    Vec3 n = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (length > 0.0f)
        n = {n.x / length, n.y / length, n.z / length};
    // The low bit of the counter swaps two colours, so the quad flickers from one Update to the
    // next.
    const uint32_t colour = (hall->frameCounterA & 1) != 0 ? 0xffe6e6ffu : 0xdce6e6ffu;
    static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Announces 4 vertices, so the loop has to write exactly four before GxEnd, each as position,
    // colour and texture coordinate in that order.
    GcSetTextureDraw(0, nullptr, kHallQuads, 4, true, false, nullptr, false);
    for (int32_t i = 0; i < 4; ++i) {
        GxWrite3f32(corners[i].x - 0.1f * n.x, corners[i].y - 0.1f * n.y, corners[i].z - 0.1f * n.z);
        GxWriteColor(colour);
        GxWrite2f32(kUv[i][0], kUv[i][1]);
    }
    GxEnd();
}
