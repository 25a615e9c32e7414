/*
 * Draws a glowing streak behind a moving model node. Spawn creates the task and Setup loads the
 * image, stacks the quads on the node and starts the fade in. Each running Update records the
 * node's position in a short history, steps the fade, strings quads along the recorded path and
 * thins their alpha toward the tail. Draw then shows the batch, and OnKill releases it. The node
 * is read again on each running Update, so it must outlive the task.
 */
#include "game2/effect/EyeBlur.h"

#include <cmath>
#include <cstring>

#include "game2/effect/EffectTask.h"
#include "game2/model/ModelNode.h"
#include "game2/system/util/GameScalar.h"
#include "game2/system/ybdemo/Demo.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

constexpr char kEyeBlurImage[] = "eye-blur01.BIN";
// 60 steps of 4.25 make the full 255.
constexpr float kEyeBlurFadeInStep = 4.25f;
constexpr float kEyeBlurFullAlpha = 255.0f;
// A quad every quarter of the size along the streak.
constexpr float kEyeBlurSpacing = 0.25f;
constexpr int32_t kEyeBlurAdditive = 0;
constexpr int32_t kEyeBlurAlpha = 3;

Vec3 NodePosition(const ModelNode* node)
{
    // The fourth column of the world matrix is its translation.
    return {node->world.m[0][3], node->world.m[1][3], node->world.m[2][3]};
}

// The cut-scene's "EFFECT" item while one is under way, else the stage's or the front end's list.
RslTable* EyeBlurResources()
{
    const Demo* demo = Demo::Current();
    // A cut-scene list without an "EFFECT" table falls through to the common lookup.
    if (demo != nullptr && demo->State() != kDemoIdle && demo->List() != nullptr)
        if (RslTable* table = demo->List()->FindTable("EFFECT"))
            return table;
    return GetEffectResourceList();
}

} // namespace

EyeBlur* EyeBlur::Spawn(ModelNode* node, float size, uint32_t colour)
{
    if (node == nullptr)
        return nullptr;
    auto* blur = new EyeBlur();
    blur->clock.flags = EffectClock::kRunning | EffectClock::kVisible;
    Setup(blur, size, node, colour);
    return blur;
}

bool EyeBlur::Setup(EyeBlur* task, float size, ModelNode* node, uint32_t colour)
{
    task->node = node;
    task->colour = colour;
    // A size of zero, below zero or not a number becomes 1, because Update divides by a spacing
    // derived from it.
    task->size = size > 0.0f ? size : 1.0f;
    RslTable* resources = EyeBlurResources();
    const int32_t n = resources != nullptr ? resources->IndexOfItem(kEyeBlurImage) : -1;
    void* image = n >= 0 ? resources->GetItemData(n) : nullptr;
    // Released before loading, so a repeated Setup does not keep the earlier texture.
    GcTexture::Release(&task->texture);
    GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), &task->texture, 0, 1, 0, false,
                             image != nullptr ? resources->GetItemSize(n) : 0);
    if (!task->batch.Setup(EffectPrimBatch::kQuads, &task->texture, true, false))
        return false;
    uint8_t bytes[4];
    // Red, green and blue are the first three bytes as they lie in memory, whatever the machine's
    // byte order. The fourth is not used: alpha starts at 0 and the fade drives it.
    std::memcpy(bytes, &colour, sizeof bytes);
    const float half = task->size / 2;
    const Vec3 at = NodePosition(node);
    for (EffectQuad& quad : task->quads) {
        task->batch.Add(&quad);
        quad.flags |= EffectPrim::kBillboard;
        quad.SetPosition(at);
        quad.SetSquare(half);
        quad.color = {float(bytes[0]), float(bytes[1]), float(bytes[2]), 0.0f};
    }
    task->clock.flags |= EffectClock::kRunning;
    task->fadeState = kFadingIn;
    task->fadeCounter = 0;
    task->fadeDuration = kFadeFrames;
    task->fadeStep = kEyeBlurFadeInStep;
    task->fadeTarget = kEyeBlurFullAlpha;
    task->alpha = 0.0f;
    task->fadeActive = 1;
    return true;
}

void EyeBlur::Fade(int32_t state, float target)
{
    fadeState = state;
    fadeCounter = 0;
    fadeDuration = kFadeFrames;
    fadeTarget = target;
    // The step is measured from the present alpha, so a fade that interrupts another continues
    // without a jump.
    fadeStep = (target - alpha) / float(kFadeFrames);
    fadeActive = 1;
}

