// The coconut job's drawing: the title, the scrolling background, the START and GOAL signs, the figures and
// the heads-up display.
#include "game2/jobmission/CocoPlayer.h"
#include "game2/jobmission/CocollectJob.h"
#include "game2/jobmission/JobFont.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/minigame/MiniGameScreen.h"
#include "game2/ui/messages/LocalizedText.h"

namespace {

// The lowest byte is the alpha, so kCocoBlack is opaque.
constexpr uint32_t kCocoBlack = 0x000000FFu, kCocoWhite = 0xFFFFFFFFu;
constexpr uint32_t kCocoTitleColour = 0xFF9B3BFFu, kCocoPromptColour = 0xDB2B00FFu;
// The screen's DrawSprite and FillRect count from the corner of the whole 320 x 240 screen, so
// positions inside the play field have these added.
constexpr float kCocoFieldX = float(MiniGameScreen::kBandX), kCocoFieldY = float(MiniGameScreen::kBandY);

void CocoWord(float x, float y, int32_t word)
{
    JobFont::DrawText(x, y, GetLocalizedText(word));
}

// A 16 x 16 cell of the sheet at job-screen pixel (x, y).
void CocoCell(MiniGameScreen& screen, float x, float y, float u, float v)
{
    screen.DrawSprite(x, y, 16.0f, 16.0f, u, v, kCocoWhite, 0.0f, 0.5f, 0.5f, false);
}

// A background row after the sky: kRowCells cells spaced apart from start, moving with the camera by factor.
struct CocoRow {
    // A factor of 1 moves a row with the world, a smaller one makes it seem farther away: with the
    // camera at -100, a factor of 0.3 shifts the row only 30 pixels left.
    float y, spacing, start, factor;
    int32_t kind;
};

} // namespace

void CocollectJob::DrawTitle()
{
    if (loadState != kLoaded)
        return;
    const int32_t language = GameSystem.gameLanguage;
    const float offset = float(titleOffset);
    // The font keeps its settings between calls, so the icon variant is switched off again at the
    // end; scale and colour are left at 1 and white.
    JobFont::SetIconVariant(true);
    MiniGameScreen::Instance().FillRect(0.0f, 0.0f, 320.0f, 240.0f, kCocoBlack);
    JobFont::SetScale(2.0f);
    JobFont::SetColour(kCocoTitleColour);
    CocoWord(24.0f, offset + 18.0f, 353);
    CocoWord(24.0f, offset + 42.0f, 354);
    JobFont::SetScale(1.0f);
    JobFont::SetColour(kCocoPromptColour);
    // A language not listed here gets 64.
    const float promptX = language == 2 || language == 4 ? 40.0f : language == 3 ? 72.0f : language == 5 ? 48.0f : 64.0f;
    CocoWord(promptX, offset + 201.0f, 254);
    JobFont::SetColour(kCocoWhite);
    // titleBob runs between 0 and -32, so halved it lifts this picture by up to 16 pixels.
    JobSprite::DrawFrame(80.0f, offset + 84.0f + float(titleBob / 2), 5, Texture(3), 32.0f, 16.0f, kCocoWhite, 0.0f);
    // Each frame shows for six updates: titleCounter 13 gives step 2, which is frame 5 here and
    // frame 6 on the next line.
    JobSprite::DrawFrame(80.0f, offset + 124.0f, 3 + (titleCounter / 6) % 3, Texture(4), 32.0f, 16.0f, kCocoWhite, 0.0f);
    JobSprite::DrawFrame(80.0f, offset + 164.0f, 4 + (titleCounter / 6) % 4, Texture(3), 32.0f, 16.0f, kCocoWhite, 0.0f);
    CocoWord(104.0f, offset + 81.0f, 356);
    CocoWord(104.0f, offset + 121.0f, 357);
    CocoWord(104.0f, offset + 161.0f, 358);
    CocoWord(104.0f, offset + 178.0f, 359);
    JobFont::SetIconVariant(false);
}

