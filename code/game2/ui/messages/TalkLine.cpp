// The conversation's strips: their start, their slide and reveal counters, and their drawing.
#include <cmath>

#include "engine/core/WideString.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/ui/messages/MessageSet.h"
#include "game2/ui/messages/MessageWindowWorld.h"
#include "game2/ui/messages/Talk.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcStrImage.h"
#include "platform/crt/CrtRand.h"

namespace {

// kRun is the path of a tilted strip's centre: at rest it stands halfway, 512 along the slant. The
// wide layout uses kReach instead and rests at 427.
constexpr float kRun = 1024.0f, kReach = 854.0f;
constexpr float kDegrees = 3.14159265f / 180.0f;
constexpr int32_t kVariants = 3;
constexpr float kTextScale = 0.9f;
constexpr uint32_t kTextColour = 0xC2280AFFu; // 194, 40, 10, 255
constexpr uint32_t kGlowColour = 0xC8C8C830u; // 200, 200, 200, 48
constexpr uint32_t kFrameColour = 0xFF0000FFu;
constexpr int32_t kTalkContinueIcon = 38;
constexpr float kTalkCentreX = 427.0f, kTalkMarkX = 715.0f;
// The wide layout's four lines and its answer frame.
constexpr float kWideX[4] = {80.0f, 270.0f, 360.0f, 315.0f};
constexpr float kAnswerX[2] = {270.0f, 360.0f};
constexpr int32_t kWideLineGap = 5;
constexpr int32_t kWideExtra = 10;

// The tilt in degrees and the height before half the strip image is added.
struct Slant {
    float angle;
    int32_t y;
};
// By variant, then slot.
constexpr Slant kLayouts[kVariants][Talk::kSlots] = {
    {{2.4f, 200}, {-0.5f, 282}, {3.5f, 340}},
    {{-1.8f, 210}, {-3.5f, 290}, {1.0f, 350}},
    {{-2.4f, 200}, {3.0f, 260}, {0.5f, 360}},
};

// Shared by the three strips: slot 0 draws it and the other slots read it, so slot 0 must be
// started first for a message's strips to match.
int32_t g_variant = 0;

int32_t HalfHeight(int32_t tape)
{
    const GameTexture* texture = Talk::Tape(tape);
    return texture != nullptr ? texture->height / 2 : 0;
}

int32_t HalfWidth(int32_t tape)
{
    const GameTexture* texture = Talk::Tape(tape);
    return texture != nullptr ? texture->width / 2 : 0;
}

} // namespace

int32_t TalkLayoutVariant()
{
    return g_variant;
}

// Reads the member message, so Start must store the new message before measuring. Lengths above
// 0x7FFF are capped to fit the 16-bit result.
int16_t TalkLine::TextLength(int32_t n) const
{
    const char16_t* text = MessageSet::GetLineText(messageSet, group, message, n);
    const size_t length = text != nullptr ? WideStrLength(text) : 0;
    return int16_t(length < 0x7FFF ? length : 0x7FFF);
}

int32_t TalkLine::Start(int32_t newMessage, int32_t slot, int32_t newLine, bool last)
{
    if (slot == 0)
        g_variant = CrtRand() % kVariants;
    flags = uint8_t(last ? flags | kLastLine : flags & ~kLastLine);
    uint32_t first = 0, duration = 0;
    MessageSet::GetMessageTiming(messageSet, group, newMessage, &first, &duration);
    // A non-zero first timing value selects the wide layout, which shows the lines together on one
    // level strip.
    const bool wide = first != 0;
    line = newLine;
    delay = int16_t(slot * kSlotDelay);

    if (state == kIdle) {
        state = kShown;
        slide = kSlideFrames;
        message = newMessage;
        flags &= uint8_t(~kQueued);
        if (!wide) {
            const Slant& slant = kLayouts[g_variant][slot >= 0 && slot < Talk::kSlots ? slot : 0];
            angle = slant.angle;
            // Variant 0, slot 0 with an image 50 high gives 200 + 25 = 225, the centre line of the
            // strip.
            originY = slant.y + HalfHeight(0);
            runX = kRun * std::cos(angle * kDegrees);
            runY = kRun * std::sin(angle * kDegrees);
            reachX = kReach * std::cos(angle * kDegrees);
            reachY = kReach * std::sin(angle * kDegrees);
            textLength = line >= 0 ? TextLength(line) : 0;
            reveal = kRevealFrames;
            flags &= uint8_t(~(kWide | kFullyShown));
            return 0;
        }
        angle = 0.0f;
        originY = 285 - HalfHeight(1);
        runX = kReach;
        runY = 0.0f;
        const int32_t length = TextLength(0) + TextLength(1) + TextLength(2) + kWideExtra;
        textLength = int16_t(length);
        // Four steps for each unit of text: a length of 25 gives 100 steps, and Draw divides by 4
        // again to know how much is due.
        reveal = int16_t(4 * length);
        flags = uint8_t((flags & ~kFullyShown) | kWide);
        return 1;
    }
    if (state == kShown) {
        slide = -kSlideFrames;
        reveal = kLeaveReveal;
        state = kLeaving;
        flags = uint8_t((flags & ~kFullyShown) | kQueued);
        // Kept until the strip has left; Step then starts it.
        queuedMessage = newMessage;
        return wide ? 1 : 0;
    }
    return 0;
}

