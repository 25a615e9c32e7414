// The operation table of the step, the no-op and the three unary operations.
#include "game2/system/script/ScriptOperands.h"

using namespace scriptop;

namespace {

struct OperationEntry {
    void (ScriptVM::*run)();
    uint8_t operands; // entries the operation pops: a right operand or a target counts as one
};

// Must match the number of rows below: a smaller count does not compile, and a larger one leaves
// trailing entries with a null run that RunOperation would then call.
constexpr uint16_t kOperationCount = 40;

// The operation number is the index into this table, so moving a row changes what existing numbers
// run: 7 is OpAdd and 39 is OpShiftRightAssign.
constexpr OperationEntry kOperations[kOperationCount] = {
    {nullptr, 0},
    {&ScriptVM::OpNop, 0},
    {&ScriptVM::OpNeg, 1},
    {&ScriptVM::OpNot, 1},
    {&ScriptVM::OpBitNot, 1},
    {&ScriptVM::OpMul, 2},
    {&ScriptVM::OpDiv, 2},
    {&ScriptVM::OpAdd, 2},
    {&ScriptVM::OpSub, 2},
    {&ScriptVM::OpLess, 2},
    {&ScriptVM::OpLessEqual, 2},
    {&ScriptVM::OpGreater, 2},
    {&ScriptVM::OpGreaterEqual, 2},
    {&ScriptVM::OpEqual, 2},
    {&ScriptVM::OpNotEqual, 2},
    {&ScriptVM::OpBitAnd, 2},
    {&ScriptVM::OpBitXor, 2},
    {&ScriptVM::OpBitOr, 2},
    {&ScriptVM::OpLogicalAnd, 2},
    {&ScriptVM::OpLogicalOr, 2},
    {&ScriptVM::OpAssign, 2},
    {&ScriptVM::OpMulAssign, 2},
    {&ScriptVM::OpDivAssign, 2},
    {&ScriptVM::OpAddAssign, 2},
    {&ScriptVM::OpSubAssign, 2},
    {&ScriptVM::OpAndAssign, 2},
    {&ScriptVM::OpXorAssign, 2},
    {&ScriptVM::OpOrAssign, 2},
    {&ScriptVM::OpPreIncrement, 1},
    {&ScriptVM::OpPreDecrement, 1},
    {&ScriptVM::OpPostIncrement, 1},
    {&ScriptVM::OpPostDecrement, 1},
    {&ScriptVM::OpShiftLeftLogical, 2},
    {&ScriptVM::OpShiftRightLogical, 2},
    {&ScriptVM::OpShiftLeft, 2},
    {&ScriptVM::OpShiftRight, 2},
    {&ScriptVM::OpShiftLeftLogicalAssign, 2},
    {&ScriptVM::OpShiftRightLogicalAssign, 2},
    {&ScriptVM::OpShiftLeftAssign, 2},
    {&ScriptVM::OpShiftRightAssign, 2},
};

} // namespace

bool ScriptVM::RunOperation(uint16_t number)
{
    // Number 0 has a null entry, so it is refused along with every number from 40 up.
    if (number == 0 || number >= kOperationCount || !current)
        return false;
    const OperationEntry& op = kOperations[number];
    // Tested before the call, so a refused operation leaves the stack as it was: OpAdd with a
    // single entry present returns false and pops nothing.
    if (current->stack.Count() < op.operands)
        return false;
    (this->*op.run)();
    return true;
}

void ScriptVM::OpNop() {}

void ScriptVM::OpNeg()
{
    ScriptOperand v;
    switch (PopValue(*this, &v)) {
    // Subtracting as unsigned makes the lowest value wrap to itself instead of overflowing:
    // -2147483648 stays -2147483648.
    case Kind::Narrow: PushInt(int32_t(0u - uint32_t(Narrow(v)))); break;
    case Kind::Long: PushLong(int64_t(0ull - uint64_t(v.Long()))); break;
    case Kind::Float: PushFloat(FloatFromBits(v.value ^ 0x80000000u)); break; // NaN stays NaN, 0.0 gives -0.0
    default: break;
    }
}

void ScriptVM::OpNot()
{
    ScriptOperand v;
    switch (PopValue(*this, &v)) {
    case Kind::Narrow: PushInt(Narrow(v) == 0 ? 1 : 0); break;
    case Kind::Long: PushLong(v.Long() == 0 ? 1 : 0); break;
    // A float operand gets a float answer. -0.0 compares equal to zero and gives 1.0, while NaN
    // gives 0.0.
    case Kind::Float: PushFloat(FloatFromBits(v.value) == 0.0f ? 1.0f : 0.0f); break;
    default: break;
    }
}

void ScriptVM::OpBitNot()
{
    ScriptOperand v;
    switch (PopValue(*this, &v)) {
    case Kind::Narrow: PushInt(~Narrow(v)); break;
    case Kind::Long: PushLong(~v.Long()); break;
    // The bits are flipped on the int32 value, not on the float's own pattern: 2.0 becomes 2, ~2
    // is -3, and -3.0 is pushed.
    case Kind::Float: PushFloat(float(~ScriptFloatToInt32(FloatFromBits(v.value)))); break;
    default: break;
    }
}
