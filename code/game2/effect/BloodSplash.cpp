/*
 * Turns the triangles of a model node into a stream of drops. Spawn gathers the node's vertex
 * cache, a cache list and a drop pool, and copies the scaled record into the emitter. Each Update
 * asks Levels for the current strength, adds every triangle's share to one accumulator and calls
 * EmitDrop for each whole drop. OnKill gives the three resources back. Detach has to come before
 * the node goes away, since Update and OnKill use it otherwise.
 */
#include "game2/effect/BloodSplash.h"

#include <cstring>

#include "engine/core/MathWrappers.h"
#include "game2/effect/EffectWorldHold.h"
#include "game2/effect/SimpleObj2.h"
#include "game2/model/ModelNode.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/geom/GeomBuild.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/geom/VecOps.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr int32_t kWobbleRestart = 58;
constexpr float kRateFactor = 0.3f;

// Both ends are possible: a draw of 0 gives 0, a draw of 32767 gives 1.
float Rand01()
{
    return float(CrtRand()) / 32767.0f;
}

// least + r x (most - least) / 32767 for one draw r.
float Spread(float most, float least)
{
    return float(CrtRand()) * (most - least) / 32767.0f + least;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

Vec3 WorldPosition(const ModelNode* node)
{
    return {node->world.m[0][3], node->world.m[1][3], node->world.m[2][3]};
}

} // namespace

BloodSplash::BloodSplash() : Task(kClassIndex) {}

// "BLD07" and "BLD007" both select record 7; "BLD7" is too short, and "BLD98" lies past the last
// record.
const BloodSplashParams* BloodSplash::RecordOfName(const char* name)
{
    if (name == nullptr || std::strncmp(name, "BLD", 3) != 0)
        return nullptr;
    const size_t length = std::strlen(name);
    if (length != 5 && length != 6)
        return nullptr;
    int32_t number = 0;
    for (size_t i = 3; i < length; ++i) {
        if (!IsDigit(name[i]))
            return nullptr;
        number = number * 10 + (name[i] - '0');
    }
    return number < kBloodSplashRecords ? &BloodSplashTable[size_t(number)] : nullptr;
}

BloodSplash* BloodSplash::SpawnAtNode(ModelNode* node, float floorHeight, float speedScale, float spreadAdd,
                                      float rateScale, uint8_t vanish, void* owner)
{
    if (node == nullptr)
        return nullptr;
    char name[12];
    node->GetNameKey(name);
    const BloodSplashParams* record = RecordOfName(name);
    if (record == nullptr)
        return nullptr;
    BloodSplash* splash = Spawn(node, *record, floorHeight, speedScale, spreadAdd, rateScale, vanish);
    if (splash != nullptr)
        splash->owner = owner;
    return splash;
}

BloodSplash* BloodSplash::Spawn(ModelNode* node, const BloodSplashParams& w, float floorHeight, float speedScale,
                                float spreadAdd, float rateScale, uint8_t vanish)
{
    // Resources are taken in the order cache, list, pool, and each failure below releases those
    // already held. A new step that can fail has to do the same.
    if (node == nullptr || !ModelNode::BuildVertexCache(node, kCacheKind, true, false))
        return nullptr;
    VertexCacheList list;
    if (ModelNode::ListVertexCaches(node, kCacheKind, list, true, false, false) <= 0) {
        VertexCacheList::Free(list);
        ModelNode::ReleaseVertexCache(node, kCacheKind, true, false, false);
        return nullptr;
    }
    SimpleObj2* drops = SimpleObj2::Create(w.poolSize, w.colour, kDrag, kGravity, w.splatScale, w.splatShrink,
                                           floorHeight, w.splatHold, vanish);
    if (drops == nullptr) {
        VertexCacheList::Free(list);
        ModelNode::ReleaseVertexCache(node, kCacheKind, true, false, false);
        return nullptr;
    }
    BloodSplash* s = new BloodSplash();
    s->node = node;
    s->drops = drops;
    s->caches = list;
    // speedScale acts on the upper speed alone. Spread interpolates between the two ends, so it
    // still works if the scaled maximum falls below the minimum.
    s->speedMax = w.speedMax * speedScale;
    s->speedMin = w.speedMin;
    s->streakMax = w.streakMax;
    s->streakMin = w.streakMin;
    s->streakScale = w.streakScale;
    s->sizeScale = w.sizeScale;
    s->rate = w.rate * rateScale;
    s->burstEnd = float(w.burstEnd);
    s->sustainLength = float(w.sustainLength);
    s->floorLevel = w.floorLevel;
    s->levelBias = w.levelBias;
    s->pull = w.pull;
    s->sustainDecay = w.sustainDecay;
    s->releaseDecay = w.releaseDecay;
    s->wobble = w.wobble;
    s->spread = w.spread + spreadAdd;
    s->tailRate = w.tailRate;
    s->tailSpeed = w.tailSpeed;
    s->tailLength = w.tailLength;
    return s;
}

