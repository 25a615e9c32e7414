// The system message's drawing: the band, the window's copy of the message lines with their pictures, the
// answers of a question with their highlights, and the continue mark.
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/ui/messages/MessageSet.h"
#include "game2/ui/messages/SysMessage.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcStrImage.h"

namespace {

constexpr float kFullWidth = 854.0f;
constexpr float kCentreX = 427.0f;
constexpr float kBandTop = 20.0f;
constexpr int32_t kBlinkPeriod = 43;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFF000000u;
constexpr int32_t kContinueIcon = 38;
constexpr float kMarkX = 764.0f, kMarkY = 80.0f;
constexpr float kQuestionY = 46.0f, kAnswerY = 78.0f;
constexpr float kHighlightX[2] = {205.0f, 500.0f};
constexpr float kHighlightY = 76.0f;

// The line height of system text, read from the first text image a window draws with.
float g_lineHeight = 0.0f;

uint32_t DrawRgba(const uint8_t (&c)[4])
{
    // Red goes in the top byte and alpha in the lowest, so {0, 0, 0, 255} packs to 0x000000FF.
    return uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | c[3];
}

uint32_t Alpha(float fraction)
{
    const float a = fraction * 255.0f;
    // Clamped before the conversion, because a float outside the integer's range has no defined
    // result; 0.75 gives 191.
    return a <= 0.0f ? 0u : a >= 255.0f ? 255u : uint32_t(a);
}

} // namespace

void SysMessage::Draw()
{
    if (state != kShown)
        return;
    float open = 0.0f, slide = 0.0f;
    // The band enters from the left and leaves to the right: counter 8 gives -854, 4 gives -427
    // and 0 gives 0, then -8 gives 0 and -4 gives 427. The text below follows the same rule in
    // quarters.
    if (openCounter > 0)
        open = float(openCounter) * 0.125f * -kFullWidth;
    else if (openCounter < 0)
        open = (1.0f + float(openCounter) * 0.125f) * kFullWidth;
    if (textCounter > 0)
        slide = float(textCounter) * 0.25f * -kFullWidth;
    else if (textCounter < 0)
        slide = (1.0f + float(textCounter) * 0.25f) * kFullWidth;

    const bool warning = kind >= 1 && kind <= 3;
    // No text is drawn while the band moves, so the text's full slide is still to come when the
    // band arrives.
    if (openCounter != 0) {
        DrawBand(open, warning);
    } else {
        if (warning) {
            const GameTexture* tile = Texture(1);
            const float w = tile != nullptr ? float(tile->width) : 0.0f;
            // Three passes one tile width apart reach a tile beyond either end of the row; later
            // passes draw over earlier ones. Without the tile the width is 0 and DrawBand returns
            // at once.
            DrawBand(w, true);
            DrawBand(0.0f, true);
            DrawBand(-w, true);
        } else {
            DrawBand(0.0f, false);
        }
        DrawText(slide);
    }

    if (GSysMes* sysMes = DaRidiziVude::sysMes) {
        // While the text moves, markFade sets the alpha: 4 gives 255, 3 gives 191 and 0 gives 0.
        const uint32_t alpha = textCounter == 0 ? 255u : Alpha(float(markFade) * 0.25f);
        sysMes->ShowIcon(kMarkX, kContinueIcon, kMarkY, 1.0f, 0xFFFFFF00u | alpha);
    }
}

void SysMessage::DrawBand(float offset, bool warning)
{
    GameDraw2D* draw = GameDraw();
    GameTexture* first = Texture(warning ? 1 : 0);
    if (draw == nullptr || first == nullptr || first->width <= 0)
        return;
    const float tileWidth = float(first->width);
    // The extra tile covers the remainder: a width of 854 with tiles of 64 gives 13 + 1 = 14,
    // reaching 896. The width test above keeps the division from meeting zero.
    const int32_t tiles = int32_t(GcCurrentAspect().screenWidth2D) / first->width + 1;
    // Counts 0 to 42 use the first arrangement and 43 to 85 the swapped one, where each place
    // takes the other tile.
    const bool swapped = ((blinkCounter / kBlinkPeriod) & 1) != 0;
    for (int32_t i = 0; i < tiles; ++i) {
        GameTexture* tile = first;
        if (warning) {
            const bool odd = ((i & 1) != 0) != swapped;
            tile = Texture(odd ? 1 : 2);
            if (tile == nullptr)
                continue;
        }
        const float x = offset + float(i) * tileWidth;
        draw->DrawSprite2DRect(tile, kWhite, x, kBandTop, x + tileWidth, kBandTop + float(tile->height));
    }
}

void SysMessage::DrawWindowLine(int32_t n, float x, float y, bool centred)
{
    GcStrImage* image = MessageSet::TextImageOf(messageSet);
    const char16_t* text = LineCopy(n);
    // LineCopy gives null past the message's lines, so DrawText may ask for a line that is not
    // there and nothing is drawn.
    if (image == nullptr || text == nullptr)
        return;
    image->SetDrawPasses(nullptr, 0);
    image->SetColorRGBA(DrawRgba(textColour));
    image->DrawText(x, y, text, centred, true, true);
}

void SysMessage::DrawText(float slide)
{
    GcStrImage* image = MessageSet::TextImageOf(messageSet);
    // Read once and kept for later windows; it stays 0 until a text image exists.
    if (g_lineHeight == 0.0f && image != nullptr)
        g_lineHeight = float(image->LineHeight());
    const float half = g_lineHeight / 2.0f;
    const float x = kCentreX + slide;

    if (!IsQuestion()) {
        if (TwoLineLayout()) {
            // Half the line height is taken off to centre the line on 59.5; a height of 24 gives
            // 47.5.
            DrawWindowLine(0, x, 59.5f - half, true);
            DrawWindowLine(1, x, 93.5f - half, true);
        } else {
            DrawWindowLine(0, x, 76.5f - half, true);
        }
        DrawPictures(slide);
        return;
    }

    DrawWindowLine(0, x, kQuestionY, true);
    const int32_t step = int32_t(kFullWidth) / (answerCount + 1);
    for (int32_t k = 0; k < answerCount; ++k) {
        const float answerX = float((k + 1) * step) + slide;
        DrawWindowLine(k + 1, answerX, kAnswerY, true);
        if (k + 1 < answerCount)
            DrawWindowLine(answerCount + 1, answerX + float(step) / 2.0f, kAnswerY, true);
    }
    GameDraw2D* draw = GameDraw();
    // The highlights have fixed places and do not follow the slide, so they wait until the text is
    // still.
    if (textCounter != 0 || draw == nullptr)
        return;
    for (int32_t i = 0; i < 2; ++i) {
        // The highlight's value becomes the alpha under a fixed red: 0.5 gives 0xFF00007F.
        if (GameTexture* mark = Texture(3 + i))
            draw->DrawSprite2DRect(mark, kRed | Alpha(highlight[i].value), kHighlightX[i], kHighlightY,
                                   kHighlightX[i] + float(mark->width), kHighlightY + float(mark->height));
    }
}
