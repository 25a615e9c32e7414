/*
 * Runs a flame from a fixed array of particles that are always on one of two linked lists, live or
 * free. Spawn puts them all on the free list, Emit moves one to the live list and gives it fresh
 * values, and Step moves it back once it has faded. Velocity, size and atlas cell are fixed or
 * seeded at emission, while position and colour are read at draw time, so changing those affects
 * particles already in flight.
 */
#include "game2/effect/FixFire.h"

#include <algorithm>

#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectArchiveImage.h"
#include "game2/effect/EffectBurstParts.h"
#include "game2/effect/EffectQuadStream.h"
#include "game2/effect/EffectTask.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

constexpr uint8_t kStepping = FixFire::kAllocated | FixFire::kActive;
constexpr uint8_t kShown = kStepping | FixFire::kDrawable;
constexpr int32_t kFadeInStep = 8;
constexpr float kSmallestHalfSize = 0.01f;
constexpr float kCell = 0.25f;

// Head and tail are dummy nodes, so Unlink and PushFront need no null checks. The links hold the
// addresses of the list's own nodes, so a List must not be copied or moved.
void ClearList(FixFire::List& list)
{
    list.head.prev = nullptr;
    list.head.next = &list.tail;
    list.tail.prev = &list.head;
    list.tail.next = nullptr;
}

void Unlink(FixFireParticle* p)
{
    p->prev->next = p->next;
    p->next->prev = p->prev;
}

void PushFront(FixFire::List& list, FixFireParticle* p)
{
    p->prev = &list.head;
    p->next = list.head.next;
    list.head.next->prev = p;
    list.head.next = p;
}

// Varies the base by up to a quarter either way: 3 gives 2.25 to 3.75.
float Jittered(float base)
{
    return base + base * 0.01f * float(GameRandom::Range(-25, 25));
}

} // namespace

FixFire::FixFire() : Task(kClassIndex)
{
    ClearList(live);
    ClearList(free);
}

FixFire* FixFire::Spawn(const Vec3& position, const Vec3& direction, uint32_t colour, float speed, float size,
                        int32_t frames)
{
    FixFire* fire = new FixFire();
    fire->flags = 0x32;
    fire->position = position;
    fire->direction = direction;
    fire->colour = colour;
    fire->speed = speed;
    fire->size = size;
    // Whole-number division: 60 frames give a step of 4, so a fade from 255 really takes 64
    // frames. The lower bound of 1 avoids dividing by zero.
    fire->fadeOutStep = 255 / std::max(frames, 1);
    BindEffectArchiveImage("Effect\\HumanTorch2.BIN", &fire->texture);
    fire->pool = std::make_unique<FixFireParticle[]>(kPoolSize);
    // Linked so that the free list runs in array order.
    for (int32_t i = kPoolSize - 1; i >= 0; --i)
        PushFront(fire->free, &fire->pool[i]);
    // Set only once the free list is filled, because Emit relies on this bit.
    fire->flags |= kAllocated;
    return fire;
}

Task* FixFire::CreateDefault()
{
    return Spawn({0, 0, 0}, {0, 0, 0}, 0, 0.5f, 3.0f, 60);
}

bool FixFire::Emit()
{
    if ((flags & kStepping) != kStepping || (flags & kStopping) != 0)
        return false;
    FixFireParticle* p = free.head.next;
    if (p == &free.tail)
        return false;
    // Particles are reused, so every field that Step and Draw read has to be set again below.
    Unlink(p);
    PushFront(live, p);
    p->offset = {0, 0, 0};
    p->alpha = 0;
    p->phase = 0;
    p->halfSize = Jittered(size);
    // Each cell coordinate is the generator's top two bits after a draw.
    p->u = kCell * float(GameRandom::Below(4));
    p->v = kCell * float(GameRandom::Below(4));
    const float s = Jittered(speed);
    // The direction is not normalised, so its length scales the speed too. Turning the emitter
    // later affects only new particles.
    p->velocity = {direction.x * s, direction.y * s, direction.z * s};
    ++liveCount;
    return true;
}

void FixFire::Update()
{
    if (!EffectCanUpdate() || EffectKillIfRequested(*this))
        return;
    if ((flags & kStepping) == kStepping && (flags & kStopping) == 0)
        Step();
}

void FixFire::Step()
{
    const int32_t n = GameFrame.frames;
    const float f = float(n);
    timeFactor = EffectTimeRate();
    // With a red byte of 200 a particle needs 25 frames at 8 a frame to fade in, then 50 to fade
    // out at a step of 4. With colour 0 it goes back to the pool on its second step, never
    // visible.
    const int32_t cap = int32_t(colour >> 24);
    for (FixFireParticle* p = live.head.next; p != &live.tail;) {
        // Taken before the particle can be released: PushFront overwrites p->next, and following
        // it would lead into the free list.
        FixFireParticle* const next = p->next;
        p->offset = {p->offset.x + p->velocity.x * f, p->offset.y + p->velocity.y * f,
                     p->offset.z + p->velocity.z * f};
        // The floor keeps a negative growth from shrinking the quad through zero and turning it
        // inside out.
        if (growth != 0.0f)
            p->halfSize = std::max(p->halfSize + timeFactor * growth * f, kSmallestHalfSize);
        if (p->phase == 0) {
            p->alpha += kFadeInStep * n;
            if (p->alpha >= cap) {
                p->alpha = cap;
                p->phase = 1;
            }
        } else {
            p->alpha -= fadeOutStep * n;
            if (p->alpha <= 0) {
                Unlink(p);
                PushFront(free, p);
                --liveCount;
            }
        }
        p = next;
    }
}

void FixFire::Draw()
{
    if (liveCount < 1 || (flags & kShown) != kShown)
        return;
    GcEnableFog(false);
    GcSetDrawState(0, blendPreset, 1, 0, 1);
    static constexpr Vec3 kCorners[4] = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
    static constexpr float kCellUv[4][2] = {{0, 0}, {kCell, 0}, {kCell, kCell}, {0, kCell}};
    Vec3 corners[4];
    // Rotation without translation, as these are offsets added to each particle's centre.
    for (int k = 0; k < 4; ++k)
        Mtx34MultVecSR(&GcRender.billboard, &kCorners[k], &corners[k]);
    {
        // The stream is given liveCount up front, so it must equal the length of the live list.
        // The inner scope ends the stream before fog is switched back on.
        EffectQuadStream stream(&texture, liveCount);
        for (const FixFireParticle* p = live.head.next; p != &live.tail; p = p->next) {
            const Vec3 centre = {position.x + p->offset.x, position.y + p->offset.y, position.z + p->offset.z};
            const uint32_t rgba = (colour & 0xffffff00u) | uint32_t(std::clamp(p->alpha, 0, 255));
            for (int k = 0; k < 4; ++k)
                stream.Vertex({centre.x + corners[k].x * p->halfSize, centre.y + corners[k].y * p->halfSize,
                               centre.z + corners[k].z * p->halfSize},
                              rgba, p->u + kCellUv[k][0], p->v + kCellUv[k][1]);
        }
    }
    GcEnableFog(true);
}

void FixFire::OnKill()
{
    pool.reset();
    // The links point into the pool just freed, so both lists must be emptied with it.
    ClearList(live);
    ClearList(free);
    liveCount = 0;
    GcTexture::Release(&texture);
}
