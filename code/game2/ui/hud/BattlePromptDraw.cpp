// The battle icon's prompt pictures: arrows of square dots, the sliding arrow, the button's light rings and
// the pair of inputs. Dots are untextured 12 x 12 quads; the library scales their x by the aspect mode.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <span>

#include "game2/sound/GameSoundSlots.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/ui/hud/BattleIconTask.h"
#include "game2/ui/hud/BattleIconTextures.h"
#include "libsrc2/ravav/geom/SinTable.h"

namespace {

// Rows of the arrows, bit c of a row marking a dot in column c.
constexpr uint8_t kStraightArrow[] = {0x07, 0x3F, 0xFF, 0x3F, 0x07};
constexpr uint8_t kDiagonalDown[] = {0x02, 0x06, 0x0E, 0x1F, 0x3F, 0x7C, 0xC0};
// The rows of kDiagonalDown in reverse order. Rows are laid along x for these two, so the reversal
// mirrors the arrow left to right.
constexpr uint8_t kDiagonalUp[] = {0xC0, 0x7C, 0x3F, 0x1F, 0x0E, 0x06, 0x02};

constexpr float kDotHalf = 6.0f;
constexpr int32_t kPromptArrowCycle = 36;
constexpr int32_t kPairSound = 464;
constexpr float kPairY = 240.0f;

// Diagonals have seven rows and the other arrows five, so callers must loop over the span's size.
std::span<const uint8_t> ArrowRows(int32_t direction)
{
    if (direction == 5)
        return kDiagonalDown;
    if (direction == 6)
        return kDiagonalUp;
    return kStraightArrow;
}

uint32_t Rgba(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha)
{
    // Nothing is masked here: a component above 255 would spill into its neighbour's byte, so
    // callers keep theirs within 0..255.
    return red << 24 | green << 16 | blue << 8 | alpha;
}

void FillDot(GameDraw2D& draw, uint32_t colour, float x, float y)
{
    draw.FillRect2D(colour, x - kDotHalf, y - kDotHalf, x + kDotHalf, y + kDotHalf);
}

// A 12 x 12 dot whose offset from the pivot and whose edges are both turned by the angle (radians).
void DrawTurnedDot(GameDraw2D& draw, uint32_t colour, float pivotX, float pivotY, float offsetX, float offsetY,
                   float angle)
{
    float s = 0.0f, c = 0.0f;
    SinTableSinCos(angle, &s, &c);
    const float x = pivotX + offsetX * c - offsetY * s;
    const float y = pivotY + offsetX * s + offsetY * c;
    constexpr float kCorners[4][2] = {{-kDotHalf, -kDotHalf}, {kDotHalf, -kDotHalf}, {kDotHalf, kDotHalf},
                                      {-kDotHalf, kDotHalf}};
    float corners[4][2];
    for (int i = 0; i < 4; ++i) {
        // The corners turn by the same sine and cosine as the offset, which keeps the dots aligned
        // with the turned arrow instead of with the screen.
        corners[i][0] = x + kCorners[i][0] * c - kCorners[i][1] * s;
        corners[i][1] = y + kCorners[i][0] * s + kCorners[i][1] * c;
    }
    draw.FillQuad2D(colour, corners);
}

} // namespace