void EyeBlur::FadeIn()
{
    Fade(kFadingIn, kEyeBlurFullAlpha);
}

void EyeBlur::FadeOut()
{
    Fade(kFadingOut, 0.0f);
}

void EyeBlur::Update()
{
    if (EffectKillIfRequested(*this) || (clock.flags & EffectClock::kRunning) == 0)
        return;
    if (!EffectCanUpdate() || (clock.flags & EffectClock::kPaused) != 0)
        return;
    clock.Advance();

    // The head is pulled toward the camera so that the streak lies in front of the eye it follows.
    Vec3 head = NodePosition(node);
    const Vec3 toCamera = {GcRender.cameraEye.x - head.x, GcRender.cameraEye.y - head.y, GcRender.cameraEye.z - head.z};
    const float distance = std::sqrt(toCamera.x * toCamera.x + toCamera.y * toCamera.y + toCamera.z * toCamera.z);
    if (distance > 0.0f)
        head = {head.x + toCamera.x / distance, head.y + toCamera.y / distance, head.z + toCamera.z / distance};
    // Shifted from the oldest end down; the other direction would copy the newest point over the
    // whole history.
    for (int32_t i = kHistory - 1; i > 0; --i)
        history[i] = history[i - 1];
    history[0] = head;
    // After the first Update there is one point and therefore no segment, so no quad is placed
    // yet.
    if (pointCount < kMostPoints)
        ++pointCount;

    if (fadeActive != 0) {
        alpha += fadeStep;
        ++fadeCounter;
        // Landing on the target exactly removes the rounding left by the added steps.
        if (fadeCounter == fadeDuration) {
            alpha = fadeTarget;
            fadeActive = 0;
        }
    }
    // The quad still holds the alpha written by the previous Update, so a finished fade in turns
    // idle one Update later.
    if (quads[0].color.a == kEyeBlurFullAlpha)
        fadeState = kIdle;

    placed = 0;
    const float spacing = size * kEyeBlurSpacing;
    for (int32_t j = 0; j < pointCount - 1 && placed < kQuads; ++j) {
        const Vec3 from = history[j], to = history[j + 1];
        const Vec3 span = {to.x - from.x, to.y - from.y, to.z - from.z};
        const float length = std::sqrt(span.x * span.x + span.y * span.y + span.z * span.z);
        // Bounded: a huge jump of the node strings at most every quad, never an endless count.
        const float wanted = length / spacing;
        // With size 4 the spacing is 1, so a segment 3.5 long gets 3 quads, at 0, 1/3 and 2/3 of
        // its length. Its end point is left to the next segment, which avoids doubling a quad at
        // the joint. A segment shorter than the spacing still gets one.
        int32_t n = wanted >= float(kQuads) ? kQuads : TruncToInt32(wanted);
        if (n < 1)
            n = 1;
        for (int32_t k = 0; k < n && placed < kQuads; ++k, ++placed) {
            const float t = float(k) / float(n);
            quads[placed].SetPosition({from.x + span.x * t, from.y + span.y * t, from.z + span.z * t});
        }
    }
    // With alpha 255 and 5 quads placed the step is 51, giving 255, 204, 153, 102 and 51 from head
    // to tail. Quads beyond the placed ones get 0, which hides those left over from a longer
    // streak.
    float a = alpha;
    const float step = placed > 0 ? alpha / float(placed) : 0.0f;
    for (int32_t i = 0; i < kQuads; ++i) {
        quads[i].color.a = i < placed ? float(uint8_t(TruncToInt32(a))) : 0.0f;
        a -= step;
    }
    if ((batch.flags & (EffectPrimBatch::kSetUp | EffectPrimBatch::kActive | EffectPrimBatch::kFrozen)) ==
        (EffectPrimBatch::kSetUp | EffectPrimBatch::kActive))
        batch.Update();
}

void EyeBlur::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    GcEnableFog(false);
    GcSetBlendPreset(kEyeBlurAdditive);
    batch.Draw();
    // The alpha preset is put back after the additive streak, so later draws do not inherit
    // additive blending.
    GcSetBlendPreset(kEyeBlurAlpha);
    EffectDrawEnd();
}

void EyeBlur::OnKill()
{
    // The batch was set up with this texture's address, so it is reset first.
    batch.Reset();
    GcTexture::Release(&texture);
}
