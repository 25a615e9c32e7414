#pragma once
// The player camera's four ".gd" tables as stored in the data pack: plain arrays of big-endian records
// without a header. Manager records are 96 bytes (three key words, then the common, normal and lock-on
// indices at bytes 39, 67 and 95); the others are whole big-endian words (floats, one integer word in the
// common record).
#include <cstring>
#include <initializer_list>

#include "ByteImage.h"
#include "GdPackWriter.h"

namespace CameraTableWriter {

inline uint32_t FloatBits(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

inline void AddManagerRecord(Bytes& table, int32_t cameraKey, int32_t characterKey, int32_t bikeKey, uint8_t common,
                             uint8_t normal, uint8_t lockOn)
{
    const size_t at = table.size();
    table.resize(at + 96, 0xA5); // the bytes the camera does not read are not zero
    PutU32(table, at + 0, uint32_t(cameraKey), true);
    PutU32(table, at + 4, uint32_t(characterKey), true);
    PutU32(table, at + 8, uint32_t(bikeKey), true);
    table[at + 39] = common;
    table[at + 67] = normal;
    table[at + 95] = lockOn;
}

// One record of float words (the common record's word 6, the slope probe, goes as an integer: pass it as
// a whole number).
inline void AddFloatRecord(Bytes& table, std::initializer_list<float> words, int integerWord = -1)
{
    int i = 0;
    for (float w : words) {
        AppendU32(table, i == integerWord ? uint32_t(int32_t(w)) : FloatBits(w), true);
        ++i;
    }
}

// The four tables of a camera that fits every situation (one manager record matching any key, and one record
// of each mode's table: the eye 30 units out, the lock-on camera 40 out), added to a data pack under the
// names the game reads.
inline GdPackWriter& AddEverySituationTables(GdPackWriter& pack)
{
    Bytes manager, common, normal, lockOn;
    AddManagerRecord(manager, -1000, -1000, -1000, 0, 0, 0);
    AddFloatRecord(common, {0, 0, 0, 0, 0, 0, 0, 30}, 6);
    AddFloatRecord(normal, {0});
    AddFloatRecord(lockOn, {0, 0, 0, 0, 0, 0, 1, -1, 40, 30});
    return pack.Add("cameraModeManagerData_Qe.gd", manager)
        .Add("cameraModeCommonData_Qe.gd", common)
        .Add("cameraNormalModeData_Qe.gd", normal)
        .Add("cameraLockOnModeData_Qe.gd", lockOn);
}

} // namespace CameraTableWriter
