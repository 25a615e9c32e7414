/*
 * Runs a fixed pool of puffs through two linked lists. Emit takes puffs off the free list and puts
 * them at the head of the active list, Update moves and fades them and returns the spent ones, and
 * Draw walks the active list. The free list is linked through next alone, whereas the active list
 * also needs prev so that a puff can leave from the middle. activeCount has to match the length of
 * the active list, because Draw opens its quad stream with that number.
 */
#include "game2/effect/SmokeCloud.h"

#include <cmath>
#include <limits>

#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectQuadStream.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/GameUtility.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {


// A scatter angle in radians within half the spread either way, in hundredths.
float ScatterRadians(float spread)
{
    // A spread of 1 gives the bounds -50 and 50, so -0.5 to 0.5 radians; a spread below 0.02
    // truncates to no scatter.
    const float half = spread * 100.0f * 0.5f;
    return float(GameRandom::Range(int32_t(-half), int32_t(half))) * 0.01f;
}

// Clamped before the cast, since converting a float outside the byte's range is undefined.
uint8_t ChannelByte(float value)
{
    return value <= 0.0f ? 0 : value >= 255.0f ? 255 : uint8_t(value);
}

} // namespace

SmokeCloud::SmokeCloud() : Task(kClassIndex) {}

SmokeCloud* SmokeCloud::Create(int32_t n)
{
    SmokeCloud* cloud = new SmokeCloud();
    cloud->AllocPuffs(n);
    return cloud;
}

Task* SmokeCloud::CreateDefault()
{
    return Create(100);
}

bool SmokeCloud::AllocPuffs(int32_t n)
{
    freeList = activeList = nullptr;
    texture = nullptr;
    activeCount = 0;
    blendPreset = 3;
    pool = std::make_unique<Puff[]>(size_t(n > 0 ? n : 0));
    // Pushed one by one, so the last puff of the pool is the first taken.
    for (int32_t i = 0; i < n; ++i) {
        Puff& puff = pool[i];
        puff.prev = nullptr;
        puff.next = freeList;
        freeList = &puff;
    }
    return true;
}

void SmokeCloud::Emit(const Vec3& position, const Vec3& direction, const Vec3& spread, uint32_t colour, float speed,
                      float acceleration, float size, float growth, float spin, int32_t count, int32_t hold,
                      int32_t fade)
{
    if (freeList == nullptr)
        return;
    const float alpha = float(colour & 0xffu);
    // Alpha 200 with a fade of 10 gives 20 updates that lose 10 each.
    const float fadeUpdates = float(fade) * 2.0f;
    // No fade: the puff vanishes at the end of its hold, even one that starts at alpha 0.
    const float alphaStep = fadeUpdates == 0.0f ? std::numeric_limits<float>::infinity() : alpha / fadeUpdates;
    // Update ages a puff by 100 each time, so a hold of 30 becomes 6000 and is reached on the 60th
    // update.
    const uint32_t holdTime = uint32_t(hold) * 200u;
    for (int32_t emitted = 0; emitted < count && freeList != nullptr; ++emitted) {
        Puff* puff = freeList;
        freeList = puff->next;
        const float ax = ScatterRadians(spread.x);
        const float ay = ScatterRadians(spread.y);
        const float az = ScatterRadians(spread.z);
        Mtx34 rx, ry, rz, turn;
        Mtx34MakeAxisRotation(&rx, 'X', ax);
        Mtx34MakeAxisRotation(&ry, 'Y', ay);
        Mtx34MakeAxisRotation(&rz, 'Z', az);
        Mtx34Concat(&rx, &ry, &turn);
        Mtx34Concat(&turn, &rz, &turn);
        // The direction is rotated without being normalised, so its length multiplies the speed.
        Mtx34MultVecSR(&turn, &direction, &puff->direction);
        puff->position = position;
        puff->colour = colour;
        puff->speed = speed;
        puff->acceleration = acceleration * 0.5f;
        puff->size = size;
        puff->growth = growth * 0.5f;
        puff->age = 0;
        puff->hold = holdTime;
        puff->rotation = float(GameRandom::Below(361)) * kRadiansPerDegree;
        puff->spin = spin * 0.5f;
        puff->alpha = alpha;
        puff->alphaStep = alphaStep;
        // A null prev marks the head of the active list; the unlinking in Update relies on it.
        puff->prev = nullptr;
        puff->next = activeList;
        if (activeList != nullptr)
            activeList->prev = puff;
        activeList = puff;
        ++activeCount;
    }
}

