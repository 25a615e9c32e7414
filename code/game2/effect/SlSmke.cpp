/*
 * Runs smoke puffs in a fixed array of slots, so emitting allocates nothing. EmitAlongSegment
 * fills the first free slot, Update ages the puffs and frees their slots, and Draw writes one quad
 * per live puff. All three rely on liveCount matching the alive flags: it ends the update loop
 * early and sets the vertex count announced to the graphics library.
 */
#include "game2/effect/SlSmke.h"

#include "console/gx/GxPrimitive.h"
#include "console/mtx/Mtx34.h"
#include "engine/core/MathWrappers.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectTask.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/geom/VecOps.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

constexpr const char* kImage = "Effect\\ho_smoke05.BIN";
constexpr float kDegreesToRadians = 0.017453292f;

// v normalised; when every component is below 0.0001 in size only y becomes 1.
Vec3 BladeDirection(const Vec3& v)
{
    const float length = SqrtF(geom::LengthSq(v));
    Vec3 d = length > 0.0f ? geom::Scale(v, 1.0f / length) : v;
    // After normalising, at least one component is well above 0.0001, so this catches vectors
    // whose length came out as 0 and which were passed through undivided.
    if (AbsF(d.x) < 0.0001f && AbsF(d.y) < 0.0001f && AbsF(d.z) < 0.0001f)
        d.y = 1.0f;
    return d;
}

} // namespace

SlSmke::SlSmke() : Task(kClassIndex) {}

SlSmke* SlSmke::Create()
{
    SlSmke* smoke = new SlSmke();
    const DxArchive& archive = DaRidiziVude::globalArchive.view;
    uint32_t offset = 0, size = 0;
    // A missing file leaves a null image with size 0; the task is created all the same.
    uint8_t* image = archive.FindFile(kImage, &offset, &size) >= 0 ? archive.GetImage() + offset : nullptr;
    GcTexture::InitFromImage(reinterpret_cast<GcTextureImage*>(image), &smoke->texture, 0, 1, 0, false,
                             image != nullptr ? size : 0);
    return smoke;
}

bool SlSmke::EmitAlongSegment(float speed, float size, const Vec3* blade)
{
    if (blade == nullptr)
        return false;
    Puff* puff = nullptr;
    for (Puff& candidate : puffs)
        if (candidate.alive == 0) {
            puff = &candidate;
            break;
        }
    if (puff == nullptr)
        return false;
    puff->alive = 1;
    puff->speed = speed * 3.5f;
    puff->size = size * 10.0f;
    // d runs from the base to the tip, e from the tip back to where it was a frame ago, so the
    // puff leans slightly against the swing. With a still tip, e falls back to straight up. The
    // sum is not normalised again: at right angles its length is about 0.95.
    const Vec3 d = BladeDirection(geom::Sub(blade[0], blade[2]));
    const Vec3 e = BladeDirection(geom::Sub(blade[1], blade[0]));
    puff->direction = geom::Add(geom::Scale(d, 0.95f), geom::Scale(e, 0.05f));
    // The puff starts one full step beyond the tip: a speed argument of 2 puts it about 7 units
    // out.
    puff->position = geom::AddScaled(blade[0], puff->direction, puff->speed);
    puff->rotation = float(GameRandom::Below(361)) * kDegreesToRadians;
    puff->alpha = 40.0f;
    puff->age = 0.0f;
    ++liveCount;
    return true;
}

void SlSmke::Update()
{
    // The kill request is tested first, so a task whose clock is stopped can still be killed.
    if (EffectKillIfRequested(*this) || (clock.flags & EffectClock::kRunning) == 0 || !EffectCanUpdate())
        return;
    if ((clock.flags & EffectClock::kPaused) != 0)
        return;
    const float t = clock.step;
    // About 0.866 per update, so the speed drops to three quarters every two updates.
    const float slowing = SqrtF(0.75f);
    int32_t handled = 0;
    for (int32_t i = 0; i < kPuffs && handled < liveCount; ++i) {
        Puff& puff = puffs[i];
        if (puff.alive == 0)
            continue;
        ++handled;
        puff.age += t;
        puff.speed *= slowing;
        puff.position = geom::AddScaled(puff.position, puff.direction, puff.speed * t);
        puff.size += 0.4f * t;
        puff.rotation += (i & 1) == 0 ? 0.025f * t : -0.025f * t;
        // With a step of 1 the fade starts on update 31 and takes 2 from the initial 40 each time,
        // so the puff dies on update 50.
        if (puff.age > 30.0f) {
            puff.alpha -= 2.0f;
            if (puff.alpha <= 0.0f) {
                puff.alive = 0;
                --liveCount;
                // Both counts drop together, or the loop would stop too soon. If the second of
                // three live puffs dies, handled goes back to 1 and liveCount to 2, and the third
                // is still visited.
                --handled;
            }
        }
    }
}

void SlSmke::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0 || liveCount <= 0)
        return;
    GcEnableFog(false);
    GcSetDrawState(0, 3, 1, 0, 1);
    Mtx34 camera;
    Mtx34SetIdentity(&camera);
    Mtx34Inverse(&GcRender.view, &camera);
    // Without its translation the inverse view is a pure rotation, which turns the quads to the
    // camera and leaves their placing to each puff's position.
    camera.m[0][3] = camera.m[1][3] = camera.m[2][3] = 0.0f;
    // The vertex count is fixed here, before any vertex is written, so the loop below must write
    // exactly four for each counted puff.
    GcSetTextureDraw(0, &texture, EffectPrimBatch::kQuads, uint16_t(4 * liveCount), true, false, nullptr, false);
    static constexpr Vec3 kCorners[4] = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    static constexpr float kUv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    int32_t written = 0;
    for (const Puff& puff : puffs) {
        if (puff.alive == 0 || written == liveCount)
            continue;
        ++written;
        Mtx34 spin, turn;
        Mtx34MakeAxisRotation(&spin, 'Z', puff.rotation);
        // The spin applies first, in the quad's own plane, and the camera rotation after it, so a
        // spinning puff still faces the viewer.
        Mtx34Concat(&camera, &spin, &turn);
        const int32_t alpha = puff.alpha < 0.0f ? 0 : puff.alpha > 255.0f ? 255 : int32_t(puff.alpha);
        for (int c = 0; c < 4; ++c) {
            Vec3 offset;
            Mtx34MultVec(&turn, &kCorners[c], &offset);
            const Vec3 at = geom::AddScaled(puff.position, offset, puff.size);
            GxWrite3f32(at.x, at.y, at.z);
            GxWriteColor(0xFFFFFF00u | uint32_t(alpha));
            GxWrite2f32(kUv[c][0], kUv[c][1]);
        }
    }
    GxEnd();
    EffectDrawEnd();
}

void SlSmke::OnKill()
{
    GcTexture::Release(&texture);
}
