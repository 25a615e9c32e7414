/*
 * Checks how button tags, a marker followed by a code of two characters, are turned into button
 * names or icon letters. Wide text marks a tag with |_ and narrow text with |-, and the wide form
 * leaves the narrow marker alone. A table drives the general wide function; its two shorthands,
 * the narrow form and the plain code lookups follow.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/ButtonTags.h"

namespace {

std::u16string Wide(const WideString& s)
{
    return std::u16string(s.CStr(), s.Length());
}

WideString W(const std::u16string& s)
{
    return WideString(s.data(), uint32_t(s.size()));
}

TEST(ButtonTags, WideTagsBecomeButtonNamesOrIconLetters)
{
    // With `once` at 0 all tags are replaced, with 1 the first alone: "|_A1|_X2" gives "BY" or
    // "B|_X2". A tag with no answer for the asked kind still disappears from the text.
    struct Case {
        const char16_t* text;
        int32_t once;
        int32_t kind;
        const char16_t* expected;
    } cases[] = {
        {u"Press |_B1 to jump", 0, kButtonTagName, u"Press A to jump"},
        {u"Press |_B1 to jump", 0, kButtonTagIcon, u"Press a to jump"},
        {u"|_A1|_X2", 0, kButtonTagName, u"BY"},
        {u"|_A1|_X2", 1, kButtonTagName, u"B|_X2"},
        {u"|_R1 and |_GD", 0, kButtonTagName, u"Right Stick and Right Stick"},
        {u"|_X2 has no icon", 0, kButtonTagIcon, u" has no icon"},
        {u"a|_ZZb", 0, kButtonTagName, u"ab"},     // unknown code: removed with the tag
        {u"no tags | _ here", 0, kButtonTagName, u"no tags | _ here"},
        {u"end |_A", 0, kButtonTagName, u"end "},  // short code at the end: nothing read past it
        {u"end |_", 0, kButtonTagName, u"end "},
        {u"|_B1", 0, 7, u""},                       // no such kind
        {u"|-B1 stays", 0, kButtonTagName, u"|-B1 stays"},
    };
    for (const Case& c : cases) {
        // Narrows the expected text one unit at a time for the trace, which works because the
        // table's results are plain ASCII.
        SCOPED_TRACE(std::string(c.expected, c.expected + std::char_traits<char16_t>::length(c.expected)));
        EXPECT_EQ(Wide(ReplaceButtonTagsWide(W(c.text), c.once, c.kind)), c.expected);
    }
    EXPECT_EQ(Wide(ReplaceButtonTagsWithNames(W(u"|_LR"))), u"Left Stick");
    EXPECT_EQ(Wide(ReplaceButtonTagsWithIcons(W(u"|_LR"))), u"W");
}

TEST(ButtonTags, NarrowTagsBecomeButtonNames)
{
    EXPECT_STREQ(ReplaceButtonTags("Hold |-GL, then |-S2!", 0).CStr(), "Hold LT, then RT!");
    EXPECT_STREQ(ReplaceButtonTags("|-D1|-D1", 1).CStr(), "DPad Up|-D1");
    EXPECT_STREQ(ReplaceButtonTags("|-??x", 0).CStr(), "x");
    EXPECT_STREQ(ReplaceButtonTags("plain", 0).CStr(), "plain");
    EXPECT_STREQ(ButtonName("RB"), "RB");
    EXPECT_STREQ(ButtonName("RB2"), "") << "the whole code must match";
    EXPECT_EQ(std::u16string(ButtonIconWide(u"B2")), u"a");
    EXPECT_EQ(std::u16string(ButtonNameWide(u"L1")), u"LB");
}

} // namespace
