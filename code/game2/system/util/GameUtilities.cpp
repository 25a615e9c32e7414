/*
 * Packed colours are processed one byte at a time through LowByte, and names become fixed-size
 * keys by a bytewise copy. The decimal text, the probe and the two load latches keep their state
 * in globals, so each has a single user at a time. ProfileBegin must run before ProfileElapsed
 * means anything, and a sword unload is one accepted request followed by polls until true.
 */
#include "game2/system/util/GameUtilities.h"

#include <cstdio>
#include <cstring>

#include "console/os/OsTime.h"

namespace {

char decimalText[16];
char probeName[32];
int64_t probeStart = 0;

// The product's low 8 bits, as a byte store of the truncated value keeps them. Out-of-range products
// (negative factors, factors above 1) wrap rather than trap.
uint32_t LowByte(float product)
{
    // Written as a negated range test so that NaN also lands here; converting such values to
    // int32_t would be undefined.
    if (!(product > -2147483648.0f && product < 2147483648.0f))
        return 0;
    // A product of 300.7 truncates to 300 and keeps 44; -1 keeps 255.
    return uint32_t(int32_t(product)) & 0xFFu;
}

} // namespace

const char* IntToDecimalText(int32_t value)
{
    snprintf(decimalText, sizeof decimalText, "%d", value);
    return decimalText;
}

uint32_t ColorScale(uint32_t colour, float factor)
{
    uint32_t result = 0;
    for (int32_t shift = 0; shift < 32; shift += 8)
        result |= LowByte(float((colour >> shift) & 0xFFu) * factor) << shift;
    return result;
}

uint32_t ColorLerp(uint32_t a, uint32_t b, float t)
{
    uint32_t result = 0;
    for (int32_t shift = 0; shift < 32; shift += 8) {
        const float ca = float((a >> shift) & 0xFFu), cb = float((b >> shift) & 0xFFu);
        // The weight t belongs to a: bytes 200 in a and 100 in b at t 0.25 give 75 + 50 = 125.
        result |= LowByte(cb * (1.0f - t) + ca * t) << shift;
    }
    return result;
}

void ProfileBegin()
{
    strcpy(probeName, "GetNealestVisibleNode");
    probeStart = OsGetTicks();
}

float ProfileElapsed()
{
    // 40,500,000 ticks a second: ticks x 8 / 324 are microseconds.
    const int64_t microseconds = (OsGetTicks() - probeStart) * 8 / 324;
    return float(microseconds) / 1000.0f;
}

const char* ProfileName()
{
    return probeName;
}

namespace LbsTexture {

GcTexture texture;
uint8_t loaded = 0;

bool IsLoaded()
{
    return loaded != 0;
}

bool Release()
{
    if (loaded == 0)
        return true;
    GcTexture::Release(&texture);
    loaded = 0;
    // False marks the call that did the release; the next call finds the flag clear and answers
    // true.
    return false;
}

} // namespace LbsTexture

namespace DemoKelSwordLoad {

uint8_t loaded = 0;
int32_t phase = 0;

bool RequestUnload()
{
    if (loaded == 0 || phase != 0)
        return false;
    phase = 100;
    return true;
}

bool PollUnload()
{
    if (loaded == 0)
        return true;
    if (phase == 100) {
        phase = 200;
        return false;
    }
    // Reached only on a poll after the one that set 200, so the latch stays loaded for one extra
    // poll.
    if (phase == 200) {
        loaded = 0;
        phase = 0;
        return true;
    }
    return false;
}

} // namespace DemoKelSwordLoad

uint64_t NameToKey8(const char* name)
{
    char bytes[8] = {};
    // Null is tested before name is read, and an 8-character name fills the buffer with no
    // terminator.
    for (size_t i = 0; name != nullptr && i < sizeof bytes && name[i] != '\0'; ++i)
        bytes[i] = name[i];
    uint64_t key;
    memcpy(&key, bytes, sizeof key);
    return key;
}
