/*
 * Keeps one puzzle piece's shape and position, steps it under pad control and places its three
 * sets of sprites: on the floor, moving and in the tray. A frame runs in a fixed order: turn and
 * moves change the shape and position, the used lines are refreshed, the clamp reads them, and the
 * pictures follow the corrected position. A lay then copies the position into the cells, and from
 * there on coverage and lighting read that copy rather than the shape. Whether a lay is allowed is
 * asked of the owning job, which knows the other tiles.
 */
#include "game2/jobmission/TileJobTile.h"

#include "game2/jobmission/PestRoom.h"
#include "game2/jobmission/TileJob.h"
#include "game2/jobmission/TilePuzzles.h"
#include "game2/system/minigame/PadQueries.h"

namespace {

constexpr int32_t kShapeUp = 0, kShapeDown = 1, kShapeRight = 2, kShapeLeft = 3, kShapeTurn = 4, kShapeLay = 5;
// Slots are 37 apart: tile 0 starts at x 18 and tile 5 at 203.
constexpr float kTraySlotX = 18.0f, kTraySlotStep = 37.0f, kTrayY = 168.0f;

// Shows a sheet cell; a sprite without its sheet stays hidden rather than turning into a plain box.
void TileCell(SpriteAnim& sprite, float x, float y, float size, float u, float v, GameTexture* sheet, bool shown)
{
    sprite.Setup(x, y, size, size, u, v, sheet, 0xFFFFFFFFu);
    sprite.active = shown && sheet != nullptr ? 1 : 0;
}

} // namespace

void TileJobTile::Setup(TileJob& owner, int32_t tileIndex, int32_t puzzle, GameTexture* blocks)
{
    job = &owner;
    index = tileIndex;
    for (int32_t i = 0; i < kSide; ++i)
        for (int32_t j = 0; j < kSide; ++j)
            shape[i][j] = TilePuzzles::Cell(puzzle, tileIndex, i, j);
    row = column = 0;
    controlled = laid = justTaken = 0;
    for (Cell& cell : cells) {
        // Laid blocks use sheet row 0 from column 16 on, since column 0 holds the lit cell that
        // Light shows. Moving blocks use a sheet row per tile instead, with the column chosen by
        // the outline.
        TileCell(cell.laidBlock, 0, 0, 16, float(16 * (index + 1)), 0, blocks, false);
        TileCell(cell.movingBlock, 0, 0, 16, 0, float(16 * (index + 1)), blocks, false);
        TileCell(cell.trayBlock, 0, 0, 8, float(8 + 8 * index), 112, blocks, false);
        cell.floorColumn = cell.floorRow = 0;
        cell.active = 0;
    }
    // The used lines come first, as placing the pictures reads them for the tray centring.
    UsedLines();
    PlacePictures();
}

// The cells keep their floor squares and active marks from the last lay; Covers and Light test
// laid first, so those leftovers count for nothing.
void TileJobTile::ToTray()
{
    controlled = 0;
    laid = 0;
}

// Works from a copy, as turning in place would overwrite cells still to be read. A block at (0, 0)
// goes to (0, 3). The grid turns about its own middle and row and column stay, so UsedLines and
// Clamp must follow before the position is relied on.
void TileJobTile::Turn()
{
    int32_t old[kSide][kSide];
    for (int32_t i = 0; i < kSide; ++i)
        for (int32_t j = 0; j < kSide; ++j)
            old[i][j] = shape[i][j];
    for (int32_t i = 0; i < kSide; ++i)
        for (int32_t j = 0; j < kSide; ++j)
            shape[i][j] = old[kSide - 1 - j][i];
}

void TileJobTile::UsedLines()
{
    for (int32_t n = 0; n < kSide; ++n)
        rowUsed[n] = columnUsed[n] = 0;
    for (int32_t i = 0; i < kSide; ++i)
        for (int32_t j = 0; j < kSide; ++j)
            if (shape[i][j] != 0)
                rowUsed[i] = columnUsed[j] = 1;
}

// Lines are visited in rising order, so the last used one wins: with columns 1 and 2 used, the
// result is first 1 and last 2.
TileJobTile::Bounds TileJobTile::UsedBounds() const
{
    Bounds b;
    for (int32_t n = 0; n < kSide; ++n) {
        if (rowUsed[n] != 0) {
            b.firstRow = n < b.firstRow ? n : b.firstRow;
            b.lastRow = n;
        }
        if (columnUsed[n] != 0) {
            b.firstColumn = n < b.firstColumn ? n : b.firstColumn;
            b.lastColumn = n;
        }
    }
    return b;
}

