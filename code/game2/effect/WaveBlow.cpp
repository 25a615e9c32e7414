/*
 * Runs a model-based wave in two modes. Spawn gives one that flies along a yaw, gains speed and
 * ends on a collision, on its lifetime or through HitPoint; SpawnFollowing gives one pinned to a
 * position the caller owns. Both run Init, which loads the model and its motion from a resource
 * list, then Start, which sets course and clock. Update calls Step when the flags permit, and the
 * follow branch there returns before the clock, flight and collision code. These endings set
 * killRequest, and OnKill gives back the model, the motion and the sphere's place in the tree.
 */
#include "game2/effect/WaveBlow.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/Pop.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/util/Deleters.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDrawState.h"

namespace {

constexpr const char* kModelName = "sj_ef01.GM2";
constexpr const char* kMotionName = "sj_ef01m.GA2";
constexpr uint8_t kWaveStepping = WaveBlow::kHasModel | WaveBlow::kActive;
constexpr uint8_t kWaveShown = kWaveStepping | WaveBlow::kDrawable;

// The data and size of a named item of the list; false when absent.
bool FindListItem(RslTable* list, const char* name, uint8_t** data, uint32_t* size)
{
    // A missing list is treated like a missing name. On false, data and size are left as they
    // were.
    const int32_t index = list != nullptr ? list->IndexOfItem(name) : -1;
    if (index < 0 || list->GetItemData(index) == nullptr)
        return false;
    *data = static_cast<uint8_t*>(list->GetItemData(index));
    *size = list->GetItemSize(index);
    return true;
}

bool WaveStageCollisionLoaded()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    return stage != nullptr && stage->StageCollision() != nullptr;
}

} // namespace

WaveBlow::WaveBlow() : Task(kClassIndex)
{
    sphere.sphere = {{0, 0, 0}, kSphereRadius};
}

WaveBlow* WaveBlow::Spawn(RslTable* effects, uint8_t collide, int32_t startFrame, float yaw, const Vec3& at,
                          float rate)
{
    WaveBlow* wave = new WaveBlow();
    wave->Init(effects, collide, startFrame);
    // A wave cannot do anything without its model, so the caller gets null and must test for it;
    // the same null can come out of CreateDefault.
    if (wave->model == nullptr) {
        wave->Kill();
        return nullptr;
    }
    wave->Start(yaw, at, rate);
    wave->follow = 0;
    return wave;
}

WaveBlow* WaveBlow::SpawnFollowing(RslTable* effects, float yaw, const Vec3* position)
{
    WaveBlow* wave = new WaveBlow();
    wave->Init(effects, 0, 0);
    if (wave->model == nullptr || position == nullptr) {
        wave->Kill();
        return nullptr;
    }
    wave->Start(yaw, *position, 0.0f);
    // Only the address is kept and Step reads through it every time, so the Vec3 must outlive the
    // wave.
    wave->followed = position;
    wave->follow = 1;
    return wave;
}

Task* WaveBlow::CreateDefault()
{
    return Spawn(nullptr, 1, 0, 0.0f, {0, 0, 0}, 0.15f);
}

void WaveBlow::Init(RslTable* effects, uint8_t collide, int32_t startFrame)
{
    collision = collide;
    flags = 0x32;
    clock.time = 0.0f;
    list = effects != nullptr ? effects : GetEffectResourceList();
    uint8_t* image = nullptr;
    uint32_t size = 0;
    if (FindListItem(list, kModelName, &image, &size))
        model = Model::CreateFromImage(reinterpret_cast<ModelData*>(image), size, 1, true, true, nullptr, 0);
    if (model != nullptr) {
        model->SetMotionSpeed(1.0f, 0);
        // A motion that does not convert leaves the model still.
        if (FindListItem(list, kMotionName, &image, &size))
            motion = Motion::Create(image, size, kMotionName, true);
        if (motion != nullptr) {
            model->PlayMotion(0.2f, motion, 0, false);
            model->SetMotionLoop(true, 0);
            model->SetMotionFrame(0, float(startFrame * 100), false);
        }
    }
    sphere.sphere = {{0, 0, 0}, kSphereRadius};
    if (g_GcCollWorld != nullptr && g_GcCollWorld->tree.root != nullptr && sphere.cell == nullptr)
        g_GcCollWorld->tree.Insert(&sphere);
    if (model != nullptr)
        flags |= kHasModel;
}

