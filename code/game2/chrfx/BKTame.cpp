/*
 * Keeps a fixed set of particle records cycling and draws the live ones as camera-facing quads.
 * StepParticles gives a dead record a new start, then steps it, so a newborn has its size and
 * progress before it can be drawn. Rebirth and Step keep live equal to the number of records whose
 * alive is set, and DrawParticles relies on that number to announce its vertices. Whatever clears
 * or frees the records must therefore set live to 0 as well, as SetUp, SetParams and OnKill do.
 */
#include "game2/chrfx/BKTame.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "console/gx/GxPrimitive.h"
#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/GameUtility.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr char kTameTag[8] = "SvBkTm";
// The most quads one primitive of the graphics emulation takes (its vertex count is 16 bits).
constexpr int32_t kTameQuadsPerPrimitive = 16383;

// A block of n cleared records; null when n records do not fit a 32-bit byte count or the heap refuses.
TameParticle* AllocateTameRecords(int32_t n)
{
    // The product is formed in 64 bits so that a large n cannot wrap to a small size and pass the
    // test below.
    const uint64_t bytes = uint64_t(uint32_t(n)) * sizeof(TameParticle);
    if (bytes > 0xFFFFFFFFull || bytes > uint64_t(SIZE_MAX))
        return nullptr;
    void* block = std::malloc(size_t(bytes));
    if (block != nullptr)
        std::memset(block, 0, size_t(bytes));
    // The zero fill matters beyond tidiness: alive is 0 in each record, so the first StepParticles
    // gives them all a birth.
    return static_cast<TameParticle*>(block);
}

float TameRandUnit()
{
    // Both ends can occur: a draw of 0 gives 0 and a draw of kCrtRandMax gives exactly 1.
    return float(CrtRand()) / float(kCrtRandMax);
}

} // namespace

bool TameParticleArray::Allocate(int32_t n)
{
    // The old block goes first, so a refused allocation leaves an empty array and not the previous
    // particles.
    Free();
    if (n <= 0)
        return true;
    std::memcpy(tag, kTameTag, sizeof(tag));
    storage = AllocateTameRecords(n);
    if (storage == nullptr)
        return false;
    capacity = count = n;
    return true;
}

bool TameParticleArray::Resize(int32_t n)
{
    if (n == capacity)
        return true;
    if (n <= 0) {
        Free();
        return true;
    }
    // The new block is obtained before the old one is touched; a refusal can then return with the
    // array unchanged. Growing from 3 to 5 copies three records and leaves two cleared.
    TameParticle* next = AllocateTameRecords(n);
    if (next == nullptr)
        return false;
    if (storage != nullptr)
        std::memcpy(next, storage, sizeof(TameParticle) * size_t(std::min(n, count)));
    std::free(storage);
    storage = next;
    capacity = count = n;
    return true;
}

void TameParticleArray::Free()
{
    std::free(storage);
    storage = nullptr;
    capacity = count = 0;
}

BKTame* BKTame::Create(const EffectImage& image, const TameParams& params)
{
    BKTame* tame = new BKTame();
    if (!tame->SetUp(image, params)) {
        // The task already exists when SetUp fails, so it is ended through Kill and the caller
        // gets no pointer to it.
        tame->Kill();
        return nullptr;
    }
    return tame;
}

bool BKTame::SetUp(const EffectImage& image, const TameParams& given)
{
    live = 0;
    texture = GcTexture();
    params = given;
    shown = 1;
    ready = particles.Allocate(params.particleCount) ? 1 : 0;
    lineStart = centre = {0, 0, 0};
    GcTexture::InitFromImage(static_cast<GcTextureImage*>(image.data), &texture, 0, 1, 0, false,
                             image.data != nullptr ? image.size : 0);
    return ready != 0;
}

bool BKTame::SetParams(const TameParams& next)
{
    params = next;
    // Allocate hands back cleared records with none alive, so the count of live ones must restart
    // with them. The points and the texture stay as they were.
    live = 0;
    ready = particles.Allocate(params.particleCount) ? 1 : 0;
    return ready != 0;
}

void BKTame::SetPoints(const Vec3& from, const Vec3& to)
{
    lineStart = from;
    centre = to;
}