// Measures the used lines, not the 4 x 4 grid, so row and column may be negative. With first used
// row 1, row -1 is allowed and -2 becomes -1; with last used row 2, row 3 would reach floor row 5
// and becomes 2. A shape spans at most four of the five squares, so it can't stick out at both
// ends and one correction per axis is enough.
bool TileJobTile::Clamp()
{
    const Bounds b = UsedBounds();
    const int32_t firstRow = b.firstRow, lastRow = b.lastRow, firstColumn = b.firstColumn, lastColumn = b.lastColumn;
    // A shape without blocks has nothing to keep on the floor.
    if (lastRow < 0)
        return false;
    bool moved = false;
    if (row + firstRow < 0) {
        row = -firstRow;
        moved = true;
    } else if (row + lastRow > kFloor - 1) {
        row = kFloor - 1 - lastRow;
        moved = true;
    }
    if (column + firstColumn < 0) {
        column = -firstColumn;
        moved = true;
    } else if (column + lastColumn > kFloor - 1) {
        column = kFloor - 1 - lastColumn;
        moved = true;
    }
    return moved;
}

// Tests the current shape and position, because the cells are not written until the lay succeeds.
// The tile itself is left out of the job's search.
bool TileJobTile::OverlapsLaid() const
{
    for (int32_t i = 0; i < kSide; ++i)
        for (int32_t j = 0; j < kSide; ++j)
            if (shape[i][j] != 0 && job != nullptr && job->CoveredByOther(*this, column + j, row + i))
                return true;
    return false;
}

bool TileJobTile::Covers(int32_t c, int32_t r) const
{
    if (laid == 0)
        return false;
    for (const Cell& cell : cells)
        if (cell.active != 0 && cell.floorColumn == c && cell.floorRow == r)
            return true;
    return false;
}

// Moves the sprite to the sheet's top-left cell; the next lay sets the tile's own cell again.
void TileJobTile::Light(int32_t c, int32_t r)
{
    if (laid == 0)
        return;
    for (Cell& cell : cells)
        if (cell.active != 0 && cell.floorColumn == c && cell.floorRow == r) {
            cell.laidBlock.u = 0.0f;
            cell.laidBlock.v = 0.0f;
        }
}

// Neighbours outside the grid count as empty. The choice goes by the number of side neighbours,
// then by which sides they are, then by the diagonals between them. In a 2 x 2 square the top-left
// block has neighbours below, right and diagonally between, giving 144; without the diagonal one
// it would be 80.
int32_t TileJobTile::OutlineColumn(int32_t i, int32_t j) const
{
    const bool u = Block(i - 1, j), d = Block(i + 1, j), l = Block(i, j - 1), r = Block(i, j + 1);
    const bool ul = Block(i - 1, j - 1), ur = Block(i - 1, j + 1), dl = Block(i + 1, j - 1), dr = Block(i + 1, j + 1);
    const int32_t sides = int32_t(u) + int32_t(d) + int32_t(l) + int32_t(r);
    if (sides == 1)
        return u ? 0 : d ? 16 : r ? 32 : 48;
    // Opposite neighbours form a straight run with no inner corner, so diagonals matter just for
    // the four bends.
    if (sides == 2) {
        if (u && d)
            return 448;
        if (l && r)
            return 464;
        if (u && r)
            return ur ? 128 : 64;
        if (u && l)
            return ul ? 176 : 112;
        if (d && r)
            return dr ? 144 : 80;
        return dl ? 160 : 96; // down and left
    }
    // With one side open, the two diagonals between the three neighbours decide, giving four
    // columns per direction. For up, left and right: 304 with both, 432 with the upper left, 368
    // with the upper right and 240 with neither.
    if (sides == 3) {
        if (!l) // up, down and right
            return ur && dr ? 256 : ur ? 384 : dr ? 320 : 192;
        if (!r) // up, down and left
            return ul && dl ? 288 : ul ? 352 : dl ? 416 : 224;
        if (!u) // down, left and right
            return dl && dr ? 272 : dl ? 336 : dr ? 400 : 208;
        return ul && ur ? 304 : ul ? 432 : ur ? 368 : 240; // up, left and right
    }
    return 0;
}

