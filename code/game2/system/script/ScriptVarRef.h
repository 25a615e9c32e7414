#pragma once
// A resolved script variable: a store, a type code and an index in the array of that type. Reads convert
// the variable to the asked type; updates combine an operand of any type into the variable in place and
// keep the variable's type. Nothing here reports to the script: a read that finds no variable gives 0,
// 0.0 or the empty string, and an update that cannot be done returns false.
#include <cstdint>

#include "game2/system/script/ScriptHostObject.h"
#include "game2/system/script/ScriptString.h"
#include "game2/system/script/ScriptVarStore.h"

// The stores a running VM exposes to its variable references: its own variables (storage 0), its
// host-object table (storage 2) and its current frame's locals (storage 3). Storage 1 is ScriptGlobalVars.
struct ScriptVarScope {
    ScriptVarStore* own = nullptr;
    const ScriptHostObjectTable* hostObjects = nullptr;
    ScriptVarStore* locals = nullptr;
};

struct ScriptVarRef {
    ScriptVarStore* store = nullptr;
    uint8_t type = 0;
    uint16_t index = 0;

    // Resolves the words of a variable-reference instruction: word 0 bits 0-2 type code, bits 3-4 storage;
    // word 1 index; storage 2 adds word 2 (bits 0-11 host-object index) and word 3 (element index). False,
    // with no store, for a type code above 5, too few words, a storage the scope lacks, or a host object
    // or element that does not exist. The type and index are filled in before the store is looked up.
    bool Resolve(const ScriptVarScope& scope, const uint16_t* words, uint32_t wordCount);

    // The variable converted to the asked type (a string reads as its length; numbers as their decimal or
    // float text). Without a store, or beyond the variable's array: 0, 0.0 or the empty string.
    ScriptString GetText() const;
    float GetFloat() const;
    int64_t GetInt64() const;
    int32_t GetInt32() const;
    int16_t GetInt16() const;
    int8_t GetInt8() const;

    // Updates by an operand, one family per operand type. Integers combine at the variable's width (int8,
    // int16, int32: the operand cut to that width; int64: sign-extended) with wrapping; a float operand or
    // variable makes the operation single precision, truncated back into an integer variable; a string
    // operand acts on a number variable as its length. A string variable accepts only add (append the
    // operand's text) and assign; an operand without a buffer appends nothing and assigns nothing, so
    // the variable keeps its text. False without a store, for an undefined combination, for a write the
    // store refuses, and for an integer division by 0, which leaves the variable unchanged. The most
    // negative value divided by -1 wraps to itself, as negation does.
    bool DivText(const ScriptString& x);
    bool MulText(const ScriptString& x);
    bool SubText(const ScriptString& x);
    bool AddText(const ScriptString& x);
    bool AssignText(const ScriptString& x);
    bool DivFloat(float x);
    bool MulFloat(float x);
    bool SubFloat(float x);
    bool AddFloat(float x);
    bool AssignFloat(float x);
    bool DivInt64(int64_t x);
    bool MulInt64(int64_t x);
    bool SubInt64(int64_t x);
    bool AddInt64(int64_t x);
    bool AssignInt64(int64_t x);
    bool DivInt32(int32_t x);
    bool MulInt32(int32_t x);
    bool SubInt32(int32_t x);
    bool AddInt32(int32_t x);
    bool AssignInt32(int32_t x);
    bool DivInt16(int16_t x);
    bool MulInt16(int16_t x);
    bool SubInt16(int16_t x);
    bool AddInt16(int16_t x);
    bool AssignInt16(int16_t x);
    bool DivInt8(int8_t x);
    bool MulInt8(int8_t x);
    bool SubInt8(int8_t x);
    bool AddInt8(int8_t x);
    bool AssignInt8(int8_t x);

    // The five members of each family.
    enum class Update : uint8_t { Div, Mul, Sub, Add, Assign };

private:
    template <typename To>
    To Read() const;
    // x is the operand sign-extended to 64 bits; operandType tells whether it is an int64 (taken whole).
    bool UpdateInt(Update op, uint8_t operandType, int64_t x);
    bool UpdateFloat(Update op, float x);
    bool UpdateText(Update op, const ScriptString& x);
};
