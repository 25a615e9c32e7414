/*
 * Runs several independent stage behaviours: objects spawned on timers, a flag for the finished
 * load, collision posts on a road, conveyor belts, snow, and a corridor node raised near a fixed
 * spot. They share little more than the small helpers for the load check, distances and node
 * names. Some do their work once in Init or Reset, while those with an Update check for what they
 * need, such as the loaded stage, the player or a node found earlier.
 */
#include "game2/stage/SmallStageGimmicks.h"

#include <cmath>
#include <cstring>

#include "game2/actor/Actor.h"
#include "game2/actor/ActorList.h"
#include "game2/camera/GameCamera.h"
#include "game2/demo/MiniDemo.h"
#include "game2/effect/Snow.h"
#include "game2/enemy/simple/CollisionBlocker.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/StageModelFixups.h"
#include "game2/stage/SurfaceAttr.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameScalar.h"

namespace {

constexpr uint32_t kBattlePauseBit = 1u << 0;
constexpr int32_t kSpawnerObjects[3] = {29, 141, 142};
constexpr int32_t kSpawnerStarts[3] = {0, 18000, 36000};
constexpr Vec3 kSpawnerPoints[TimedSpawnerGimmick::kPoints] = {
    {-339.231f, 0.0f, 662.225f}, {-332.982f, 0.0f, 675.945f}, {-336.979f, 0.0f, 687.031f},
    {-334.124f, 0.0f, 684.270f}, {-337.246f, 0.0f, 701.626f}, {-332.885f, 0.0f, 712.622f},
    {-307.482f, 0.0f, 746.359f}, {-293.793f, 0.0f, 753.605f}, {-297.793f, 0.0f, 764.691f},
    {-266.902f, 0.0f, 782.796f}, {-274.217f, 0.0f, 769.879f}, {-280.586f, 0.0f, 772.744f},
    {-230.404f, 0.0f, 802.051f}, {-242.706f, 0.0f, 786.940f}, {-240.447f, 0.0f, 797.214f},
    {-195.814f, 0.0f, 816.684f}, {-183.488f, 0.0f, 824.059f}, {-189.589f, 0.0f, 825.326f},
    {-169.949f, 0.0f, 820.890f}, {-159.523f, 0.0f, 835.258f}, {-177.883f, 0.0f, 829.731f},
    {-134.823f, 0.0f, 833.749f}, {-153.484f, 0.0f, 829.194f}, {-143.690f, 0.0f, 829.731f},
};

constexpr float kSmallGroundSnap = 8.0f;
constexpr Vec3 kRoadPostAxis = {0.0f, 1.0f, 0.0f};
constexpr Vec3 kCorridorSpot = {-170.0f, 0.0f, 1968.0f};
constexpr int32_t kHiddenWallZ = 2863;

bool SmallStageLoaded()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    return stage != nullptr && stage->StateValue() == kLoadDone;
}

float SmallDistance(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool SmallNodeNamed(const ModelNode* node, const char* text)
{
    char name[9] = {};
    node->GetName(name);
    return std::strncmp(name, text, 8) == 0;
}

} // namespace

TimedSpawnerGimmick::TimedSpawnerGimmick()
{
    // Points 0, 3, 6 and so on start at 0, the next ones at 18000 and 36000. A larger start leaves
    // less to count before the first spawn.
    for (int32_t i = 0; i < kPoints; ++i)
        timers[i] = kSpawnerStarts[i % 3];
}

int32_t TimedSpawnerGimmick::PointObject(int32_t i)
{
    // Adding 3 keeps a negative index in range: -1 % 3 is -1, which becomes 2 and picks object
    // 142.
    return kSpawnerObjects[((i % 3) + 3) % 3];
}

Vec3 TimedSpawnerGimmick::PointPosition(int32_t i)
{
    return i >= 0 && i < kPoints ? kSpawnerPoints[i] : Vec3{};
}

void TimedSpawnerGimmick::Update()
{
    ActorManager* manager = ActorManager::Instance();
    // Returning here, or below for a held player, stops the timers where they are.
    if (manager == nullptr || (manager->flags & kBattlePauseBit) != 0 || MiniDemo::IsRunning())
        return;
    ManagedPlayer* player = manager->player;
    if (player == nullptr || player->InHeldState())
        return;
    const Vec3 at = player->Position();
    // The switch stays as set after the player walks on. The off point is tested second, so it
    // wins where both are in reach.
    if (SmallDistance(at, kSwitchOn) < kTriggerReach)
        active = 1;
    if (SmallDistance(at, kSwitchOff) < kTriggerReach)
        active = 0;
    if (active == 0)
        return;
    // Timers count hundredths of a frame: two frames at time scale 0.5 add 2 x 50 = 100.
    const int32_t step = GameFrame.frames * int32_t(100.0f * manager->GetGameTimeScale());
    for (int32_t i = 0; i < kPoints; ++i) {
        timers[i] += step;
        if (timers[i] <= kPeriod)
            continue;
        // Cleared before the object is added, so a refused spawn also waits a whole period. What
        // ran past kPeriod is dropped.
        timers[i] = 0;
        const int32_t entry =
            manager->AddStageCmnObj(PointObject(i), PointPosition(i), Vec3{}, 0, "NULL", nullptr, -1, 0);
        if (entry >= 0)
            manager->RequestCmnObjAppear(entry);
    }
}