void BattleIconTask::DrawDotArrow(float x, float y, int32_t arrowDirection, uint32_t colour, int32_t phase,
                                  float burst)
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr || arrowDirection < 0 || arrowDirection > 6)
        return;
    const std::span<const uint8_t> rows = ArrowRows(arrowDirection);
    const float turn = float(ringAngle + 180) * std::numbers::pi_v<float> / 180.0f;
    // Phase -1 divides to 0 and the shade is then unused. Otherwise the shade moves on one column
    // for every 8 frames.
    int32_t shade = phase / 8;
    int32_t dot = 0;
    for (int32_t c = 0; c < 8; ++c) {
        uint32_t dotColour = colour;
        if (phase != -1) {
            // Steps down per column and wraps from 0 to 7, so the eight columns show eight
            // different shades. Phase 16 starts at 2 and gives columns 0..7 the shades 1, 0, 7, 6,
            // 5, 4, 3, 2; at phase 24 the same pattern sits one column nearer the tip. Green runs
            // from 80 to 227.
            shade = shade == 0 ? 7 : shade - 1;
            dotColour = Rgba(0, uint32_t(80 + 21 * shade), 255, colour & 0xFFu);
        }
        for (int32_t r = 0; r < int32_t(rows.size()); ++r) {
            if ((rows[size_t(r)] >> c & 1u) == 0)
                continue;
            // Dots are numbered in drawing order, column by column, so a dot keeps its factor from
            // frame to frame while the burst changes. Only the spacing grows, not the dot: at size
            // 1 columns are 18 apart and rows 16; a factor of 1.5 with burst 2 gives size 3, so 42
            // and 40.
            const float size = burst > 1.0f && dot < kDotFactorCount ? dotFactors[dot] * burst : 1.0f;
            ++dot;
            const float across = 12.0f * size + 6.0f, along = 12.0f * size + 4.0f;
            const float rowOffset = (float(r) - 2.5f) * along;
            switch (arrowDirection) {
            case 0:
            case 2: {
                // Both directions cover the same columns, -4 to 3, but direction 2 runs them
                // backwards, which puts the tip, column 7, on the left.
                const float column = arrowDirection == 0 ? float(c - 4) : float(3 - c);
                // For the player's icon y is the first row and the arrow hangs below it; otherwise
                // the rows start 2.5 spacings above y.
                const float down = playerIcon != 0 ? float(r) * along : rowOffset;
                FillDot(*draw, dotColour, x + column * across, y + down);
                break;
            }
            case 1:
            case 5:
            case 6:
                // Here rows run along x and columns along y, so the straight arrow's tip points
                // down; direction 3 reverses the columns to point it up.
                FillDot(*draw, dotColour, x + rowOffset, y + float(c - 4) * across);
                break;
            case 3:
                FillDot(*draw, dotColour, x + rowOffset, y + float(3 - c) * across);
                break;
            default: // 4: the left arrow turning about a point beside the prompt, only while it bursts
                // The 7 and 9 added to the offset cancel the pivot's shift, so at a turn of 0 the
                // dot lies where an unturned left arrow would have it.
                if (burst > 1.0f)
                    DrawTurnedDot(*draw, dotColour, x - 7.0f, y - 9.0f, float(3 - c) * across + 7.0f,
                                  rowOffset + 9.0f, turn);
                break;
            }
        }
    }
}

void BattleIconTask::DrawSlidingArrow(float x, float y, int32_t arrowDirection, int32_t timer)
{
    const float t = float(timer);
    // Fades in and out over the cycle: alpha 0 at timer 0, 64 at 9, 128 at 18 and 0 again at 36.
    const uint32_t alpha = uint32_t(std::clamp(128.0f * (1.0f - std::abs(t - 18.0f) / 18.0f), 0.0f, 255.0f));
    // Slides from -90 at timer 0 through 10 at 18 to 110 at 36, so the faintest moments fall at
    // the two ends of the path.
    const float move = 110.0f - 200.0f * (1.0f - t / float(kPromptArrowCycle));
    float dx = 0.0f, dy = 0.0f;
    switch (arrowDirection) {
    case 0: dx = move; break;
    case 1: dy = move; break;
    case 2: dx = -move; break;
    case 3: dy = -move; break;
    case 5: dx = move, dy = move; break;
    case 6: dx = -move, dy = move; break;
    default: break;
    }
    DrawDotArrow(x + dx, y + dy, arrowDirection, Rgba(0, 80, 255, alpha), -1, 1.0f);
}

