/*
 * Picks camera parameters from game-data tables. SituationOf turns the player's state into keys,
 * FindRecord scans the manager table for the first record matching them and the profile's
 * cameraKey, and Select follows that record's three indices into the parameter tables. The chosen
 * values are copied, so they outlive the table handles, and whatever cannot be read leaves the
 * earlier values standing. Open must have succeeded before Select can change anything.
 */
#include "game2/camera/CameraProfile.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "game2/player/Player.h"
#include "game2/system/data/GdPack.h"

namespace {

// Record index of table as a pointer to its bytes, or null when the table has no data or no such record.
const uint8_t* RecordAt(const GameDataRef& table, int32_t index, int32_t size)
{
    const uint8_t* data = table.GetData();
    // The record size must equal the expected one exactly, so a table with another layout counts
    // as having no record.
    if (data == nullptr || index < 0 || index >= table.GetRecordCount() || table.slot->recordSize != size)
        return nullptr;
    return data + index * size;
}

int32_t Word(const uint8_t* record, int32_t offset)
{
    // Copied bytewise because a record pointer carries no alignment promise for an int32_t.
    int32_t value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

// The wildcard works one way: a record key of 3 does not match a situation key of kCameraKeyAny.
bool KeyMatches(int32_t recordKey, int32_t situationKey)
{
    return recordKey == kCameraKeyAny || recordKey == situationKey;
}

bool AllFinite(std::initializer_list<float> values)
{
    for (const float value : values) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

// slopeProbe is left out because it is an integer. A float added to one of these records must be
// added to its check too.
bool Finite(const CameraModeCommonRecord& r)
{
    return AllFinite({r.offsetX, r.offsetXPerHalfWidth, r.offsetY, r.offsetYPerHalfHeight, r.offsetYNear,
                      r.pitchOffset, r.distance});
}

bool Finite(const CameraNormalModeRecord& r)
{
    return std::isfinite(r.leadFactor);
}

bool Finite(const CameraLockOnModeRecord& r)
{
    return AllFinite({r.offsetX, r.offsetXPerHalfWidth, r.offsetY, r.offsetYPerHalfHeight, r.sideYawFar,
                      r.sideYawNear, r.pitchMax, r.pitchMin, r.distanceSpread, r.distanceBase});
}

// A record holding a NaN or an infinity would put the camera's eye at no point: it is passed over as a
// missing one is, and the previous parameters stay.
template <typename Record>
void CopyRecord(Record& out, const GameDataRef& table, int32_t index)
{
    const uint8_t* record = RecordAt(table, index, int32_t(sizeof(Record)));
    if (record == nullptr)
        return;
    // Checking a local copy first means out is replaced as a whole or not at all.
    Record candidate;
    std::memcpy(&candidate, record, sizeof(Record));
    if (Finite(candidate))
        out = candidate;
}

} // namespace

// The parameters start at zero and stay so until a Select finds usable records.
CameraProfile::CameraProfile() : cameraKey(kCameraKeyAny), common{}, normal{}, lockOn{} {}

// Old handles are released even when pack is null; the parameters already copied are kept.
void CameraProfile::Open(GdPack* pack)
{
    Release();
    if (pack == nullptr)
        return;
    managerRef.Open(pack, kCameraModeManagerData);
    commonRef.Open(pack, kCameraModeCommonData);
    normalRef.Open(pack, kCameraNormalModeData);
    lockOnRef.Open(pack, kCameraLockOnModeData);
}

void CameraProfile::Release()
{
    managerRef.Release();
    commonRef.Release();
    normalRef.Release();
    lockOnRef.Release();
}

CameraSituation CameraProfile::SituationOf(const Player* player, int32_t playableCharacter)
{
    CameraSituation situation = {kCameraKeyAny, kCameraKeyAny};
    switch (playableCharacter) {
    case 0:
        // The tiger form needs both tigerMode and a running bonusModeTimer; with either at 0, or
        // without a player, the key is 1.
        situation.characterKey =
            player != nullptr && player->tigerMode != 0 && player->bonusModeTimer != 0 ? 2 : 1;
        break;
    case 1:
        situation.characterKey = 3;
        break;
    case 2:
        situation.characterKey = 4;
        break;
    default:
        break;
    }
    if (player != nullptr && (player->mainState == 5 || player->IsRidingBike()))
        situation.bikeKey = 1;
    return situation;
}

// The first match wins, so table order is priority: a record with specific keys must stand before
// a wildcard record that would match the same situation.
const uint8_t* CameraProfile::FindRecord(const CameraSituation& situation) const
{
    using namespace CameraModeManagerRecord;
    const int32_t count = managerRef.GetRecordCount();
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* record = RecordAt(managerRef, i, kSize);
        if (record == nullptr)
            return nullptr;
        if (KeyMatches(Word(record, kCameraKey), cameraKey) &&
            KeyMatches(Word(record, kCharacterKey), situation.characterKey) &&
            KeyMatches(Word(record, kBikeKey), situation.bikeKey))
            return record;
    }
    return nullptr;
}

void CameraProfile::Select(const CameraSituation& situation)
{
    using namespace CameraModeManagerRecord;
    const uint8_t* record = FindRecord(situation);
    if (record == nullptr)
        return;
    // Each index is one byte, 0 to 255. The three copies are independent, so one table may supply
    // new values while another keeps its old ones.
    CopyRecord(common, commonRef, record[kCommonIndex]);
    CopyRecord(normal, normalRef, record[kNormalIndex]);
    CopyRecord(lockOn, lockOnRef, record[kLockOnIndex]);
}
