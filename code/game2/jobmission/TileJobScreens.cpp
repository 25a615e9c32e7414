// The tile job's pictures: the title, the black card and the floor with its tray and clock.
#include <cstdio>

#include "game2/jobmission/JobFont.h"
#include "game2/jobmission/TileJob.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/minigame/MiniGameScreen.h"
#include "game2/ui/messages/LocalizedText.h"

namespace {

// Colours hold alpha in the lowest byte, so a value ending in FF is opaque.
constexpr uint32_t kTileTitleColour = 0xFF9B3BFFu, kTilePromptColour = 0xDB2B00FFu;
constexpr int32_t kTileGerman = 2, kTileFrench = 3, kTileSpanish = 4, kTileItalian = 5;

void TileText(float x, float y, int32_t word)
{
    JobFont::DrawText(x, y, GetLocalizedText(word));
}

void TileBlack()
{
    MiniGameScreen::Instance().FillRect(0.0f, 0.0f, 320.0f, 240.0f, 0x000000FFu);
}

// One 8 x 8 block of the demonstration, in job coordinates.
void TileDemoBlock(GameTexture* blocks, float x, float y, int32_t tile)
{
    // Without the block sheet the demonstration is left out and the rest of the title still draws.
    if (blocks == nullptr)
        return;
    MiniGameScreen& screen = MiniGameScreen::Instance();
    screen.spriteTexture = blocks;
    // The band offsets turn job coordinates into screen coordinates. The sheet cell is the one the
    // tray blocks use: tile 0 reads column 8 and tile 1 column 16, both in row 112.
    screen.DrawSprite(x + float(MiniGameScreen::kBandX), y + float(MiniGameScreen::kBandY), 8.0f, 8.0f,
                      float(8 + 8 * tile), 112.0f, 0xFFFFFFFFu, 0.0f, 0.5f, 0.5f, false);
}

} // namespace

void TileJob::DrawTitle()
{
    const int32_t language = GameSystem.gameLanguage;
    // Added to every height below, so the whole page shifts as one.
    const float offset = float(titleOffset);
    TileBlack();
    JobFont::SetScale(2.0f);
    JobFont::SetColour(kTileTitleColour);
    TileText(24.0f, offset + 18.0f, 320);
    TileText(24.0f, offset + 42.0f, 321);
    JobFont::SetScale(1.0f);
    JobFont::SetColour(JobFont::kWhite);
    // The demonstration: a five-block cross moving across and a four-block line turning a step per count.
    GameTexture* blocks = Blocks();
    // The cross steps through x = 40, 48, 56 and 64, then starts over; being 24 wide it ends at 88
    // at most, left of the text at 99.
    const float crossX = 40.0f + 8.0f * float(titleCounter % 4), crossY = offset + 80.0f;
    static constexpr int8_t kCross[5][2] = {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}};
    for (const auto& cell : kCross)
        TileDemoBlock(blocks, crossX + 8.0f * float(cell[0]), crossY + 8.0f * float(cell[1]), 0);
    // Both positions share the centre (64, 132): lying, the line spans x 48 to 80 at y 128;
    // upright, it stands at x 60 from y 116 to 148. The offsets of 12 keep it turning in place.
    const bool upright = titleCounter % 2 != 0;
    for (int32_t n = 0; n < 4; ++n)
        TileDemoBlock(blocks, 48.0f + (upright ? 12.0f : 8.0f * float(n)), offset + 128.0f + (upright ? 8.0f * float(n) - 12.0f : 0.0f), 1);
    TileText(99.0f, offset + 72.0f, 322);
    TileText(99.0f, offset + 87.0f, 323);
    TileText(99.0f, offset + 119.0f, 324);
    TileText(119.0f, offset + 130.0f, 325);
    TileText(99.0f, offset + 159.0f, 326);
    TileText(119.0f, offset + 170.0f, 327);
    JobFont::SetColour(kTilePromptColour);
    const float promptX = language == kTileFrench    ? 72.0f
                          : language == kTileSpanish ? 40.0f
                          : language == kTileGerman || language == kTileItalian ? 48.0f
                                                                               : 64.0f;
    TileText(promptX, offset + 201.0f, 254);
    JobFont::SetColour(JobFont::kWhite);
}

void TileJob::DrawCard()
{
    TileBlack();
}

void TileJob::DrawClock()
{
    band.Draw();
    clockFrame.Draw();
    TileText(206.0f, 6.0f, 255);
    // For example, 275 seconds show as 4:35.
    const int32_t minutes = shownSeconds / 60, seconds = shownSeconds % 60;
    char digit[2] = {char('0' + minutes % 10), 0};
    JobFont::DrawText(206.0f, 19.0f, digit);
    JobFont::DrawText(214.0f, 19.0f, ":");
    digit[0] = char('0' + seconds / 10);
    JobFont::DrawText(222.0f, 19.0f, digit);
    digit[0] = char('0' + seconds % 10);
    JobFont::DrawText(230.0f, 19.0f, digit);
    barBack.Draw();
    // Multiplying before the integer division keeps the fraction: 150 of 300 seconds give 44
    // segments. A total of zero gives an empty bar instead of a division by zero.
    const int32_t segments = totalSeconds > 0 ? 88 * shownSeconds / totalSeconds : 0;
    // The bar turns from its first colour to the second below half the time and the third below a fifth.
    const float column = shownSeconds * 5 < totalSeconds ? 2.0f : shownSeconds * 2 < totalSeconds ? 1.0f : 0.0f;
    for (int32_t i = 0; i < segments && i < 88; ++i) {
        barSegments[i].u = column;
        barSegments[i].Draw();
    }
}

// Draws from back to front, so the order of the loops decides what covers what.
void TileJob::DrawGame()
{
    TileBlack();
    background.Draw();
    for (SpriteAnim& sprite : frame)
        sprite.Draw();
    for (SpriteAnim& sprite : squares)
        sprite.Draw();
    for (SpriteAnim& sprite : tray)
        sprite.Draw();
    DrawClock();
    for (SpriteAnim& sprite : cursorSprites)
        sprite.Draw();
    for (TileJobTile& tile : tiles)
        for (TileJobTile::Cell& cell : tile.cells) {
            // Taking a tile up clears laid but leaves these sprites active, so the flag has to be
            // checked here or the blocks would stay on the floor.
            if (tile.laid != 0)
                cell.laidBlock.Draw();
            cell.trayBlock.Draw();
        }
    if (completed != 0)
        return;
    // A pass of its own, after the laid blocks of all six tiles, keeps the moving tile on top
    // whatever its index.
    for (TileJobTile& tile : tiles)
        if (tile.controlled != 0)
            for (TileJobTile::Cell& cell : tile.cells)
                cell.movingBlock.Draw();
}
