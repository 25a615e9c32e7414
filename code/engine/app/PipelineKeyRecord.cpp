/*
 * Writes each key that the graphics emulation passes to the new-pipeline hook to the log, as
 * lowercase hexadecimal.
 */
#include "engine/app/PipelineKeyRecord.h"

#include "console/gx/GxPipelineKey.h"
#include "console/gx/GxPipelineSelection.h"
#include "console/os/OsReport.h"

namespace {

void ReportKey(const GxPipelineKey& key)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    uint8_t bytes[kGxKeyFileBytes];
    GxWriteKeyBytes(key, bytes);
    char text[2 * kGxKeyFileBytes + 1];
    for (uint32_t i = 0; i < kGxKeyFileBytes; ++i) {
        // High digit first: byte 0x3f at index 2 becomes '3' at 4 and 'f' at 5.
        text[2 * i] = kDigits[bytes[i] >> 4];
        text[2 * i + 1] = kDigits[bytes[i] & 15];
    }
    text[2 * kGxKeyFileBytes] = '\0';
    OsLogFormat("pipeline key %s\n", text);
}

} // namespace

void RecordNewPipelineKeys()
{
    GxSetNewPipelineHook(ReportKey);
}