void ReadyFlagGimmick::Update()
{
    ++frames;
    if (SmallStageLoaded())
        ready = 1;
}

RoadObstacleGimmick::Post RoadObstacleGimmick::PostAt(int32_t i)
{
    if (i <= 0)
        return {{-3642.0f, 32.0f, 2080.0f}, 6.5f, 20.0f};
    // Posts 1 to 20 stand for n = 19 down to 0 along the road's edge.
    const int32_t n = kPosts - 1 - i;
    // Post 1 has f = 1 and stands at x -3556, z 1729; post 20 has f = 0 and stands at x -3490, z
    // 1707.
    const float f = float(n) / 19.0f;
    return {{-3490.0f - 66.0f * f, -12.0f, 1707.0f + 22.0f * f}, 4.0f, 12.0f};
}

bool RoadObstacleGimmick::Init()
{
    // The task and the event bit are set up even when no actor manager exists to hold the posts.
    StartSideMissionTask(nullptr);
    EventBits::Set(kRoadOpenedBit);
    ActorManager* manager = ActorManager::Instance();
    if (manager == nullptr)
        return true;
    int32_t entries[kPosts];
    for (int32_t& entry : entries)
        entry = manager->AddMarkerObject();
    // Runs after all markers are added and before their actors are fetched, so the new entries
    // have been through an update by then.
    manager->UpdateCmnObjs();
    for (int32_t i = 0; i < kPosts; ++i) {
        auto* post = dynamic_cast<CollisionBlocker*>(manager->GetCmnObjActor(entries[i]));
        if (post == nullptr)
            continue;
        const Post spot = PostAt(i);
        post->SetCapsule(spot.centre, spot.radius, kRoadPostAxis, spot.length);
    }
    return true;
}

bool ConveyorGimmick::Reset()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    FixConveyorNodes(stage != nullptr ? stage->StageModel() : nullptr);
    return true;
}

void ConveyorGimmick::Update()
{
    if (state == 0) {
        if (SmallStageLoaded() && Reset())
            state = 1;
        return;
    }
    for (Actor* actor = ActorList::First(); actor != nullptr;) {
        // Taken before the actor is moved, so the walk does not depend on the actor's links
        // afterwards.
        Actor* next = ActorList::Next(actor);
        const char* material = actor->groundContact.material;
        if ((actor->kind == 1 || Actor::IsGruntKind(actor->kind)) && actor->groundObject != nullptr &&
            material != nullptr) {
            // The material name may fill all 8 bytes; the ninth stays zero and ends the string.
            char name[9] = {};
            std::memcpy(name, material, 8);
            SurfaceAttr attributes;
            if (SurfaceAttr::ParseMaterialName(attributes, name) && (attributes.effect == 1 || attributes.effect == 2)) {
                const float shift = kBeltSpeed * GameFrame.framesAsFloat;
                Vec3 to = actor->position;
                // Effect 1 carries the actor towards lower x, effect 2 towards higher x.
                to.x += attributes.effect == 1 ? -shift : shift;
                actor->SetPosition(to, 1, kSmallGroundSnap);
            }
        }
        actor = next;
    }
}

void LightActorForSnow(Actor* actor)
{
    if (actor != nullptr)
        actor->SetModelLit(true);
}

bool SnowGimmick::Init()
{
    snow = TaskHandle(Snow::Spawn(kSnowOrigin, nullptr, kSnowWidth, kSnowDepth, kSnowHeight, kSnowRespawn));
    ActorManager* manager = ActorManager::Instance();
    LightActorForSnow(manager != nullptr ? dynamic_cast<Actor*>(manager->player) : nullptr);
    // Only a boss already in the list at Init is lit here.
    LightActorForSnow(ActorList::FindFirstOfKind(kBossKind));
    return true;
}

bool SnowGimmick::Term()
{
    snow.Kill();
    snow = TaskHandle();
    return true;
}

bool CorridorNodeGimmick::Init()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    Model* model = stage != nullptr ? stage->StageModel() : nullptr;
    if (model == nullptr)
        return true;
    for (ModelNode* root = model->firstRoot; root != nullptr; root = root->nextSibling) {
        if (!SmallNodeNamed(root, "ROUKA_01"))
            continue;
        corridor = root;
        // Kept before any lift, so Update can return the node to it.
        restHeight = root->translation[1];
        // The name alone does not pick the child to hide; its z must match as well. The fraction
        // is cut off, so 2863.7 matches too.
        for (ModelNode* child = root->firstChild; child != nullptr; child = child->nextSibling)
            if (SmallNodeNamed(child, "KASAN_01") && TruncToInt32(child->translation[2]) == kHiddenWallZ)
                child->visible = 0;
        break;
    }
    return true;
}

void CorridorNodeGimmick::Update()
{
    if (corridor == nullptr)
        return;
    const Vec3& eye = GameCamera::Instance().eye;
    const float dx = eye.x - kCorridorSpot.x, dz = eye.z - kCorridorSpot.z;
    // Distance is measured on the ground plane, so the height of the eye does not matter.
    const float height = std::sqrt(dx * dx + dz * dz) < kLiftReach ? restHeight + 1.0f : restHeight;
    // The matrix is marked out of date only when the height changes, not on each update.
    if (corridor->translation[1] != height) {
        corridor->translation[1] = height;
        corridor->matrixCurrent = 0;
    }
}
