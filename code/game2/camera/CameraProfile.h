#pragma once
// The player camera's framing parameters (screen offsets, distance, pitch offset, auto-turn lead and lock-on
// limits), chosen per situation from four game-data tables of the data pack. The manager table maps a
// situation (the profile's camera key, the playable character and its form, riding the bike) to one record of
// each parameter table; Select copies the chosen records into the profile, where the camera reads them. The
// tables are read in place. Main thread only.
#include <cstdint>

#include "game2/system/data/GameDataRef.h"

class GdPack;
class Player;

// A key that matches every situation (and the only record key a situation key of this value matches).
constexpr int32_t kCameraKeyAny = -1000;

struct CameraModeCommonRecord {
    float offsetX;
    float offsetXPerHalfWidth;
    float offsetY;
    float offsetYPerHalfHeight;
    float offsetYNear; // the vertical offset at camera distance 0, blended out by distance 15
    float pitchOffset;
    int32_t slopeProbe; // 1 runs the ground-slope pitch probe
    float distance;
};
static_assert(sizeof(CameraModeCommonRecord) == 32);

struct CameraNormalModeRecord {
    float leadFactor; // 0 or less: no auto-turn lead
};
static_assert(sizeof(CameraNormalModeRecord) == 4);

struct CameraLockOnModeRecord {
    float offsetX;
    float offsetXPerHalfWidth;
    float offsetY;
    float offsetYPerHalfHeight;
    float sideYawFar;  // at 30 units of lock-on depth and beyond
    float sideYawNear; // at depth 0
    float pitchMax;
    float pitchMin;
    float distanceSpread; // at lock-on factor 1
    float distanceBase;   // at lock-on factor 0
};
static_assert(sizeof(CameraLockOnModeRecord) == 40);

// The byte offsets of a 96-byte manager record: three keys, then the three table indices (single bytes).
namespace CameraModeManagerRecord {
constexpr int32_t kSize = 96;
constexpr int32_t kCameraKey = 0;
constexpr int32_t kCharacterKey = 4;
constexpr int32_t kBikeKey = 8;
constexpr int32_t kCommonIndex = 39;
constexpr int32_t kNormalIndex = 67;
constexpr int32_t kLockOnIndex = 95;
} // namespace CameraModeManagerRecord

// The situation keys beside the profile's own camera key.
struct CameraSituation {
    int32_t characterKey; // 1 main character, 2 its tiger form, 3 second, 4 third, else kCameraKeyAny
    int32_t bikeKey;      // 1 riding the bike, else kCameraKeyAny
};

class CameraProfile {
public:
    CameraProfile();
    CameraProfile(const CameraProfile&) = delete;
    CameraProfile& operator=(const CameraProfile&) = delete;

    // Releases the four handles, then takes one to each table of pack (none without a pack).
    void Open(GdPack* pack);
    void Release();

    // The keys of the player's situation; playableCharacter is the actor manager's selector (0 to 2).
    static CameraSituation SituationOf(const Player* player, int32_t playableCharacter);
    // The first manager record whose three keys match (a record key of kCameraKeyAny matches anything), or
    // null without a match or a manager table.
    const uint8_t* FindRecord(const CameraSituation& situation) const;
    // Copies the parameters of the matching record. A table that is missing, or a record index past its
    // table's records, keeps that table's previous parameters, so nothing is read outside a table.
    void Select(const CameraSituation& situation);

    int32_t cameraKey; // written by boss fights for their arenas; kCameraKeyAny otherwise
    GameDataRef managerRef;
    GameDataRef commonRef;
    GameDataRef normalRef;
    GameDataRef lockOnRef;
    CameraModeCommonRecord common;
    CameraNormalModeRecord normal;
    CameraLockOnModeRecord lockOn;
};
