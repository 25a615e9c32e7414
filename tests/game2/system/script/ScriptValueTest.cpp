/*
 * Checks that a script value keeps what it is given in the type of its own class and converts
 * again on reading, so a number can lose bits on the way in and once more on the way out. Make
 * builds a value from its type code, a table applies one setter per case and ExpectReads compares
 * the getters with the expected row. The last test runs on ScriptHooksTest, whose hooks count
 * allocations and can make them fail.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>

#include "ScriptTestHooks.h"
#include "game2/system/script/ScriptValue.h"

namespace {

struct ValueDeleter {
    // The delete goes through the script memory hooks, as the last test shows by its free count.
    void operator()(ScriptValue* v) const { delete v; }
};
using ValuePtr = std::unique_ptr<ScriptValue, ValueDeleter>;

ValuePtr Make(uint8_t type)
{
    ValuePtr v(NewScriptValue(type));
    // A fatal assertion cannot be used in a function that returns a value, so a failed creation is
    // only recorded and null is passed on.
    EXPECT_NE(v, nullptr) << int(type);
    return v;
}

// What one value reads back through all six getters after one setter.
struct Reads {
    int8_t i8;
    int16_t i16;
    int32_t i32;
    int64_t i64;
    float f;
    const char* text;
};

void ExpectReads(const ScriptValue& v, const Reads& r)
{
    EXPECT_EQ(v.GetInt8(), r.i8);
    EXPECT_EQ(v.GetInt16(), r.i16);
    EXPECT_EQ(v.GetInt32(), r.i32);
    EXPECT_EQ(v.GetInt64(), r.i64);
    EXPECT_EQ(v.GetFloat(), r.f);
    // The temporary string lives until the end of the full expression, long enough for the
    // comparison.
    EXPECT_STREQ(v.GetString().CStr(), r.text);
}

TEST(ScriptValue, SettersStoreInTheClassTypeAndGettersConvert)
{
    // Close to 2^32 neighbouring floats are hundreds apart, so this value reads as 4294967296.0
    // while its low half still reads as 5.
    const int64_t big = (int64_t(1) << 32) + 5;
    struct Case {
        const char* name;
        uint8_t type;
        // SetInt64 takes the low half first and the high half second, so (5, 1) is 2^32 + 5.
        void (*set)(ScriptValue&);
        Reads reads;
    };
    // For example, 300 is 0x12C and an int8 keeps 0x2C, which is 44. -40000 has the low 16 bits
    // 0x63C0, or 25536, whose low byte 0xC0 reads as -64. NaN and 3e9 have no int32 value and
    // become INT_MIN. The int64 4294967295 is written from its low half as "-1", so a string value
    // then reads as 2, the length of that text.
    const Case cases[] = {
        // Integers are cut to the class's width; reads sign-extend.
        {"int8 300", kScriptInt8, [](ScriptValue& v) { v.SetInt32(300); }, {44, 44, 44, 44, 44.0f, "44"}},
        {"int8 -2.7", kScriptInt8, [](ScriptValue& v) { v.SetFloat(-2.7f); }, {-2, -2, -2, -2, -2.0f, "-2"}},
        {"int8 300.9", kScriptInt8, [](ScriptValue& v) { v.SetFloat(300.9f); }, {44, 44, 44, 44, 44.0f, "44"}},
        {"int8 int64", kScriptInt8, [](ScriptValue& v) { v.SetInt64(0x1FF, 7); }, {-1, -1, -1, -1, -1.0f, "-1"}},
        {"int8 text", kScriptInt8, [](ScriptValue& v) { v.SetText("abc"); }, {3, 3, 3, 3, 3.0f, "3"}},
        {"int16 -40000", kScriptInt16, [](ScriptValue& v) { v.SetInt32(-40000); },
            {-64, 25536, 25536, 25536, 25536.0f, "25536"}},
        {"int16 int8", kScriptInt16, [](ScriptValue& v) { v.SetInt8(-128); }, {-128, -128, -128, -128, -128.0f, "-128"}},
        {"int32 NaN", kScriptInt32, [](ScriptValue& v) { v.SetFloat(NAN); },
            {0, 0, INT_MIN, INT_MIN, -2147483648.0f, "-2147483648"}},
        {"int32 3e9", kScriptInt32, [](ScriptValue& v) { v.SetFloat(3.0e9f); },
            {0, 0, INT_MIN, INT_MIN, -2147483648.0f, "-2147483648"}},
        {"int32 int16", kScriptInt32, [](ScriptValue& v) { v.SetInt16(-2); }, {-2, -2, -2, -2, -2.0f, "-2"}},
        // An int64 gives its low bits to narrower reads and to its text.
        {"int64 2^32+5", kScriptInt64, [](ScriptValue& v) { v.SetInt64(5, 1); }, {5, 5, 5, big, 4294967296.0f, "5"}},
        {"int64 int32", kScriptInt64, [](ScriptValue& v) { v.SetInt32(-1); }, {-1, -1, -1, -1, -1.0f, "-1"}},
        {"int64 float", kScriptInt64, [](ScriptValue& v) { v.SetFloat(-1.0e10f); },
            {0, 7168, -1410065408, -10000000000LL, -1.0e10f, "-1410065408"}},
        // Floats are truncated toward zero into integers.
        {"float text", kScriptFloat, [](ScriptValue& v) { v.SetString(ScriptString("xyz")); }, {3, 3, 3, 3, 3.0f, "3.000"}},
        {"float -2.7", kScriptFloat, [](ScriptValue& v) { v.SetFloat(-2.7f); }, {-2, -2, -2, -2, -2.7f, "-2.700"}},
        {"float int32", kScriptFloat, [](ScriptValue& v) { v.SetInt32(16777217); },
            {0, 0, 16777216, 16777216, 16777216.0f, "16777216.000"}},
        // A string reads as its length and stores numbers as their text.
        {"string abcde", kScriptString, [](ScriptValue& v) { v.SetText("abcde"); }, {5, 5, 5, 5, 5.0f, "abcde"}},
        {"string int64", kScriptString, [](ScriptValue& v) { v.SetInt64(0xFFFFFFFF, 0); }, {2, 2, 2, 2, 2.0f, "-1"}},
        {"string float", kScriptString, [](ScriptValue& v) { v.SetFloat(-0.0f); }, {5, 5, 5, 5, 5.0f, "0.000"}},
        {"string int8", kScriptString, [](ScriptValue& v) { v.SetInt8(-100); }, {4, 4, 4, 4, 4.0f, "-100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValuePtr v = Make(c.type);
        c.set(*v);
        ExpectReads(*v, c.reads);
    }
}

TEST(ScriptValue, NewObjectsAreEmptyOfTheirTypeCode)
{
    for (uint8_t type = kScriptInt8; type <= kScriptFloat; ++type) {
        ValuePtr v = Make(type);
        // A new number is zero through each getter, and the float class shows it with three
        // decimals.
        ExpectReads(*v, {0, 0, 0, 0, 0.0f, type == kScriptFloat ? "0.000" : "0"});
    }
    ValuePtr text = Make(kScriptString);
    ExpectReads(*text, {0, 0, 0, 0, 0.0f, ""});
    // An empty string value reads as "" although it has no buffer yet.
    EXPECT_FALSE(text->GetString().HasBuffer());
    // Each code gets its own class: -40000 kept at each one's width, or as text.
    const int32_t kept[] = {-64, 25536, -40000, -40000, -40000, 6};
    for (uint8_t type = kScriptInt8; type <= kScriptString; ++type) {
        ValuePtr v = Make(type);
        v->SetInt32(-40000);
        // The string class gives 6, the length of "-40000".
        EXPECT_EQ(v->GetInt32(), kept[type]) << int(type);
    }
    // The valid codes run from 0 to 5, so 6 is the first one refused.
    EXPECT_EQ(NewScriptValue(6), nullptr);
    EXPECT_EQ(NewScriptValue(255), nullptr);
}

TEST(ScriptValue, Int64ReachesFloatByWayOfDoublePrecision)
{
    // 2^60 + 2^36 + 1 rounds to 2^60 + 2^36 in double, which lies halfway between two floats and goes to
    // the even one, 2^60; a single rounding would give 2^60 + 2^37.
    const int64_t x = (int64_t(1) << 60) + (int64_t(1) << 36) + 1;
    ValuePtr v = Make(kScriptInt64);
    // The low half is passed unsigned and the high half signed, so the sign travels in the high
    // half alone.
    v->SetInt64(uint32_t(x), int32_t(x >> 32));
    EXPECT_EQ(v->GetFloat(), std::ldexp(1.0f, 60));
    ValuePtr f = Make(kScriptFloat);
    f->SetInt64(uint32_t(x), int32_t(x >> 32));
    // Here the conversion happens while storing, above while reading; both must round in the same
    // two stages.
    EXPECT_EQ(f->GetFloat(), std::ldexp(1.0f, 60));
}

TEST(ScriptValue, StringValueCopiesWithoutSharing)
{
    ValuePtr v = Make(kScriptString);
    ScriptString source("shared?");
    v->SetString(source);
    // Changing the source after the store, or the returned copy further down, must not reach the
    // stored text.
    source.Assign("changed");
    EXPECT_STREQ(v->GetString().CStr(), "shared?");
    ScriptString read = v->GetString();
    read.Append("!");
    EXPECT_STREQ(v->GetString().CStr(), "shared?");
    // A string without a buffer is copied as one.
    v->SetText(nullptr);
    EXPECT_FALSE(v->GetString().HasBuffer());
    EXPECT_EQ(v->GetInt32(), 0);
}

using ScriptValueMemory = ScriptHooksTest;

TEST_F(ScriptValueMemory, ObjectsComeAndGoThroughTheMemoryHooks)
{
    ScriptValue* v = NewScriptValue(kScriptString);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(HookLog().memAllocs, 1);
    v->SetText("abc");
    // The text's own storage comes from the other hook pair, so the object count stays at 1.
    EXPECT_EQ(HookLog().memAllocs, 1);
    delete v;
    EXPECT_EQ(HookLog().memFrees, 1);
    // The number of text allocations is left open; what matters is that each one has been freed.
    EXPECT_EQ(HookLog().textFrees, HookLog().textAllocs);

    // When memory runs out, creation gives null for each type code instead of a half-made object.
    HookLog().failMem = true;
    for (uint8_t type = kScriptInt8; type <= kScriptString; ++type)
        EXPECT_EQ(NewScriptValue(type), nullptr);
}

} // namespace
