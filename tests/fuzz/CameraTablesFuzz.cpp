// Fuzz target of the player camera's tables: the four ".gd" tables cut from the input (the first four bytes
// give their lengths) and packed as the data pack holds them. The profile opens them twice and selects for
// every situation and camera key; whatever the records and their indices, the chosen parameters are the
// previous ones or a whole record of the table they come from, and every one of them finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game2/camera/CameraProfile.h"
#include "game2/system/data/GdPack.h"

namespace {

void PutBig(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (24 - 8 * i)));
}

void AddEntry(std::vector<uint8_t>& pack, const char* name, const uint8_t* data, size_t size)
{
    const size_t length = strlen(name);
    std::vector<uint8_t> padded(name, name + length);
    padded.resize((length / 4 + 1) * 4, 0);
    pack.insert(pack.end(), padded.begin(), padded.end());
    PutBig(pack, uint32_t(size));
    pack.insert(pack.end(), data, data + size);
}

// Whether record (size bytes) equals one whole record of the table, or the previous copy.
bool FromTable(const void* record, const void* previous, size_t size, const GameDataRef& table)
{
    if (memcmp(record, previous, size) == 0)
        return true;
    const uint8_t* data = table.GetData();
    for (int32_t i = 0; data != nullptr && i < table.GetRecordCount(); ++i)
        if (memcmp(record, data + size_t(i) * size, size) == 0)
            return true;
    return false;
}

// Every float of the chosen parameters is a number; the common record's word at 24 is the slope probe's
// switch, not a float.
bool ParametersFinite(const CameraProfile& profile)
{
    const auto finite = [](const void* record, size_t size, size_t skip) {
        for (size_t at = 0; at < size; at += 4) {
            float value;
            memcpy(&value, static_cast<const uint8_t*>(record) + at, 4);
            if (at != skip && !std::isfinite(value))
                return false;
        }
        return true;
    };
    return finite(&profile.common, sizeof profile.common, offsetof(CameraModeCommonRecord, slopeProbe)) &&
           finite(&profile.normal, sizeof profile.normal, SIZE_MAX) &&
           finite(&profile.lockOn, sizeof profile.lockOn, SIZE_MAX);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4 || size > (1u << 16))
        return 0;
    static const char* const kNames[] = {"cameraModeManagerData_Qe.gd", "cameraModeCommonData_Qe.gd",
                                         "cameraNormalModeData_Qe.gd", "cameraLockOnModeData_Qe.gd"};
    const size_t lengths[] = {size_t(data[0]) * 4, size_t(data[1]) * 2, size_t(data[2]), size_t(data[3]) * 2};
    std::vector<uint8_t> pack(4, 0);
    PutBig(pack, 4);
    size_t at = 4;
    for (int i = 0; i < 4; ++i) {
        const size_t take = lengths[i] < size - at ? lengths[i] : size - at;
        AddEntry(pack, kNames[i], data + at, take);
        at += take;
    }
    GdPack table;
    if (!table.Index(pack.data(), uint32_t(pack.size())))
        __builtin_trap();
    CameraProfile profile;
    profile.Open(&table);
    CameraProfile again;
    again.Open(&table);
    if (profile.managerRef.slot != nullptr &&
        (profile.managerRef.slot != again.managerRef.slot || profile.managerRef.slot->references != 2))
        __builtin_trap();
    const int32_t keys[] = {kCameraKeyAny, 1, 2, 3, 4};
    for (int32_t cameraKey : keys)
        for (int32_t character : keys)
            for (int32_t bike : {int32_t(kCameraKeyAny), 1}) {
                profile.cameraKey = cameraKey;
                const CameraModeCommonRecord common = profile.common;
                const CameraNormalModeRecord normal = profile.normal;
                const CameraLockOnModeRecord lockOn = profile.lockOn;
                profile.Select({character, bike});
                if (!FromTable(&profile.common, &common, sizeof common, profile.commonRef) ||
                    !FromTable(&profile.normal, &normal, sizeof normal, profile.normalRef) ||
                    !FromTable(&profile.lockOn, &lockOn, sizeof lockOn, profile.lockOnRef) ||
                    !ParametersFinite(profile))
                    __builtin_trap();
            }
    again.Release();
    profile.Release();
    return 0;
}
