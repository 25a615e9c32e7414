/*
 * Covers the whole screen with one coloured quad that fades in, holds and fades out. SetUp builds
 * the quad and must come before Start, which sets the colour and times; Update counts updates to
 * time the fade-out and requests the kill once alpha is 0.
 */
#include "game2/effect/Flash.h"

#include "game2/effect/EffectTask.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

// The low three flag bits of a started flash.
constexpr uint8_t kFlashRunningBits = 0x03;
constexpr uint8_t kFlashLowBits = 0x07;

} // namespace

Flash* Flash::Spawn(int32_t fadeIn, int32_t hold, const uint8_t colour[4], int32_t fadeOut)
{
    Flash* flash = new Flash();
    flash->SetUp();
    flash->Start(colour, fadeIn, hold, fadeOut);
    return flash;
}

Task* Flash::CreateDefault()
{
    const uint8_t clear[4] = {0, 0, 0, 0};
    return Spawn(10, 10, clear, 10);
}

bool Flash::SetUp()
{
    // A second call would add the quad to the batch twice.
    if ((batch.flags & EffectPrimBatch::kSetUp) != 0)
        return false;
    flags = EffectFlags::kInitial;
    batch.projection = 1;
    batch.type = EffectPrimBatch::kQuads;
    batch.texture = nullptr;
    batch.flags = (batch.flags & ~(EffectPrimBatch::kDepthTest | EffectPrimBatch::kDepthWrite)) | EffectPrimBatch::kSetUp;
    quad.flags = (quad.flags | EffectPrim::kEnabled) & ~EffectPrim::k3D;
    quad.position = {0, 0, 0};
    quad.SetCorner(0, 0, 0, 0);
    quad.SetCorner(1, kScreenWidth, 0, 0);
    quad.SetCorner(2, kScreenWidth, kScreenHeight, 0);
    quad.SetCorner(3, 0, kScreenHeight, 0);
    batch.Add(&quad);
    flags |= EffectFlags::kAllocated;
    return true;
}

bool Flash::Start(const uint8_t colour[4], int32_t fadeIn, int32_t hold, int32_t fadeOut)
{
    // Refused before SetUp has succeeded and while a flash is already running.
    if ((flags & EffectFlags::kAllocated) == 0 || (flags & kFlashLowBits) == kFlashRunningBits)
        return false;
    frame = 0;
    flags = uint8_t((flags & ~0x04) | kFlashRunningBits);
    // Times are doubled into updates: 10, 10 and 10 become 20 each, so the fade-out starts when
    // frame is 40. The fades take 16 bits, which limits either argument to 32767.
    fadeInFrames = 2 * fadeIn;
    holdFrames = 2 * hold;
    fadeOutFrames = 2 * fadeOut;
    quad.color = {float(colour[0]), float(colour[1]), float(colour[2]), float(colour[3])};
    if (fadeInFrames != 0) {
        // From alpha 1, not 0: a flash at alpha 0 would end at its first update.
        quad.color.a = 1.0f;
        quad.FadeToColor(uint16_t(fadeInFrames), colour[0], colour[1], colour[2], colour[3]);
    }
    return true;
}

void Flash::Update()
{
    if (HandleKillRequest())
        return;
    if ((flags & EffectFlags::kStepping) != EffectFlags::kStepping || (flags & EffectFlags::kStopping) != 0)
        return;
    // frame grows by one per update, so this matches once and the fade-out is not restarted.
    if (frame == fadeInFrames + holdFrames) {
        if (fadeOutFrames != 0)
            quad.FadeTo(uint16_t(fadeOutFrames), 0);
        else
            quad.color.a = 0.0f;
    }
    // Tested after the block above, so a fade-out of 0 requests the kill in the same update;
    // HandleKillRequest acts on it in the next.
    if (quad.color.a == 0.0f)
        killRequest = 1;
    batch.Update();
    ++frame;
}

void Flash::Draw()
{
    if ((flags & EffectFlags::kShown) != EffectFlags::kShown)
        return;
    GcEnableFog(false);
    GcSetDrawState(1, 3, 0, 0, 0);
    batch.Draw();
    EffectDrawEnd();
}

void Flash::OnKill()
{
    batch.Reset();
}
