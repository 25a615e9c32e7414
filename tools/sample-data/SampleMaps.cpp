#include "SampleMaps.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "PlaceMarks.h"
#include "SampleCanvas.h"
#include "SampleParts.h"
#include "support/game2/SampleGameNames.h"

namespace sample_maps {
namespace {

using sample_canvas::Canvas;
using sample_canvas::kClear;
using sample_canvas::Opaque;
using sample_canvas::Texel;

constexpr Texel kInk = {20, 20, 30, 255};
constexpr Texel kWhite = {255, 255, 255, 255};

Bytes Words(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// The player's arrow, 16 x 16, its tip at the top: the map turns it to the player's facing.
Bytes PlayerArrow()
{
    Canvas arrow(16, 16);
    for (int y = 1; y < 15; ++y) {
        const int half = y < 9 ? (y + 1) / 2 : 2;
        for (int x = 8 - half - 1; x <= 7 + half + 1; ++x)
            arrow.Put(x, y, kInk);
    }
    for (int y = 2; y < 14; ++y) {
        const int half = y < 9 ? y / 2 : 1;
        for (int x = 8 - half; x <= 7 + half; ++x)
            arrow.Put(x, y, Opaque(sample_game::kMapPlayerColour));
    }
    return arrow.Image();
}

// A mark of one colour: a diamond inked round, side texels across.
Bytes Diamond(uint16_t side, const uint8_t (&rgb)[3])
{
    Canvas mark(side, side);
    const float middle = float(side) / 2.0f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float d = std::fabs(float(x) + 0.5f - middle) + std::fabs(float(y) + 0.5f - middle);
            if (d <= middle - 1.5f)
                mark.Put(x, y, Opaque(rgb));
            else if (d <= middle)
                mark.Put(x, y, kInk);
        }
    return mark.Image();
}

// The save point's mark: a ring of its pad's colour, inked round and in the middle.
Bytes SaveMark()
{
    Canvas mark(12, 12, kInk);
    mark.Box(1, 1, 10, 10, Opaque(sample_game::kSavePointColour));
    mark.Box(4, 4, 4, 4, kInk);
    return mark.Image();
}

// The heads-up map's frame, drawn behind the map at 31 to its left and 5 below its top: a dark panel with a
// light edge round the map's window (from 21, 5 to 150, 85 of the frame).
Bytes HudFrame()
{
    Canvas frame(172, 92, {20, 30, 60, 230});
    frame.Frame(0, 0, 172, 92, 2, {220, 220, 230, 255});
    frame.Frame(19, 3, 133, 84, 1, {220, 220, 230, 255});
    return frame.Image();
}

// The cursor of the cursor map: a ring with a dot.
Bytes Cursor()
{
    Canvas cursor(16, 16);
    cursor.Oval(8.0f, 8.0f, 7.0f, 7.0f, kWhite);
    cursor.Oval(8.0f, 8.0f, 5.0f, 5.0f, kClear);
    cursor.Oval(8.0f, 8.0f, 1.5f, 1.5f, kWhite);
    return cursor.Image();
}

// The tile's texel of a world place (units from the map's middle).
int TexelOf(float world)
{
    const float perTexel = float(sample_game::kMapSize) / float(sample_game::kMapTexels);
    return int(std::floor(world / perTexel + float(sample_game::kMapTexels) / 2.0f));
}

// A square of the stage's floor about a world place, half as wide as half (units), in the tile.
void Square(Canvas& tile, float x, float z, float half, const Texel& colour)
{
    const int left = TexelOf(x - half), right = TexelOf(x + half), top = TexelOf(z - half), bottom = TexelOf(z + half);
    tile.Box(left, top, right - left + 1, bottom - top + 1, colour);
}

// The stage from above: a texel's column runs with the world's x, its row with its z.
Bytes Tile(bool withPlaces)
{
    Canvas tile(uint16_t(sample_game::kMapTexels), uint16_t(sample_game::kMapTexels),
                Opaque(sample_game::kMapOutsideColour));
    const float floor = sample_game::kFloorHalfWidth;
    constexpr float kWall = 3.0f;
    Square(tile, 0.0f, 0.0f, floor + kWall, Opaque(sample_game::kMapWallColour));
    Square(tile, 0.0f, 0.0f, floor - 1.0f, Opaque(sample_game::kMapFloorColour));
    for (const sample_game::Point& crate : sample_game::kCrates)
        Square(tile, crate.x, crate.z, sample_game::kCrateHalfWidth, Opaque(sample_game::kCrateColour));
    Square(tile, sample_game::kSavePoint.x, sample_game::kSavePoint.z, sample_game::kSavePadHalfWidth,
           Opaque(sample_game::kSavePointColour));
    if (withPlaces)
        for (const sample_place_marks::PlaceMark& mark : sample_place_marks::kPlaceMarks) {
            const uint8_t colour[3] = {mark.colour[0], mark.colour[1], mark.colour[2]};
            Square(tile, mark.at.x, mark.at.z, sample_place_marks::kPadShare * mark.radius, Opaque(colour));
        }
    return tile.Image();
}

} // namespace

RslWriter CommonMapImages()
{
    constexpr uint8_t kBossMark[3] = {sample_game::kBossColour[0], sample_game::kBossColour[1],
                                      sample_game::kBossColour[2]};
    constexpr uint8_t kOtherMark[3] = {160, 160, 170};
    RslWriter us = Nested();
    us.Item("ICON_PLAYER", PlayerArrow())
        .Item("ICON_ENEMY", Diamond(12, sample_game::kMapGruntColour))
        .Item("ICON_BOSS", Diamond(20, kBossMark))
        .Item("ICON_SAVE", SaveMark());
    for (int kind = 4; kind <= 9; ++kind)
        us.Item("ICON_" + std::to_string(kind), Diamond(12, kOtherMark));
    us.Item("FRAME", HudFrame()).Item("CURSOR", Cursor()).Item("PLATE", Diamond(12, kOtherMark));
    return Nested().Table("US", us);
}

RslWriter StageMap(bool withPlaces)
{
    RslWriter tiles = Nested(), text = Nested(), scale = Nested();
    tiles.Item("FLOOR0", Tile(withPlaces));
    text.Item("SIZE", Words(std::to_string(sample_game::kMapSize)));
    const std::string perTile = std::to_string(sample_game::kMapSize) + ":" + std::to_string(sample_game::kMapSize);
    char zoom[16];
    std::snprintf(zoom, sizeof zoom, "%.2f", double(sample_game::kMapZoom));
    scale.Item("SCALE", Words(perTile)).Item("ZOOM", Words(zoom));
    return Nested().Table("MAP_TEXTURE", tiles).Table("TEXT", text).Table("MINI_MAP_SCALE", scale);
}

Gm2Writer::Node MapCentre()
{
    Gm2Writer::Node centre;
    centre.name = "MMAPCENT";
    return centre;
}

} // namespace sample_maps
