/*
 * Scans a model's sub-table once, in order, and sorts its entries into a parameter text and shadow
 * keywords. A keyword's value is the name of a following entry, so the scan steps over values it
 * has used. Texts and names are kept as pointers, not copies, so the table must outlive the
 * source.
 */
#include "game2/system/ybdemo/DemoKeywords.h"

#include <cstdlib>
#include <cstring>

#include "libsrc2/ravav/data/RslTable.h"

namespace {

bool Is(const char* name, const char* keyword)
{
    return name != nullptr && std::strcmp(name, keyword) == 0;
}

bool IsKeyword(const char* name)
{
    return Is(name, "SHADOWY") || Is(name, "NSHADOW") || Is(name, "TEXSHADOW") || Is(name, "TEXSHADOWPARAM") ||
           Is(name, "LINKTEXSHADOW");
}

// Up to four integers separated by anything that is not a digit or a sign; missing ones stay -1. Values
// beyond the 32-bit range are clamped rather than wrapped.
void ReadFourIntegers(const char* text, int32_t (&values)[4])
{
    int32_t count = 0;
    const char* c = text;
    while (c != nullptr && *c != '\0' && count < 4) {
        // A sign counts only with a digit right after it, so a lone dash is a separator. "10, -5 -
        // 7" gives 10, -5 and 7, and the fourth value is left alone.
        if ((*c >= '0' && *c <= '9') || ((*c == '-' || *c == '+') && c[1] >= '0' && c[1] <= '9')) {
            char* end = nullptr;
            const long long value = std::strtoll(c, &end, 10);
            values[count++] = value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : int32_t(value);
            c = end;
        } else {
            ++c;
        }
    }
}

} // namespace

void ReadModelEntries(RslTable& model, bool hasStageModel, DemoModelSource& source)
{
    const int32_t count = int32_t(model.entryCount);
    int32_t i = 1;
    // Entry 0 is the model image. Entry 1 is the parameter text unless its name is a keyword, in
    // which case the scan starts there.
    if (count > 1 && !IsKeyword(model.GetItemName(1))) {
        source.paramText = static_cast<const char*>(model.GetItemData(1));
        source.paramSize = model.GetItemSize(1);
        i = 2;
    }
    DemoModelKeywords& keywords = source.keywords;
    for (; i < count; ++i) {
        const char* name = model.GetItemName(i);
        const char* value = i + 1 < count ? model.GetItemName(i + 1) : nullptr;
        if (Is(name, "NSHADOW")) {
            keywords.noShadow = 1;
        } else if (value == nullptr) {
            continue;
        } else if (Is(name, "SHADOWY")) {
            keywords.hasShadowY = 1;
            keywords.shadowY = std::strtof(value, nullptr);
            ++i;
        } else if (Is(name, "TEXSHADOW")) {
            keywords.texShadowNode = value;
            ++i;
        } else if (Is(name, "TEXSHADOWPARAM")) {
            keywords.hasTexShadowParams = 1;
            ReadFourIntegers(value, keywords.texShadowParams);
            ++i;
        } else if (Is(name, "LINKTEXSHADOW")) {
            const char* node = i + 2 < count ? model.GetItemName(i + 2) : nullptr;
            // Only the keyword itself is passed over here, so the entry after it is still examined
            // as a possible keyword.
            if (node == nullptr)
                continue;
            keywords.linkModel = value;
            keywords.linkNode = node;
            i += 2;
        }
    }
    // Decided after the scan because "NSHADOW" may come later than "TEXSHADOW". The link and the
    // other keywords are kept.
    if (!hasStageModel || keywords.noShadow != 0)
        keywords.texShadowNode = nullptr;
}
