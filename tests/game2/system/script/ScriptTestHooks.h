/*
 * Lets a test count what the script code allocates and frees, and make either kind of allocation
 * fail on demand, by deriving from ScriptHooksTest and reading or setting HookLog().
 */
#pragma once
// Counting (and optionally failing) hooks for both allocation pairs of the script machine, installed for
// the length of one test and replaced by the previous hooks afterwards.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game2/system/script/ScriptMemory.h"

struct ScriptHookLog {
    int memAllocs = 0;
    int memFrees = 0;
    int textAllocs = 0;
    int textFrees = 0;
    bool failMem = false;
    bool failText = false;
};

// The hooks are lambdas without captures and cannot reach the fixture, so they share this one log.
inline ScriptHookLog& HookLog()
{
    static ScriptHookLog log;
    return log;
}

class ScriptHooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Counts and failure flags from an earlier test are wiped before the first hook goes in.
        HookLog() = ScriptHookLog();
        previousMemAlloc = SetScriptMemAllocHook([](size_t size) -> void* {
            // The request is counted before the failure flag is looked at, so refused allocations
            // count too.
            ++HookLog().memAllocs;
            return HookLog().failMem ? nullptr : std::malloc(size);
        });
        previousMemFree = SetScriptMemFreeHook([](void* block) {
            // Freeing null is not counted, which keeps frees comparable with successful
            // allocations.
            if (block)
                ++HookLog().memFrees;
            std::free(block);
        });
        previousTextAlloc = SetScriptTextAllocHook([](size_t size) -> void* {
            ++HookLog().textAllocs;
            return HookLog().failText ? nullptr : std::malloc(size);
        });
        previousTextFree = SetScriptTextFreeHook([](void* block) {
            if (block)
                ++HookLog().textFrees;
            std::free(block);
        });
    }

    void TearDown() override
    {
        SetScriptMemAllocHook(previousMemAlloc);
        SetScriptMemFreeHook(previousMemFree);
        SetScriptTextAllocHook(previousTextAlloc);
        SetScriptTextFreeHook(previousTextFree);
    }

    ScriptAllocHook previousMemAlloc = nullptr;
    ScriptFreeHook previousMemFree = nullptr;
    ScriptAllocHook previousTextAlloc = nullptr;
    ScriptFreeHook previousTextFree = nullptr;
};
