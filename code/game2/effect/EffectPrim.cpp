/*
 * Advances and emits the quads, lines and single vertices that effects are drawn with. Starting a
 * fade stores rates, targets and a duration and sets the fading flag; Update then moves the
 * colours until the counter reaches the duration, puts them exactly on the targets and clears the
 * flag. Emit writes vertices into a primitive that must already be open, so its textured argument
 * has to agree with that primitive's vertex layout. Both return false when the flags hold the
 * primitive back.
 */
#include "game2/effect/EffectPrim.h"

#include "console/gx/GxPrimitive.h"
#include "console/mtx/Mtx34.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// The whole image, running round its edge from (0, 1). Corners placed in a different order show it
// turned or mirrored.
constexpr EffectUv kQuadUvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};

// The whole frames of this tick as the 16-bit fade counters add them.
uint16_t FrameCount()
{
    return uint16_t(uint32_t(GameFrame.frames));
}

float FrameDelta()
{
    return GameFrame.framesAsFloat;
}

// A channel truncated as the processor converts it, wrapped to 32 bits: values outside 0..255 spill, as a
// channel of the packed word, into the neighbouring bytes; NaN gives 0.
uint32_t TruncateChannel(float value)
{
    // Written as a negated range test so that NaN fails it too; the conversion to 64 bits below is
    // defined only for values that fit.
    if (!(value > -9.2e18f && value < 9.2e18f))
        return 0;
    return uint32_t(int64_t(value));
}

// The per-frame rate that takes from to target over n frames; 0 for n of 0, where the first update sets
// the target at once.
float RateOver(float from, float target, uint16_t frames)
{
    // Going from 255 to 0 over 30 frames gives -8.5 per frame.
    return frames != 0 ? (target - from) * (1.0f / float(frames)) : 0.0f;
}

// The quads' transform: rotation by the non-zero angles (X then Y, then Z), then the camera's inverse
// rotation for a billboard.
Mtx34 QuadMatrix(uint32_t flags, const Vec3& rotation)
{
    Mtx34 m;
    Mtx34SetIdentity(&m);
    if ((flags & EffectPrim::kRotate) != 0) {
        Mtx34 rx, ry, rz;
        // Only the matrices of non-zero angles are filled, and the choice below reads only those.
        if (rotation.x != 0.0f)
            Mtx34MakeAxisRotation(&rx, 'X', rotation.x * kDegreesToRadians);
        if (rotation.y != 0.0f)
            Mtx34MakeAxisRotation(&ry, 'Y', rotation.y * kDegreesToRadians);
        if (rotation.x != 0.0f && rotation.y != 0.0f)
            Mtx34Concat(&rx, &ry, &m);
        else if (rotation.x != 0.0f)
            m = rx;
        else if (rotation.y != 0.0f)
            m = ry;
        if (rotation.z != 0.0f) {
            Mtx34MakeAxisRotation(&rz, 'Z', rotation.z * kDegreesToRadians);
            // The product Rx x Ry x Rz acts on a corner from the right, so the Z turn reaches it
            // first, then Y, then X.
            Mtx34Concat(&m, &rz, &m);
        }
    }
    if ((flags & EffectPrim::kBillboard) != 0) {
        Mtx34 billboard;
        Mtx34SetIdentity(&billboard);
        Mtx34Inverse(&GcRender.view, &billboard);
        // Only the camera's rotation is wanted. Its position would otherwise be added to each
        // corner on top of the quad's own.
        billboard.m[0][3] = billboard.m[1][3] = billboard.m[2][3] = 0.0f;
        // With the billboard on the left, the quad's own rotation happens first and the result is
        // then turned to face the camera.
        Mtx34Concat(&billboard, &m, &m);
    }
    return m;
}

