#pragma once
// One tile of the tile job: a shape of blocks on a 4 x 4 grid that the player takes from the tray, moves
// and turns over the 5 x 5 floor and lays where it overlaps no laid tile. The shape's top-left corner sits
// at (row, column) of the floor and may lie off it, as long as every block lies on it: shape cell (i, j)
// covers floor square (column + j, row + i), square (c, r) at job coordinates (88 + 16c, 56 + 16r).
//
// Pad inputs while the tile is moved: 4 (pressed) turns it, 0 to 3 (repeating every 10 frames) move it up,
// down, right and left, 5 (pressed) lays it. Main thread only.
#include <cstdint>

#include "game2/system/minigame/SpriteAnim.h"

struct GameTexture;
class TileJob;

class TileJobTile {
public:
    static constexpr int32_t kSide = 4;
    static constexpr int32_t kCells = kSide * kSide;
    static constexpr int32_t kFloor = 5;
    static constexpr float kFloorX = 88.0f, kFloorY = 56.0f;
    static constexpr int32_t kSoundTurn = 2680, kSoundMove = 2681, kSoundLay = 2682, kSoundBack = 2684;

    // Shape k of the puzzle, unlaid and uncontrolled at row 0, column 0, its pictures from the block sheet.
    void Setup(TileJob& owner, int32_t tileIndex, int32_t puzzle, GameTexture* blocks);
    // One frame: the moves and the lay of a controlled tile, the clamp onto the floor and the pictures.
    void Update();
    // Back to the tray: neither laid nor controlled.
    void ToTray();

    // A quarter turn clockwise: new cell (i, j) = old cell (3 - j, i).
    void Turn();
    // Pushes the tile back onto the floor; true when it had to move.
    bool Clamp();
    // A block of the tile lies on a square that another laid tile covers.
    bool OverlapsLaid() const;
    // A laid block of this tile covers floor square (c, r).
    bool Covers(int32_t c, int32_t r) const;
    // Shows the lit cell on the laid blocks over floor square (c, r).
    void Light(int32_t c, int32_t r);
    // The outlined sheet column of shape cell (i, j) while moved, from which neighbours are blocks too.
    int32_t OutlineColumn(int32_t i, int32_t j) const;
    bool Block(int32_t i, int32_t j) const
    {
        return i >= 0 && i < kSide && j >= 0 && j < kSide && shape[i][j] != 0;
    }

    int32_t index = 0;
    int32_t shape[kSide][kSide] = {};
    int32_t row = 0, column = 0;
    uint8_t rowUsed[kSide] = {}, columnUsed[kSide] = {};
    uint8_t controlled = 0, laid = 0, justTaken = 0;
    struct Cell {
        SpriteAnim laidBlock, movingBlock, trayBlock;
        // The floor square a laid block covers, kept from the lay.
        int32_t floorColumn = 0, floorRow = 0;
        uint8_t active = 0;
    };
    Cell cells[kCells];
    TileJob* job = nullptr;

private:
    // The first and last used rows and columns of the shape; last -1 for a shape without blocks.
    struct Bounds {
        int32_t firstRow = kSide, lastRow = -1, firstColumn = kSide, lastColumn = -1;
    };
    Bounds UsedBounds() const;
    void UsedLines();
    void PlacePictures();
};