void WaveBlow::Start(float yaw, const Vec3& at, float rate)
{
    if ((flags & kHasModel) == 0 || model == nullptr)
        return;
    clock = EffectWholeFrame();
    // With the default rate of 0.15 the acceleration is 0.075. The first step then raises speed to
    // 0.275 and moves 0.1375 at clock scale 1; the second moves 0.175.
    speed = 0.2f;
    acceleration = rate * 0.5f;
    Mtx34 turn;
    Mtx34MakeAxisRotation(&turn, 'Y', yaw);
    const Vec3 v = {turn.m[0][2], turn.m[1][2], turn.m[2][2]};
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    direction = {v.x / length, v.y / length, v.z / length};
    model->SetPosition(at.x, at.y, at.z);
    model->SetRotation(0.0f, yaw, 0.0f);
    sphere.sphere.centre = at;
}

bool WaveBlow::HitPoint(float radius, const Vec3& point)
{
    if (model == nullptr)
        return false;
    const float dx = point.x - model->position.x, dy = point.y - model->position.y, dz = point.z - model->position.z;
    const float reach = radius + kSphereRadius;
    // Only a distance beyond the reach misses, so exact touching counts as a hit. Neither
    // collision nor follow is looked at, so a wave of either mode can be ended here.
    if (dx * dx + dy * dy + dz * dz > reach * reach)
        return false;
    Pop::Spawn({model->position.x, model->position.y, model->position.z}, kBurstSize, kBurstColour);
    killRequest = 1;
    return true;
}

void WaveBlow::Update()
{
    if (!EffectCanUpdate() || EffectKillIfRequested(*this))
        return;
    // Without its model nothing would ever end it.
    if (model == nullptr) {
        killRequest = 1;
        return;
    }
    if ((flags & kWaveStepping) == kWaveStepping)
        Step();
}

void WaveBlow::Step()
{
    if (model == nullptr || (flags & kStopping) != 0)
        return;
    // A following wave has no lifetime and tests no collision; it lasts until HitPoint or a kill
    // from outside ends it. Its sphere stays where Start put it.
    if (follow != 0) {
        model->SetPosition(followed->x, followed->y, followed->z);
        model->UpdateMotion(-1.0f, nullptr);
        model->UpdateMatrices(nullptr, false);
        return;
    }
    // The request takes effect at a later Update, so this last step still moves and tests the
    // wave.
    if (clock.Advance() && clock.whole == kLifeFrames)
        killRequest = 1;
    speed += acceleration;
    previous = {model->position.x, model->position.y, model->position.z};
    const float move = clock.scale * speed * 0.5f;
    const Vec3 at = {previous.x + direction.x * move, previous.y + direction.y * move, previous.z + direction.z * move};
    model->SetPosition(at.x, at.y, at.z);
    model->UpdateMotion(-1.0f, nullptr);
    // Matrices come last so that they take in both the new position and the new pose.
    model->UpdateMatrices(nullptr, false);
    sphere.sphere.centre = at;
    // Only the value 1 switches the test on; other non-zero values do not.
    if (collision == 1 && WaveStageCollisionLoaded())
        TestCollision(at, {at.x - previous.x, at.y - previous.y, at.z - previous.z});
}

void WaveBlow::TestCollision(const Vec3& at, const Vec3& moved)
{
    GcHitResult result;
    result.Init();
    sphere.velocity = moved;
    sphere.ignoreMask = kIgnoredGroups;
    sphere.CheckHits(&result);
    if (result.count < 1)
        return;
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play3D(kHitSound, 0, at.x, at.y, at.z);
    Pop::Spawn(at, kBurstSize, kBurstColour);
    killRequest = 1;
}

void WaveBlow::Draw()
{
    if ((flags & kWaveShown) != kWaveShown || model == nullptr)
        return;
    GcSetDrawState(0, 0, 1, 0, 1);
    model->Draw(false, false, nullptr);
}

void WaveBlow::OnKill()
{
    // The model goes before the motion it plays. Both pointers are cleared so that HitPoint, Step
    // and Draw find no model afterwards.
    if (model != nullptr)
        Model::Release(model);
    model = nullptr;
    ReleaseMotionLater(motion);
    motion = nullptr;
    // The sphere lives inside this task, so it has to leave the tree before the task's memory
    // goes; a null cell means there is nothing to remove.
    if (g_GcCollWorld != nullptr && g_GcCollWorld->tree.root != nullptr && sphere.cell != nullptr)
        g_GcCollWorld->tree.Remove(&sphere);
}