void BloodSplash::Detach()
{
    // stopped makes Update return before it touches the node or the caches, while time still runs
    // on to the end. The null node makes OnKill skip the node's cache release.
    stopped = 1;
    node = nullptr;
    accumulator = 0.0f;
}

// Spawn sets drops and OnKill clears it, so this and the next setter must not be called after the
// kill.
void BloodSplash::SetDropSplatDepthBias(float bias)
{
    drops->SetSplatDepthBias(bias);
}

void BloodSplash::SetDropAdditive(uint8_t flag)
{
    drops->SetAdditive(flag);
}

// Changes sustainLevel and releaseLevel by a fixed amount per call, whatever the time step, so it
// should run once per update.
void BloodSplash::Levels(float& f, float& m)
{
    const float t = time;
    const float s = SinTableAtStep(wobblePhase);
    const float span = 1.0f - floorLevel;
    // A negative burstEnd means a burst without end. m is left as the caller set it; Update passes
    // the time step.
    if (burstEnd < 0.0f || t < burstEnd) {
        f = 1.0f;
        return;
    }
    if (t < burstEnd + sustainLength) {
        sustainLevel -= sustainDecay;
        if (sustainLevel < floorLevel)
            sustainLevel = floorLevel;
        // The wobble adds between 0 and twice its value. With floorLevel 0.5, sustainLevel 0.8,
        // wobble 0.1, a sine of 0 and levelBias 0.25, v is 0.9, shaped is 0.4 / 0.5 = 0.8, and f
        // is 0.8 + 0.2 x 0.25 = 0.85.
        const float v = (s + 1.0f) * wobble + sustainLevel;
        const float shaped = (v - floorLevel) / span;
        f = shaped + (1.0f - shaped) * levelBias;
        m = v;
        return;
    }
    // The window lasts half of a full fade. At one frame per update and a decay of 0.01 it is 50
    // frames, and releaseLevel has sunk to about 0.5 when the tail takes over.
    if (t < burstEnd + sustainLength + 0.5f / releaseDecay) {
        releaseLevel -= releaseDecay;
        if (releaseLevel < 0.0f) {
            f = 0.0f;
            m = 0.0f;
            return;
        }
        const float v = (s + 1.0f) * wobble + floorLevel;
        const float shaped = (v - floorLevel) / span;
        f = (shaped + (1.0f - shaped) * levelBias) * releaseLevel;
        m = releaseLevel * v;
        return;
    }
    f = tailRate;
    m = tailSpeed;
}

