// Comparisons (Less to NotEqual) and the logical operations (LogicalAnd, LogicalOr). A truth value is
// pushed as 1 or 0 in the type the operands select: int8, int64 or float.
#include "game2/system/script/ScriptOperands.h"

using namespace scriptop;

namespace {

enum class Cmp : uint8_t { Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };

// IEEE rules for floats: with a NaN only NotEqual holds.
template <typename T>
bool Compare(Cmp c, T a, T b)
{
    switch (c) {
    case Cmp::Less: return a < b;
    case Cmp::LessEqual: return a <= b;
    case Cmp::Greater: return a > b;
    case Cmp::GreaterEqual: return a >= b;
    case Cmp::Equal: return a == b;
    case Cmp::NotEqual: return a != b;
    }
    return false;
}

// The string's own comparisons: texts in unsigned byte order, or the text's length against a number as
// unsigned 32-bit values; every one is false when a string has no buffer.
template <typename Other>
bool CompareText(Cmp c, const ScriptString& text, const Other& other)
{
    switch (c) {
    case Cmp::Less: return text.Less(other);
    case Cmp::LessEqual: return text.LessEqual(other);
    case Cmp::Greater: return text.Greater(other);
    case Cmp::GreaterEqual: return text.GreaterEqual(other);
    case Cmp::Equal: return text.Equal(other);
    case Cmp::NotEqual: return text.NotEqual(other);
    }
    return false;
}

// A number on the left of a string: the ordered comparisons are the negations of the same comparison
// with the sides exchanged, so a number equal to the length is Less but not LessEqual.
Cmp NumberLeftOfText(Cmp c)
{
    switch (c) {
    case Cmp::Less: return Cmp::GreaterEqual; // number <= length
    case Cmp::LessEqual: return Cmp::Greater; // number < length
    case Cmp::Greater: return Cmp::LessEqual; // number >= length
    case Cmp::GreaterEqual: return Cmp::Less; // number > length
    default: return c;
    }
}

void Comparison(ScriptVM& vm, Cmp c)
{
    OperandPair p(vm);
    if (p.Any(Kind::None))
        return;
    if (p.Any(Kind::Text)) {
        bool result;
        if (p.l == Kind::Text && p.r == Kind::Text)
            result = CompareText(c, p.left.text, p.right.text);
        else if (p.l == Kind::Text)
            result = CompareText(c, p.left.text, ToInt32(p.right));
        else
            result = CompareText(NumberLeftOfText(c), p.right.text, ToInt32(p.left));
        if (p.l == Kind::Long)
            vm.PushLong(result ? 1 : 0);
        else
            vm.PushInt(result ? 1 : 0);
        return;
    }
    if (p.Any(Kind::Float))
        vm.PushFloat(Compare(c, ToFloat(p.left), ToFloat(p.right)) ? 1.0f : 0.0f);
    else if (p.Any(Kind::Long))
        vm.PushLong(Compare(c, Wide(p.left), Wide(p.right)) ? 1 : 0);
    else
        vm.PushInt(Compare(c, Narrow(p.left), Narrow(p.right)) ? 1 : 0);
}

// -0.0 is false and NaN is true.
bool Truth(const ScriptOperand& v)
{
    switch (KindOf(v.type)) {
    case Kind::Long: return v.Long() != 0;
    case Kind::Float: return FloatFromBits(v.value) != 0.0f;
    default: return Narrow(v) != 0;
    }
}

// Both operands were evaluated before the operation runs: nothing is skipped.
void Logical(ScriptVM& vm, bool both)
{
    OperandPair p(vm);
    if (!IsNumber(p.l) || !IsNumber(p.r))
        return;
    bool result = both ? Truth(p.left) && Truth(p.right) : Truth(p.left) || Truth(p.right);
    if (p.Any(Kind::Float))
        vm.PushFloat(result ? 1.0f : 0.0f);
    else if (p.Any(Kind::Long))
        vm.PushLong(result ? 1 : 0);
    else
        vm.PushInt(result ? 1 : 0);
}

} // namespace

void ScriptVM::OpLess() { Comparison(*this, Cmp::Less); }
void ScriptVM::OpLessEqual() { Comparison(*this, Cmp::LessEqual); }
void ScriptVM::OpGreater() { Comparison(*this, Cmp::Greater); }
void ScriptVM::OpGreaterEqual() { Comparison(*this, Cmp::GreaterEqual); }
void ScriptVM::OpEqual() { Comparison(*this, Cmp::Equal); }
void ScriptVM::OpNotEqual() { Comparison(*this, Cmp::NotEqual); }
void ScriptVM::OpLogicalAnd() { Logical(*this, true); }
void ScriptVM::OpLogicalOr() { Logical(*this, false); }