// Advances one strip: the delay runs first, then the slide, then the reveal. Without a delay a
// tilted strip is fully shown after 6 + 16 = 22 steps; slot 2 needs 42 when each update counts one
// frame.
void TalkLine::Step()
{
    if (state != kShown && state != kLeaving)
        return;
    const int32_t frames = GameFrame.frames;
    // Ahead of the delay test, so the icon fades even while the strip is held back. One frame an
    // update takes it 2, 1, 0.
    if (markFadeOn == 1)
        markFade = markFade - frames > 0 ? markFade - frames : 0;
    if (delay > 0) {
        // The delay counts elapsed frames, whereas slide and reveal count calls. It may end below
        // 0, which the test above treats as over.
        delay = int16_t(delay - frames);
        return;
    }
    if (state == kShown) {
        if (slide > 0) {
            --slide;
        } else if (reveal > 0) {
            if (--reveal == 0)
                flags |= kFullyShown;
        }
        return;
    }
    // Leaving takes 8 steps: two still ones while reveal climbs from -2, then six for slide from
    // -6 to 0.
    if (reveal < 0) {
        ++reveal;
        return;
    }
    if (++slide < 0)
        return;
    slide = 0;
    state = kIdle;
    if ((flags & kQueued) != 0) {
        const int32_t queued = queuedMessage;
        flags &= uint8_t(~kQueued);
        queuedMessage = -1;
        // The strip must be idle by now, or Start would ignore the message. The slot comes from
        // the message number, so message 4 goes to slot 1 and waits 10 frames.
        Start(queued, queued % Talk::kSlots, 0, false);
    }
}

// Leaves without queuing a message, so the strip ends idle; this is what Talk waits for before the
// next layout or the end.
bool TalkLine::Close()
{
    if (state != kShown)
        return false;
    flags &= uint8_t(~kFullyShown);
    slide = -kSlideFrames;
    reveal = kLeaveReveal;
    state = kLeaving;
    return true;
}

