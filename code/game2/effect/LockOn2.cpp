/*
 * Create finds the body nodes and gives each marker a start delay, Update takes the markers
 * through waiting, spinning in and settled, and Draw projects the nodes afresh and sizes the
 * outlines from scale and pulse. The markers hold raw node pointers, so everything hangs on the
 * model pointer that the release callback clears: Update then kills the task and Draw returns
 * before touching a node. Alpha follows the frame count, while delay, spin, scale and pulse move
 * once per update.
 */
#include "game2/effect/LockOn2.h"

#include <cmath>

#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "platform/crt/CrtRand.h"

const char* const LockOnNodeNames[kLockOnNodeCount] = {
    "NAVEL", "HIPL",     "KNEEL",  "ANKLEL", "HIPR",     "KNEER",  "ANKLER", "SPINEB",
    "BRAIN", "NECK",     "SHOLDERL", "ELBOWL", "WRISTL", "SHOLDERR", "ELBOWR", "WRISTR",
};

uint8_t LockOn2::loadState = 0;

namespace {

constexpr float kSpinPerTick = 0.0436332f;
constexpr float kFarReach = 85.5f;
constexpr float kNearReach = 3.2f;

// The screen x distance between p and p moved along the camera's right axis by reach; -1 when either
// point does not project.
float ScreenReach(const Vec3& p, float x, float reach)
{
    const Mtx34& b = GcRender.billboard;
    const Vec3 moved = {p.x + b.m[0][0] * reach, p.y + b.m[1][0] * reach, p.z + b.m[2][0] * reach};
    float mx = 0, my = 0, depth = 0;
    if (!GcWorldToScreen(moved, &mx, &my, &depth))
        return -1.0f;
    return std::fabs(mx - x);
}

} // namespace

LockOn2::LockOn2() : Task(kClassIndex) {}

bool LockOn2::LoadRequest()
{
    loadState = 0;
    return true;
}

bool LockOn2::LoadPoll()
{
    if (loadState == 0) {
        loadState = 1;
        return true;
    }
    return loadState == 2;
}

LockOn2* LockOn2::Create(Model* model, uint32_t markerColour)
{
    LockOn2* lock = new LockOn2();
    lock->colour = markerColour;
    if (model == nullptr)
        return lock;
    lock->model = model;
    // The model is handed the address of this task's own pointer, so the callback has to be
    // cleared before the task goes away, which OnKill does.
    lock->callbackSlot = model->AddReleaseCallback(&lock->model);
    if (lock->callbackSlot < 0) {
        // Without a callback the markers could outlive the model unnoticed: the task gets none.
        lock->model = nullptr;
        return lock;
    }
    for (const char* name : LockOnNodeNames) {
        ModelNode* node = model->FindNodeByName(name);
        if (node == nullptr || lock->count >= kLockOnNodeCount)
            continue;
        lock->markers[lock->count++] = {node, 0.0f, 1.0f, 0.0f, 0.04f, 0, 0, kSpinPerTick, 0.0f, 0};
    }
    // Each marker takes a start slot drawn from the ones left, so the delays are 0, 2, 4, ... in some order.
    const int32_t n = lock->count;
    bool used[kEntries] = {};
    for (int32_t k = 0; k < n; ++k) {
        const int32_t remaining = n - k;
        // A draw equal to kCrtRandMax would give remaining itself; the modulo turns that into 0,
        // so c stays a valid index among the unused slots.
        const int32_t c = CrtRand() * remaining / kCrtRandMax % remaining;
        int32_t j = 0;
        // Walks to unused slot number c, counting from 0: with slots 0 and 2 taken and c = 1 it
        // stops at j = 3, a delay of 6.
        for (int32_t free = -1;; ++j) {
            if (!used[j] && ++free == c)
                break;
        }
        used[j] = true;
        lock->markers[k].delay = 2 * j;
    }
    return lock;
}

void LockOn2::Update()
{
    if (HandleKillRequest())
        return;
    // A task created without markers stays until something kills it; only one that had markers and
    // lost its model ends here.
    if (count > 0 && model == nullptr) {
        Kill();
        return;
    }
    const int32_t f = GameFrame.frames;
    for (int32_t i = 0; i < count; ++i) {
        Marker& m = markers[i];
        if (m.settled == 0) {
            if (m.delay > 0) {
                --m.delay;
                continue;
            }
            m.alpha = m.alpha + 50 * f > 255 ? 255 : m.alpha + 50 * f;
            m.angle += m.spin;
            // From 1 the scale is about 0.01 after 11 steps and drops below 0 on the twelfth,
            // which settles the marker with its angle back at 0.
            m.scale -= 0.09f;
            if (m.scale < 0.0f) {
                m.scale = 0.0f;
                m.settled = 1;
                m.angle = 0.0f;
            }
        } else {
            m.alpha = m.alpha - 12 * f < 0 ? 0 : m.alpha - 12 * f;
            m.pulse += m.pulseRate;
            if (m.pulseRate > 0.0f && m.pulse > 0.4f) {
                m.pulse = 0.4f;
                m.pulseRate = -m.pulseRate;
            } else if (m.pulseRate <= 0.0f && m.pulse < 0.0f) {
                // The rate stays negative, so the outline pulses once; each later update lands
                // here again and grows the ring to 0.4, 0.8, then 1.
                m.pulse = 0.0f;
                m.ring = m.ring + 0.4f > 1.0f ? 1.0f : m.ring + 0.4f;
            }
        }
    }
}

void LockOn2::Draw()
{
    if (model == nullptr)
        return;
    GcSetDrawState(1, 0, 0, 0, 0);
    for (int32_t i = 0; i < count; ++i) {
        const Marker& m = markers[i];
        if (m.delay != 0)
            continue;
        const Vec3 p = {m.node->world.m[0][3], m.node->world.m[1][3], m.node->world.m[2][3]};
        float x = 0, y = 0, depth = 0;
        if (!GcWorldToScreen(p, &x, &y, &depth))
            continue;
        const float big = ScreenReach(p, x, kFarReach);
        const float small = ScreenReach(p, x, kNearReach);
        // Scale 1 gives the far reach and 0 the near one; a full pulse of 0.4 shrinks the result
        // to 60 percent.
        const float size = ((1.0f - m.scale) * small + m.scale * big) * (1.0f - m.pulse);
        const uint32_t shade = (colour & 0xFFFFFF00u) | uint32_t(m.alpha * 88 / 255);
        GcDrawRectFrame2DRotated(shade, x, y, size, size, m.angle);
        if (m.settled != 0)
            GcDrawRectFrame2DRotated(shade, x, y, size * 0.8f * m.ring, size * 0.8f * m.ring, m.angle);
    }
}

void LockOn2::OnKill()
{
    if (model != nullptr)
        model->ClearReleaseCallback(callbackSlot);
    model = nullptr;
}
