/*
 * Keeps drops in a pool whose records pass from the free list to the falling list, then to the
 * splat list and back. Emit also threads a record through a second list of drops not yet
 * simulated. Update handles a kill request and the filter queue but moves nothing: it counts
 * frames, in total and per new drop. Draw calls Simulate, which uses up those counts, and then
 * writes the quads. dropCount and splatCount must change with the lists, because they size the
 * quad streams.
 */
#include "game2/effect/SimpleObj2.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "console/gx/GxPixelState.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectQuadStream.h"
#include "game2/effect/EffectWorldHold.h"
#include "game2/effect/Monokuro.h"
#include "libsrc2/ravav/geom/GeomBuild.h"
#include "libsrc2/ravav/geom/VecOps.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kSizeUnit = 4096.0f;
constexpr float kDepthScale = -16777215.0f;

// Steps back from the second link to the start of its record. DropOf can cast directly because
// link is the first member; newLink is not, so its offset has to be taken off.
SimpleObj2Drop* DropOfNewLink(PoolLink* link)
{
    return reinterpret_cast<SimpleObj2Drop*>(reinterpret_cast<char*>(link) - offsetof(SimpleObj2Drop, newLink));
}

// A float truncated into the range of a 16-bit count.
int16_t ToInt16(float f)
{
    // The negated test also catches NaN, which becomes 0; the cast below then sees no value
    // outside the 16-bit range.
    if (!(f > -32768.0f))
        return f != f ? 0 : -32768;
    if (f >= 32767.0f)
        return 32767;
    return int16_t(f);
}

// The depth offset of the splats: bias x -16777215 truncated, within the 32-bit range.
float SplatDepthOffset(float bias)
{
    const float offset = bias * kDepthScale;
    // 2147483520 is the largest float below 2^31, so the conversion to int32_t below cannot
    // overflow. A bias of 0.0001 gives about -1677.72 and returns -1677.
    if (!(offset > -2147483520.0f) || !(offset < 2147483520.0f))
        return offset != offset ? 0.0f : (offset < 0.0f ? -2147483520.0f : 2147483520.0f);
    return float(int32_t(offset));
}

} // namespace

SimpleObj2::SimpleObj2() : Task(kClassIndex) {}

SimpleObj2* SimpleObj2::Create(int32_t capacity, uint32_t colour, float drag, float gravity, float splatScale,
                               float splatShrink, float floorHeight, int32_t splatHold, uint8_t vanish)
{
    EffectPoolList unused, free;
    void* block = EffectPoolAllocate(capacity, sizeof(SimpleObj2Drop), unused, free);
    if (block == nullptr)
        return nullptr;
    SimpleObj2* obj = new SimpleObj2();
    obj->pool = block;
    obj->freeList = free;
    // These lists end in links inside the object itself, so a copied or moved object would still
    // point into the old one.
    obj->falling = {&obj->ends[0], &obj->ends[1]};
    obj->splats = {&obj->ends[2], &obj->ends[3]};
    obj->fresh = {&obj->ends[4], &obj->ends[5]};
    obj->falling.Clear();
    obj->splats.Clear();
    obj->fresh.Clear();
    obj->colour = colour;
    obj->drag = drag;
    obj->gravity = gravity;
    obj->splatScale = splatScale;
    obj->splatShrink = splatShrink;
    obj->floorHeight = floorHeight;
    obj->splatHold = splatHold;
    obj->vanish = vanish;
    if (Monokuro::IsFilterActive())
        Monokuro::QueueEffect(obj);
    return obj;
}

bool SimpleObj2::Emit(float streak, const Vec3& position, const Vec3& velocity, float size, float velocityScale)
{
    PoolLink* r = freeList.First();
    if (r == nullptr)
        return false;
    EffectPoolList::Unlink(r);
    falling.PushFront(r);
    SimpleObj2Drop* d = DropOf(r);
    // Until its first simulation a drop is in falling and fresh at once, through its two separate
    // links.
    fresh.PushFront(&d->newLink);
    d->streak = streak;
    d->position = position;
    d->previous = position;
    d->velocity = geom::Scale(velocity, velocityScale);
    // Fixed point: a size of 0.5 is stored as 2048, and sizes of 8 or more are held at 32767.
    d->size = ToInt16(size * kSizeUnit);
    d->isNew = 1;
    d->newSteps = 0;
    // Drops of one frame start spread along their paths rather than in a line.
    d->position = geom::AddScaled(d->position, d->velocity, float(CrtRand()) / 32767.0f);
    ++dropCount;
    return true;
}

