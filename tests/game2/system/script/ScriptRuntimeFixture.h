#pragma once
// The script runtime as the game starts it (hooks, shared variables, commands), with the world and
// the owned-object service faked, frames per tick 1, and every instance gone after each test.
#include <gtest/gtest.h>

#include <vector>

#include "game2/system/main/GameSystem.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptTask.h"
#include "game2/system/script/ScriptVM.h"
#include "game2/system/script/ScriptVarStore.h"
#include "support/game2/FakeScriptOwnedObjects.h"
#include "support/game2/FakeScriptWorld.h"
#include "support/ScriptAssembler.h"

// The operand type of an int32 slot and the assignment instruction, as the test programs write them.
constexpr uint8_t I = kScriptInt32;
constexpr uint16_t kAssign = 20;
constexpr uint16_t kPreIncrement = 28;

template <typename Base>
class ScriptRuntimeOver : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        InitScriptSystem();
        GameSystem.framesPerTick = 1;
        SetScriptWorldLink(&world);
        SetScriptOwnedObjects(&owned);
        CurrentScriptId = 0;
    }
    void TearDown() override
    {
        ScriptInstance::DeleteAll();
        SetScriptWorldLink(nullptr);
        SetScriptOwnedObjects(nullptr);
        Base::TearDown();
    }

    // A new instance running the program a builds (kept alive by the fixture).
    ScriptInstance* Loaded(const ScriptAssembler& a)
    {
        images.push_back(a.Build());
        ScriptInstance* instance = ScriptInstance::FindById(ScriptInstance::Create());
        EXPECT_TRUE(instance->LoadProgram(images.back().data(), uint32_t(images.back().size())));
        return instance;
    }
    static int32_t Global(int32_t i) { return ScriptGlobalVars.Get<int32_t>(i); }

    FakeScriptWorld world;
    FakeScriptOwnedObjects owned;
    std::vector<std::vector<uint8_t>> images;
};

using ScriptRuntimeTest = ScriptRuntimeOver<testing::Test>;