void TileJobTile::PlacePictures()
{
    const Bounds b = UsedBounds();
    const int32_t firstRow = b.firstRow, lastRow = b.lastRow, firstColumn = b.firstColumn, lastColumn = b.lastColumn;
    // The tray shows the shape's used lines centred in its 32 x 32 slot.
    const float trayX = kTraySlotX + kTraySlotStep * float(index) + float(kSide - (lastColumn - firstColumn + 1)) * 4.0f;
    // Each unused line shifts the shape by half a block, 4 units: a shape three rows high starts
    // at 172 rather than 168.
    const float trayY = kTrayY + float(kSide - (lastRow - firstRow + 1)) * 4.0f;
    for (int32_t i = 0; i < kSide; ++i)
        for (int32_t j = 0; j < kSide; ++j) {
            Cell& cell = cells[i * kSide + j];
            const bool block = shape[i][j] != 0;
            SpriteAnim& moving = cell.movingBlock;
            moving.x = kFloorX + 16.0f * float(column + j);
            moving.y = kFloorY + 16.0f * float(row + i);
            moving.active = block && moving.texture != nullptr ? 1 : 0;
            // The outline matters just while the tile is controlled, as the moving blocks are not
            // drawn otherwise.
            if (controlled != 0)
                moving.u = float(OutlineColumn(i, j));
            SpriteAnim& tray = cell.trayBlock;
            tray.x = trayX + 8.0f * float(j - firstColumn);
            tray.y = trayY + 8.0f * float(i - firstRow);
            tray.active = block && tray.texture != nullptr ? 1 : 0;
        }
}

void TileJobTile::Update()
{
    bool moved = false;
    if (controlled != 0) {
        // Turning comes before the clamp, since a turn near the edge can swing blocks off the
        // floor.
        if (PadPressed(kShapeTurn)) {
            Turn();
            PestSound::Play(kSoundTurn);
        }
        if (PadRepeat(kShapeUp, TileJob::kRepeat)) {
            --row;
            moved = true;
        }
        if (PadRepeat(kShapeDown, TileJob::kRepeat)) {
            ++row;
            moved = true;
        }
        if (PadRepeat(kShapeRight, TileJob::kRepeat)) {
            ++column;
            moved = true;
        }
        if (PadRepeat(kShapeLeft, TileJob::kRepeat)) {
            --column;
            moved = true;
        }
    }
    // Has to follow the turn and precede the clamp, which would otherwise measure the shape as it
    // was before turning.
    UsedLines();
    const bool clamped = Clamp();
    // A step pushed back at the edge stays silent.
    if (moved && !clamped)
        PestSound::Play(kSoundMove);
    PlacePictures();
    // The same input selects a tile from the tray, so without justTaken the press that took it
    // could lay it at once.
    if (controlled != 0 && PadPressed(kShapeLay) && justTaken == 0) {
        controlled = 0;
        // A lay on occupied squares is not refused in place: the tile goes back to the tray.
        if (OverlapsLaid()) {
            PestSound::Play(kSoundBack);
            ToTray();
        } else {
            laid = 1;
            for (int32_t i = 0; i < kSide; ++i)
                for (int32_t j = 0; j < kSide; ++j) {
                    Cell& cell = cells[i * kSide + j];
                    cell.floorColumn = column + j;
                    cell.floorRow = row + i;
                    cell.active = shape[i][j] != 0 ? 1 : 0;
                    SpriteAnim& block = cell.laidBlock;
                    block.x = kFloorX + 16.0f * float(cell.floorColumn);
                    block.y = kFloorY + 16.0f * float(cell.floorRow);
                    // Set afresh at every lay, because Light may have left the sprite on the lit
                    // cell.
                    block.u = float(16 * (index + 1));
                    block.v = 0.0f;
                    block.active = cell.active != 0 && block.texture != nullptr ? 1 : 0;
                }
            PestSound::Play(kSoundLay);
        }
    }
    // Cleared at the end of every update, so the mark holds back the lay for a single frame.
    justTaken = 0;
    // The tray blocks of a laid tile stay drawn but switch to sheet column 0, which marks the slot
    // as used.
    for (Cell& cell : cells)
        cell.trayBlock.u = laid != 0 ? 0.0f : float(8 + 8 * index);
}