// Writes the four corners of a quad kind; colorOf(c) and uvs(c) give each corner's colour and writes its
// coordinates.
template <typename ColorOf, typename WriteUvs>
void EmitQuad(uint32_t flags, const Vec3& position, const Vec3 (&corners)[4], const Vec3& rotation, bool textured,
              ColorOf colorOf, WriteUvs writeUvs)
{
    if ((flags & EffectPrim::k3D) != 0) {
        // The corners are offsets that turn about their own origin; the position is added after
        // the turn, so rotating a quad does not move it.
        const Mtx34 m = QuadMatrix(flags, rotation);
        for (int c = 0; c < 4; ++c) {
            Vec3 turned;
            Mtx34MultVec(&m, &corners[c], &turned);
            GxWrite3f32(turned.x + position.x, turned.y + position.y, turned.z + position.z);
            GxWriteColor(EffectPackColor(colorOf(c)));
            if (textured)
                writeUvs(c);
        }
        return;
    }
    // The 2D path uses neither the rotation nor the billboard flag, and z is dropped.
    for (int c = 0; c < 4; ++c) {
        GxWrite2f32(corners[c].x + position.x, corners[c].y + position.y);
        GxWriteColor(EffectPackColor(colorOf(c)));
        if (textured)
            writeUvs(c);
    }
}

} // namespace

uint32_t EffectPackColor(const EffectColor& color)
{
    // Channels are combined without masking, so callers keep them within 0 to 255. Black with an
    // alpha of 300 packs to 0x0000012C, which adds 1 to blue, and a channel of -1 sets every bit
    // from its own place upward.
    return TruncateChannel(color.r) << 24 | TruncateChannel(color.g) << 16 | TruncateChannel(color.b) << 8 |
           TruncateChannel(color.a);
}

EffectPrim::~EffectPrim()
{
    flags &= ~kAlive;
}

bool EffectPrim::Updates() const
{
    // Visibility is not asked for, so a hidden primitive's fade runs on.
    return (flags & kAlive) != 0 && (flags & kEnabled) != 0 && (flags & kFrozen) == 0;
}

bool EffectPrim::Emits() const
{
    // A frozen primitive still draws, with the colour it had when it was frozen.
    return (flags & kAlive) != 0 && (flags & kEnabled) != 0 && (flags & kVisible) != 0;
}

void EffectPrim::WritePoint(const Vec3& position, bool is3D, const EffectColor& color)
{
    if (is3D)
        GxWrite3f32(position.x, position.y, position.z);
    else
        GxWrite2f32(position.x, position.y);
    GxWriteColor(EffectPackColor(color));
}

// --- EffectQuad ---

EffectQuad::EffectQuad()
{
    for (int c = 0; c < 4; ++c)
        uv[c] = kQuadUvs[c];
}

void EffectQuad::FadeTo(uint16_t frames, uint8_t alpha)
{
    rates = {0, 0, 0, RateOver(color.a, float(alpha), frames)};
    fadeCounter = 0;
    fadeDuration = frames;
    // Red, green and blue are targets at their present values because the end of the fade assigns
    // the whole colour. A change made to them during the fade is therefore undone when it ends.
    targets = {color.r, color.g, color.b, float(alpha)};
    flags |= kFading;
}

int32_t EffectQuad::FadeToColor(uint16_t frames, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    rates = {RateOver(color.r, float(r), frames), RateOver(color.g, float(g), frames),
             RateOver(color.b, float(b), frames), RateOver(color.a, float(a), frames)};
    targets = {float(r), float(g), float(b), float(a)};
    fadeCounter = 0;
    fadeDuration = frames;
    flags |= kFading;
    return 0;
}

bool EffectQuad::Update()
{
    if (!Updates())
        return false;
    // True means the primitive was eligible for updating, not that a fade is running.
    if ((flags & kFading) == 0)
        return true;
    fadeCounter = uint16_t(fadeCounter + FrameCount());
    const float delta = FrameDelta();
    color = {color.r + rates.r * delta, color.g + rates.g * delta, color.b + rates.b * delta,
             color.a + rates.a * delta};
    // The counter adds whole frames while the colour moves by the fractional delta, so the two can
    // drift apart; assigning the targets removes the difference. The test is >= because a tick of
    // several frames can step past the duration, and because a duration of 0 must end on the first
    // update.
    if (fadeCounter >= fadeDuration) {
        color = targets;
        flags &= ~kFading;
    }
    return true;
}

