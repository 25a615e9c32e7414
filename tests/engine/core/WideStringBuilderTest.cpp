/*
 * Checks how WideStringBuilder grows its buffer, ends its text and applies its indent.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/WideStringBuilder.h"

namespace {

TEST(WideStringBuilder, GrowsByHalfAndKeepsAZeroUnitAfterTheText)
{
    WideStringBuilder b;
    EXPECT_TRUE(b.ToWideString().IsEmpty());
    b.AppendIndent();
    EXPECT_EQ(b.units, nullptr);

    // Capacity includes the zero unit: three units need 4. The next append needs 5, and 4 grown by
    // half gives 6.
    b.Append(u"abc", 3);
    EXPECT_EQ(b.capacity, 4u);
    b.Append(u"d", 1);
    EXPECT_EQ(b.capacity, 6u);
    b.Append(u"efghij", 6);
    EXPECT_EQ(b.count, 10u);
    EXPECT_EQ(b.units[10], 0);

    const WideString copy = b.ToWideString();
    EXPECT_EQ(std::u16string(copy.CStr(), copy.Length()), u"abcdefghij");
    EXPECT_NE(copy.CStr(), b.units);
}

TEST(WideStringBuilder, IndentPrefixesCharactersButNotPadding)
{
    WideStringBuilder b;
    b.indent = 2;
    // The indent goes before each appended character, not once per line: 2 spaces and x, 1 space
    // of padding, then 2 spaces and the euro sign make 7 units.
    b.AppendChar(u'x');
    b.PadSpaces(1);
    b.AppendChar(u'\u20AC');
    EXPECT_EQ(std::u16string(b.units, b.count), u"  x   \u20AC");
    EXPECT_EQ(b.units[b.count], 0);
}

} // namespace