void BloodSplash::Update()
{
    if (EffectWorldFrozen())
        return;
    const CutsceneSpeed cut = CurrentCutsceneSpeed();
    if (cut.Paused() || cut.Stopped())
        return;
    // Tested after the freeze and pause checks, so a requested kill waits until the world moves
    // again.
    if (killRequest != 0) {
        Kill();
        return;
    }
    const float scale = DaRidiziVude::actorManager != nullptr ? DaRidiziVude::gameTimeScale : 1.0f;
    const float step = float(GameFrame.frames) * scale;

    // Only a positive burstEnd leads to this ending; with zero or less the emitter runs until
    // something kills it.
    if (burstEnd > 0.0f && time >= burstEnd + sustainLength + tailLength + 0.5f / releaseDecay) {
        time += step;
        if (drops->GetCount() > 0 && !(time > burstEnd + sustainLength + kDropWait))
            return;
        // While a cutscene alters the speed, a finished emitter stays alive without emitting and
        // tries again on the next update.
        if (!cut.Altered())
            Kill();
        return;
    }

    // The mask wraps the phase at 4096 steps, keeping it a valid table step.
    wobblePhase = (wobblePhase + wobbleSpeed) & 4095;
    if (--wobbleCountdown <= 0) {
        wobbleCountdown = kWobbleRestart;
        // Gives 11 to 90 steps per update, so one wobble takes roughly 46 to 372 updates. The top
        // draw yields 80, which the remainder turns into 0.
        wobbleSpeed = int32_t(float(CrtRand()) * 80.0f / 32767.0f) % 80 + 11;
    }
    float f = 0.0f, m = step;
    // Runs before time advances, so the first update sees time 0.
    Levels(f, m);
    time += step;
    if (stopped != 0)
        return;

    ModelNode::UpdateVertexCache(node, kCacheKind, true, false);
    const Vec3 centre = WorldPosition(node);
    const float r = rate * kRateFactor * f * step;
    for (VertexCache** c = caches.caches; c != nullptr && *c != nullptr; ++c) {
        const VertexCache& cache = **c;
        for (uint32_t i = 0; i < cache.triangleCount; ++i) {
            Vec3 p[3];
            cache.GetTriangleCorners(i, p);
            const Vec3 n = geom::Cross(geom::Sub(p[1], p[0]), geom::Sub(p[2], p[0]));
            // Half the cross product's length is the triangle's area. The fraction left over
            // carries on to the next triangle and the next update, so small triangles count too:
            // at r = 0.3, two triangles of area 2 add 0.6 each, the second emits one drop and 0.2
            // remains.
            accumulator += SqrtF(geom::LengthSq(n)) * 0.5f * r;
            while (accumulator > 1.0f) {
                accumulator -= 1.0f;
                EmitDrop(p[0], p[1], p[2], n, centre, m);
            }
        }
    }
}

void BloodSplash::EmitDrop(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& n, const Vec3& centre,
                           float m)
{
    const float u = Rand01();
    // Limiting v to 1 - u keeps the point inside the triangle: with u = 0.25, v goes up to 0.75.
    const float v = float(CrtRand()) * (1.0f - u) / 32767.0f;
    Vec3 point = geom::AddScaled(geom::AddScaled(p0, geom::Sub(p1, p0), u), geom::Sub(p2, p0), v);
    const Vec3 toCentre = geom::Sub(centre, point);
    const float distance = SqrtF(geom::LengthSq(toCentre));
    // pull is a distance, not a fraction: 0.5 moves the point half a unit. A point already at the
    // centre has no direction to move in and would divide by zero.
    if (distance > 0.0f)
        point = geom::AddScaled(point, toCentre, pull / distance);
    // About one drop in twenty flies wide, with five times the spread: 0.2 becomes up to 1 radian
    // either way. Below it is also made slower, smaller and shorter.
    const bool wide = int32_t(float(CrtRand()) * 100.0f / 32767.0f) % 100 < 5;
    float a1 = float(CrtRand()) * 2.0f * spread / 32767.0f - spread;
    float a2 = float(CrtRand()) * 2.0f * spread / 32767.0f - spread;
    if (wide) {
        a1 *= 5.0f;
        a2 *= 5.0f;
    }
    const float length = SqrtF(geom::LengthSq(n));
    // A triangle without area has no normal to leave along, and scaling by 1 / length would spoil
    // the direction.
    if (!(length > 0.0f))
        return;
    const Vec3 normal = geom::Scale(n, 1.0f / length);
    Basis33 basis;
    MakeBasisFromDirection(basis, normal, nullptr);
    // a1 tilts the drop toward one side axis and a2 adds a part along the other; with both at 0 it
    // leaves straight along the normal.
    const Vec3 direction = geom::AddScaled(
        geom::AddScaled(geom::Scale(basis.row[0], SinTableSin(a2)), basis.row[1], SinTableSin(a1)), normal,
        SinTableCos(a1));
    float speed = Spread(speedMax, speedMin) * m;
    float size = Spread(sizeMax, sizeMin) * sizeScale;
    float streak = Spread(streakMax, streakMin) * streakScale;
    if (wide) {
        speed *= 0.4f;
        size *= 0.6f;
        streak *= 0.6f;
    }
    drops->Emit(streak, point, direction, size, speed);
}

void BloodSplash::OnKill()
{
    if (drops != nullptr)
        drops->Kill();
    drops = nullptr;
    // The node's cache is released only while the node is still known, but the list belongs to the
    // emitter and is freed even after Detach.
    if (node != nullptr)
        ModelNode::ReleaseVertexCache(node, kCacheKind, true, false, false);
    VertexCacheList::Free(caches);
}
