/*
 * Gives each spark its random traits once, at Emit, and afterwards changes them by fixed rules in
 * Update. Records move between the free and live lists, and liveCount must follow, since Draw
 * sizes its quad stream by it. The alpha byte of a spark's colour drives its life: it climbs to
 * 255, waits out the hold, then falls until it would pass below 0 and the record returns to the
 * free list.
 */
#include "game2/effect/SimpleObj3.h"

#include <cstdlib>

#include "game2/effect/EffectQuadStream.h"
#include "game2/effect/EffectWorldHold.h"
#include "libsrc2/ravav/geom/GeomBuild.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/geom/VecOps.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "platform/crt/CrtRand.h"

namespace {

// min + ((max - min) x r / 32767 truncated, modulo (max - min)); 0 when max is not above min.
int16_t RandomFrames(int16_t most, int16_t least)
{
    // The top value is not reached: for 10 and 4, a draw of 16384 gives 7, while 32767 gives 6,
    // which the modulo turns to 0, so the result is 4. The widest span, 65535, times 32767 still
    // fits in 32 bits.
    const int32_t span = int32_t(most) - int32_t(least);
    if (span <= 0)
        return 0;
    return int16_t((span * CrtRand() / 32767) % span + least);
}

float RandomBetween(float most, float least)
{
    return least + (most - least) * float(CrtRand()) / 32767.0f;
}

// (n x r / 32767 truncated, modulo n) / n for an atlas of n cells; an atlas of no cells counts as one (the
// draw is still taken, so the later draws keep their order).
float RandomCell(int32_t n)
{
    const int32_t r = CrtRand();
    if (n < 1)
        return 0.0f;
    // With 4 cells a draw of 20000 picks cell 2, so 0.5. The modulo sends the top draw of 32767
    // back to cell 0 instead of past the atlas edge.
    return float(int32_t(int64_t(n) * r / 32767) % n) / float(n);
}

int32_t Jitter(int32_t j)
{
    if (j <= 0)
        return 0;
    const int64_t span = 2 * int64_t(j);
    return int32_t(span * CrtRand() / 32767 % span - j);
}

} // namespace

SimpleObj3::SimpleObj3() : Task(kClassIndex) {}

SimpleObj3* SimpleObj3::Create(const SimpleObj3Params& params)
{
    EffectPoolList live, free;
    void* block = EffectPoolAllocate(params.count, sizeof(SimpleObj3Particle), live, free);
    if (block == nullptr)
        return nullptr;
    SimpleObj3* obj = new SimpleObj3();
    obj->pool = block;
    obj->live = live;
    obj->freeList = free;
    obj->params = params;
    return obj;
}

bool SimpleObj3::Emit(const Vec3& position)
{
    PoolLink* r = freeList.First();
    if (r == nullptr)
        return false;
    SimpleObj3Particle* p = reinterpret_cast<SimpleObj3Particle*>(r);
    p->position = position;
    p->previous = position;
    // Each of these calls may take a number from the shared random sequence, so reordering them
    // changes the sparks a given sequence produces.
    p->hold = RandomFrames(params.holdMax, params.holdMin);
    p->fadeOut = RandomFrames(params.fadeOutMax, params.fadeOutMin);
    p->fadeIn = RandomFrames(params.fadeInMax, params.fadeInMin);
    p->fadedIn = 0;
    const float speed = RandomBetween(params.speedMax, params.speedMin);
    const int32_t angle = int32_t(float(CrtRand()) * 4096.0f / 32767.0f);
    // One angle feeds both components, so speed is the length of the horizontal velocity, whatever
    // the heading.
    p->velocity.x = SinTableCosAtStep(angle) * speed;
    p->velocity.z = SinTableAtStep(angle) * speed;
    p->velocity.y = RandomBetween(params.riseMax, params.riseMin);
    p->halfWidth = RandomBetween(params.sizeMax, params.sizeMin);
    uint32_t channels[3] = {params.colour >> 24 & 0xFFu, params.colour >> 16 & 0xFFu, params.colour >> 8 & 0xFFu};
    // The mask wraps a channel instead of clamping it: 250 plus 9 becomes 3.
    for (uint32_t& c : channels)
        c = uint32_t(int32_t(c) + Jitter(params.jitter)) & 0xFFu;
    // The alpha byte stays 0, so a spark starts invisible and the fade-in brings it up.
    p->colour = channels[0] << 24 | channels[1] << 16 | channels[2] << 8;
    p->u = RandomCell(params.columns);
    p->v = RandomCell(params.rows);
    // A zero rate would leave alpha standing still and the record would never come back to the
    // free list. RandomFrames returns 0 for equal limits, so this is a normal case.
    if (p->fadeOut == 0)
        p->fadeOut = 1;
    if (p->fadeIn == 0)
        p->fadeIn = 1;
    EffectPoolList::Unlink(r);
    live.PushFront(r);
    ++liveCount;
    return true;
}