bool EffectQuad::Emit(bool textured)
{
    if (!Emits())
        return false;
    EmitQuad(flags, position, corners, rotation, textured, [&](int) { return color; },
             [&](int c) { GxWrite2f32(uv[c].u, uv[c].v); });
    return true;
}

// --- EffectQuad2Uv ---

EffectQuad2Uv::EffectQuad2Uv()
{
    for (int c = 0; c < 4; ++c)
        uv[c] = uv2[c] = kQuadUvs[c];
}

void EffectQuad2Uv::FadeTo(uint16_t frames, uint8_t alpha)
{
    // Only alpha has a rate and a target here, so red, green and blue may be changed during a fade
    // and keep their new values.
    alphaRate = RateOver(color.a, float(alpha), frames);
    alphaTarget = float(alpha);
    fadeCounter = 0;
    fadeDuration = frames;
    flags |= kFading;
}

bool EffectQuad2Uv::Update()
{
    if (!Updates())
        return false;
    if ((flags & kFading) == 0)
        return true;
    fadeCounter = uint16_t(fadeCounter + FrameCount());
    color.a += alphaRate * FrameDelta();
    if (fadeCounter >= fadeDuration) {
        color.a = alphaTarget;
        flags &= ~kFading;
    }
    return true;
}

bool EffectQuad2Uv::Emit(bool textured)
{
    if (!Emits())
        return false;
    EmitQuad(flags, position, corners, rotation, textured, [&](int) { return color; },
             [&](int c) {
                 // Both coordinate sets go out for each corner, first set first, so a textured
                 // batch holding this kind needs a layout with two sets.
                 GxWrite2f32(uv[c].u, uv[c].v);
                 GxWrite2f32(uv2[c].u, uv2[c].v);
             });
    return true;
}

// --- EffectGradientQuad ---

EffectGradientQuad::EffectGradientQuad()
{
    for (int c = 0; c < 4; ++c)
        uv[c] = kQuadUvs[c];
}

int32_t EffectGradientQuad::FadeOut(uint16_t frames)
{
    // Each corner has its own rate, so unequal corners reach 0 together: alphas of 200 and 100
    // over 20 frames fall by 10 and 5 a frame.
    for (int c = 0; c < 4; ++c) {
        alphaRates[c] = RateOver(colors[c].a, 0.0f, frames);
        alphaTargets[c] = 0.0f;
    }
    fadeCounter = 0;
    fadeDuration = frames;
    flags |= kFading;
    return 0;
}

bool EffectGradientQuad::Update()
{
    if (!Updates())
        return false;
    if ((flags & kFading) == 0)
        return true;
    const uint16_t frames = FrameCount();
    fadeCounter = uint16_t(fadeCounter + frames);
    // On the first update of a fade the counter equals this tick's frames, so alpha is left alone.
    // With one frame per tick, alpha 200 and a duration of 4, the updates give 200, 150, 100 and
    // then 0.
    if (fadeCounter >= fadeDuration) {
        for (int c = 0; c < 4; ++c)
            colors[c].a = alphaTargets[c];
        flags &= ~kFading;
    } else if (fadeCounter > frames) {
        const float delta = FrameDelta();
        for (int c = 0; c < 4; ++c)
            colors[c].a += alphaRates[c] * delta;
    }
    // Reached only when a fade was running on entry, including the update that ends it. The test
    // looks at the position alone, not the corners.
    if ((flags & kViewTest) != 0) {
        if (GcClipCode(position.x, position.y, position.z) == 0)
            flags |= kVisible;
        else
            flags &= ~kVisible;
    }
    return true;
}

bool EffectGradientQuad::Emit(bool textured)
{
    if (!Emits())
        return false;
    EmitQuad(flags, position, corners, rotation, textured, [&](int c) { return colors[c]; },
             [&](int c) { GxWrite2f32(uv[c].u, uv[c].v); });
    return true;
}

// --- EffectLine ---

EffectLine::EffectLine() = default;

