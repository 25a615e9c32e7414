#pragma once
// The arena the twin bosses share: eight zones, six take-off and landing boxes and six points in the air
// where their joint attack's ball may form, and the rules that pick where a flight lands, where a walking
// twin takes off and where it walks to fire. The boxes come from the stage's arena model (nodes "Fly00" to
// "Fly05" and "Area00" to "Area07"); a box whose node is missing holds no point.
//
// Zone indexes run 0 to 7; 8 means none. Every random draw is the game generator's (GameRandom). Game
// thread only.
#include <cstdint>
#include <span>

#include "console/mtx/MtxTypes.h"

class Model;

struct TwinBox {
    Vec3 centre{};
    Vec3 half{};
    // Read from the arena model; an unread box holds no point.
    bool set = false;

    // centre - half <= coordinate <= centre + half on each axis.
    bool Holds(const Vec3& point) const;
};

class TwinArena {
public:
    static constexpr int32_t kFlightBoxes = 6;
    static constexpr int32_t kZones = 8;
    static constexpr int32_t kNoZone = 8;
    static constexpr int32_t kBusterPoints = 6;
    // The flight box a flight falls back to.
    static constexpr int32_t kCentreBox = 3;

    // The joint-attack points set; every box unread.
    TwinArena();

    // Reads each box whose node the model has: centre = the node's translation raised by 1.0, half size =
    // its scale x 0.5. Boxes without a node (or all, without a model) are left as they were.
    void ReadBoxes(Model* model);

    // The first zone (flight box) that holds the point; kNoZone (-1) when none does.
    int32_t ZoneOf(const Vec3& point) const;
    int32_t FlightBoxOf(const Vec3& point) const;
    // Zones 0-2 are class 1, 3-5 class 2, 6-7 class 3; 0 for any other index.
    static int32_t ZoneClass(int32_t zone);

    // A whole-number offset drawn evenly within the box on x, then on z (trunc(-half) to trunc(half)); y is
    // the centre's. Two draws, also for an unread box (whose point is its centre).
    Vec3 RandomPointIn(int32_t box) const;
    // The flight box a flight from fromBox heads for with the player in playerZone; some choices take a draw.
    static int32_t RoamBox(int32_t fromBox, int32_t playerZone);
    Vec3 RoamTarget(int32_t fromBox, int32_t playerZone) const { return RandomPointIn(RoamBox(fromBox, playerZone)); }
    // The flight box that serves zone for a flight from fromBox (the player's x picks a side for zone 2).
    static int32_t ZoneBox(int32_t fromBox, int32_t zone, float playerX);
    Vec3 ZoneTarget(int32_t fromBox, int32_t zone, float playerX) const
    {
        return RandomPointIn(ZoneBox(fromBox, zone, playerX));
    }
    // The centre of the flight box a twin walking in zone at position takes off from; false for a zone
    // without one (6, 7 and none).
    bool TakeOffPoint(int32_t zone, const Vec3& position, Vec3* out) const;
    // Where a twin in zone at position walks to fire at the player.
    Vec3 AttackPosition(int32_t zone, const Vec3& position, const Vec3& player) const;
    // The order in which the joint-attack points are tried with the player in playerZone.
    static std::span<const int32_t, kBusterPoints> BusterOrder(int32_t playerZone);

    TwinBox flightBoxes[kFlightBoxes];
    TwinBox zoneBoxes[kZones];
    Vec3 busterPoints[kBusterPoints];
};
