/*
 * Runs one fade at a time: Start sets it up, Update moves it one step and Draw paints its present
 * look. A black fade works from alpha alone, a tile wipe from the angle and state kept in each
 * tile, so BuildTiles has to come before a wipe. A finished fade out goes on covering the screen
 * until the next Start, which lets the caller swap screens behind it.
 */
#include "game2/jobmission/berry/BerryFade.h"

#include <cmath>

#include "game2/jobmission/berry/BerryWorld.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr float kScreenHeight = 480.0f;
constexpr float kDegrees = 3.14159265f / 180.0f;

} // namespace

void BerryFade::BuildTiles(float screenWidth, const std::vector<GcTexture*>& choices)
{
    rows = kRows;
    // A width of 640 gives 6 + 1 = 7 columns, the seventh covering the last 40 units.
    columns = int32_t(screenWidth / kTileSize) + 1;
    tiles.assign(size_t(rows * columns), Tile{});
    for (int32_t i = 0; i < rows; ++i) {
        for (int32_t j = 0; j < columns; ++j) {
            Tile& tile = tiles[size_t(i * columns + j)];
            tile.x = kTileSize * float(j);
            tile.y = kTileSize * float(i);
            if (!choices.empty())
                tile.texture = choices[size_t(GameRandom::RangeExclusive(0, int32_t(choices.size())))];
        }
    }
}

void BerryFade::Start(int32_t fadeKind, int32_t fadeDirection, int32_t frames)
{
    count = 0;
    state = kRunning;
    kind = fadeKind;
    direction = fadeDirection;
    duration = frames;
    // Only a wipe out resets the tiles. A wipe in takes them as the last wipe out left them, shown
    // at 90 degrees; from hidden tiles it would end on its first update.
    if (kind == kTiles && direction == kOut) {
        for (Tile& tile : tiles) {
            tile.angle = 0.0f;
            tile.state = kHidden;
        }
    }
}

void BerryFade::Update()
{
    if (state != kRunning)
        return;
    if (kind == kTiles) {
        UpdateTiles();
        return;
    }
    if (count < duration) {
        // With 30 frames alpha runs from 0 at count 0 to 29 * 255 / 29 = 255 at count 29, and the
        // update after that reports the end. A duration of 1 would divide by zero.
        alpha = duration > 1 ? count * 255 / (duration - 1) : 255;
        ++count;
        return;
    }
    alpha = 255;
    count = 0;
    state = direction == kIn ? kInDone : kOutDone;
}

void BerryFade::UpdateTiles()
{
    // Once every column has started, the loop below still turns the tiles under way: 15 updates to
    // come in, 30 to go.
    if (count < columns) {
        for (int32_t i = 0; i < rows; ++i) {
            Tile& tile = tiles[size_t(i * columns + count)];
            tile.state = direction == kOut ? kTurningIn : kTurningAway;
        }
    }
    ++count;
    bool allShown = true, anyLeft = false;
    for (Tile& tile : tiles) {
        if (tile.state == kTurningIn) {
            tile.angle += kTurnInStep;
            if (tile.angle >= kAngleLimit) {
                tile.angle = kAngleLimit;
                tile.state = kShown;
            }
        } else if (tile.state == kTurningAway) {
            tile.angle -= kTurnAwayStep;
            if (tile.angle <= 0.0f) {
                tile.angle = 0.0f;
                tile.state = kDone;
            }
        }
        allShown = allShown && tile.state == kShown;
        anyLeft = anyLeft || tile.state == kTurningIn || tile.state == kShown || tile.state == kTurningAway;
    }
    if (direction == kOut && allShown)
        state = kOutDone;
    else if (direction == kIn && !anyLeft)
        state = kInDone;
}

void BerryFade::Draw()
{
    if (state == kIdle)
        return;
    BerryWorld& world = GetBerryWorld();
    if (kind == kBlack) {
        const int32_t shown = direction == kOut ? alpha : 255 - alpha;
        if (shown > 0)
            world.FillRect(uint32_t(shown) & 0xFFu, 0.0f, 0.0f, world.ScreenWidth(), kScreenHeight);
        return;
    }
    for (const Tile& tile : tiles) {
        if (tile.state != kTurningIn && tile.state != kShown && tile.state != kTurningAway)
            continue;
        // At 30 degrees the height is 100 * cos 60 = 50 and the top moves down by 25, so the tile
        // opens from its middle line.
        const float height = tile.height * std::cos((kAngleLimit - tile.angle) * kDegrees);
        const float top = tile.y + (tile.height - height) / 2.0f;
        world.DrawSpriteUV(tile.texture, 0xFFFFFFFFu, tile.x, top, tile.x + tile.width, top + height, 0.0f, 0.0f,
                           1.0f, 1.0f);
    }
}
