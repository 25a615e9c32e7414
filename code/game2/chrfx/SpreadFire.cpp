/*
 * Runs a fixed pool of animated fire sprites that share one texture and one batch. SetUp links all
 * the quads once, and Spawn claims a free patch and starts its fade-in. Update steps the
 * animation, counts down the burning time and frees a patch when its alpha reaches 0. PutOutNear
 * only starts a fade, so a patch it puts out stays claimed until Update sees that fade finish.
 */
#include "game2/chrfx/SpreadFire.h"

#include "game2/system/util/GameRandom.h"

namespace {

constexpr float kSpreadCellWidth = 0.25f;
constexpr float kSpreadCellHeight = 0.5f;
constexpr float kSpreadSmallest = 3.2f;
constexpr float kSpreadSizeStep = 0.1f;

void SpreadFireColour(EffectQuad& quad)
{
    // Alpha starts at 1 and not 0 because Update takes 0 as burnt out and would free a new patch
    // before its fade-in had begun.
    quad.color = {224.0f, 57.0f, 21.0f, 1.0f};
}

} // namespace

SpreadFire* SpreadFire::Create()
{
    SpreadFire* fire = new SpreadFire();
    fire->SetUp();
    return fire;
}

bool SpreadFire::SetUp()
{
    const EffectImage image = FindEffectImage("spread-fire02.BIN");
    GcTexture::InitFromImage(static_cast<GcTextureImage*>(image.data), &texture, 0, 1, 0, false, image.size);
    if (!batch.Setup(EffectPrimBatch::kQuads, &texture, true, false))
        return false;
    for (SpreadFirePatch& patch : patches) {
        patch.burning = 0;
        patch.timeLeft = 0.0f;
        patch.countdown = 0;
        patch.u = patch.v = 0.0f;
        patch.quad.flags = (patch.quad.flags & ~EffectPrim::kEnabled) | EffectPrim::kBillboard;
        batch.Add(&patch.quad);
    }
    clock.flags |= EffectClock::kRunning;
    return true;
}

int32_t SpreadFire::Spawn(const Vec3& position, int32_t frames)
{
    for (int32_t i = 0; i < kPatches; ++i) {
        SpreadFirePatch& patch = patches[i];
        if (patch.burning != 0)
            continue;
        patch.burning = 1;
        patch.position = position;
        patch.quad.SetPosition(position);
        patch.timeLeft = float(frames);
        patch.countdown = 1;
        patch.u = patch.v = 0.0f;
        patch.quad.flags |= EffectPrim::kEnabled;
        // The half side ranges from 3.2 to 13.2 in steps of 0.1; a draw of 50 gives 8.2.
        patch.quad.SetSquare(kSpreadSmallest + kSpreadSizeStep * float(GameRandom::Below(101)));
        SpreadFireColour(patch.quad);
        patch.quad.FadeTo(kFadeFrames, 255);
        patch.quad.SetUv(0, 0.0f, 0.25f);
        patch.quad.SetUv(1, 0.0f, 0.0f);
        patch.quad.SetUv(2, 0.25f, 0.0f);
        patch.quad.SetUv(3, 0.25f, 0.25f);
        return i;
    }
    return -1;
}

bool SpreadFire::IsBurning(int32_t index) const
{
    return index >= 0 && index < kPatches && patches[index].burning != 0;
}

int32_t SpreadFire::PutOutNear(const Vec3& point, float radius)
{
    for (int32_t i = 0; i < kPatches; ++i) {
        SpreadFirePatch& patch = patches[i];
        if (patch.burning == 0)
            continue;
        const Vec3 d = {point.x - patch.position.x, point.y - patch.position.y, point.z - patch.position.z};
        // Corner 2 holds the half side, so the square is treated as a sphere of that radius. A
        // half side of 5 and a radius of 1 compare the squared distance with 36, which avoids a
        // square root.
        const float reach = patch.quad.corners[2].x + radius;
        if (!(d.x * d.x + d.y * d.y + d.z * d.z < reach * reach))
            continue;
        // A patch that is still fading in or already fading out keeps its fade as it is, but its
        // index is returned all the same.
        if ((patch.quad.flags & EffectPrim::kEnabled) != 0 && patch.quad.GetAlpha() == 255.0f)
            patch.quad.FadeTo(kFadeFrames, 0);
        // The search ends at the first match, so this patch hides higher ones within reach until
        // it has burnt out.
        return i;
    }
    return -1;
}

void SpreadFire::Update()
{
    if (!BeginStandardUpdate())
        return;
    clock.Advance();
    for (SpreadFirePatch& patch : patches) {
        if (patch.burning == 0)
            continue;
        // The countdown alternates between 1 and 0, so the cell advances on every second update
        // and the eight cells take 16 updates.
        if (patch.countdown != 0) {
            --patch.countdown;
        } else {
            patch.countdown = 1;
            patch.u += kSpreadCellWidth;
            // Quarter steps are exact in floating point, so u reaches exactly 1.0 after four cells
            // and then moves on to the next row.
            if (patch.u >= 1.0f) {
                patch.u = 0.0f;
                patch.v += kSpreadCellHeight;
                if (patch.v >= 1.0f)
                    patch.v = 0.0f;
            }
        }
        patch.quad.SetUv(0, patch.u, patch.v + kSpreadCellHeight);
        patch.quad.SetUv(1, patch.u, patch.v);
        patch.quad.SetUv(2, patch.u + kSpreadCellWidth, patch.v);
        patch.quad.SetUv(3, patch.u + kSpreadCellWidth, patch.v + kSpreadCellHeight);
        // The time includes the fade-in. A patch lit for 5 frames still brightens fully first,
        // because the fade-out below waits for alpha 255.
        patch.timeLeft -= clock.step;
        if (patch.timeLeft < 0.0f && (patch.quad.flags & EffectPrim::kEnabled) != 0 &&
            patch.quad.GetAlpha() == 255.0f)
            patch.quad.FadeTo(kFadeFrames, 0);
        // Only here does a patch become free for Spawn again.
        if (patch.quad.GetAlpha() == 0.0f)
            patch.burning = 0;
    }
    batch.Update();
}

void SpreadFire::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    BeginStandardDraw();
    batch.Draw();
    EndStandardDraw();
}

void SpreadFire::OnKill()
{
    // The batch was set up with the address of this texture and links quads held inside this task,
    // so both are let go together.
    GcTexture::Release(&texture);
    batch.Reset();
}