void BattleIconTask::DrawButtonRings(float x, float y)
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    // The rings turn 5 degrees per count and repeat after 72 counts. Angles from 180 up are folded
    // down, so count 40 gives 200 and then -160.
    float start = float((lightCounter % 72) * 5);
    if (start >= 180.0f)
        start -= 360.0f;
    for (int32_t ring = 0; ring < 3; ++ring) {
        // The inner ring is a circle of radius 70; the outer two grow less in height than in
        // width, to 88 by 86.2 and 106 by 102.4.
        const float rx = 70.0f + 18.0f * float(ring), ry = 70.0f + 0.9f * 18.0f * float(ring);
        for (int32_t i = 0; i < kLightCount; ++i) {
            const float theta = (start + 10.0f * float(i)) * std::numbers::pi_v<float> / 180.0f;
            float s = 0.0f, c = 0.0f;
            SinTableSinCos(theta, &s, &c);
            const float l = lights[i];
            // Cubing green makes dim lights blue and full ones cyan: 0.5 gives green 31 and blue
            // 127. Light values must stay within 0..1 for the bytes to fit.
            const uint32_t colour = Rgba(0, uint32_t(255.0f * l * l * l), uint32_t(255.0f * l), uint32_t(255.0f * l));
            FillDot(*draw, colour, std::trunc(x + rx * c), std::trunc(y + ry * s));
        }
    }
}

void BattleIconTask::DrawInputPair()
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    const uint32_t arrowColour = Rgba(0, 80, 255, 255);
    for (int32_t slot = 0; slot < 2; ++slot) {
        const int32_t input = inputPair[slot];
        // Values outside 1..8, such as the initial -1, leave the slot empty.
        if (input < 1 || input > 8)
            continue;
        // A slide of 32 starts the slots at x 71 and 783, 16 has them at 199 and 655, and 0 brings
        // them to rest at 327 and 527.
        const float q = float(inputSlide[slot]) / 32.0f;
        const float x = slot == 0 ? 327.0f - 256.0f * q : 527.0f + 256.0f * q;
        const float y = kPairY;
        if (input != 8) {
            if (GameTexture* button = BattleIconTextures::Prompt(slot == 0 ? 4 : 3)) {
                const float halfW = float(button->width) / 2.0f, halfH = float(button->height) / 2.0f;
                // The picture moves up 25 to leave room for the arrow below it; input 7 has rings
                // around (x, y) instead and stays centred.
                const float centreY = input == 7 ? y : y - 25.0f;
                draw->DrawSprite2DRect(button, 0xFFFFFFFFu, x - halfW, centreY - halfH, x + halfW, centreY + halfH);
            }
        }
        int32_t arrow = -1;
        float ax = slot == 0 ? x - 64.0f : x + 80.0f, ay = y + 50.0f;
        switch (input) {
        case 1:
        case 3: arrow = 3; break;
        case 2:
        case 4: arrow = 1; break;
        case 5:
        case 6:
            arrow = input == 5 ? 0 : 2;
            ax = slot == 0 ? x : x + 16.0f;
            ay = y + 64.0f;
            break;
        case 7: DrawButtonRings(x, y); break;
        // Input 8 has no button picture, just a diagonal arrow: down to the right in the left
        // slot, down to the left in the right one.
        default: arrow = slot == 0 ? 5 : 6; break;
        }
        if (arrow >= 0) {
            DrawDotArrow(ax, ay, arrow, arrowColour, marks.counter, 1.0f);
            DrawSlidingArrow(ax, ay, arrow, marks.counter);
        }
    }
    // Waits for the right slot to come to rest. Moving on to 2 keeps later frames from playing the
    // sound again, even if there were no sound slots to play it.
    if (inputSlide[1] == 0 && arrowSound == 1) {
        if (GameSoundSlots* sounds = GetGameSoundSlots())
            sounds->Play(kPairSound, 0);
        arrowSound = 2;
    }
}
