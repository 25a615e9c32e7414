#include "game2/ui/widgets/SpriteCellAnim.h"

#include <cmath>

#include "game2/system/actors/ActorManager.h"
#include "game2/ui/TutorialWindowFlags.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

uint32_t Byte(float value)
{
    return uint32_t(int32_t(value)) & 0xFFu;
}

// The active time runs only while the player is about and free.
bool ActiveTimeRuns()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr && manager->player != nullptr && !manager->player->InHeldState() &&
           TutorialWindowFlags::windowExists == 0;
}

} // namespace

void SpriteCellAnim::Begin(const SpriteCell* content_, const float* offset)
{
    if (phase.state == kIdle)
        phase.Request(kOpening, 0, kPhaseFrames);
    else if (phase.state == kClosing)
        phase.Request(kOpening, phase.ReversedStart(kPhaseFrames), kPhaseFrames);
    content = content_;
    offsetX = offset != nullptr ? offset[0] : 0;
    offsetY = offset != nullptr ? offset[1] : 0;
}

void SpriteCellAnim::Start(const SpriteCell* content_, const float* offset, bool blinking_)
{
    Begin(content_, offset);
    anchor = kAnchorPlayer;
    blinking = blinking_ ? 1 : 0;
    framed = 0;
    activeTime = 0;
}

void SpriteCellAnim::StartAtPoint(const SpriteCell* content_, const float* offset, const Vec3& point)
{
    Begin(content_, offset);
    anchor = kAnchorWorldPoint;
    worldPoint = point;
    framed = 1;
    blinking = 0;
    activeTime = 0;
}

void SpriteCellAnim::StartPulse(const SpriteCell* content_, const float* offset)
{
    Begin(content_, offset);
    anchor = kAnchorLowCentre;
    framed = 0;
    blinking = 0;
    pulsing = 1;
}

void SpriteCellAnim::StartAtCorner(const SpriteCell* content_, const float* offset)
{
    Begin(content_, offset);
    anchor = kAnchorCorner;
    framed = 0;
    blinking = 0;
    activeTime = 0;
}

void SpriteCellAnim::Close(bool immediate)
{
    if (immediate) {
        if (phase.state != kIdle)
            phase.Set(kIdle, 0, 0);
        return;
    }
    if (phase.state == kOpening)
        phase.Request(kClosing, phase.ReversedStart(kPhaseFrames), kPhaseFrames);
    else if (phase.state == kShown)
        phase.Request(kClosing, 0, kPhaseFrames);
}

void SpriteCellAnim::Reset()
{
    phase.Set(kIdle, 0, 0);
    phase.Request(kIdle, 0, 0);
}

void SpriteCellAnim::Update()
{
    phase.Advance();
    if (phase.state == kIdle)
        return;
    if (phase.state == kOpening) {
        openFraction = phase.Fraction();
        if (phase.Finished())
            phase.Request(kShown, 0, 0);
    } else if (phase.state == kClosing) {
        openFraction = phase.duration == 0 ? 0.0f : 1.0f - phase.time / phase.duration;
        if (phase.Finished())
            phase.Request(kIdle, 0, 0);
    }
    if (ActiveTimeRuns())
        activeTime += FrameDelta();
}

void SpriteCellAnim::AnchorPoint(float* x, float* y) const
{
    switch (anchor) {
    case kAnchorPlayer: {
        const ActorManager* manager = ActorManager::Instance();
        float depth = 0;
        if (manager == nullptr || manager->player == nullptr ||
            !GcWorldToScreen(manager->player->Position(), x, y, &depth)) {
            *x = -100;
            *y = -100;
        }
        return;
    }
    case kAnchorWorldPoint: {
        float depth = 0;
        if (!GcWorldToScreen(worldPoint, x, y, &depth)) {
            *x = -100;
            *y = -100;
        }
        return;
    }
    case kAnchorLowCentre:
        *x = ScreenWidth() * 0.5f;
        *y = 384;
        return;
    default:
        *x = ScreenWidth() * 0.9f;
        *y = 412.8f;
        return;
    }
}

