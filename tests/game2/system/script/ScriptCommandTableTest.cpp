// The command table and the script start-up that registers it.
#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include "ScriptCommandCall.h"
#include "ScriptCommandNames.h"
#include "ScriptRuntimeFixture.h"
#include "game2/system/script/ScriptMemory.h"

namespace {

} // namespace

using ScriptCommands = ScriptRuntimeTest;

// The last three steps show the id restart: one instance is created first so that the counter has
// moved, then InitScriptSystem() runs again, and the next instance must get id 1. Without the
// first Create() the final check could pass with a counter that was never reset.
TEST_F(ScriptCommands, StartUpInstallsTheGameAllocatorAndRestartsIds)
{
    EXPECT_EQ(GetScriptMemAllocHook(), &ScriptGameAlloc);
    EXPECT_EQ(GetScriptTextFreeHook(), &ScriptGameFree);
    EXPECT_EQ(ScriptGlobalVars.int32s.count, 64u);
    EXPECT_EQ(ScriptGlobalVars.floats.count, 4u);
    EXPECT_EQ(ScriptGlobalVars.enabled, 0) << "the shared arrays keep their sizes";
    EXPECT_EQ(ScriptGlobalFlags().wordCount, 0u);
    ScriptInstance::Create();
    InitScriptSystem();
    EXPECT_EQ(ScriptInstance::Create(), 1);
}

// Rebuilds each row's signature from its own fields and looks it up, then alters one part of a
// known signature at a time to show that name, result type and argument count must all match.
TEST_F(ScriptCommands, EveryRowIsFoundByItsFullSignatureOnly)
{
    uint32_t rows = 0;
    std::map<std::string, int> names;
    for (const ScriptCommandRows& topic : ScriptCommandTable())
        for (const ScriptCommandInfo& info : topic) {
            SCOPED_TRACE(info.name);
            ++rows;
            ++names[info.name];
            ScriptCallContext signature;
            signature.Init(info.name, info.returnType, info.argCount);
            // A row without arguments skips this loop, so its argTypes is never read.
            for (uint32_t i = 0; i < info.argCount; ++i)
                signature.SetArgType(i, info.argTypes[i]);
            const ScriptFunctionDef* def = ScriptFunctionDef::Lookup(signature);
            // Must be an ASSERT, since def is dereferenced next.
            ASSERT_NE(def, nullptr);
            // Comparing handlers shows that the lookup found this row's command and not a
            // namesake. For a name registered twice, it means the two rows differ in signature or
            // share a handler.
            EXPECT_EQ(def->Handler(), info.handler);
        }
    EXPECT_EQ(rows, 558u);
    EXPECT_EQ(names.size(), 556u) << "two names are registered twice";
    // The first letter is the result, so "II" is an int32 result with one int32 argument, and "I"
    // below has no argument at all.
    EXPECT_NE(ScriptCommandCall::Find("WaitVsync", "II"), nullptr);
    EXPECT_EQ(ScriptCommandCall::Find("WaitVsync", "FI"), nullptr) << "another result type finds nothing";
    EXPECT_EQ(ScriptCommandCall::Find("WaitVsync", "I"), nullptr) << "another argument count finds nothing";
    EXPECT_NE(ScriptCommandCall::Find("VecDistance", "FFFFFFF"), nullptr);
}

// The scripts' compiler declares commands with int32, int64, float and string values only, so a row of
// any other kind is a command no script's call can find.
TEST_F(ScriptCommands, EveryRowDeclaresOnlyTheKindsScriptsPass)
{
    std::map<int, int> results;
    std::map<int, int> arguments;
    std::string int64Argument;
    for (const ScriptCommandRows& topic : ScriptCommandTable())
        for (const ScriptCommandInfo& info : topic) {
            SCOPED_TRACE(info.name);
            ++results[info.returnType];
            EXPECT_LE(info.argCount, 16);
            if (info.argCount > 0) {
                ASSERT_NE(info.argTypes, nullptr);
            }
            for (uint32_t i = 0; i < info.argCount; ++i) {
                const uint8_t kind = info.argTypes[i];
                EXPECT_TRUE(kind == kScriptInt32 || kind == kScriptInt64 || kind == kScriptFloat ||
                            kind == kScriptString)
                    << "argument " << i << " has kind " << int(kind);
                ++arguments[kind];
                if (kind == kScriptInt64)
                    int64Argument = info.name;
            }
        }
    // Comparing whole maps also rejects any result kind not named here. The four counts add up to
    // the 558 rows: 545 + 2 + 10 + 1.
    EXPECT_EQ(results, (std::map<int, int>{{kScriptInt32, 545}, {kScriptInt64, 2}, {kScriptFloat, 10},
                                           {kScriptString, 1}}));
    // With exactly one int64 argument in the table, int64Argument, which keeps the last row seen,
    // can only name that row.
    EXPECT_EQ(arguments[kScriptInt64], 1);
    EXPECT_EQ(int64Argument, "GetEventLimitTime");
    EXPECT_EQ(arguments.count(kScriptInt8) + arguments.count(kScriptInt16), 0u);
}

// Compares two tallies, names declared in the lists and names registered in the table, so that a
// missing, extra or misspelt row shows up from either side.
TEST_F(ScriptCommands, EveryRowBearsANameTheScriptsCall)
{
    // Each name with how often the game's lists declare it.
    std::map<std::string, int> declared;
    size_t listed = 0;
    for (const ScriptCommandTopicNames& topic : kScriptCommandNames) {
        std::istringstream names(topic.names);
        for (std::string name; names >> name; ++listed)
            ++declared[name];
    }
    ASSERT_EQ(listed, kScriptCommandNameCount);
    ASSERT_EQ(declared.size(), 556u) << "two names are declared twice";

    std::map<std::string, int> registered;
    for (const ScriptCommandRows& topic : ScriptCommandTable())
        for (const ScriptCommandInfo& info : topic) {
            ASSERT_NE(info.name, nullptr);
            // contains() leaves the map unchanged, whereas operator[] would add the unknown name
            // to declared and disturb the loop below.
            EXPECT_TRUE(declared.contains(info.name)) << info.name << " is no name a script calls";
            ++registered[info.name];
        }
    // A declared name without a row gets a count of 0 from operator[] and fails here; LoadEvent
    // must reach 2.
    for (const auto& [name, count] : declared)
        EXPECT_EQ(registered[name], count) << name << " has as many rows as the lists declare";
}

TEST_F(ScriptCommands, AFailedAllocationSkipsOnlyThatCommand)
{
    static const uint8_t kInt[] = {kScriptInt32};
    const ScriptCommandInfo info{kScriptInt32, 1, "TestSkippedCommand", kInt, [](ScriptCallContext&) { return true; }};
    // The replacement hook makes every script allocation fail. The previous hook has to be back
    // before the second registration, or that one would fail too.
    const ScriptAllocHook previous = SetScriptMemAllocHook([](size_t) -> void* { return nullptr; });
    EXPECT_FALSE(RegisterScriptCommand(info));
    SetScriptMemAllocHook(previous);
    EXPECT_EQ(ScriptCommandCall::Find("TestSkippedCommand", "II"), nullptr);
    ASSERT_TRUE(RegisterScriptCommand(info));
    EXPECT_NE(ScriptCommandCall::Find("TestSkippedCommand", "II"), nullptr);
    // Takes the extra command out again so that it does not stay registered after this test.
    ScriptFunctionDef::RemoveByName("TestSkippedCommand");
}
