#pragma once
// Registered commands called as a script's call instruction calls them: the arguments pushed in order,
// the command found by its name and signature letters (result first: I int32, F float, T text), and its
// result popped. A handler that fails makes the script see -1 (0.0 or "" for other result types).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game2/system/script/ScriptFunctionDef.h"
#include "game2/system/script/ScriptVM.h"

struct ScriptArg {
    ScriptArg(int32_t v) : kind(kInt), i(v) {}
    ScriptArg(float v) : kind(kFloat), f(v) {}
    ScriptArg(const char* v) : kind(kText), t(v) {}
    enum Kind { kInt, kFloat, kText } kind;
    int32_t i = 0;
    float f = 0.0f;
    const char* t = "";
};

class ScriptCommandCall {
public:
    static ScriptFunctionDef* Find(const char* name, const char* letters)
    {
        ScriptCallContext signature;
        signature.InitFromSignature(name, letters);
        return ScriptFunctionDef::Lookup(signature);
    }
    int32_t Int(const char* name, const char* letters, std::initializer_list<ScriptArg> args = {})
    {
        return Run(name, letters, args) ? vm.PopInt() : -1;
    }
    float Float(const char* name, const char* letters, std::initializer_list<ScriptArg> args = {})
    {
        return Run(name, letters, args) ? vm.PopFloat() : 0.0f;
    }
    std::string Text(const char* name, const char* letters, std::initializer_list<ScriptArg> args = {})
    {
        return Run(name, letters, args) ? std::string(vm.PopText().CStr()) : std::string();
    }

    ScriptVM vm;

private:
    bool Run(const char* name, const char* letters, std::initializer_list<ScriptArg> args)
    {
        for (const ScriptArg& a : args) {
            if (a.kind == ScriptArg::kInt)
                vm.PushInt(a.i);
            else if (a.kind == ScriptArg::kFloat)
                vm.PushFloat(a.f);
            else
                vm.PushText(ScriptString(a.t));
        }
        ScriptFunctionDef* def = Find(name, letters);
        EXPECT_NE(def, nullptr) << name << " " << letters;
        return def != nullptr && vm.CallHost(def);
    }
};
