/*
 * Maps positions to zones and flight boxes and picks destinations from them by fixed tables, side
 * tests and random draws. ReadBoxes has to run before the lookups mean anything: until then no box
 * holds a point and the box centres are at the origin. A roaming flight goes through RoamBox to a
 * box index and then through RandomPointIn to a point, while TakeOffPoint hands out box centres
 * without a draw.
 */
#include "game2/boss/common/TwinArena.h"

#include <cmath>
#include <cstdio>

#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/system/util/GameRandom.h"

namespace {

// Indexed by the row BusterOrder picks; each row is a permutation of the six point indexes, so no
// point is tried twice or left out.
constexpr int32_t kTwinBusterOrders[6][TwinArena::kBusterPoints] = {
    {0, 1, 2, 3, 4, 5}, {1, 0, 2, 3, 5, 4}, {2, 1, 0, 5, 4, 3},
    {4, 3, 5, 0, 2, 1}, {5, 4, 3, 2, 1, 0}, {4, 1, 5, 2, 3, 0},
};

// The destinations of a roaming flight: by take-off box 0 to 5 and player zone 0 to 3, the boxes one draw
// chooses among (in the order of the draw's values). Every other case heads for the centre box.
struct TwinRoamCell {
    // Only the first count entries of boxes are choices; the rest are zero fill, which would read
    // as box 0.
    int32_t count;
    int32_t boxes[5];
};
constexpr TwinRoamCell kTwinRoam[6][4] = {
    {{1, {3}}, {2, {4, 5}}, {3, {3, 4, 5}}, {2, {4, 5}}},
    {{1, {3}}, {1, {4}}, {2, {3, 4}}, {1, {4}}},
    {{1, {3}}, {1, {5}}, {2, {3, 5}}, {1, {5}}},
    {{2, {1, 2}}, {2, {4, 5}}, {3, {0, 4, 5}}, {5, {4, 5, 0, 1, 2}}},
    {{1, {3}}, {1, {4}}, {1, {3}}, {2, {0, 1}}},
    {{1, {3}}, {1, {5}}, {1, {3}}, {2, {0, 2}}},
};

void ReadTwinBox(Model* model, const char* format, int32_t index, TwinBox& box)
{
    char name[16];
    std::snprintf(name, sizeof(name), format, int(index));
    const ModelNode* node = model->FindNodeByName(name);
    if (node == nullptr)
        return;
    box.centre = {node->translation[0], node->translation[1] + 1.0f, node->translation[2]};
    box.half = {node->scale[0] * 0.5f, node->scale[1] * 0.5f, node->scale[2] * 0.5f};
    box.set = true;
}

// A whole number from -trunc(half) to trunc(half); half sizes past the int range are held at its edge.
float TwinDrawWithin(float half)
{
    // The limit keeps the conversion to int32_t defined; a NaN fails the comparison and takes the
    // limit as well. A half of 2.7 draws from -2 to 2.
    const float limited = std::fabs(half) < 1.0e9f ? half : 1.0e9f;
    const int32_t low = int32_t(std::trunc(-limited));
    const int32_t high = int32_t(std::trunc(limited));
    return float(GameRandom::Range(low, high));
}

} // namespace

bool TwinBox::Holds(const Vec3& p) const
{
    return set && centre.x - half.x <= p.x && p.x <= centre.x + half.x && centre.y - half.y <= p.y &&
           p.y <= centre.y + half.y && centre.z - half.z <= p.z && p.z <= centre.z + half.z;
}

TwinArena::TwinArena()
    : busterPoints{{0.0f, 0.0f, -120.0f}, {0.0f, 0.0f, 0.0f},   {0.0f, 0.0f, 120.0f},
                   {0.0f, 60.0f, -120.0f}, {0.0f, 75.0f, 0.0f}, {0.0f, 60.0f, 120.0f}}
{
}

void TwinArena::ReadBoxes(Model* model)
{
    if (model == nullptr)
        return;
    for (int32_t i = 0; i < kFlightBoxes; ++i)
        ReadTwinBox(model, "Fly%02d", i, flightBoxes[i]);
    for (int32_t i = 0; i < kZones; ++i)
        ReadTwinBox(model, "Area%02d", i, zoneBoxes[i]);
}