void SimpleObj2::Update()
{
    if (HandleKillRequest())
        return;
    if (EffectWorldFrozen())
        return;
    ++framesSinceDraw;
    for (PoolLink* r = fresh.First(); r != nullptr; r = fresh.After(r)) {
        SimpleObj2Drop* d = DropOfNewLink(r);
        // The counter is 8 bits wide; without the cap it would wrap to 0 and a drop left undrawn
        // for long would lose its steps.
        if (d->newSteps < 255)
            ++d->newSteps;
    }
    if (Monokuro::IsFilterActive())
        Monokuro::QueueEffect(this);
}

// Moves older drops by the shared frame count and new ones by their own, since a drop emitted
// between two draws has lived through fewer frames.
void SimpleObj2::Simulate()
{
    const int32_t n = framesSinceDraw;
    if (n == 0)
        return;
    // Cleared before the cut-scene tests, so for drops already simulated once the frames of a
    // pause are discarded instead of being made up in one leap.
    framesSinceDraw = 0;
    // The damping used is halfway between drag and 1: a drag of 0.9 gives 0.95 a frame, and over
    // two frames c is 0.9025. Older drops take c once, new drops take e at each step.
    float e = (drag + 1.0f) * 0.5f;
    float c = std::pow(e, float(n));
    float g = gravity * float(n);
    float f = float(n);
    float s = 1.0f;
    int32_t h = n;
    const CutsceneSpeed cut = CurrentCutsceneSpeed();
    if (cut.known && cut.state != CutsceneSpeed::kIdle) {
        if (cut.state == CutsceneSpeed::kPaused)
            return;
        s = cut.slowRate;
        if (s < 0.0001f)
            return;
        s *= cut.speed;
        // Away from normal speed the motion is scaled and undamped, and splats keep their hold.
        if (s != 1.0f) {
            g *= s;
            f *= s;
            e = 1.0f;
            c = 1.0f;
            h = 0;
        }
    }

    // Splats that landed before this simulation: one landing now starts its hold or shrink at the next.
    EachOf(splats, [&](SimpleObj2Drop* d) {
        bool remove = vanish != 0;
        if (!remove) {
            // For a splat, size counts hold frames and previous.x is the half-size. With a hold of
            // 3 and two frames per draw, size goes 3, 1, -1, and the next simulation starts the
            // shrink.
            if (d->size > 0) {
                d->size = int16_t(std::max(int32_t(d->size) - h, int32_t(-32768)));
            } else {
                d->previous.x -= splatShrink * f;
                // A half-size of exactly 0 survives one more pass: 1.0 shrinking by 0.25 is
                // removed on the fifth pass, at -0.25.
                remove = d->previous.x < 0.0f;
            }
        }
        if (remove) {
            // Unlinking inside the walk works because EachOf reads the next link before it calls
            // the work.
            EffectPoolList::Unlink(&d->link);
            freeList.PushFront(&d->link);
            --splatCount;
        }
    });

    EachOf(falling, [&](SimpleObj2Drop* d) {
        // New drops are left to the loop below. That loop must come second: it clears isNew, and
        // run first it would let this pass move the same drops again.
        if (d->isNew != 0)
            return;
        const Vec3 step = geom::Scale(d->velocity, s);
        // All n steps use one velocity; damping and gravity follow once for the whole span.
        // previous ends one step back, so the drawn streak does not lengthen when draws are
        // skipped.
        for (int32_t i = 0; i < n; ++i) {
            d->previous = d->position;
            d->position = geom::Add(d->position, step);
        }
        d->velocity = geom::Scale(d->velocity, c);
        d->velocity.y -= g;
        if (d->position.y < floorHeight) {
            --dropCount;
            ++splatCount;
            d->position.y = floorHeight + 1.1f;
            // The half-width must be read before the next line reuses size for the hold. A stored
            // 2048 with a splatScale of 3 gives a half-size of 1.5.
            d->previous.x = float(d->size) / kSizeUnit * splatScale;
            d->size = int16_t(splatHold < -32768 ? -32768 : splatHold > 32767 ? 32767 : splatHold);
            EffectPoolList::Unlink(&d->link);
            splats.PushFront(&d->link);
        }
    });

    for (PoolLink* r = fresh.First(); r != nullptr;) {
        // The next link is read first because r is unlinked before the loop moves on.
        PoolLink* next = fresh.After(r);
        SimpleObj2Drop* d = DropOfNewLink(r);
        for (int32_t k = 0; k < d->newSteps; ++k) {
            d->previous = d->position;
            d->position = geom::AddScaled(d->position, d->velocity, s);
            d->velocity = geom::Scale(d->velocity, e);
            d->velocity.y -= gravity * f;
        }
        EffectPoolList::Unlink(r);
        d->isNew = 0;
        d->newSteps = 0;
        r = next;
    }
}