int32_t EffectLine::FadeOut(uint16_t frames)
{
    for (int i = 0; i < 2; ++i) {
        alphaRates[i] = RateOver(colors[i].a, 0.0f, frames);
        alphaTargets[i] = 0.0f;
    }
    fadeCounter = 0;
    fadeDuration = frames;
    flags |= kFading;
    return 0;
}

void EffectLine::MoveVertex(int32_t i, const Vec3& by)
{
    // The mask keeps the index on the two ends: 2 means end 0 and 3 means end 1.
    Vec3& p = positions[i & 1];
    p = {p.x + by.x, p.y + by.y, p.z + by.z};
}

bool EffectLine::Update()
{
    if (!Updates())
        return false;
    if ((flags & kFading) == 0)
        return true;
    fadeCounter = uint16_t(fadeCounter + FrameCount());
    // An update either moves the alphas or sets the targets, never both.
    if (fadeCounter < fadeDuration) {
        const float delta = FrameDelta();
        for (int i = 0; i < 2; ++i)
            colors[i].a += alphaRates[i] * delta;
    } else {
        for (int i = 0; i < 2; ++i)
            colors[i].a = alphaTargets[i];
        flags &= ~kFading;
    }
    return true;
}

bool EffectLine::Emit(bool textured)
{
    if (!Emits())
        return false;
    for (int i = 0; i < 2; ++i) {
        WritePoint(positions[i], (flags & k3D) != 0, colors[i]);
        if (textured)
            GxWrite2f32(uv[i].u, uv[i].v);
    }
    return true;
}

// --- EffectVertex ---

EffectVertex::EffectVertex() = default;

void EffectVertex::FadeOut(uint16_t frames)
{
    alphaRate = -color.a / float(frames);
    alphaTarget = 0.0f;
    fadeCounter = 0;
    fadeDuration = frames;
    flags |= kFading;
}

bool EffectVertex::Update()
{
    if (!Updates())
        return false;
    if ((flags & kFading) == 0)
        return true;
    fadeCounter = uint16_t(fadeCounter + FrameCount());
    color.a += alphaRate * FrameDelta();
    if (fadeCounter >= fadeDuration) {
        color.a = alphaTarget;
        flags &= ~kFading;
    }
    return true;
}

bool EffectVertex::Emit(bool textured)
{
    if (!Emits())
        return false;
    WritePoint(position, (flags & k3D) != 0, color);
    if (textured)
        GxWrite2f32(uv.u, uv.v);
    return true;
}

// --- EffectTrailVertex ---

EffectTrailVertex::EffectTrailVertex() = default;

void EffectTrailVertex::FadeOut(uint16_t updates)
{
    // The fade ends when the counter meets the duration exactly; a duration of 0 would never be met.
    const uint16_t duration = updates != 0 ? updates : 1;
    alphaRate = -color.a / float(duration);
    alphaTarget = 0.0f;
    fadeCounter = 0;
    fadeDuration = duration;
    flags |= kFading;
}

bool EffectTrailVertex::Update()
{
    if (!Updates())
        return false;
    if ((flags & kFading) == 0)
        return true;
    // This fade counts updates, not frames, and applies its rate without the frame delta, so a
    // long tick does not shorten it. Alpha 200 with a duration of 4 gives 150, 100, 50 and 0.
    fadeCounter = uint16_t(fadeCounter + 1);
    color.a += alphaRate;
    if (fadeCounter == fadeDuration) {
        color.a = alphaTarget;
        flags &= ~kFading;
    }
    return true;
}

bool EffectTrailVertex::Emit(bool textured)
{
    if (!Emits())
        return false;
    // Three coordinates are written whatever the k3D flag says, so this kind belongs in a 3D
    // batch.
    WritePoint(position, true, color);
    if (textured) {
        GxWrite2f32(uv.u, uv.v);
        // The second set is written only for a value of exactly 1, and it must match the layout of
        // the open primitive.
        if (secondSet == 1)
            GxWrite2f32(uv2.u, uv2.v);
    }
    return true;
}