void SmokeCloud::Update()
{
    // Tested ahead of the clock and pause checks, so a paused cloud can still be killed.
    if (EffectKillIfRequested(*this))
        return;
    if ((clock.flags & EffectClock::kRunning) == 0 || !EffectCanUpdate() || (clock.flags & EffectClock::kPaused) != 0)
        return;
    // Speed, size and rotation change by the frames elapsed and travel by the clock's step, but
    // age and alpha change by a fixed amount per update.
    const float d = GameFrame.framesAsFloat;
    for (Puff* puff = activeList; puff != nullptr;) {
        // Read before the puff can be freed: freeing points next into the free list, and the walk
        // would carry on there.
        Puff* const next = puff->next;
        puff->speed += puff->acceleration * d;
        // A negative acceleration brings the puff to rest instead of sending it backwards.
        if (puff->speed < 0.0f)
            puff->speed = 0.0f;
        puff->size += puff->growth * d;
        puff->rotation += puff->spin * d;
        const float travel = clock.step * puff->speed;
        puff->position = {puff->position.x + puff->direction.x * travel, puff->position.y + puff->direction.y * travel,
                          puff->position.z + puff->direction.z * travel};
        puff->age += 100;
        // The first alpha loss falls in the same update that ends the hold. With an infinite step,
        // alpha drops below 0 at once and the puff is freed here.
        if (puff->age >= puff->hold) {
            puff->alpha -= puff->alphaStep;
            if (puff->alpha <= 0.0f) {
                // Without a predecessor the puff is the head, so the list head itself has to move
                // on.
                if (puff->prev != nullptr)
                    puff->prev->next = puff->next;
                else
                    activeList = puff->next;
                if (puff->next != nullptr)
                    puff->next->prev = puff->prev;
                puff->prev = nullptr;
                puff->next = freeList;
                freeList = puff;
                --activeCount;
            }
        }
        puff = next;
    }
}

void SmokeCloud::Draw()
{
    if (activeCount == 0)
        return;
    GcSetDrawState(0, blendPreset, 1, 0, 1);
    GcEnableFog(false);
    const Mtx34& b = GcRender.billboard;
    GcTexture* drawn = texture != nullptr ? texture : EffectClassTexture(kClassIndex, 0);
    // Corners lie half a unit from the centre, so size scales to the full edge.
    static constexpr float kCorners[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    static constexpr float kUv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    {
        // The enclosing block ends the stream's lifetime before fog and blending are put back.
        EffectQuadStream stream(drawn, activeCount);
        for (const Puff* puff = activeList; puff != nullptr; puff = puff->next) {
            const float c = std::cos(puff->rotation), s = std::sin(puff->rotation);
            uint32_t rgba;
            // Subtractive blending fades through the colour, since black takes nothing away: red
            // 200 at alpha 51 is written as 40, with the alpha byte kept full.
            if (blendPreset == 1) {
                const float a = puff->alpha / 255.0f;
                rgba = uint32_t(ChannelByte(float(puff->colour >> 24) * a)) << 24 |
                       uint32_t(ChannelByte(float((puff->colour >> 16) & 0xffu) * a)) << 16 |
                       uint32_t(ChannelByte(float((puff->colour >> 8) & 0xffu) * a)) << 8 | 0xffu;
            } else {
                rgba = (puff->colour & 0xffffff00u) | ChannelByte(puff->alpha);
            }
            for (int k = 0; k < 4; ++k) {
                // Turned in the screen plane first, then into the world by the camera's rotation.
                const Vec3 local = {(kCorners[k][0] * c - kCorners[k][1] * s) * puff->size,
                                    (kCorners[k][0] * s + kCorners[k][1] * c) * puff->size, 0.0f};
                Vec3 world;
                Mtx34MultVecSR(&b, &local, &world);
                stream.Vertex({puff->position.x + world.x, puff->position.y + world.y, puff->position.z + world.z},
                              rgba, kUv[k][0], kUv[k][1]);
            }
        }
    }
    GcEnableFog(true);
    // Preset 3 is left in force for whatever draws next.
    if (blendPreset != 3)
        GcSetBlendPreset(3);
}

void SmokeCloud::OnKill()
{
    // Both list heads point into the pool and must go with it. Emit then finds no free puff, and
    // Draw returns on the zero count.
    pool.reset();
    freeList = activeList = nullptr;
    activeCount = 0;
}
