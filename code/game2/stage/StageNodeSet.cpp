/*
 * Turns the area text into the table of covered nodes in one pass over a token reader, with the
 * caller's finder resolving each name; areas that the text does not mention keep what the caller
 * had in covered.
 */
#include "game2/stage/StageNodeSet.h"

#include <cstring>

#include "game2/system/data/ParamText.h"

namespace {

bool Is(const char* token, const char* key) { return strcmp(token, key) == 0; }

} // namespace

bool ReadStageNodeSet(const char* text, int32_t length, const StageNodeFinder& find,
                      ModelNode* (&covered)[kStageAreaMax])
{
    ParamText reader;
    if (text == nullptr || length < 0 || !reader.Open(text, length, "#EOF"))
        return false;
    char token[ParamText::kTokenSize];
    while (reader.ReadToken(token, sizeof(token))) {
        if (!Is(token, "#AREA"))
            continue;
        int32_t number = -1;
        if (!reader.ReadInt(&number) || number < 0 || number >= kStageAreaMax)
            number = -1;
        ModelNode** slot = number >= 0 ? &covered[number] : nullptr;
        while (reader.ReadToken(token, sizeof(token)) && !Is(token, "#AREAEND")) {
            if (slot != nullptr)
                *slot = nullptr;
            if (!Is(token, "#LOADHIDE"))
                continue;
            // The list "#LOADHIDE A B #LOADHIDEEND" leaves find("B") in the slot, even when that
            // is null and A was found.
            while (reader.ReadToken(token, sizeof(token)) && !Is(token, "#LOADHIDEEND"))
                if (slot != nullptr)
                    *slot = find(token);
        }
    }
    return true;
}
