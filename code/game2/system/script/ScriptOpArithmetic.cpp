// Arithmetic (Mul, Div, Add, Sub) and bitwise (BitAnd, BitXor, BitOr) operations. Integer results wrap:
// they are computed on unsigned patterns, so no overflow is undefined and no division traps.
#include "game2/system/script/ScriptOperands.h"

using namespace scriptop;

namespace {

enum class Arith : uint8_t { Mul, Div, Add, Sub };

// Integer division truncates toward zero. It never traps: a zero divisor gives 0, and the most negative
// value over -1 gives itself, the wrapped quotient (as negation gives).
template <typename I>
I Divide(I a, I b)
{
    using U = std::make_unsigned_t<I>;
    if (b == 0)
        return 0;
    if (b == -1)
        return I(U(0) - U(a));
    return I(a / b);
}

template <typename I>
I ArithInteger(Arith op, I a, I b)
{
    using U = std::make_unsigned_t<I>;
    switch (op) {
    case Arith::Mul: return I(U(a) * U(b));
    case Arith::Div: return Divide(a, b);
    case Arith::Add: return I(U(a) + U(b));
    case Arith::Sub: return I(U(a) - U(b));
    }
    return 0;
}

float ArithFloat(Arith op, float a, float b)
{
    switch (op) {
    case Arith::Mul: return a * b;
    case Arith::Div: return a / b;
    case Arith::Add: return a + b;
    case Arith::Sub: return a - b;
    }
    return 0.0f;
}

// The sums and joins of Add with a string operand on either side.
void AddWithText(ScriptVM& vm, const OperandPair& p)
{
    if (p.l == Kind::Text) {
        const ScriptString& text = p.left.text;
        switch (p.r) {
        case Kind::Narrow: vm.PushText(text.Concat(Narrow(p.right))); break;
        case Kind::Long: vm.PushText(text.Concat(int32_t(p.right.value))); break; // the low 32 bits
        case Kind::Float: vm.PushText(text.Concat(FloatFromBits(p.right.value))); break;
        default: vm.PushText(text.Concat(p.right.text)); break;
        }
        return;
    }
    // A number plus a text adds the text's length at the number's own width.
    uint32_t length = p.right.text.Length();
    switch (p.left.type) {
    case kScriptInt8: vm.PushInt(int8_t(uint32_t(Narrow(p.left)) + length)); break;
    case kScriptInt16: vm.PushInt(int16_t(uint32_t(Narrow(p.left)) + length)); break;
    case kScriptInt32: vm.PushInt(int32_t(uint32_t(Narrow(p.left)) + length)); break;
    case kScriptInt64: vm.PushLong(int64_t(uint64_t(p.left.Long()) + length)); break;
    default: vm.PushInt(ScriptFloatToInt32(float(int32_t(length)) + FloatFromBits(p.left.value))); break;
    }
}

void Arithmetic(ScriptVM& vm, Arith op)
{
    OperandPair p(vm);
    if (p.Any(Kind::None))
        return;
    if (p.Any(Kind::Text)) {
        if (op == Arith::Add)
            AddWithText(vm, p);
        return;
    }
    if (p.Any(Kind::Float))
        vm.PushFloat(ArithFloat(op, ToFloat(p.left), ToFloat(p.right)));
    else if (p.Any(Kind::Long))
        vm.PushLong(ArithInteger<int64_t>(op, Wide(p.left), Wide(p.right)));
    else
        vm.PushInt(ArithInteger<int32_t>(op, Narrow(p.left), Narrow(p.right)));
}

// A float operand is truncated to int32 first. The result type follows the side of the float: on the right
// it makes a float result, on the left an integer result.
void Bitwise(ScriptVM& vm, Bits op)
{
    OperandPair p(vm);
    if (!IsNumber(p.l) || !IsNumber(p.r))
        return;
    if (p.r == Kind::Float) {
        int32_t r = ToInt32(p.right);
        if (p.l == Kind::Long)
            vm.PushFloat(ScriptInt64ToFloat(CombineBits<int64_t>(op, p.left.Long(), r)));
        else if (p.l == Kind::Narrow)
            vm.PushFloat(float(CombineBits<int32_t>(op, Narrow(p.left), r)));
        else
            vm.PushInt(CombineBits<int32_t>(op, ToInt32(p.left), r));
    } else if (p.Any(Kind::Long)) {
        int64_t l = p.l == Kind::Float ? int64_t(ToInt32(p.left)) : Wide(p.left);
        vm.PushLong(CombineBits<int64_t>(op, l, Wide(p.right)));
    } else {
        vm.PushInt(CombineBits<int32_t>(op, ToInt32(p.left), Narrow(p.right)));
    }
}

} // namespace

void ScriptVM::OpMul() { Arithmetic(*this, Arith::Mul); }
void ScriptVM::OpDiv() { Arithmetic(*this, Arith::Div); }
void ScriptVM::OpAdd() { Arithmetic(*this, Arith::Add); }
void ScriptVM::OpSub() { Arithmetic(*this, Arith::Sub); }
void ScriptVM::OpBitAnd() { Bitwise(*this, Bits::And); }
void ScriptVM::OpBitXor() { Bitwise(*this, Bits::Xor); }
void ScriptVM::OpBitOr() { Bitwise(*this, Bits::Or); }
