#pragma once
// A script's call of a registered int command with int arguments, through the host-function registry as the
// script machine makes it, for the program tests that drive the game's scripts from their hooks.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "game2/system/script/ScriptCallContext.h"
#include "game2/system/script/ScriptFunctionDef.h"
#include "game2/system/script/ScriptVM.h"

namespace program_script {

// The command's answer; -999 when it is not registered, -1 when the call fails.
inline int32_t CallCommand(const char* name, std::initializer_list<int32_t> arguments)
{
    ScriptCallContext signature;
    signature.InitFromSignature(name, std::string(arguments.size() + 1, 'I').c_str());
    ScriptFunctionDef* def = ScriptFunctionDef::Lookup(signature);
    if (def == nullptr)
        return -999;
    ScriptVM vm;
    for (int32_t argument : arguments)
        vm.PushInt(argument);
    return vm.CallHost(def) ? vm.PopInt() : -1;
}

} // namespace program_script
