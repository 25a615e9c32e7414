/*
 * Checks how script names become lookup keys, how a call context holds typed arguments and a
 * result, and how function definitions are found and removed. A signature string fills a
 * ScriptCallContext, its first letter giving the result and the later ones the arguments, and the
 * same context then serves to create a definition or look one up. Definitions live in one registry
 * shared by the whole process, ordered by the key of ScriptNameKey, so a test must take its own
 * names out again before another reads the same class.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game2/system/script/ScriptCallContext.h"
#include "game2/system/script/ScriptFunctionDef.h"

TEST(ScriptNameKey, ClassesAndSums)
{
    // The top byte of a key is the class of the first character, the low 24 bits the sum over the
    // characters. 'A' to 'Z' count 0 to 25, 'a' to 'z' 26 to 51, and the other characters tried
    // here 50. "Ab" gives class 0 and sum 0 + 27 = 0x1B; "\x80" "9" gives class 50 and sum 100 =
    // 0x64. An empty name has class 50 with sum 0, while a null name gives plain 0. The literal is
    // split because '9' would otherwise be read as part of the hex escape.
    const struct {
        const char* name;
        uint32_t key;
    } cases[] = {
        {"Ab", 0x0000001B},
        {"yA", 0x32000032},
        {"_A", 0x32000032},
        {"", 0x32000000},
        {nullptr, 0},
        {"z", 0x33000033},
        {"\x80" "9", 0x32000064},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(ScriptNameKey(c.name), c.key);
    }
    // The sum is cut to 24 bits.
    std::string longName(400000, 'z');
    // 51 * 400000 is 20400000, above the 24-bit limit of 16777216, so 3622784 remains. Without the
    // cut the carry would reach the top byte and change the class.
    EXPECT_EQ(ScriptNameKey(longName.c_str()), 0x33000000u | ((51u * 400000u) & 0xFFFFFF));
}

// A context has room for 18 arguments and a name of 63 characters. Larger requests are cut to fit
// rather than refused, and an index past the end reads as type 0xFFFF and a null value.
TEST(ScriptCallContext, InitLimitsNameAndArguments)
{
    ScriptCallContext call;
    std::string longName(100, 'n');
    call.Init(longName.c_str(), kScriptInt32, 25);
    EXPECT_EQ(call.ArgCount(), 18);
    EXPECT_EQ(std::strlen(call.Name()), 63u);
    EXPECT_EQ(call.ArgType(17), 0);
    EXPECT_EQ(call.ArgType(18), 0xFFFF);
    EXPECT_EQ(call.ArgValue(18), nullptr);
    EXPECT_FALSE(call.SetArgInt32(18, 1));

    // Twenty argument letters exceed the limit as well: the first 18 keep their type and the rest
    // are dropped.
    call.InitFromSignature("Sig", ("I" + std::string(20, 'C')).c_str());
    EXPECT_EQ(call.ResultType(), kScriptInt32);
    EXPECT_EQ(call.ArgCount(), 18);
    EXPECT_EQ(call.ArgType(0), kScriptInt8);
    EXPECT_EQ(call.ArgType(17), kScriptInt8);

    // Characters that stand for no type, here the blanks, 'x' and '-', are skipped without using
    // up an argument, so 'L' is argument 0 and 'F' argument 1.
    call.InitFromSignature("Sig", "T x L-F");
    EXPECT_EQ(call.ResultType(), kScriptString);
    ASSERT_EQ(call.ArgCount(), 2);
    EXPECT_EQ(call.ArgType(0), kScriptInt64);
    EXPECT_EQ(call.ArgType(1), kScriptFloat);
}

TEST(ScriptCallContext, ArgumentsConvertAndTextCopiesAreBounded)
{
    ScriptCallContext call;
    call.InitFromSignature("Args", "ITIF");
    EXPECT_TRUE(call.SetArgText(0, ScriptString("abcdefgh")));
    EXPECT_TRUE(call.SetArgInt32(1, 300));
    EXPECT_EQ(call.ArgInt32(0), 8); // a string reads as its length
    // Narrowing keeps the low byte: 300 & 0xFF is 44.
    EXPECT_EQ(call.ArgInt8(1), int8_t(300 & 0xFF));
    EXPECT_STREQ(call.ArgText(1).CStr(), "300");
    EXPECT_EQ(call.ArgFloat(2), 0.0f); // never set: no value object
    EXPECT_EQ(call.ArgInt32(7), 0);

    // Script text must never run past a handler's buffer.
    char small[4] = {'?', '?', '?', '?'};
    // Four bytes hold three characters and the terminator, so "abcdefgh" is cut to "abc" and the
    // copy still counts as done.
    EXPECT_TRUE(call.CopyArgText(0, small, sizeof small));
    EXPECT_STREQ(small, "abc");
    char untouched[4] = "zz";
    // Argument 2 exists but has no value, which answers true and leaves the buffer as it was.
    // Index 3 is outside the signature and a size of 0 has no room for a terminator, so both
    // answer false.
    EXPECT_TRUE(call.CopyArgText(2, untouched, sizeof untouched));
    EXPECT_STREQ(untouched, "zz");
    EXPECT_FALSE(call.CopyArgText(3, untouched, sizeof untouched));
    EXPECT_FALSE(call.CopyArgText(0, untouched, 0));

    // The declared result type wins over the setter's: the result is an int32, so 2.75 is stored
    // as 2 and the text shows no fraction.
    EXPECT_TRUE(call.SetResultFloat(2.75f));
    EXPECT_EQ(call.ResultInt32(), 2);
    EXPECT_STREQ(call.ResultText().CStr(), "2");
}

namespace {

// The two handlers give different results and serve as distinct function pointers; these tests
// compare definitions and do not call them.
bool AcceptInt(ScriptCallContext& call) { return call.SetResultInt32(1); }
bool AcceptFloat(ScriptCallContext& call) { return call.SetResultInt32(2); }

// Removes the test's definitions even when an expectation fails.
struct RegistryCleanup {
    std::vector<const char*> names;
    // Also runs when an ASSERT leaves the test early. A name that is already gone only makes
    // RemoveByName answer false, so cleaning up twice does no harm.
    ~RegistryCleanup()
    {
        for (const char* n : names)
            ScriptFunctionDef::RemoveByName(n);
    }
};

} // namespace

// Overloads share a name and therefore a key, so the lookup has to compare argument types as well:
// "IL" finds nothing though "II" and "IF" are registered.
TEST(ScriptFunctionDef, OverloadsAreFoundBySignatureAndRemovedByName)
{
    RegistryCleanup cleanup{{"QtOver"}};
    ScriptCallContext intSig, floatSig, otherSig;
    intSig.InitFromSignature("QtOver", "II");
    floatSig.InitFromSignature("QtOver", "IF");
    otherSig.InitFromSignature("QtOver", "IL");
    ScriptFunctionDef* byInt = ScriptFunctionDef::Create(AcceptInt, intSig);
    ScriptFunctionDef* byFloat = ScriptFunctionDef::Create(AcceptFloat, floatSig);
    ASSERT_TRUE(byInt && byFloat);
    EXPECT_EQ(byInt->Key(), ScriptNameKey("QtOver"));
    EXPECT_EQ(ScriptFunctionDef::Lookup(intSig), byInt);
    EXPECT_EQ(ScriptFunctionDef::Lookup(floatSig), byFloat);
    EXPECT_EQ(ScriptFunctionDef::Lookup(otherSig), nullptr);
    EXPECT_EQ(ScriptFunctionDef::Create(AcceptInt, nullptr, 2, 0), nullptr);

    EXPECT_TRUE(ScriptFunctionDef::RemoveByName("QtOver"));
    EXPECT_EQ(ScriptFunctionDef::Lookup(intSig), nullptr);
    EXPECT_EQ(ScriptFunctionDef::Lookup(floatSig), nullptr);
    EXPECT_FALSE(ScriptFunctionDef::RemoveByName("QtOver"));
}

TEST(ScriptFunctionDef, ClassIndexFollowsTheFirstDefinitionOfItsClass)
{
    // Class 16 ('Q'): keys 0x10000000 + sum; "Qb" < "Qz", and "Qz" is registered first.
    RegistryCleanup cleanup{{"Qz", "Qb"}};
    ScriptFunctionDef* before = ScriptFunctionDef::ClassFirst(16);
    ASSERT_EQ(before, nullptr) << "another test left a definition in class Q";
    // The sums are 16 + 51 = 67 for "Qz" and 16 + 27 = 43 for "Qb", so the later "Qb" sorts ahead
    // and must take over the class entry.
    ScriptFunctionDef* qz = ScriptFunctionDef::Create(AcceptInt, "Qz", kScriptInt32, 0);
    EXPECT_EQ(ScriptFunctionDef::ClassFirst(16), qz);
    ScriptFunctionDef* qb = ScriptFunctionDef::Create(AcceptInt, "Qb", kScriptInt32, 0);
    EXPECT_EQ(ScriptFunctionDef::ClassFirst(16), qb);
    // A larger key of the same class leaves the entry alone.
    ScriptFunctionDef* qz2 = ScriptFunctionDef::Create(AcceptFloat, "Qz", kScriptInt32, 1);
    EXPECT_EQ(ScriptFunctionDef::ClassFirst(16), qb);
    // Among equal keys the newest comes first.
    EXPECT_EQ(qb->Next(), qz2);
    EXPECT_EQ(qz2->Next(), qz);

    // Removing the first definition of a class has to move the class entry to its successor, or it
    // would point at a removed definition.
    EXPECT_TRUE(ScriptFunctionDef::Remove("Qb", kScriptInt32, 0));
    EXPECT_EQ(ScriptFunctionDef::ClassFirst(16), qz2);
    // Remove needs the argument count to match, and "Qz" exists with 0 and 1 only. RemoveByName
    // ignores the count and takes both.
    EXPECT_FALSE(ScriptFunctionDef::Remove("Qz", kScriptInt32, 2));
    EXPECT_TRUE(ScriptFunctionDef::RemoveByName("Qz"));
    EXPECT_EQ(ScriptFunctionDef::ClassFirst(16), nullptr);
}
