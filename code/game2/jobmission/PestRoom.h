#pragma once
// What the pest job shares with its figures: the level being played, the room's grid of cell codes and
// width, and the horizontal scroll; the sheet cache the figures draw from; the small sound, box and random
// helpers they all use. The job owns one room and hands it to every figure it makes.
//
// Room pixels: cell (row r, column c) covers x 8 + 16c to 24 + 16c, y 40 + 16r to 56 + 16r; the room's
// pixel (x, y) shows at job-screen pixel (x + 32 + scroll x, y + 8). Time is counted in units of 1/6000 s,
// 100 a frame. Main thread only.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game2/jobmission/PestLayouts.h"

class JobGame;
class JobSprite;
class PestJobHero;
struct GameTexture;

// Directions as the figures keep them.
enum PestDirection : int32_t { kPestUp = 1, kPestRight = 2, kPestDown = 3, kPestLeft = 4 };

// A figure's texture steps: made, then two frames to come live; gone once caught, used or broken.
enum PestTexture : int32_t { kPestTextureNew = 3, kPestTextureSecond = 1, kPestTextureThird = 2, kPestLive = 4, kPestGone = 5 };

// The kinds of figure in the job sprite list.
enum PestKind : int32_t { kPestKindHero = 0, kPestKindPest = 1, kPestKindItem = 2 };

struct PestRoom {
    static constexpr int32_t kRows = PestLayouts::kRows;
    static constexpr int32_t kColumns = PestLayouts::kColumns;
    // Codes above this block walking, throwing and trap setting.
    static constexpr int32_t kPassableFurniture = 20;

    int32_t level = 0;
    int16_t width = 240;
    float scrollX = 0.0f;
    float scrollY = 0.0f;
    int32_t grid[kRows][kColumns] = {};

    // Columns the level reads: 15 or 30.
    int32_t Columns() const { return width / 16; }
    // The code of a cell; a cell off the grid reads as blocking.
    int32_t Code(int32_t row, int32_t column) const;
    bool Blocks(int32_t row, int32_t column) const { return Code(row, column) > kPassableFurniture; }
    static float CellX(int32_t column) { return float(8 + 16 * column); }
    static float CellY(int32_t row) { return float(40 + 16 * row); }
};

// An axis-aligned box in room pixels.
struct PestBox {
    float x, y, w, h;
    // The boxes share more than margin pixels on both axes.
    bool Overlaps(const PestBox& o, float margin = 0.0f) const
    {
        return x < o.x + o.w - margin && o.x < x + w - margin && y < o.y + o.h - margin && o.y < y + h - margin;
    }
};

// The job's sheets by name, made from the job's "TEXTURE" table when first asked for and shared by every
// figure; a name missing from the table stays unbound (null) and draws nothing.
class PestSheets {
public:
    explicit PestSheets(const JobGame& owner) : job(owner) {}
    ~PestSheets() { Release(); }
    PestSheets(const PestSheets&) = delete;
    PestSheets& operator=(const PestSheets&) = delete;

    GameTexture* Get(const char* name);
    // Gives every sheet back.
    void Release();
    int32_t Count() const { return int32_t(sheets.size()); }

private:
    const JobGame& job;
    std::vector<std::pair<std::string, GameTexture*>> sheets;
};

namespace PestSound {
// Plays a sound (category 0 effects, 1 music); the handle, 0 when none.
uint32_t Play(int32_t id, int32_t category = 0);
// Stops a live sound at once and forgets the handle.
void Stop(uint32_t& handle);
// The handle's sound still lives.
bool Alive(uint32_t handle);
void Pause(uint32_t handle, bool pause);
} // namespace PestSound

// One sheet cell of w x h at (u, v) drawn at job-screen pixel (x, y), untinted unless a colour is given;
// nothing without a sheet.
void PestDraw(GameTexture* sheet, float x, float y, float w, float h, float u, float v, uint32_t colour = 0xFFFFFFFFu,
              float angle = 0.0f);

// The job's random draws come from the C runtime's generator.
int32_t PestRand();
// A random direction, 1 to 4.
int32_t PestRandomDirection();
// The opposite direction.
int32_t PestReverse(int32_t direction);
// The sheet row of a facing: down 0, up 1, left 2, right 3.
int32_t PestFacingRow(int32_t direction);
// Counts one frame; true (and restarts) once period frames have passed.
bool PestEvery(float& counter, float period);
// Whole seconds of a clock in time units.
inline int32_t PestSeconds(float clock)
{
    return int32_t(clock / 6000.0f);
}