void TalkLine::Draw()
{
    if (state != kShown && state != kLeaving)
        return;
    // s places the strip along its run and t shifts the text by the same amount. Sliding in, s
    // goes from -0.5 to 0.5 and t from -1 to 0; leaving, they go on from 0.5 and 0 towards 1.5 and
    // 1.
    float s = 0.5f, t = 0.0f;
    if (slide > 0) {
        s = 0.5f - float(slide) / 6.0f;
        t = -float(slide) / 6.0f;
        // The first step of the slide, after the delay. The sound hangs on drawing: a second draw
        // at this value would play it again, and a skipped one would leave it out.
        if (slide == 5)
            CurrentMessageWindowWorld().PlaySound(Talk::kSlideInSound);
    } else if (slide < 0) {
        s = 1.5f + float(slide) / 6.0f;
        t = 1.0f + float(slide) / 6.0f;
        if (slide == -5)
            CurrentMessageWindowWorld().PlaySound(Talk::kSlideOutSound);
    }
    const bool wide = (flags & kWide) != 0;
    const float cosine = std::cos(angle * kDegrees), sine = std::sin(angle * kDegrees);
    const float centreX = runX * s, centreY = runY * s + float(originY);

    if (GameDraw2D* draw = GameDraw()) {
        // The halo: the strip's rectangle twice per pass, pushed out sideways by k.
        for (int32_t k = 3; k <= 12; k += 3) {
            for (const float side : {-float(k), float(k)}) {
                float quad[4][2];
                for (int32_t c = 0; c < 4; ++c) {
                    const float x = corners != nullptr ? corners[c][0] : 0.0f;
                    const float y = corners != nullptr ? corners[c][1] : 0.0f;
                    quad[c][0] = x * cosine - y * sine + centreX + side;
                    quad[c][1] = x * sine + y * cosine + centreY;
                }
                draw->DrawSprite2DQuad(nullptr, kGlowColour, quad, 0.0f, 0.0f, 1.0f, 1.0f);
            }
        }
        // Drawn after the halo so that the strip lies over it.
        if (GameTexture* tape = Talk::Tape(wide ? 1 : 0))
            draw->DrawSprite2DUVRotated(tape, 0xFFFFFFFFu, centreX, centreY, 0.5f, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f,
                                        angle * kDegrees, 1.0f, 1.0f);
    }

    if (!wide) {
        // Taking off the half height undoes what Start added. Variant 0, slot 0 at rest in
        // language 0 gives 200 + 16 + 427 x sin 2.4, about 234.
        const float y = kTalkCentreX * sine + runY * t + float(originY) - float(HalfHeight(0)) +
                        (GameSystem.gameLanguage == 0 ? 16.0f : 15.0f);
        DrawText(line, kTalkCentreX * cosine + runX * t, y, true);
    } else {
        const float y = float(originY - HalfHeight(1) + 12);
        int32_t before = 0; // the length of the line before line k
        const int32_t shown = textLength - reveal / 4;
        for (int32_t k = 0; k < 4; ++k) {
            if (shown > kWideLineGap * k + before)
                DrawText(k, kWideX[k] + runX * t, y, k != 0);
            before = TextLength(k);
        }
        GameDraw2D* draw = GameDraw();
        if ((flags & kFullyShown) != 0 && draw != nullptr && owner != nullptr) {
            const int32_t choice = owner->choice == 0 ? 0 : 1;
            float x = kAnswerX[choice];
            // While the choice has just changed, the frame travels between the two answers.
            if (owner->choice != owner->previousChoice && owner->wait > 0)
                x = kAnswerX[choice] + (kAnswerX[1 - choice] - kAnswerX[choice]) * float(owner->wait) / 6.0f;
            const float oy = float(originY);
            const float x0 = x - 32.0f, x1 = x + 32.0f, y0 = oy - 14.0f, y1 = oy + 14.0f;
            draw->FillRect2D(kFrameColour, x0, y0, x1, y0 + 3.0f);
            draw->FillRect2D(kFrameColour, x0, y1 - 3.0f, x1, y1);
            draw->FillRect2D(kFrameColour, x0, y0, x0 + 3.0f, y1);
            draw->FillRect2D(kFrameColour, x1 - 3.0f, y0, x1, y1);
        }
    }

    if ((flags & kLastLine) != 0 && DaRidiziVude::sysMes != nullptr) {
        const bool resting = slide == 0 && reveal == 0;
        // At rest the icon is opaque. Otherwise markFade sets it: 2 gives 255, 1 gives 127, and 0
        // hides it, as while a strip slides in.
        const uint32_t alpha = resting ? 255u : uint32_t(float(markFade) * 0.5f * 255.0f);
        const float x = kTalkMarkX * cosine + float(HalfWidth(2));
        const float y = kTalkMarkX * sine + float(originY) - float(HalfHeight(0)) + 10.0f;
        // The cap keeps the alpha from spilling into the colour bits.
        DaRidiziVude::sysMes->ShowIcon(x, kTalkContinueIcon, y, 1.0f, 0xFFFFFF00u | (alpha > 255u ? 255u : alpha));
    }
}

// Lays the glyphs along a level line starting at the pen, then turns each corner about (x, y), so
// the whole line tilts as one piece. Draws nothing without a loaded text image or a text.
void TalkLine::DrawText(int32_t n, float x, float y, bool centred)
{
    GcStrImage* image = MessageSet::TextImageOf(messageSet);
    const char16_t* text = MessageSet::GetLineText(messageSet, group, message, n);
    if (image == nullptr || !image->loaded || text == nullptr)
        return;
    const float cosine = std::cos(angle * kDegrees), sine = std::sin(angle * kDegrees);
    float pen = 0.0f;
    if (centred) {
        float count = 0.0f, width = 0.0f;
        MessageSet::MeasureLine(messageSet, group, message, n, &count, &width);
        // Half the scaled width to the left: a width of 200 starts the pen at -90.
        pen = -0.5f * kTextScale * width;
    }
    GcSetDrawState(1, 3, 1, 1, 1);
    for (const char16_t* p = text; *p != 0; ++p) {
        GcGlyphInfo info{};
        // A character missing from the image takes up no room, as the pen is not advanced.
        if (image->FindGlyph(uint16_t(*p), &info) < 0)
            continue;
        const float left = pen + float(info.xOffset) * kTextScale;
        const float top = float(info.yOffset) * kTextScale;
        const float right = left + float(info.width) * kTextScale;
        const float bottom = top + float(info.height) * kTextScale;
        const float local[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        float quad[4][2];
        for (int32_t c = 0; c < 4; ++c) {
            quad[c][0] = x + local[c][0] * cosine - local[c][1] * sine;
            quad[c][1] = y + local[c][0] * sine + local[c][1] * cosine;
        }
        GcDrawSprite2DQuad(info.texture, kTextColour, quad[0][0], quad[0][1], quad[1][0], quad[1][1], quad[2][0],
                           quad[2][1], quad[3][0], quad[3][1], info.s0, info.t0, info.s1, info.t1);
        // The pen moves in unturned coordinates; the tilt is applied only to the corners.
        pen += float(info.advance) * kTextScale;
    }
}