void SimpleObj2::Draw()
{
    Simulate();
    if (dropCount == 0 && splatCount == 0)
        return;
    GcSetDrawState(0, additive != 0 ? 0 : 3, 1, 1, 1);
    // With vanish set, a landed drop still counts as a splat until the next simulation removes it,
    // but it is not drawn.
    if (splatCount > 0 && vanish == 0)
        DrawSplats();
    if (dropCount > 0)
        DrawDrops();
}

void SimpleObj2::DrawSplats()
{
    GxSetDepthOffset(SplatDepthOffset(splatDepthBias));
    {
        // The inner block destroys the stream before the depth offset goes back to 0.
        EffectQuadStream quads(EffectClassTexture(kClassIndex, kSplatImage), splatCount);
        EachOf(splats, [&](SimpleObj2Drop* d) {
            const Vec3& p = d->position;
            const float r = d->previous.x;
            quads.Vertex({p.x - r, p.y, p.z - r}, colour, 0.0f, 0.0f);
            quads.Vertex({p.x + r, p.y, p.z - r}, colour, 1.0f, 0.0f);
            quads.Vertex({p.x + r, p.y, p.z + r}, colour, 1.0f, 1.0f);
            quads.Vertex({p.x - r, p.y, p.z + r}, colour, 0.0f, 1.0f);
        });
    }
    GxSetDepthOffset(0.0f);
}

void SimpleObj2::DrawDrops()
{
    EffectQuadStream quads(EffectClassTexture(kClassIndex, kDropImage), dropCount * 2);
    EachOf(falling, [&](SimpleObj2Drop* d) {
        const Vec3& p = d->position;
        const Vec3& p1 = d->previous;
        const float k = d->streak;
        const float w = float(d->size) / kSizeUnit;
        Vec3 dir = geom::Scale(geom::Sub(p, p1), k);
        // A drop that has hardly moved has no usable direction, so z is set to 1 to give the basis
        // one.
        if (geom::LengthSq(dir) < 0.0001f)
            dir.z = 1.0f;
        Basis33 basis;
        MakeBasisFromDirection(basis, dir, nullptr);
        // The quad reaches past both ends of the last step. For a step of 1 and a streak of 2, the
        // tail lies 1.4 behind the position and the head 2 ahead, 3.4 in all.
        const Vec3 tail = geom::AddScaled(p, geom::Sub(p1, p), 0.7f * k);
        const Vec3 head = geom::Add(p, dir);
        // Two quads share the streak's line, one widened along each of the first two basis rows,
        // hence the doubled dropCount in the stream's size.
        for (const Vec3& axis : {basis.row[0], basis.row[1]}) {
            quads.Vertex(geom::AddScaled(tail, axis, w), colour, 0.0f, 0.0f);
            quads.Vertex(geom::AddScaled(tail, axis, -w), colour, 1.0f, 0.0f);
            quads.Vertex(geom::AddScaled(head, axis, -w), colour, 1.0f, 1.0f);
            quads.Vertex(geom::AddScaled(head, axis, w), colour, 0.0f, 1.0f);
        }
    });
}

void SimpleObj2::OnKill()
{
    Monokuro::UnqueueEffect(this);
    std::free(pool);
    pool = nullptr;
    dropCount = 0;
    splatCount = 0;
}
