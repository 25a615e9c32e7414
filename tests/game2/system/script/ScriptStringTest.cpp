/*
 * Exercises a growable script string, its number text and its comparisons. A string without a
 * buffer is kept apart from an empty one throughout: as a source for Assign and Append it is
 * ignored, copies preserve it, and the comparisons tried on it answer false. Capacity, text and
 * length are checked together, since growth must carry the text over. The last two tests run on
 * the hook fixture, whose log counts text allocations and frees and can make allocations fail.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "ScriptTestHooks.h"
#include "game2/system/script/ScriptString.h"

namespace {

// Also checks that the returned length equals the length of the terminated text, so each row of
// the float table tests both. The std::string result is a copy, made before the local array goes
// away.
std::string FloatText(float value)
{
    // The largest float in the table needs 39 digits, the point and three more digits: 43
    // characters and the zero, so the size constant cannot be below 44.
    char out[kScriptNumberTextSize];
    uint32_t n = FormatScriptFloat(value, out);
    EXPECT_EQ(n, std::strlen(out));
    return out;
}

TEST(ScriptString, ReserveRoundsUpToAPowerOfTwoFrom64)
{
    struct Case {
        uint32_t request, capacity;
    };
    // The request counts buffer bytes, not characters: 64 still fits 64, while 65 goes to 128. A
    // request of 0 makes a buffer too.
    const Case cases[] = {{0, 64}, {10, 64}, {64, 64}, {65, 128}, {128, 128}, {129, 256}, {5000, 8192}};
    for (const Case& c : cases) {
        ScriptString s;
        ASSERT_TRUE(s.Reserve(c.request));
        EXPECT_EQ(s.Capacity(), c.capacity) << c.request;
        EXPECT_TRUE(s.HasBuffer());
        EXPECT_STREQ(s.CStr(), "");
    }

    ScriptString s("keep");
    ASSERT_TRUE(s.Reserve(200));
    EXPECT_EQ(s.Capacity(), 256u);
    EXPECT_TRUE(s.Reserve(10)); // never shrinks
    EXPECT_EQ(s.Capacity(), 256u);
    EXPECT_STREQ(s.CStr(), "keep");
    // The request is one above 2^31, the largest power of two in 32 bits, so there is no capacity
    // to round up to. The refusal leaves buffer and text as they were.
    EXPECT_FALSE(s.Reserve(0x80000001u));
    EXPECT_EQ(s.Capacity(), 256u);
    EXPECT_STREQ(s.CStr(), "keep");
}

TEST(ScriptString, FloatTextCutsThreeDigitsWithoutRounding)
{
    struct Case {
        float value;
        const char* text;
    };
    // Cutting shows in 2.0009f, which would round to 2.001 but gives 2.000. The sign comes from a
    // comparison with zero, so -0.0f has none.
    const Case cases[] = {
        {1.5f, "1.500"},
        {-0.25f, "-0.250"},
        {2.0009f, "2.000"},
        {-0.0f, "0.000"},
        {0.0f, "0.000"},
        {-0.0001f, "-0.000"}, // below zero, so signed, though every digit is 0
        {0.1f, "0.100"},
        {-2.7f, "-2.700"},
        {0.999999f, "0.999"},
        // The single-precision products are the rule while they fit 32 bits: 1677721.5 * 10 = 16777215,
        // then 167772150 rounds to 167772144 (digit 4), then 1677721440 to 1677721472 (digit 2).
        {1677721.5f, "1677721.542"},
        // Past that the true fraction is written.
        {4194304.5f, "4194304.500"},
        {-2147483.75f, "-2147483.750"},
        {16777218.0f, "16777218.000"},
        {2147483520.0f, "2147483520.000"},
        {3.0e9f, "3000000000.000"},
        {-2147483648.0f, "-2147483648.000"},
        {std::numeric_limits<float>::max(), "340282346638528859811704183484516925440.000"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatText(c.value), c.text) << c.value;
}

TEST(ScriptString, NumbersAssignAndAppendTheirText)
{
    ScriptString s;
    // INT_MIN has no positive counterpart in 32 bits, so its digits cannot come from a plain
    // negation. With the sign they make 11 characters.
    s.AssignInt(INT_MIN);
    EXPECT_STREQ(s.CStr(), "-2147483648");
    EXPECT_EQ(s.Length(), 11u);
    s.AssignInt(0);
    EXPECT_STREQ(s.CStr(), "0");
    // Appending puts no separator between numbers: "0", "-3" and "-1.250" run together.
    s.AppendInt(-3);
    s.AppendFloat(-1.25f);
    EXPECT_STREQ(s.CStr(), "0-3-1.250");
    s.AssignFloat(2.5f);
    EXPECT_STREQ(s.CStr(), "2.500");
    EXPECT_EQ(s.Length(), 5u);
}

TEST(ScriptString, AssignAndAppendIgnoreMissingSources)
{
    ScriptString s("abc");
    s.Assign(static_cast<const char*>(nullptr));
    EXPECT_STREQ(s.CStr(), "abc");
    ScriptString none;
    s.Assign(none);
    EXPECT_STREQ(s.CStr(), "abc");
    s.Append(none);
    s.Append(static_cast<const char*>(nullptr));
    EXPECT_STREQ(s.CStr(), "abc");
    EXPECT_EQ(s.Length(), 3u);

    // CStr gives "" for both strings below; HasBuffer is what tells null from empty text.
    ScriptString fromNull(nullptr);
    EXPECT_FALSE(fromNull.HasBuffer());
    EXPECT_STREQ(fromNull.CStr(), "");
    ScriptString fromEmpty("");
    EXPECT_TRUE(fromEmpty.HasBuffer());
    EXPECT_EQ(fromEmpty.Capacity(), 64u);

    // Copies keep the difference between a string without a buffer and an empty one.
    ScriptString copy(s);
    // Unlike Assign(none) above, copy assignment takes over the missing buffer and drops "abc".
    copy = none;
    EXPECT_FALSE(copy.HasBuffer());
    EXPECT_EQ(copy.Length(), 0u);
    ScriptString copyOfNone(none);
    EXPECT_FALSE(copyOfNone.HasBuffer());
}

TEST(ScriptString, AppendGrowsAndSurvivesItsOwnText)
{
    ScriptString s;
    std::string expected;
    for (int i = 0; i < 63; ++i) {
        s.Append("x");
        expected += 'x';
    }
    EXPECT_EQ(s.Capacity(), 64u); // 63 bytes and the zero
    // 64 characters and the zero need 65 bytes, one more than the buffer holds.
    s.Append("y");
    expected += 'y';
    EXPECT_EQ(s.Capacity(), 128u);
    EXPECT_EQ(s.CStr(), expected);
    EXPECT_EQ(s.Length(), 64u);

    // The source is the string itself, or lies in the buffer that the append moves.
    s.Append(s);
    // Doubling 64 characters gives 128, and the zero makes 129 bytes, hence the capacity of 256.
    expected += expected;
    EXPECT_EQ(s.CStr(), expected);
    EXPECT_EQ(s.Capacity(), 256u);
    ScriptString t("0123456789");
    std::string mirror = "0123456789";
    for (int i = 0; i < 4; ++i) {
        // Each round adds the text without its first five characters, so the length goes 10, 15,
        // 25, 45, 85. The last round outgrows 64 bytes while its source still points into the old
        // buffer.
        t.Append(t.CStr() + 5);
        mirror += mirror.substr(5);
    }
    EXPECT_EQ(t.CStr(), mirror);
    EXPECT_EQ(t.Length(), 85u);
    EXPECT_EQ(t.Capacity(), 128u);
    ScriptString u("hello world");
    // The source lies in the buffer being overwritten, so clearing or freeing that buffer before
    // the copy would lose "world".
    u.Assign(u.CStr() + 6);
    EXPECT_STREQ(u.CStr(), "world");
    EXPECT_EQ(u.Length(), 5u);
}

TEST(ScriptString, ConcatLeavesTheSourceAlone)
{
    ScriptString a("key");
    EXPECT_STREQ(a.Concat(ScriptString("-x")).CStr(), "key-x");
    EXPECT_STREQ(a.Concat("!").CStr(), "key!");
    EXPECT_STREQ(a.Concat(int32_t(-7)).CStr(), "key-7");
    EXPECT_STREQ(a.Concat(0.5f).CStr(), "key0.500");
    EXPECT_STREQ(a.CStr(), "key");
    EXPECT_STREQ(ScriptString().Concat("z").CStr(), "z");
}

TEST(ScriptString, CharAtAndCopyStayInsideTheText)
{
    ScriptString s("abc");
    EXPECT_EQ(s.CharAt(0), 'a');
    EXPECT_EQ(s.CharAt(2), 'c');
    EXPECT_EQ(s.CharAt(3), '\0');
    // An index below zero or past the end reads as the zero byte, the same answer as the end of
    // the text.
    EXPECT_EQ(s.CharAt(-1), '\0');
    EXPECT_EQ(s.CharAt(1000), '\0');
    EXPECT_EQ(ScriptString().CharAt(0), '\0');

    char out[3] = {'#', '#', '#'};
    // True does not mean that the whole text fitted: three bytes take "ab" and the zero.
    EXPECT_TRUE(s.CopyTo(out, sizeof out));
    EXPECT_STREQ(out, "ab");
    char whole[8];
    EXPECT_TRUE(s.CopyTo(whole, sizeof whole));
    EXPECT_STREQ(whole, "abc");
    // The marker would be overwritten if either refused copy wrote to the array.
    out[0] = '#';
    EXPECT_FALSE(s.CopyTo(out, 0));
    EXPECT_FALSE(ScriptString().CopyTo(out, sizeof out));
    EXPECT_EQ(out[0], '#');
}

TEST(ScriptString, ComparisonsOrderUnsignedBytesAndRefuseMissingText)
{
    struct Case {
        const char* left;
        const char* right;
        bool less, greater, lessEqual, greaterEqual, notEqual, equal;
    };
    // A prefix sorts before the longer text. With a missing side NotEqual is false as well, so it
    // is not simply the opposite of Equal.
    const Case cases[] = {
        {"abc", "abd", true, false, true, false, true, false},
        {"abd", "abc", false, true, false, true, true, false},
        {"ab", "abc", true, false, true, false, true, false},
        {"abc", "abc", false, false, true, true, false, true},
        {"", "", false, false, true, true, false, true},
        {"\x80", "a", false, true, false, true, true, false}, // bytes compare as unsigned
        {nullptr, "", false, false, false, false, false, false},
        {"abc", nullptr, false, false, false, false, false, false},
        {nullptr, nullptr, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        ScriptString left(c.left);
        ScriptString right(c.right);
        // std::string cannot be built from a null pointer, so a missing text gets a printable
        // name.
        SCOPED_TRACE(std::string(c.left ? c.left : "(none)") + " vs " + (c.right ? c.right : "(none)"));
        EXPECT_EQ(left.Less(right), c.less);
        EXPECT_EQ(left.Greater(right), c.greater);
        EXPECT_EQ(left.LessEqual(right), c.lessEqual);
        EXPECT_EQ(left.GreaterEqual(right), c.greaterEqual);
        EXPECT_EQ(left.NotEqual(right), c.notEqual);
        EXPECT_EQ(left.Equal(right), c.equal);
        // The same against C text.
        EXPECT_EQ(left.Less(c.right), c.less);
        EXPECT_EQ(left.Greater(c.right), c.greater);
        EXPECT_EQ(left.LessEqual(c.right), c.lessEqual);
        EXPECT_EQ(left.GreaterEqual(c.right), c.greaterEqual);
        EXPECT_EQ(left.NotEqual(c.right), c.notEqual);
        EXPECT_EQ(left.Equal(c.right), c.equal);
    }
}

TEST(ScriptString, ComparisonsWithAnIntegerUseTheUnsignedLength)
{
    struct Case {
        const char* text;
        int32_t n;
        bool less, greater, lessEqual, greaterEqual, notEqual, equal;
    };
    // The number is compared with the length, not with digits in the text: "abc" equals 3. A
    // missing text does not count as length 0, so it differs from "".
    const Case cases[] = {
        {"abc", 3, false, false, true, true, false, true},
        {"abc", 4, true, false, true, false, true, false},
        {"abc", 2, false, true, false, true, true, false},
        {"abc", -1, true, false, true, false, true, false}, // -1 is the largest unsigned length
        {"", 0, false, false, true, true, false, true},
        {nullptr, 0, false, false, false, false, false, false},
        {nullptr, 5, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        ScriptString s(c.text);
        SCOPED_TRACE(std::string(c.text ? c.text : "(none)") + " vs " + std::to_string(c.n));
        EXPECT_EQ(s.Less(c.n), c.less);
        EXPECT_EQ(s.Greater(c.n), c.greater);
        EXPECT_EQ(s.LessEqual(c.n), c.lessEqual);
        EXPECT_EQ(s.GreaterEqual(c.n), c.greaterEqual);
        EXPECT_EQ(s.NotEqual(c.n), c.notEqual);
        EXPECT_EQ(s.Equal(c.n), c.equal);
    }
}

using ScriptStringMemory = ScriptHooksTest;

TEST_F(ScriptStringMemory, BuffersAndHeapStringsUseTheTextHooks)
{
    {
        ScriptString s("abc");
        EXPECT_EQ(HookLog().textAllocs, 1);
        // 103 characters and the zero exceed 64 bytes, so a second buffer is allocated and the
        // first is freed.
        s.Append(std::string(100, 'x').c_str());
        EXPECT_EQ(HookLog().textAllocs, 2);
        EXPECT_EQ(HookLog().textFrees, 1);
        s.Clear();
        EXPECT_EQ(HookLog().textFrees, 2);
        EXPECT_FALSE(s.HasBuffer());
        EXPECT_EQ(s.Capacity(), 0u);
        EXPECT_EQ(s.Length(), 0u);
    }
    auto* heap = new ScriptString("on the heap");
    ASSERT_NE(heap, nullptr);
    // Two allocations came before, so `new` adds two through the text hook. The four frees after
    // the delete also show that leaving the block freed nothing again after Clear.
    EXPECT_EQ(HookLog().textAllocs, 4); // the object and its buffer
    delete heap;
    EXPECT_EQ(HookLog().textFrees, 4);
    EXPECT_EQ(HookLog().memAllocs, 0);
}

TEST_F(ScriptStringMemory, FailedAllocationKeepsTheText)
{
    ScriptString s("abc");
    HookLog().failText = true;
    // This needs 104 bytes and the Assign below 71, both above the 64 in hand, so both ask for
    // memory and are refused.
    s.Append(std::string(100, 'x').c_str());
    EXPECT_STREQ(s.CStr(), "abc");
    EXPECT_EQ(s.Length(), 3u);
    s.Assign(std::string(70, 'y').c_str());
    EXPECT_STREQ(s.CStr(), "abc");
    EXPECT_FALSE(s.Reserve(65));
    s.Assign("short"); // fits the buffer it has: no allocation needed
    EXPECT_STREQ(s.CStr(), "short");

    ScriptString none;
    none.Assign("x");
    EXPECT_FALSE(none.HasBuffer());
    EXPECT_EQ(none.Length(), 0u);
    // When the hook refuses the object's own memory, the new expression gives null instead of
    // throwing.
    EXPECT_EQ(new ScriptString("x"), nullptr);
    HookLog().failText = false;
}

} // namespace
