/*
 * Draws flashing wedges from a fixed pool of triangles. The constructor adds all vertices to the
 * batch once, disabled; from then on Emit claims free slots by enabling their three vertices, and
 * Update frees them again when they have faded. Update and Draw both need kOn, so switching the
 * lines off hides those in flight and they go on from the same alpha later.
 */
#include "game2/effect/ConcentLine.h"

#include <cmath>

#include "game2/effect/EffectTask.h"
#include "game2/model/GameUtility.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr float kConcentCentreX = 320.0f;
constexpr float kConcentCentreY = 240.0f;
constexpr float kConcentOuterRadius = 480.0f;
constexpr float kConcentApexDistance = 120.0f;
constexpr float kConcentOuterAlpha = 60.0f;

// (0, r) turned by degrees about z.
Vec3 ConcentTurned(float x, float y, float degrees)
{
    const float a = degrees * kRadiansPerDegree;
    const float c = std::cos(a), s = std::sin(a);
    return {x * c - y * s, x * s + y * c, 0.0f};
}

} // namespace

ConcentLine::ConcentLine() : Task(kClassIndex)
{
    batch.projection = 1;
    batch.type = EffectPrimBatch::kTriangles;
    batch.texture = nullptr;
    batch.flags = (batch.flags & ~(EffectPrimBatch::kDepthTest | EffectPrimBatch::kDepthWrite)) | EffectPrimBatch::kSetUp;
    // Added in array order, so each run of three vertices forms one slot's triangle.
    for (EffectVertex& v : vertices) {
        v.flags &= ~(EffectPrim::kEnabled | EffectPrim::k3D);
        batch.Add(&v);
    }
    flags |= kReady;
}

ConcentLine* ConcentLine::Create()
{
    return new ConcentLine();
}

void ConcentLine::SetLinesOn(bool on)
{
    flags = on ? uint8_t(flags | kOn) : uint8_t(flags & ~kOn);
}

int32_t ConcentLine::BusySlots() const
{
    int32_t busy = 0;
    for (int32_t slot = 0; slot < kSlots; ++slot)
        busy += IsBusy(slot) ? 1 : 0;
    return busy;
}

// Starts lines in the lowest free slots first; with no slot free it starts none.
void ConcentLine::Emit()
{
    int32_t emitted = 0;
    for (int32_t slot = 0; slot < kSlots && emitted < kMostNewLines; ++slot) {
        // Both draws are made for every slot examined, busy or free.
        const int32_t angle = GameRandom::Below(361);
        const int32_t spread = GameRandom::Below(21) + 5;
        if (IsBusy(slot))
            continue;
        // The spread counts tenths of a degree: 10 puts p2 one degree from p1, about 8 units along
        // the rim. The rim radius of 480 exceeds the 400 from the centre to the corner (0, 0), so
        // the outer ends lie off the picture.
        const Vec3 p1 = ConcentTurned(0.0f, kConcentOuterRadius, float(angle));
        const Vec3 p2 = ConcentTurned(p1.x, p1.y, float(spread) * 0.1f);
        // The direction to the middle of the outer edge, made unit length, sets the apex on the
        // wedge's axis 120 from the centre.
        Vec3 m = {(p1.x + p2.x) * 0.5f, (p1.y + p2.y) * 0.5f, 0.0f};
        const float length = std::sqrt(m.x * m.x + m.y * m.y);
        if (length > 0.0f)
            m = {m.x / length, m.y / length, 0.0f};
        EffectVertex* v = &vertices[3 * slot];
        v[0].position = {kConcentCentreX + m.x * kConcentApexDistance, kConcentCentreY + m.y * kConcentApexDistance, 0};
        v[1].position = {kConcentCentreX + p1.x, kConcentCentreY + p1.y, 0.0f};
        v[2].position = {kConcentCentreX + p2.x, kConcentCentreY + p2.y, 0.0f};
        // A clear apex and faint outer points make the wedge fade out toward the centre.
        v[0].color.a = 0.0f;
        v[1].color.a = kConcentOuterAlpha;
        v[2].color.a = kConcentOuterAlpha;
        for (int32_t i = 0; i < 3; ++i) {
            v[i].flags |= EffectPrim::kEnabled;
            v[i].FadeOut20();
        }
        ++emitted;
    }
}

void ConcentLine::Update()
{
    if (!EffectCanUpdate())
        return;
    if (HandleKillRequest())
        return;
    if ((flags & (kReady | kOn)) != (kReady | kOn) || (flags & kFrozen) != 0)
        return;
    Emit();
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        EffectVertex* v = &vertices[3 * slot];
        // Tests an outer vertex because the apex has alpha 0 from the start and would free a new
        // line at once. Since this runs before the batch update, a line that reaches 0 there keeps
        // its slot until the next Update.
        if (IsBusy(slot) && v[1].color.a <= 0.0f)
            for (int32_t i = 0; i < 3; ++i)
                v[i].flags &= ~EffectPrim::kEnabled;
    }
    batch.Update();
}

void ConcentLine::Draw()
{
    constexpr uint8_t kShownBits = kReady | kOn | kDrawable;
    if ((flags & kShownBits) != kShownBits)
        return;
    GcEnableFog(false);
    GcSetDrawState(1, 3, 0, 0, 1);
    batch.Draw();
    EffectDrawEnd();
}