void BKTame::Rebirth(TameParticle& p)
{
    // Five draws in this order: two angles, the distance, the life, the bias.
    const float a1 = float(CrtRand() % 361) * kRadiansPerDegree;
    // Both angles are whole degrees from 0 to 360. They turn a unit vector, first about Y and then
    // about X, so its length stays 1 and distance alone sets how far out the particle starts.
    const float a2 = float(CrtRand() % 361) * kRadiansPerDegree;
    Mtx34 aboutY, aboutX;
    Mtx34MakeAxisRotation(&aboutY, 'Y', a1);
    Mtx34MakeAxisRotation(&aboutX, 'X', a2);
    const Vec3 ahead = {0, 0, 1};
    Vec3 turned, direction;
    Mtx34MultVec(&aboutY, &ahead, &turned);
    Mtx34MultVec(&aboutX, &turned, &direction);
    // From 0.3 to 1.0 of the radius: a radius of 10 gives starts 3 to 10 from the centre.
    const float distance = params.radius * (0.7f * TameRandUnit() + 0.3f);
    p.start = {centre.x + direction.x * distance, centre.y + direction.y * distance,
               centre.z + direction.z * distance};
    p.position = p.start;
    // A life of 0 (a life parameter of 0 or 1) would make 1/life infinite and the position NaN.
    const int32_t life = std::max(int32_t(float(params.life) * (0.5f * TameRandUnit() + 0.5f)), int32_t(1));
    // With a life parameter of 80 this is 40 to 80 updates.
    p.remaining = life;
    p.inverseLife = 1.0f / float(life);
    p.bias = float(CrtRand() % 11) * 0.1f;
    // A pointer into this task's params, not a copy, so a change to params.size reaches particles
    // already under way. The record must not outlive the task.
    p.baseSize = &params.size;
    p.owner = this;
    p.alive = 1;
    ++live;
}

void BKTame::Step(TameParticle& p)
{
    --p.remaining;
    // The step that reaches 0 is still shown, at the goal with progress 1; the next one ends the
    // particle. A life of 40 is thus drawable after 40 steps, and the record is reborn on the
    // update after its death.
    if (p.remaining < 0) {
        p.remaining = 0;
        p.alive = 0;
        --live;
        return;
    }
    const float left = float(p.remaining) * p.inverseLife;
    const float t = 1.0f - left;
    // The goal is worked out anew each step, so particles in flight bend toward points moved by
    // SetPoints. A bias of 0 heads for lineStart, 1 for centre.
    const Vec3 goal = {lineStart.x + (centre.x - lineStart.x) * p.bias,
                       lineStart.y + (centre.y - lineStart.y) * p.bias,
                       lineStart.z + (centre.z - lineStart.z) * p.bias};
    p.position = {p.start.x + (goal.x - p.start.x) * t, p.start.y + (goal.y - p.start.y) * t,
                  p.start.z + (goal.z - p.start.z) * t};
    p.progress = t;
    // The half size grows by 1 over the life: with a base of 3 and half the life left it is 2.5,
    // and 3 at the end.
    p.size = *p.baseSize - left;
}

void BKTame::StepParticles()
{
    for (int32_t j = 0; j < particles.count; ++j) {
        TameParticle& p = particles.storage[j];
        if (p.alive == 0)
            Rebirth(p);
        Step(p);
    }
}

void BKTame::Update()
{
    if (!EffectCanUpdate())
        return;
    StepParticles();
}

void BKTame::Draw()
{
    if (shown != 1 || live == 0)
        return;
    DrawParticles();
}

void BKTame::DrawParticles()
{
    Mtx34 facing;
    Mtx34SetIdentity(&facing);
    Mtx34Inverse(&GcRender.view, &facing);
    // The first two columns of the inverted view are the camera's right and up in world space;
    // corners laid out along them face the camera.
    const Vec3 right = {facing.m[0][0], facing.m[1][0], facing.m[2][0]};
    const Vec3 up = {facing.m[0][1], facing.m[1][1], facing.m[2][1]};
    GcSetBlendPreset(0);
    GcSetZMode(0x301);
    int32_t left = live;
    int32_t j = 0;
    while (left > 0) {
        const int32_t quads = std::min(left, kTameQuadsPerPrimitive);
        // The vertex count is promised here, so the loop below must write exactly four vertices
        // for each of the quads. 16383 quads make 65532 vertices, which still fits 16 bits.
        GcSetTextureDraw(0, &texture, EffectPrimBatch::kQuads, uint16_t(quads * 4), true, false, nullptr, false);
        // The index j carries on from one primitive to the next, so no record is drawn twice.
        for (int32_t drawn = 0; drawn < quads && j < particles.count; ++j) {
            const TameParticle& p = particles.storage[j];
            if (p.alive == 0)
                continue;
            const float s = p.size;
            const float corners[4][2] = {{-s, -s}, {-s, s}, {s, s}, {s, -s}};
            const float uvs[4][2] = {{0, 1}, {0, 0}, {kSpriteU, 0}, {kSpriteU, 1}};
            const uint32_t colour = (params.colour & 0xFFFFFF00u) | (uint32_t(int32_t(p.progress * 255.0f)) & 0xFFu);
            for (int c = 0; c < 4; ++c) {
                const float x = corners[c][0], y = corners[c][1];
                GxWrite3f32(p.position.x + right.x * x + up.x * y, p.position.y + right.y * x + up.y * y,
                            p.position.z + right.z * x + up.z * y);
                GxWriteColor(colour);
                GxWrite2f32(uvs[c][0], uvs[c][1]);
            }
            ++drawn;
        }
        GxEnd();
        left -= quads;
    }
}

void BKTame::OnKill()
{
    particles.Free();
    // No record is left to draw, so none may be counted.
    live = 0;
}
