/*
 * Splits semantic text into name and index, then maps known semantics to fixed varying locations
 * by table.
 */
#include "platform/d3dcompiler/StageInterface.h"

#include <cctype>

bool ParseSemantic(const std::string& text, Semantic& out)
{
    // Scans from the back, so digits inside a name stay in it: "A1B2" is {"A1B", 2}, and text with
    // no trailing digits gets index 0.
    size_t end = text.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(text[end - 1])))
        --end;
    if (end == 0)
        return false;
    out.name.clear();
    for (size_t i = 0; i < end; ++i)
        out.name += char(std::toupper(static_cast<unsigned char>(text[i])));
    out.index = 0;
    // Indices past 9 digits cannot name a register; they fail the location lookup.
    for (size_t i = end; i < text.size() && i < end + 9; ++i)
        out.index = out.index * 10 + uint32_t(text[i] - '0');
    if (text.size() - end > 9)
        out.index = UINT32_MAX;
    return true;
}

bool VaryingLocation(const Semantic& semantic, uint32_t& location)
{
    struct Range {
        const char* name;
        uint32_t count, first;
    };
    static const Range kRanges[] = {{"TEXCOORD", 16, 0}, {"COLOR", 2, 16}, {"NORMAL", 1, 18}, {"POSITION", 1, 19},
        {"TANGENT", 1, 20}, {"BINORMAL", 1, 21}, {"FOG", 1, 22}};
    for (const Range& r : kRanges) {
        // The name must match in upper case, as ParseSemantic leaves it. COLOR1 gives 16 + 1 = 17,
        // while COLOR2 is refused because the count is 2.
        if (semantic.name == r.name && semantic.index < r.count) {
            location = r.first + semantic.index;
            return true;
        }
    }
    return false;
}