void SimpleObj3::Update()
{
    if (HandleKillRequest())
        return;
    if (EffectWorldFrozen())
        return;
    EachLive([this](SimpleObj3Particle* p) {
        p->velocity.y += params.gravity;
        p->velocity.x *= params.drag;
        p->velocity.z *= params.drag;
        p->previous = p->position;
        p->position = geom::Add(p->position, p->velocity);
        int32_t alpha = int32_t(p->colour & 0xFFu);
        if (p->fadedIn == 0) {
            alpha += p->fadeIn;
            // Alpha has to pass 255, not just reach it, to end the fade-in. The hold starts in
            // that same update: with rates of 100 and a hold of 2, alpha runs 100, 200, 255, 255,
            // 155, 55, and the seventh update frees the spark.
            if (alpha > 255) {
                alpha = 255;
                p->fadedIn = 1;
            }
        }
        if (p->fadedIn != 0) {
            if (p->hold > 0) {
                --p->hold;
            } else {
                alpha -= p->fadeOut;
                if (alpha < 0) {
                    EffectPoolList::Unlink(&p->link);
                    freeList.PushFront(&p->link);
                    --liveCount;
                    return;
                }
            }
        }
        p->colour = (p->colour & 0xFFFFFF00u) | uint32_t(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
        if (p->fadeOut == 0)
            p->fadeOut = 1;
    });
}

void SimpleObj3::Draw()
{
    if (liveCount == 0 || params.texture == nullptr)
        return;
    Vec3 eye, target, up;
    GcGetCamera(&eye, &target, &up);
    const Vec3 direction = geom::Sub(target, eye);
    // With eye and target at one point there is no view direction to build the billboard axes
    // from.
    if (geom::LengthSq(direction) == 0.0f)
        return;
    Basis33 basis;
    MakeBasisFromDirection(basis, direction, &up);
    const Vec3 right = basis.row[0], upAxis = basis.row[1];
    GcSetDrawState(0, 0, 1, 0, 1);
    // Matches RandomCell: an atlas without columns or rows is drawn as one cell covering the whole
    // texture.
    const float du = params.columns >= 1 ? 1.0f / float(params.columns) : 1.0f;
    const float dv = params.rows >= 1 ? 1.0f / float(params.rows) : 1.0f;
    EffectQuadStream quads(params.texture, liveCount);
    EachLive([&](SimpleObj3Particle* p) {
        const float s = p->halfWidth;
        // The position marks the lower edge, not the centre. A spark of half-width 1 that rose 0.5
        // along the camera's up axis is drawn 2.5 tall.
        const Vec3 top = geom::AddScaled(p->position, upAxis, 2.0f * s);
        quads.Vertex(geom::AddScaled(top, right, -s), p->colour, p->u, p->v);
        quads.Vertex(geom::AddScaled(top, right, s), p->colour, p->u + du, p->v);
        quads.Vertex(geom::AddScaled(p->previous, right, s), p->colour, p->u + du, p->v + dv);
        quads.Vertex(geom::AddScaled(p->previous, right, -s), p->colour, p->u, p->v + dv);
    });
}

void SimpleObj3::OnKill()
{
    std::free(pool);
    pool = nullptr;
    // A zero count makes a later Draw return before it walks records that have been freed.
    liveCount = 0;
}