void CocollectJob::DrawBackground()
{
    GameDraw2D* draw = GameDraw();
    GameTexture* sheet = Texture(0);
    if (draw == nullptr || sheet == nullptr || sheet->width <= 0 || sheet->height <= 0)
        return;
    MiniGameScreen& screen = MiniGameScreen::Instance();
    screen.spriteTexture = sheet;
    const float camera = float(cameraOffset);
    // The 10 x 16 loop submits exactly kSkyCells cells, so the two have to change together. The
    // sky does not follow the camera.
    draw->BeginSpriteBatch(kSkyCells, sheet);
    for (int32_t row = 0; row < 10; ++row)
        for (int32_t column = 0; column < 16; ++column)
            CocoCell(screen, kCocoFieldX + 16.0f * float(column), 40.0f + 16.0f * float(row), 0.0f, 0.0f);
    draw->EndSpriteBatch();
    // The clouds: groups of three every 256 pixels, drifting left; only those on the screen are drawn.
    const float drift = float(frameCounter / 120);
    static constexpr float kCloudOffsets[3] = {0.0f, 80.0f, 176.0f}, kCloudTops[3] = {88.0f, 40.0f, 136.0f};
    for (int32_t group = 0; group < kRowCells; ++group)
        for (int32_t c = 0; c < 3; ++c) {
            // The clouds follow the camera at a tenth of its movement and drift one pixel every
            // 120 frames. With the camera at -1000 and frameCounter 1200, the first cloud of group
            // 1 lies 256 - 100 - 10 = 146 pixels into the field.
            const float left = kCocoFieldX + 256.0f * float(group) + kCloudOffsets[c] + camera * 0.1f - drift;
            // A cloud is three cells or 48 pixels wide, so one partly over either edge is still
            // drawn.
            if (left + 48.0f <= kCocoFieldX || left >= kCocoFieldX + 256.0f)
                continue;
            for (int32_t cell = 0; cell < 6; ++cell)
                CocoCell(screen, left + 16.0f * float(cell % 3), kCloudTops[c] + 16.0f * float(cell / 3),
                         16.0f * float(cell), 16.0f);
        }
    // Every other row in full, on screen or not, in one batch.
    const float wobble = float((frameCounter / 60) % 2);
    // The rows are submitted in this order, the far ones before the ground. wobble switches
    // between 0 and 1 every 60 frames, so kind 3 starts at 32 or 29 and kind 4 at 0 or 8.
    const CocoRow rows[kBackgroundRows] = {
        {184.0f, 16.0f, 0.0f, 0.3f, 0},           {200.0f, 16.0f, 0.0f, 0.5f, 1},
        {184.0f, 32.0f, wobble, 0.1f, 2},         {184.0f, 32.0f, 32.0f - 3.0f * wobble, 0.2f, 3},
        {200.0f, 32.0f, 8.0f * wobble, 0.3f, 4}, {216.0f, 16.0f, 0.0f, 1.0f, 5},
        {232.0f, 16.0f, 0.0f, 1.0f, 6},
    };
    // Seven rows of 1600 cells make 11200, which has to agree with the loops below. At 16 pixels a
    // cell, the ground rows are 25600 pixels long.
    draw->BeginSpriteBatch(kBackgroundRows * kRowCells, sheet);
    for (const CocoRow& row : rows) {
        const float base = kCocoFieldX + row.start + camera * row.factor;
        for (int32_t i = 0; i < kRowCells; ++i) {
            float u = 0.0f, v = 0.0f;
            // The cells repeat along a row: kind 1 at i = 6 takes cell 4 + 2, so u is 96.
            switch (row.kind) {
            case 0: u = 16.0f * float(i % 4), v = 32.0f; break;
            case 1: u = 16.0f * float(4 + i % 4), v = 32.0f; break;
            case 2: u = 16.0f, v = 160.0f; break;
            case 3: u = 0.0f, v = 160.0f; break;
            case 4: u = i % 2 == 0 ? 32.0f : 48.0f, v = 160.0f; break;
            case 5: u = 16.0f * float(i % 4), v = 48.0f; break;
            default: u = 16.0f * float(4 + i % 4), v = 48.0f; break;
            }
            CocoCell(screen, base + row.spacing * float(i), row.y, u, v);
        }
    }
    draw->EndSpriteBatch();
}

