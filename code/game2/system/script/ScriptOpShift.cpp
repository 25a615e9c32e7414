// The shift operations: plain shifts on the two's complement value (sign fill to the right), logical
// shifts on an unsigned view (zero fill), and the four that shift a variable in place. Only integers
// shift. A 32-bit shift counts by the low five bits of the right operand; a 64-bit shift by its low eight
// bits, where 64 and more shift every bit out.
#include "game2/system/script/ScriptOperands.h"

using namespace scriptop;

namespace {

enum class Shift : uint8_t { LeftLogical, RightLogical, Left, Right };

uint32_t Count32(const ScriptOperand& r) { return uint32_t(Wide(r)) & 31; }
uint32_t Count64(const ScriptOperand& r) { return uint32_t(Wide(r)) & 0xFF; }

int64_t Shift64(Shift kind, int64_t value, uint32_t count)
{
    switch (kind) {
    case Shift::LeftLogical:
    case Shift::Left: return count >= 64 ? 0 : int64_t(uint64_t(value) << count);
    case Shift::RightLogical: return count >= 64 ? 0 : int64_t(uint64_t(value) >> count);
    case Shift::Right: return count >= 64 ? (value < 0 ? -1 : 0) : value >> count;
    }
    return 0;
}

// The width of the unsigned view a logical shift takes of a narrow or int64 left operand.
enum class View : uint8_t { Bits16, Bits32, Bits64 };

View LogicalView(uint8_t leftType, uint8_t rightType)
{
    if (leftType == kScriptInt64 || rightType == kScriptInt64)
        return View::Bits64;
    if (leftType != kScriptInt32 && rightType == kScriptInt8)
        return View::Bits16;
    return View::Bits32;
}

void ShiftValue(ScriptVM& vm, Shift kind)
{
    OperandPair p(vm);
    if (!IsInteger(p.l) || !IsInteger(p.r))
        return;
    if (kind == Shift::LeftLogical || kind == Shift::RightLogical) {
        View view = LogicalView(p.left.type, p.right.type);
        if (view == View::Bits64) {
            vm.PushLong(Shift64(kind, Wide(p.left), Count64(p.right)));
            return;
        }
        uint32_t bits = view == View::Bits16 ? uint32_t(uint16_t(Narrow(p.left))) : uint32_t(Narrow(p.left));
        uint32_t count = Count32(p.right);
        vm.PushInt(int32_t(kind == Shift::LeftLogical ? bits << count : bits >> count));
        return;
    }
    if (p.l == Kind::Long) {
        vm.PushLong(Shift64(kind, p.left.Long(), Count64(p.right)));
        return;
    }
    // A narrow left operand shifts in 32 bits; an int64 count only widens the pushed type.
    uint32_t count = Count32(p.right);
    int32_t result = kind == Shift::Left ? int32_t(uint32_t(Narrow(p.left)) << count) : Narrow(p.left) >> count;
    if (p.r == Kind::Long)
        vm.PushLong(result);
    else
        vm.PushInt(result);
}

// The variable is read as int64, shifted in 64 bits and written back through the int64 assign, which
// converts to the variable's type. A float or string count leaves it unchanged; its value is pushed in
// every case.
void ShiftVariable(ScriptVM& vm, Shift kind)
{
    ScriptOperand count;
    Kind k = PopValue(vm, &count);
    ScriptVarRef ref;
    PopTarget(vm, &ref);
    if (IsInteger(k) && ref.store)
        ref.AssignInt64(Shift64(kind, ref.GetInt64(), Count64(count)));
    PushVariable(vm, ref);
}

} // namespace

void ScriptVM::OpShiftLeftLogical() { ShiftValue(*this, Shift::LeftLogical); }
void ScriptVM::OpShiftRightLogical() { ShiftValue(*this, Shift::RightLogical); }
void ScriptVM::OpShiftLeft() { ShiftValue(*this, Shift::Left); }
void ScriptVM::OpShiftRight() { ShiftValue(*this, Shift::Right); }
void ScriptVM::OpShiftLeftLogicalAssign() { ShiftVariable(*this, Shift::LeftLogical); }
void ScriptVM::OpShiftRightLogicalAssign() { ShiftVariable(*this, Shift::RightLogical); }
void ScriptVM::OpShiftLeftAssign() { ShiftVariable(*this, Shift::Left); }
void ScriptVM::OpShiftRightAssign() { ShiftVariable(*this, Shift::Right); }
