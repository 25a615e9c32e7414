/*
 * Checks script variable references from their encoded words to the values they read and change.
 * The fixture builds a scope of three kinds of stores (the VM's own, the host objects' and the
 * locals), and the global store is reached without it. Resolve turns words into a store, a type
 * and an index; the getters then convert the stored value to the asked type, and the update calls
 * convert the operand to suit the variable. Resolving does not check the index against the arrays,
 * so range errors, growth and refusals show up only at the later read or write.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "game2/system/script/ScriptVarRef.h"

namespace {

// Packs the first word of a reference: the type in bits 0 to 2, the storage from bit 3 up, over
// the fixed bits 0x6000. RefWord(3, 2) gives 0x6000 | 0x18 | 2 = 0x601A. A type above 7 would
// spill into the storage bits, so the tests stay within 0 to 7.
uint16_t RefWord(uint16_t storage, uint16_t type)
{
    return uint16_t(0x6000 | storage << 3 | type);
}

// Gives each test fresh stores and a scope that points at them. The pointers lead into the
// fixture's own members, so a reference resolved here is good only as long as the test object
// lives.
class ScriptVarRefTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Setup has to come before the lock: a store whose enabled is 0 refuses Setup as well as
        // growth.
        ASSERT_TRUE(own.Setup(4, 4, 4, 4, 4));
        own.enabled = 0;
        // The locals stay enabled, so a numeric write past index 3 can grow them.
        ASSERT_TRUE(locals.Setup(4, 4, 4, 4, 4));
        for (ScriptVarStore& element : elements)
            ASSERT_TRUE(element.Setup(4, 4, 4, 4, 4));
        desc.elementCount = 3;
        // Entry 0 is the only usable host object. Entry 1 lacks a descriptor and entry 2 lacks
        // stores, so each way of failing can be picked by the entry number alone.
        entries[0] = {elements, &desc};
        entries[1] = {elements, nullptr};
        entries[2] = {nullptr, &desc};
        table.count = 3;
        table.entries = entries;
        scope = {&own, &table, &locals};
    }

    // Local variable 1 of the given type.
    ScriptVarRef Local(uint8_t type)
    {
        // Storage 3 selects the locals and the second word is the index. Each type has its own
        // array, so two references from here share a variable only when their types match.
        const uint16_t words[] = {RefWord(3, type), 1};
        ScriptVarRef ref;
        // EXPECT_TRUE is needed because an ASSERT macro returns without a value and so cannot be
        // used in a function that returns a reference.
        EXPECT_TRUE(ref.Resolve(scope, words, 2));
        return ref;
    }

    ScriptVarStore own;
    ScriptVarStore locals;
    ScriptVarStore elements[3];
    ScriptHostObjectDesc desc;
    ScriptHostObject entries[3];
    ScriptHostObjectTable table;
    ScriptVarScope scope;
};

TEST_F(ScriptVarRefTest, ResolvesEachStorage)
{
    struct Case {
        const char* name;
        // Room for the longest form, a host reference of four words. Shorter rows leave the rest
        // zero, and wordCount tells Resolve how many it may use.
        uint16_t words[4];
        uint32_t wordCount;
        bool ok;
        // The store expected afterwards, null for the rows that fail.
        ScriptVarStore* store;
        uint8_t type;
        uint16_t index;
    };
    // The float row's first word is 0x6F00 | 0x601C = 0x6F1C and still resolves as storage 3, type
    // 4, so the extra high bits play no part. In the host row the third word 0xF000 must likewise
    // select entry 0, since the table holds just three entries. The fourth word selects the
    // element and has to be below the descriptor's elementCount of 3: 2 passes and 3 fails.
    const Case cases[] = {
        {"own int32", {RefWord(0, 2), 7}, 2, true, &own, 2, 7},
        {"global string", {RefWord(1, 5), 3}, 2, true, &ScriptGlobalVars, 5, 3},
        {"local float, other bits ignored", {uint16_t(0x6F00 | RefWord(3, 4)), 0xFFFF}, 2, true, &locals, 4, 0xFFFF},
        {"host element 2", {RefWord(2, 0), 1, 0xF000, 2}, 4, true, &elements[2], 0, 1},
        {"host element past the descriptor", {RefWord(2, 0), 1, 0, 3}, 4, false, nullptr, 0, 1},
        {"host object without descriptor", {RefWord(2, 0), 1, 1, 0}, 4, false, nullptr, 0, 1},
        {"host object without stores", {RefWord(2, 0), 1, 2, 0}, 4, false, nullptr, 0, 1},
        {"host object past the table", {RefWord(2, 0), 1, 3, 0}, 4, false, nullptr, 0, 1},
        {"host reference cut short", {RefWord(2, 0), 1, 0, 0}, 2, false, nullptr, 0, 1},
        {"type 6", {RefWord(3, 6), 1}, 2, false, nullptr, 6, 1},
        {"type 7", {RefWord(0, 7), 1}, 2, false, nullptr, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptVarRef ref;
        // Starts with a store that is not null, so the failing rows prove that Resolve clears it
        // instead of leaving an old target behind.
        ref.store = &locals;
        EXPECT_EQ(ref.Resolve(scope, c.words, c.wordCount), c.ok);
        EXPECT_EQ(ref.store, c.store);
        // Type and index are checked on failing rows too: they are filled in from the words even
        // when no store is found.
        EXPECT_EQ(ref.type, c.type);
        EXPECT_EQ(ref.index, c.index);
    }

    ScriptVarRef ref;
    // One word carries storage and type but no index, so the reference is incomplete even for a
    // local.
    const uint16_t one[] = {RefWord(3, 2)};
    EXPECT_FALSE(ref.Resolve(scope, one, 1));
    const uint16_t hostWords[] = {RefWord(2, 2), 0, 0, 0};
    // A scope may lack the host table; a host reference then fails to resolve even though its four
    // words are complete.
    EXPECT_FALSE(ref.Resolve(ScriptVarScope{&own, nullptr, &locals}, hostWords, 4));
    const uint16_t ownWords[] = {RefWord(0, 2), 0};
    // With an empty scope there is no own store to point at, so the same kind of words that
    // resolved above are refused.
    EXPECT_FALSE(ref.Resolve(ScriptVarScope{}, ownWords, 2));
}

TEST_F(ScriptVarRefTest, ReadsConvertTheVariableToTheAskedType)
{
    ScriptVarRef i32 = Local(kScriptInt32);
    // 300 is 0x12C. Reading it as int8 keeps the low byte 0x2C, which is 44, while the wider reads
    // return it whole.
    ASSERT_TRUE(i32.AssignInt32(300));
    EXPECT_EQ(i32.GetInt8(), 44);
    EXPECT_EQ(i32.GetInt16(), 300);
    EXPECT_EQ(i32.GetInt64(), 300);
    EXPECT_EQ(i32.GetFloat(), 300.0f);
    EXPECT_STREQ(i32.GetText().CStr(), "300");

    ScriptVarRef f = Local(kScriptFloat);
    // Integer reads of a float truncate toward zero, so -2.7 gives -2 and not -3. The text form
    // has three decimals.
    ASSERT_TRUE(f.AssignFloat(-2.7f));
    EXPECT_EQ(f.GetInt8(), -2);
    EXPECT_EQ(f.GetInt32(), -2);
    EXPECT_EQ(f.GetInt64(), -2);
    EXPECT_STREQ(f.GetText().CStr(), "-2.700");

    ScriptVarRef i64 = Local(kScriptInt64);
    // The value needs 33 bits. The int32 read and the text both use the low 32 bits, which hold 5.
    // The float read uses the whole value, but floats near 2^32 are 512 apart, so the 5 is rounded
    // away.
    ASSERT_TRUE(i64.AssignInt64((int64_t(1) << 32) + 5));
    EXPECT_EQ(i64.GetInt32(), 5);
    EXPECT_EQ(i64.GetFloat(), 4294967296.0f);
    EXPECT_STREQ(i64.GetText().CStr(), "5");

    ScriptVarRef text = Local(kScriptString);
    // A string read as a number gives its length, here 3, and not a number parsed from its
    // characters.
    ASSERT_TRUE(text.AssignText(ScriptString("abc")));
    EXPECT_EQ(text.GetInt8(), 3);
    EXPECT_EQ(text.GetInt64(), 3);
    EXPECT_EQ(text.GetFloat(), 3.0f);
    EXPECT_STREQ(text.GetText().CStr(), "abc");

    // Beyond the arrays: zero, and the text of zero or the empty text.
    ScriptVarRef far = i32;
    // Index 100 lies beyond the four int32 elements. The copied reference still names a valid
    // store, so the read falls back to zero instead of failing.
    far.index = 100;
    EXPECT_EQ(far.GetInt32(), 0);
    EXPECT_STREQ(far.GetText().CStr(), "0");
    // Changing only the type makes the same index refer to the string array, which is also too
    // short. The text is now empty and no longer "0".
    far.type = kScriptString;
    EXPECT_EQ(far.GetInt32(), 0);
    EXPECT_STREQ(far.GetText().CStr(), "");

    // A default reference has no store at all. Its text has no buffer, which differs from the "0"
    // and the empty text above, so HasBuffer is checked here.
    ScriptVarRef none;
    EXPECT_EQ(none.GetInt32(), 0);
    EXPECT_EQ(none.GetFloat(), 0.0f);
    EXPECT_FALSE(none.GetText().HasBuffer());
}

TEST_F(ScriptVarRefTest, UpdatesCombineIntoTheVariablesType)
{
    using Step = bool (*)(ScriptVarRef&);
    // Each row sets a start value, applies one update and compares the text form, which lets one
    // column cover integers, floats and strings. The lambdas capture nothing, as they must to
    // convert to plain function pointers.
    struct Case {
        const char* name;
        uint8_t type;
        Step init;
        Step update;
        // What the update returns. The init step must succeed in every row, including those where
        // the update is refused.
        bool ok;
        // The text after the update. For a refused update it is the start text, which shows that
        // nothing was changed on the way.
        const char* text;
    };
    // Cutting the operand first changes results: 300 becomes 44 in int8, so 100 / 44 is 2 where
    // 100 / 300 would be 0. For int16, 70000 becomes 70000 - 65536 = 4464, and 1000 * 4464 =
    // 4464000 wraps to 4464000 - 68 * 65536 = 7552. The int8 sum 200 wraps to 200 - 256 = -56.
    // Assigning 300.9 to int8 truncates to 300 and then keeps the low byte, 44. An int64 appended
    // to a string is written from its low 32 bits, so 2^32 + 1 adds "1".
    const Case cases[] = {
        // Integer operands are cut to the variable's width; the result wraps at that width.
        {"int8 100 / int32 300 (by 44)", kScriptInt8, [](ScriptVarRef& r) { return r.AssignInt32(100); },
            [](ScriptVarRef& r) { return r.DivInt32(300); }, true, "2"},
        {"int8 100 + int32 100", kScriptInt8, [](ScriptVarRef& r) { return r.AssignInt32(100); },
            [](ScriptVarRef& r) { return r.AddInt32(100); }, true, "-56"},
        {"int8 127 + int8 1", kScriptInt8, [](ScriptVarRef& r) { return r.AssignInt8(127); },
            [](ScriptVarRef& r) { return r.AddInt8(1); }, true, "-128"},
        {"int16 1000 * int32 70000 (by 4464)", kScriptInt16, [](ScriptVarRef& r) { return r.AssignInt32(1000); },
            [](ScriptVarRef& r) { return r.MulInt32(70000); }, true, "7552"},
        {"int32 -7 / int32 2", kScriptInt32, [](ScriptVarRef& r) { return r.AssignInt32(-7); },
            [](ScriptVarRef& r) { return r.DivInt32(2); }, true, "-3"},
        {"int32 10 - int64 2^32+3", kScriptInt32, [](ScriptVarRef& r) { return r.AssignInt32(10); },
            [](ScriptVarRef& r) { return r.SubInt64((int64_t(1) << 32) + 3); }, true, "7"},
        {"int8 = int64 low byte 0xFF", kScriptInt8, [](ScriptVarRef& r) { return true; },
            [](ScriptVarRef& r) { return r.AssignInt64((int64_t(1) << 32) + 0x1FF); }, true, "-1"},
        {"int64 -1 + int32 1", kScriptInt64, [](ScriptVarRef& r) { return r.AssignInt8(-1); },
            [](ScriptVarRef& r) { return r.AddInt32(1); }, true, "0"},
        // A string operand acts as its length.
        {"int16 1 + string abc", kScriptInt16, [](ScriptVarRef& r) { return r.AssignInt16(1); },
            [](ScriptVarRef& r) { return r.AddText(ScriptString("abc")); }, true, "4"},
        {"int32 = string abcde", kScriptInt32, [](ScriptVarRef& r) { return true; },
            [](ScriptVarRef& r) { return r.AssignText(ScriptString("abcde")); }, true, "5"},
        {"float 2 + string abc", kScriptFloat, [](ScriptVarRef& r) { return r.AssignFloat(2.0f); },
            [](ScriptVarRef& r) { return r.AddText(ScriptString("abc")); }, true, "5.000"},
        // A float operand makes the operation single precision, truncated back into integers.
        {"int32 7 * float 0.5", kScriptInt32, [](ScriptVarRef& r) { return r.AssignInt32(7); },
            [](ScriptVarRef& r) { return r.MulFloat(0.5f); }, true, "3"},
        {"int32 7 / float 2", kScriptInt32, [](ScriptVarRef& r) { return r.AssignInt32(7); },
            [](ScriptVarRef& r) { return r.DivFloat(2.0f); }, true, "3"},
        {"int8 = float -2.7", kScriptInt8, [](ScriptVarRef& r) { return true; },
            [](ScriptVarRef& r) { return r.AssignFloat(-2.7f); }, true, "-2"},
        {"int8 = float 300.9", kScriptInt8, [](ScriptVarRef& r) { return true; },
            [](ScriptVarRef& r) { return r.AssignFloat(300.9f); }, true, "44"},
        {"int32 = float 3e9", kScriptInt32, [](ScriptVarRef& r) { return true; },
            [](ScriptVarRef& r) { return r.AssignFloat(3.0e9f); }, true, "-2147483648"},
        {"int64 3 * float 0.5", kScriptInt64, [](ScriptVarRef& r) { return r.AssignInt32(3); },
            [](ScriptVarRef& r) { return r.MulFloat(0.5f); }, true, "1"},
        {"float 1 / int32 4", kScriptFloat, [](ScriptVarRef& r) { return r.AssignFloat(1.0f); },
            [](ScriptVarRef& r) { return r.DivInt32(4); }, true, "0.250"},
        // Strings take add and assign only.
        {"string ab + int32 -3", kScriptString, [](ScriptVarRef& r) { return r.AssignText(ScriptString("ab")); },
            [](ScriptVarRef& r) { return r.AddInt32(-3); }, true, "ab-3"},
        {"string x + float -1.25", kScriptString, [](ScriptVarRef& r) { return r.AssignText(ScriptString("x")); },
            [](ScriptVarRef& r) { return r.AddFloat(-1.25f); }, true, "x-1.250"},
        {"string key + int64 2^32+1", kScriptString, [](ScriptVarRef& r) { return r.AssignText(ScriptString("key")); },
            [](ScriptVarRef& r) { return r.AddInt64((int64_t(1) << 32) + 1); }, true, "key1"},
        {"string ab + string cd", kScriptString, [](ScriptVarRef& r) { return r.AssignText(ScriptString("ab")); },
            [](ScriptVarRef& r) { return r.AddText(ScriptString("cd")); }, true, "abcd"},
        {"string = float 2.5", kScriptString, [](ScriptVarRef& r) { return r.AssignText(ScriptString("ab")); },
            [](ScriptVarRef& r) { return r.AssignFloat(2.5f); }, true, "2.500"},
        {"string = int8 -5", kScriptString, [](ScriptVarRef& r) { return r.AssignText(ScriptString("ab")); },
            [](ScriptVarRef& r) { return r.AssignInt8(-5); }, true, "-5"},
        {"string = empty text", kScriptString, [](ScriptVarRef& r) { return r.AssignText(ScriptString("ab")); },
            [](ScriptVarRef& r) { return r.AssignText(ScriptString("")); }, true, ""},
        {"string / int32", kScriptString, [](ScriptVarRef& r) { return r.AssignText(ScriptString("ab")); },
            [](ScriptVarRef& r) { return r.DivInt32(2); }, false, "ab"},
        {"string * float", kScriptString, [](ScriptVarRef& r) { return r.AssignText(ScriptString("ab")); },
            [](ScriptVarRef& r) { return r.MulFloat(2.0f); }, false, "ab"},
        {"string - string", kScriptString, [](ScriptVarRef& r) { return r.AssignText(ScriptString("ab")); },
            [](ScriptVarRef& r) { return r.SubText(ScriptString("b")); }, false, "ab"},
        {"string / string", kScriptString, [](ScriptVarRef& r) { return r.AssignText(ScriptString("ab")); },
            [](ScriptVarRef& r) { return r.DivText(ScriptString("b")); }, false, "ab"},
        {"string - int64", kScriptString, [](ScriptVarRef& r) { return r.AssignText(ScriptString("ab")); },
            [](ScriptVarRef& r) { return r.SubInt64(1); }, false, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows of one type share local 1, and it is not reset between them. A row whose init only
        // returns true therefore starts from the previous row's value, which is harmless because
        // its update is an assignment.
        ScriptVarRef ref = Local(c.type);
        ASSERT_TRUE(c.init(ref));
        EXPECT_EQ(c.update(ref), c.ok);
        EXPECT_STREQ(ref.GetText().CStr(), c.text);
    }
}

// In C++ an integer division by zero, or of the most negative int by -1, is undefined and stops
// the program on some processors. These rows pin down a defined outcome for both.
TEST_F(ScriptVarRefTest, IntegerDivisionNeverTraps)
{
    using Step = bool (*)(ScriptVarRef&);
    struct Case {
        const char* name;
        uint8_t type;
        // int64_t is wide enough for the start value of each integer type; AssignInt64 then cuts
        // it to the variable's width.
        int64_t start;
        Step update;
        bool ok;
        int64_t result;
    };
    // The zero test has to follow the cut to the variable's width: 256 is not zero, but its low 8
    // bits are, and the same goes for 0x10000 in 16 bits and 2^32 in 32. A string divides by its
    // length, so both kinds of empty string count as zero. For int8 / 0.0 the converted value
    // 0x80000000 has a low byte of 0, hence the result 0. The int64 row expects INT64_MIN, so that
    // conversion is made at 64 bits.
    const Case cases[] = {
        // A zero divisor leaves the variable as it was and reports the update as not done.
        {"int8 / 0", kScriptInt8, 5, [](ScriptVarRef& r) { return r.DivInt8(0); }, false, 5},
        {"int8 / 256 (cut to 0)", kScriptInt8, 100, [](ScriptVarRef& r) { return r.DivInt32(256); }, false, 100},
        {"int16 / 0x10000 (cut to 0)", kScriptInt16, 7, [](ScriptVarRef& r) { return r.DivInt32(0x10000); }, false, 7},
        {"int32 / 0", kScriptInt32, 5, [](ScriptVarRef& r) { return r.DivInt32(0); }, false, 5},
        {"int32 / int64 2^32 (cut to 0)", kScriptInt32, 5,
            [](ScriptVarRef& r) { return r.DivInt64(int64_t(1) << 32); }, false, 5},
        {"int64 / 0", kScriptInt64, 5, [](ScriptVarRef& r) { return r.DivInt64(0); }, false, 5},
        {"int32 / empty string", kScriptInt32, 9, [](ScriptVarRef& r) { return r.DivText(ScriptString("")); }, false, 9},
        {"int64 / string without buffer", kScriptInt64, 9, [](ScriptVarRef& r) { return r.DivText(ScriptString()); },
            false, 9},
        // The most negative value over -1 wraps to itself, as its negation does.
        {"int8 -128 / -1", kScriptInt8, -128, [](ScriptVarRef& r) { return r.DivInt8(-1); }, true, -128},
        {"int16 -32768 / -1", kScriptInt16, -32768, [](ScriptVarRef& r) { return r.DivInt32(-1); }, true, -32768},
        {"int32 INT_MIN / -1", kScriptInt32, INT_MIN, [](ScriptVarRef& r) { return r.DivInt32(-1); }, true, INT_MIN},
        {"int32 INT_MIN / int64 -1", kScriptInt32, INT_MIN, [](ScriptVarRef& r) { return r.DivInt64(-1); }, true,
            INT_MIN},
        {"int64 INT64_MIN / -1", kScriptInt64, INT64_MIN, [](ScriptVarRef& r) { return r.DivInt8(-1); }, true,
            INT64_MIN},
        {"int32 7 / -1", kScriptInt32, 7, [](ScriptVarRef& r) { return r.DivInt16(-1); }, true, -7},
        // A float divisor of 0 divides in single precision; the infinity truncates to the most negative
        // 32-bit value, cut to the variable's width.
        {"int32 / 0.0", kScriptInt32, 5, [](ScriptVarRef& r) { return r.DivFloat(0.0f); }, true, INT_MIN},
        {"int8 / 0.0", kScriptInt8, 5, [](ScriptVarRef& r) { return r.DivFloat(0.0f); }, true, 0},
        {"int64 / 0.0", kScriptInt64, 5, [](ScriptVarRef& r) { return r.DivFloat(0.0f); }, true, INT64_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptVarRef ref = Local(c.type);
        ASSERT_TRUE(ref.AssignInt64(c.start));
        EXPECT_EQ(c.update(ref), c.ok);
        // Read at 64 bits so that no further cut can hide a wrong high part.
        EXPECT_EQ(ref.GetInt64(), c.result);
    }

    // A float variable does not refuse a zero divisor: 1 / 0 is carried out as infinity and the
    // update reports success.
    ScriptVarRef f = Local(kScriptFloat);
    ASSERT_TRUE(f.AssignFloat(1.0f));
    EXPECT_TRUE(f.DivInt32(0));
    EXPECT_TRUE(std::isinf(f.GetFloat()));
    // The variable holds infinity by now, so it is set to 0 again to get 0 / 0, which is NaN. NaN
    // equals nothing, itself included, hence isnan.
    ASSERT_TRUE(f.AssignFloat(0.0f));
    EXPECT_TRUE(f.DivInt8(0));
    EXPECT_TRUE(std::isnan(f.GetFloat()));
}

TEST_F(ScriptVarRefTest, Int64OperandsReachFloatsByWayOfDoublePrecision)
{
    // Chosen so that rounding twice differs from rounding once. Floats near 2^60 are 2^37 apart,
    // so x lies just above the midpoint and a direct conversion would round up to 2^60 + 2^37.
    // Doubles there are 256 apart, so the final 1 is lost first, leaving an exact tie that rounds
    // to the even neighbour, 2^60.
    const int64_t x = (int64_t(1) << 60) + (int64_t(1) << 36) + 1;
    ScriptVarRef f = Local(kScriptFloat);
    ASSERT_TRUE(f.AssignInt64(x));
    EXPECT_EQ(f.GetFloat(), std::ldexp(1.0f, 60));
    ASSERT_TRUE(f.AssignFloat(0.0f));
    // Adding to 0 shows that the operand of an update is converted by the same route as an
    // assigned value.
    ASSERT_TRUE(f.AddInt64(x));
    EXPECT_EQ(f.GetFloat(), std::ldexp(1.0f, 60));

    // An int64 variable with a float operand goes the same way, then truncates back to 64 bits.
    ScriptVarRef wide = Local(kScriptInt64);
    ASSERT_TRUE(wide.AssignInt64(x));
    // Multiplying by 1 is not neutral here: the variable passes through single precision and loses
    // its 2^36 + 1.
    ASSERT_TRUE(wide.MulFloat(1.0f));
    EXPECT_EQ(wide.GetInt64(), int64_t(1) << 60);
    // 10^10 is 9765625 * 2^10 and fits a float's 24 significant bits, so the value arrives
    // exactly. It also lies outside the 32-bit range, so the truncation must be made at 64 bits.
    ASSERT_TRUE(wide.AssignFloat(-1.0e10f));
    EXPECT_EQ(wide.GetInt64(), -10000000000LL);
    // Two int64 values are added as integers. The exact sum needs 30 significant bits, so a detour
    // through float would show.
    ASSERT_TRUE(wide.AddInt64(int64_t(1) << 40));
    EXPECT_EQ(wide.GetInt64(), (int64_t(1) << 40) - 10000000000LL);
}

TEST_F(ScriptVarRefTest, StringCopiesKeepTheirOwnBuffers)
{
    ScriptVarRef text = Local(kScriptString);
    ScriptString source("abc");
    ASSERT_TRUE(text.AssignText(source));
    // Changing the source after the assignment shows whether the variable holds its own characters
    // or shares the source's buffer.
    source.Assign("zzz");
    EXPECT_STREQ(text.GetText().CStr(), "abc");
    // The operand is the very string being extended, so its characters must still be readable
    // while the longer text is built.
    ASSERT_TRUE(text.AddText(*locals.Text(1))); // the variable appended to itself
    EXPECT_STREQ(text.GetText().CStr(), "abcabc");
    // A string without a buffer assigns nothing: the variable keeps its text.
    ASSERT_TRUE(text.AssignText(ScriptString()));
    // A missing buffer differs from an empty text: assigning ScriptString("") does empty the
    // variable, as the "string = empty text" row shows.
    EXPECT_STREQ(text.GetText().CStr(), "abcabc");
    EXPECT_EQ(text.GetInt32(), 6);
    // Appending a string without a buffer appends nothing.
    ASSERT_TRUE(text.AssignText(ScriptString("q")));
    ASSERT_TRUE(text.AddText(ScriptString()));
    EXPECT_STREQ(text.GetText().CStr(), "q");
}

TEST_F(ScriptVarRefTest, WritesGrowLocalsButNotLockedOrStringArrays)
{
    // Local int32 10 of a fresh frame grows its array from 4 to 16.
    const uint16_t local10[] = {RefWord(3, kScriptInt32), 10};
    ScriptVarRef ref;
    // Resolving succeeds although index 10 is past the four elements. The array grows only when
    // the write comes, to hold 11 elements rounded up to 16.
    ASSERT_TRUE(ref.Resolve(scope, local10, 2));
    EXPECT_TRUE(ref.AssignInt32(8));
    EXPECT_EQ(locals.int32s.count, 16u);
    EXPECT_EQ(ref.GetInt32(), 8);

    // The VM's own int32 4 is beyond its locked array: refused, and reads 0.
    const uint16_t own4[] = {RefWord(0, kScriptInt32), 4};
    ASSERT_TRUE(ref.Resolve(scope, own4, 2));
    EXPECT_FALSE(ref.AssignInt32(8));
    // Combining updates are refused just as plain assignments are.
    EXPECT_FALSE(ref.AddInt32(1));
    EXPECT_EQ(ref.GetInt32(), 0);
    EXPECT_EQ(own.int32s.count, 4u);
    // Index 3 is the last element. The lock forbids growth, not writes within the array.
    const uint16_t own3[] = {RefWord(0, kScriptInt32), 3};
    ASSERT_TRUE(ref.Resolve(scope, own3, 2));
    EXPECT_TRUE(ref.AssignInt32(8));
    // Read from the store itself, which proves that the write reached the VM's own variables and
    // not the locals.
    EXPECT_EQ(own.Get<int32_t>(3), 8);

    // String local 5 of a fresh frame does not exist, whatever the operand.
    const uint16_t text5[] = {RefWord(3, kScriptString), 5};
    ASSERT_TRUE(ref.Resolve(scope, text5, 2));
    // The locals may grow, yet a write never enlarges their string array. Each operand kind is
    // tried, since each is first turned into text on its way to a string variable.
    EXPECT_FALSE(ref.AssignText(ScriptString("x")));
    EXPECT_FALSE(ref.AddInt32(1));
    EXPECT_FALSE(ref.AssignFloat(1.0f));
    EXPECT_EQ(locals.texts.count, 4u);

    // A host-object element is a store like any other.
    const uint16_t element[] = {RefWord(2, kScriptInt16), 2, 0, 1};
    ASSERT_TRUE(ref.Resolve(scope, element, 4));
    EXPECT_TRUE(ref.AssignInt32(-9));
    EXPECT_EQ(elements[1].Get<int16_t>(2), -9);

    // A reference that names no store changes nothing.
    ScriptVarRef none;
    // Each update has to cope with a null store and report false.
    EXPECT_FALSE(none.AssignInt32(1));
    EXPECT_FALSE(none.AddFloat(1.0f));
    EXPECT_FALSE(none.AssignText(ScriptString("x")));
    EXPECT_FALSE(none.DivInt8(1));
}

} // namespace