void CocollectJob::DrawSign(float worldX, int32_t firstCell)
{
    GameTexture* sheet = Texture(7);
    // A narrower sheet would make perRow 0, and the cell arithmetic below would divide by zero.
    if (sheet == nullptr || sheet->width < 40)
        return;
    const int32_t language = GameSystem.gameLanguage;
    const int32_t shift = language == 2 ? 12 : language == 3 ? 16 : language == 4 ? 8 : language == 5 ? 4 : 0;
    const int32_t perRow = sheet->width / 40;
    MiniGameScreen& screen = MiniGameScreen::Instance();
    screen.spriteTexture = sheet;
    for (int32_t half = 0; half < 2; ++half) {
        // The sign is two cells, one above the other: the goal sign, with firstCell 2, uses cells
        // 14 and 15 in language 2. On a sheet 160 pixels wide, cell 14 lies at u 80, v 48.
        const int32_t cell = firstCell + half + shift;
        // Taking off half of the 40 pixel width centres the sign on worldX.
        screen.DrawSprite(kCocoFieldX + worldX + float(cameraOffset) - 20.0f, 192.0f + 16.0f * float(half), 40.0f, 16.0f,
                          40.0f * float(cell % perRow), 16.0f * float(cell / perRow), kCocoWhite, 0.0f, 0.5f, 0.5f, false);
    }
}

void CocollectJob::DrawHud()
{
    MiniGameScreen& screen = MiniGameScreen::Instance();
    screen.FillRect(kCocoFieldX, kCocoFieldY, 256.0f, 32.0f, kCocoBlack);
    CocoWord(16.0f, 19.0f, 360);
    CocoWord(104.0f, 19.0f, 361);
    CocoWord(206.0f, 6.0f, 362);
    JobFont::DrawText(168.0f, 19.0f, "*");
    JobFont::DrawText(215.0f, 19.0f, ":");
    GameTexture* hud = Texture(2);
    JobSprite::DrawClipped(35.0f, 12.0f, 86.0f, 4.0f, 0.0f, 0.0f, hud, kCocoWhite, 0.0f);
    JobSprite::DrawClipped(155.0f, 17.0f, 13.0f, 13.0f, 0.0f, 36.0f, hud, kCocoWhite, 0.0f);
    float progress = 0.0f;
    if (player != nullptr && stageLength > 0)
        progress = player->x / float(stageLength);
    // The player walks on past the goal line, so the ratio can exceed 1. The clamp keeps the
    // marker within its 86 pixels of travel, at x 76 when halfway.
    progress = progress < 0.0f ? 0.0f : progress > 1.0f ? 1.0f : progress;
    JobSprite::DrawClipped(33.0f + 86.0f * progress, 6.0f, 5.0f, 6.0f, 0.0f, 4.0f, hud, kCocoWhite, 0.0f);
    JobFont::DrawNumber(177.0f, 19.0f, caught);
    // The time is split into minutes, tens and units: 95 seconds gives 1, 3 and 5. The units need
    // no remainder by 60 first, because 60 is a multiple of 10.
    JobFont::DrawNumber(206.0f, 19.0f, timeLeft / 60);
    JobFont::DrawNumber(222.0f, 19.0f, timeLeft % 60 / 10);
    JobFont::DrawNumber(230.0f, 19.0f, timeLeft % 10);
}

void CocollectJob::DrawGame()
{
    MiniGameScreen& screen = MiniGameScreen::Instance();
    // Until SetUpStage has finished, the figures and stageLength do not yet belong to the stage
    // about to start, so the field is only blacked out.
    if (loadState != kLoaded || drawEnabled == 0 || playState == kNotLoaded || playState == kSetUp) {
        screen.FillRect(kCocoFieldX, kCocoFieldY, 256.0f, 224.0f, kCocoBlack);
        return;
    }
    DrawBackground();
    DrawSign(50.0f, 0);
    DrawSign(float(stageLength), 2);
    static constexpr int32_t kOrder[] = {CocoSprite::kTree, CocoSprite::kNut, CocoSprite::kPlayer, CocoSprite::kStars,
                                         CocoSprite::kBeeOne, CocoSprite::kBeeZero};
    // The list is walked once per kind, so stacking between kinds does not depend on list order:
    // coconuts go behind the player and bees in front. A kind missing from kOrder is not drawn.
    for (int32_t kind : kOrder)
        ForEachCoco<CocoSprite>([kind](CocoSprite& figure) {
            if (figure.kind == kind)
                figure.Draw();
        });
    DrawHud();
    // These black edges come last to cover whatever sticks out of the play field, which spans x 32
    // to 288 and y 8 to 232.
    screen.FillRect(0.0f, 0.0f, 320.0f, 8.0f, kCocoBlack);
    screen.FillRect(0.0f, 232.0f, 320.0f, 8.0f, kCocoBlack);
    screen.FillRect(0.0f, 0.0f, 32.0f, 240.0f, kCocoBlack);
    screen.FillRect(288.0f, 0.0f, 32.0f, 240.0f, kCocoBlack);
}
