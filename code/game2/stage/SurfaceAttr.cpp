/*
 * Reads attributes out of a short name in one left-to-right scan, with no allocation and no state
 * kept between calls. The name is first copied into a zero-padded buffer, so each rule can look
 * ahead without a length check. Each case then stores what it found and moves the index past what
 * it used, which decides where the next attribute may start. The name must not be null.
 */
#include "game2/stage/SurfaceAttr.h"

#include <cstring>

#include "engine/core/NumberText.h"

namespace {

constexpr size_t kNameLength = 8;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool SurfaceAttr::ParseMaterialName(SurfaceAttr& out, const char* name)
{
    out = SurfaceAttr();
    const size_t length = strnlen(name, kNameLength);
    // Without this exit the scan would set b from the B. A longer name that begins with these
    // eight characters is refused too.
    if (length == kNameLength && memcmp(name, "LAMBERT1", kNameLength) == 0)
        return false;
    // Characters past the name's end read as 0, so no rule looks beyond it.
    char c[kNameLength + 6] = {};
    // The longest look-ahead is the six characters of "SNBATC": from index 7 it ends at 12, inside
    // the 14-byte buffer.
    memcpy(c, name, length);
    auto startsWith = [&](size_t i, const char* text) { return strncmp(c + i, text, strlen(text)) == 0; };
    size_t i = 0;
    while (i < length) {
        switch (c[i]) {
        case 'F': {
            const int32_t value = HexDigitValue(c[i + 1]);
            out.kind = value >= 0 ? value : 0;
            if (c[i + 1] == 'Z' || c[i + 1] == 'z')
                out.kindZ = 1;
            // The follower is used up whatever it is: in "FZK" the Z goes with the F, so zk stays
            // 0.
            i += 2;
            break;
        }
        case 'E':
            if (IsDigit(c[i + 1]) && IsDigit(c[i + 2]))
                out.effect = (c[i + 1] - '0') * 10 + (c[i + 2] - '0');
            // Three characters go even when no number follows: "E1J" sets neither effect nor j.
            i += 3;
            break;
        case 'S':
            if (IsDigit(c[i + 1])) {
                out.scale = float(c[i + 1] - '0') * 0.1f;
                i += 2;
            } else if (startsWith(i, "SUBE")) {
                out.slide = 1;
                i += 4;
            } else if (startsWith(i, "SNBATC")) {
                i += 6;
            } else {
                out.scale = 0.5f;
                i += 1;
            }
            break;
        case 'T':
            if (c[i + 1] == '1' || c[i + 1] == '2') {
                out.t = c[i + 1] - '0';
                i += 2;
            } else {
                i += 1;
            }
            break;
        case 'Z':
            if (c[i + 1] == 'K') {
                out.zk = 1;
                i += 2;
            } else {
                i += 1;
            }
            break;
        case 'J':
            out.j = 1;
            i += 1;
            break;
        case 'B':
            out.b = 1;
            i += 1;
            break;
        case 'N':
            out.n = 1;
            i += 1;
            break;
        case 'W':
            out.n = 1;
            out.w = 1;
            i += 1;
            break;
        default:
            i += 1;
            break;
        }
    }
    return true;
}