void SpriteCellAnim::Draw()
{
    if (phase.state == kIdle || content == nullptr)
        return;
    float px = 0, py = 0;
    AnchorPoint(&px, &py);
    const uint32_t alpha = Byte(openFraction * 255.0f);
    if (pulsing == 0) {
        DrawAt(openFraction, px, py, WhiteAlpha(alpha));
        return;
    }
    // p falls from 1 to 0 over every 30 frames of active time.
    const float whole = float(int32_t(activeTime) / int32_t(kPulseFrames)) * kPulseFrames;
    const float p = 1.0f - (activeTime - whole) / kPulseFrames;
    const uint32_t tint = 0xFF000000u | Byte(p * 255.0f) << 16;
    DrawAt(openFraction, px, py, tint | alpha);
    DrawAt(p * p * 2.5f + 1.0f, px, py, tint | Byte(openFraction * 255.0f * p));
}

bool SpriteCellAnim::SecondBlinkPhase() const
{
    return blinking != 0 && (int64_t(std::floor(activeTime / kBlinkFrames)) & 1) != 0;
}

GameTexture* SpriteCellAnim::Texture(int32_t index) const
{
    return textures != nullptr && index >= 0 ? textures[index] : nullptr;
}

void SpriteCellAnim::DrawAt(float s, float px, float py, uint32_t colour)
{
    if (content == nullptr)
        return;
    const float bx = px + s * offsetX, by = py + s * offsetY;
    const bool second = SecondBlinkPhase();
    const SpriteCell& cell = second ? content[1] : content[0];
    int32_t texture = cell.texture;
    if (textureOverrideOn != 0 && textureOverride[second ? 1 : 0] >= 0)
        texture = textureOverride[second ? 1 : 0];

    SpriteQuad body = CellQuad(Texture(texture), cell, bx, by, s, colour);
    float rect[4] = {body.x0, body.y0, body.x1, body.y1};
    ClampRectToScreen(rect, kMarginX, kMarginY);
    body.x0 = rect[0];
    body.y0 = rect[1];
    body.x1 = rect[2];
    body.y1 = rect[3];
    body.Draw();
    if (framed != 0)
        DrawFrame(body, s, px, colour);
}

void SpriteCellAnim::DrawFrame(const SpriteQuad& body, float s, float px, uint32_t colour)
{
    auto piece = [&](int32_t which, float x, float y) {
        const SpriteCell* cell = frameCells[which];
        return cell != nullptr ? CellQuad(Texture(cell->texture), *cell, x, y, s, colour) : SpriteQuad();
    };
    if (frameCells[kLeftCap] != nullptr)
        piece(kLeftCap, body.x0, body.y0).Draw();
    if (frameCells[kRightCap] != nullptr)
        piece(kRightCap, body.x1, body.y0).Draw();
    if (frameCells[kTopEdge] != nullptr) {
        SpriteQuad top = piece(kTopEdge, body.x0, body.y0);
        top.x1 = body.x1;
        top.Draw();
    }
    if (frameCells[kTail] == nullptr)
        return;
    // The tail points at the anchor but stays under the body.
    SpriteQuad tail = piece(kTail, 0, body.y1);
    const float tailWidth = tail.x1 - tail.x0;
    float tailX = px;
    if (tailX < body.x0)
        tailX = body.x0;
    else if (tailX > body.x1 - tailWidth)
        tailX = body.x1 - tailWidth;
    tail = piece(kTail, tailX, body.y1);
    tail.Draw();
    if (frameCells[kBottomEdge] != nullptr) {
        SpriteQuad bottom = piece(kBottomEdge, body.x0, body.y1);
        SpriteQuad left = bottom, right = bottom;
        left.x0 = body.x0;
        left.x1 = tail.x0;
        right.x0 = tail.x1;
        right.x1 = body.x1;
        left.Draw();
        right.Draw();
    }
}
