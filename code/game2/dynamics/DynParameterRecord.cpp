/*
 * Hands out a body's record only when it exists and has the expected size; otherwise it works out
 * which check failed and logs that, with FirstComplaint holding back repeats.
 */
#include "game2/dynamics/DynParameterRecord.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/os/OsReport.h"
#include "game2/system/data/GameDataRef.h"
#include "game2/system/data/GdPack.h"

namespace {

// Past this many distinct complaints each is reported every time (the program's report limits repeats).
constexpr size_t kTrackedComplaints = 256;

bool FirstComplaint(const std::string& key)
{
    static std::vector<std::string> reported;
    if (std::find(reported.begin(), reported.end(), key) != reported.end())
        return false;
    if (reported.size() < kTrackedComplaints)
        reported.push_back(key);
    return true;
}

} // namespace

const uint8_t* DynParameterRecord(const GameDataRef& ref, int32_t bytes, const char* body)
{
    const uint8_t* record = ref.GetRecord();
    if (record != nullptr && ref.slot->recordSize == bytes)
        return record;
    const char* table = ref.requestedName[0] != 0 ? ref.requestedName : ref.GetName();
    // The key leaves out the record index and the reason, so a different failure of the same body
    // and table stays unlogged once the first is remembered.
    if (!FirstComplaint(std::string(body) + "/" + table))
        return nullptr;
    // The order matters: the last case is reached only with a slot and a record present, which
    // leaves the size as the cause.
    if (ref.slot == nullptr || ref.GetData() == nullptr)
        OsLogFormat("dynamics: %s: its parameter table \"%s\" is missing; the body stays still", body, table);
    else if (record == nullptr)
        OsLogFormat("dynamics: %s: record %d lies past parameter table \"%s\" of %d records; the body stays still",
                    body, int(ref.requestedIndex), table, int(ref.GetRecordCount()));
    else
        OsLogFormat("dynamics: %s: parameter table \"%s\" holds %d-byte records, not %d; the body stays still", body,
                    table, int(ref.slot->recordSize), int(bytes));
    return nullptr;
}
