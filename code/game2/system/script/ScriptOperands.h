#pragma once
// What the script operations share: the classes of operand types that pick a row or column of an
// operation's type table, the numbers an operand gives, the pops of value operands and of assignment
// targets, and the push of a variable's value by the variable's own type. Only the operations use these.
#include <cstdint>
#include <cstring>

#include "game2/system/script/ScriptConvert.h"
#include "game2/system/script/ScriptVM.h"
#include "game2/system/script/ScriptVarRef.h"

namespace scriptop {

// Narrow: int8, int16 or int32. None: an operand whose pop failed; no operation accepts it.
enum class Kind : uint8_t { Narrow, Long, Float, Text, None };

inline Kind KindOf(uint8_t type)
{
    switch (type) {
    case kScriptInt8:
    case kScriptInt16:
    case kScriptInt32: return Kind::Narrow;
    case kScriptInt64: return Kind::Long;
    case kScriptFloat: return Kind::Float;
    case kScriptString: return Kind::Text;
    default: return Kind::None;
    }
}

inline bool IsInteger(Kind k) { return k == Kind::Narrow || k == Kind::Long; }
inline bool IsNumber(Kind k) { return IsInteger(k) || k == Kind::Float; }

inline float FloatFromBits(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

inline uint32_t BitsFromFloat(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

// A narrow operand sign-extended to 32 bits from its own width.
inline int32_t Narrow(const ScriptOperand& v)
{
    switch (v.type) {
    case kScriptInt8: return int8_t(v.value);
    case kScriptInt16: return int16_t(v.value);
    default: return int32_t(v.value);
    }
}

// An integer operand sign-extended to 64 bits (an int64 whole).
inline int64_t Wide(const ScriptOperand& v)
{
    return v.type == kScriptInt64 ? v.Long() : int64_t(Narrow(v));
}

// A number operand as a float: a narrow integer converted, an int64 by way of double precision.
inline float ToFloat(const ScriptOperand& v)
{
    switch (KindOf(v.type)) {
    case Kind::Float: return FloatFromBits(v.value);
    case Kind::Long: return ScriptInt64ToFloat(v.Long());
    default: return float(Narrow(v));
    }
}

// A number operand as 32 bits: a narrow integer itself, an int64 its low half, a float truncated.
inline int32_t ToInt32(const ScriptOperand& v)
{
    switch (KindOf(v.type)) {
    case Kind::Float: return ScriptFloatToInt32(FloatFromBits(v.value));
    case Kind::Long: return int32_t(v.value);
    default: return Narrow(v);
    }
}

// Pops one operand evaluated; its kind, None when the pop failed (empty stack, unresolvable reference).
inline Kind PopValue(ScriptVM& vm, ScriptOperand* out)
{
    ScriptFrame* frame = vm.CurrentFrame();
    if (!frame || !frame->stack.Pop(out, true))
        return Kind::None;
    return KindOf(out->type);
}

// The operands of a binary value operation: the right one is popped first. Both are always consumed.
struct OperandPair {
    ScriptOperand left;
    ScriptOperand right;
    Kind l = Kind::None;
    Kind r = Kind::None;

    explicit OperandPair(ScriptVM& vm)
    {
        r = PopValue(vm, &right);
        l = PopValue(vm, &left);
    }
    bool Any(Kind k) const { return l == k || r == k; }
};

// The type a reference gets when the popped target is no variable reference at all; it pushes int8 0.
constexpr uint8_t kNoVariableType = 0xFF;

// Pops an assignment target raw and resolves it. A reference that names no store leaves ref without one
// but keeps its type bits; an entry that is not a variable reference gets kNoVariableType.
inline void PopTarget(ScriptVM& vm, ScriptVarRef* ref)
{
    ref->store = nullptr;
    ref->type = kNoVariableType;
    ScriptFrame* frame = vm.CurrentFrame();
    ScriptOperand raw;
    if (!frame || !frame->stack.Pop(&raw, false) || raw.type != kScriptRawOperand || (raw.words[0] & 0xF000) != 0x6000)
        return;
    ref->Resolve(frame->Scope(), raw.words, 5);
}

// Pushes the variable's value by its own type; without a store the zero value of that type (a string
// without a buffer), and int8 0 for a type that is none.
inline void PushVariable(ScriptVM& vm, const ScriptVarRef& ref)
{
    switch (ref.type) {
    case kScriptInt8:
    case kScriptInt16:
    case kScriptInt32: vm.PushInt(ref.GetInt32()); break;
    case kScriptInt64: vm.PushLong(ref.GetInt64()); break;
    case kScriptFloat: vm.PushFloat(ref.GetFloat()); break;
    case kScriptString: vm.PushText(ref.GetText()); break;
    default: vm.PushInt(0); break;
    }
}

// The bitwise operators, as the arithmetic and the assigning operators share them.
enum class Bits : uint8_t { And, Xor, Or };

template <typename I>
I CombineBits(Bits op, I a, I b)
{
    switch (op) {
    case Bits::And: return I(a & b);
    case Bits::Xor: return I(a ^ b);
    case Bits::Or: return I(a | b);
    }
    return 0;
}

} // namespace scriptop