int32_t TwinArena::ZoneOf(const Vec3& point) const
{
    for (int32_t i = 0; i < kZones; ++i)
        if (zoneBoxes[i].Holds(point))
            return i;
    return kNoZone;
}

int32_t TwinArena::FlightBoxOf(const Vec3& point) const
{
    for (int32_t i = 0; i < kFlightBoxes; ++i)
        if (flightBoxes[i].Holds(point))
            return i;
    return -1;
}

int32_t TwinArena::ZoneClass(int32_t zone)
{
    if (zone >= 0 && zone <= 2)
        return 1;
    if (zone >= 3 && zone <= 5)
        return 2;
    if (zone == 6 || zone == 7)
        return 3;
    return 0;
}

Vec3 TwinArena::RandomPointIn(int32_t box) const
{
    // A box index out of range is served by an empty box at the origin and still goes through both
    // draws.
    const TwinBox none;
    const TwinBox& b = box >= 0 && box < kFlightBoxes ? flightBoxes[box] : none;
    const float x = TwinDrawWithin(b.half.x);
    const float z = TwinDrawWithin(b.half.z);
    return {b.centre.x + x, b.centre.y, b.centre.z + z};
}

int32_t TwinArena::RoamBox(int32_t fromBox, int32_t playerZone)
{
    if (fromBox < 0 || fromBox >= kFlightBoxes || playerZone < 0 || playerZone > 3)
        return kCentreBox;
    const TwinRoamCell& cell = kTwinRoam[fromBox][playerZone];
    // A single choice takes no draw. From box 3 with the player in zone 3, the draws 0 to 4 give
    // boxes 4, 5, 0, 1 and 2.
    return cell.count == 1 ? cell.boxes[0] : cell.boxes[GameRandom::Below(cell.count)];
}

int32_t TwinArena::ZoneBox(int32_t fromBox, int32_t zone, float playerX)
{
    switch (zone) {
    case 0:
    case 1: return 0;
    case 2:
        // Flights from boxes 4 and 5 settle on box 1 whatever the player's x; for the others an x
        // of exactly 0 falls on the box 2 side.
        if (fromBox == 4 || fromBox == 5)
            return 1;
        return playerX > 0.0f ? 1 : 2;
    case 3: return 3;
    case 4: return fromBox == 2 || fromBox == 5 ? 3 : 4;
    case 5: return fromBox == 1 || fromBox == 4 ? 3 : 5;
    default: return kCentreBox;
    }
}

bool TwinArena::TakeOffPoint(int32_t zone, const Vec3& position, Vec3* out) const
{
    int32_t box = -1;
    switch (zone) {
    case 0: box = 0; break;
    // In zone 1 z is tested first: (30, 0, -5) leads to box 0 and (30, 0, 5) to box 1.
    case 1: box = position.z < 0.0f ? 0 : position.x > 0.0f ? 1 : 2; break;
    case 2: box = position.x > 0.0f ? 1 : 2; break;
    case 3:
    case 4:
    case 5: box = zone; break;
    default: return false;
    }
    *out = flightBoxes[box].centre;
    return true;
}

Vec3 TwinArena::AttackPosition(int32_t zone, const Vec3& position, const Vec3& player) const
{
    if (zone >= 0 && zone <= 2) {
        if (position.z <= 0.0f)
            return flightBoxes[0].centre;
        // A positive x picks box 2 here but box 1 in TakeOffPoint, so the two rules are not
        // interchangeable.
        return flightBoxes[position.x > 0.0f ? 2 : 1].centre;
    }
    if (zone >= 3 && zone <= 5)
        return {player.x, position.y, player.z};
    return {0.0f, 0.0f, 0.0f};
}

std::span<const int32_t, TwinArena::kBusterPoints> TwinArena::BusterOrder(int32_t playerZone)
{
    // Zone 5 shares row 4 with zone 4; zones 6, 7 and none keep row 5.
    int32_t row = 5;
    if (playerZone >= 0 && playerZone <= 3)
        row = playerZone;
    else if (playerZone == 4 || playerZone == 5)
        row = 4;
    return std::span<const int32_t, kBusterPoints>(kTwinBusterOrders[row]);
}
