// Listings of the ambient, tint and light tables for the system log and the debug text grid.
#include <cstdio>

#include "console/os/OsReport.h"
#include "game2/model/Lighting.h"
#include "game2/model/Matrix44.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/render/GcDebugText.h"

namespace Lighting {
namespace {

constexpr float kDegrees = 57.29578f;

const char* OnOff(uint8_t flag)
{
    return flag != 0 ? "ON" : "OFF";
}

const char* DistanceFunctionName(int32_t f)
{
    // Indexed by the function number; a value outside 0 to 3 is listed as a question mark.
    static const char* const kNames[] = {"0:OFF", "1:GENTLE", "2:MEDIUM", "3:STEEP"};
    return f >= 0 && f < 4 ? kNames[f] : "?";
}

const char* SpotFunctionName(int32_t f)
{
    static const char* const kNames[] = {"0:OFF", "1:FLAT", "2:COS", "3:COS2"};
    return f >= 0 && f < 4 ? kNames[f] : "?";
}

// Drops the fraction, so an angle of 59.9 degrees is listed as 59.
int32_t Whole(float v)
{
    return TruncToInt32(v);
}

// The light's direction as whole-degree yaw, pitch and roll.
void DirectionDegrees(const LightEntry& entry, int32_t out[3])
{
    Vec4 unit, angles;
    // Normalised first because the table may hold directions of other lengths, such as (-1, -1,
    // -1) from the default set.
    Vec4::NormalizeWithLength(&unit, nullptr, {entry.direction.x, entry.direction.y, entry.direction.z, 0.0f}, true);
    DirectionToEuler(angles, unit);
    out[0] = Whole(angles.x * kDegrees);
    out[1] = Whole(angles.y * kDegrees);
    out[2] = Whole(angles.z * kDegrees);
}

// Hands each line of the listing, without its line break, to emit. The screen form names a spot light that
// follows an enabled entry as a shadow light with the directional second line.
template <typename Emit>
void List(bool screen, Emit&& emit)
{
    const State& s = GetState();
    // The buffer is reused for each line, so emit must print or copy the text before it returns.
    // snprintf cuts a longer line at 159 characters.
    char line[160];
    for (int32_t i = 0; i < 4; ++i)
        if (s.ambient[i].enabled != 0) {
            const uint8_t* c = s.ambient[i].rgba;
            snprintf(line, sizeof(line), "AMB%02d CLR:%d,%d,%d", int(i), c[0], c[1], c[2]);
            emit(line);
        }
    for (int32_t i = 0; i < 4; ++i)
        if (s.tint[i].enabled != 0) {
            const uint8_t* c = s.tint[i].rgba;
            snprintf(line, sizeof(line), "CHR%02d CLR:%d,%d,%d", int(i), c[0], c[1], c[2]);
            emit(line);
        }
    for (int32_t e = 0; e < kEntries; ++e) {
        const LightEntry& l = s.entries[e];
        const int32_t group = e / kPerGroup, index = e % kPerGroup;
        // Specular and second-channel lights, groups 3 and 4, are not listed.
        if (l.enabled == 0 || group > 2)
            continue;
        // This is the stored colour, not the lit one; the intensity is listed separately on a
        // later line.
        const uint8_t* c = l.colour;
        int32_t angle[3];
        DirectionDegrees(l, angle);
        // In group 2 e is at least 8, so e - 1 stays inside the table; entry 8 looks back at entry
        // 7, the last point light. With entries 10 and 11 on, the screen lists 11 as SHD.
        const bool shadow = screen && group == 2 && s.entries[e - 1].enabled != 0;
        if (group == 0 || shadow) {
            if (shadow)
                snprintf(line, sizeof(line), "SHD CHR_CAN:%s STG_CAN:%s CLR:%d,%d,%d", OnOff(l.chrCancel),
                         OnOff(l.stgCancel), c[0], c[1], c[2]);
            else
                snprintf(line, sizeof(line), "DIR%02d CHR_CAN:%s STG_CAN:%s CLR:%d,%d,%d", int(index),
                         OnOff(l.chrCancel), OnOff(l.stgCancel), c[0], c[1], c[2]);
            emit(line);
            snprintf(line, sizeof(line), "      INTEN:%.2f ANG:%d,%d,%d(%.3f,%.3f,%.3f)", double(l.intensity),
                     int(angle[0]), int(angle[1]), int(angle[2]), double(l.direction.x), double(l.direction.y),
                     double(l.direction.z));
            emit(line);
            continue;
        }
        // Point and spot lights share this first line, numbered within their group: entries 5 and
        // 9 both show PNT01. A spot light is told apart by its angles and its CONEA line.
        snprintf(line, sizeof(line), "PNT%02d CHR_CAN:%s STG_CAN:%s CLR:%d,%d,%d", int(index), OnOff(l.chrCancel),
                 OnOff(l.stgCancel), c[0], c[1], c[2]);
        emit(line);
        const int32_t px = Whole(l.position.x), py = Whole(l.position.y), pz = Whole(l.position.z);
        // A point light shines all round, so its direction is left out and its listing ends after
        // three lines.
        if (group == 1) {
            snprintf(line, sizeof(line), "      INTEN:%.2f POS:%d,%d,%d BRG:%.2f", double(l.intensity), int(px),
                     int(py), int(pz), double(l.brightness));
            emit(line);
            snprintf(line, sizeof(line), "      DST:%.2f DSTF:%s", double(l.distance),
                     DistanceFunctionName(l.distanceFunction));
            emit(line);
            continue;
        }
        snprintf(line, sizeof(line), "      INTEN:%.2f ANG:%d,%d,%d POS:%d,%d,%d", double(l.intensity), int(angle[0]),
                 int(angle[1]), int(angle[2]), int(px), int(py), int(pz));
        emit(line);
        snprintf(line, sizeof(line), "      BRG:%.2f DST:%.2f DSTF:%s", double(l.brightness), double(l.distance),
                 DistanceFunctionName(l.distanceFunction));
        emit(line);
        snprintf(line, sizeof(line), "      CONEA:%03d SPOTF:%s", int(Whole(l.coneAngle * kDegrees)),
                 SpotFunctionName(l.spotFunction));
        emit(line);
    }
}

} // namespace

void DumpToLog()
{
    List(false, [](const char* line) { OsLogFormat("%s\n", line); });
}

void DumpToScreen(int32_t column, int32_t row)
{
    // row is the function's own copy, so the caller's value does not move. The first line goes to
    // the given row and each further one below it: five lines from row 3 end on row 7.
    List(true, [&](const char* line) { GcDebugPrintAt(column, row++, "%s", line); });
}

} // namespace Lighting
