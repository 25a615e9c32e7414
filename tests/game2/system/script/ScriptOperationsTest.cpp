#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "game2/system/script/ScriptVM.h"
#include "support/ScriptAssembler.h"

namespace {

enum Op : uint16_t {
    kNeg = 2, kNot, kBitNot, kMul, kDiv, kAdd, kSub, kLess, kLessEqual, kGreater, kGreaterEqual, kEqual,
    kNotEqual, kBitAnd, kBitXor, kBitOr, kLogicalAnd, kLogicalOr, kAssign, kMulAssign, kDivAssign, kAddAssign,
    kSubAssign, kAndAssign, kXorAssign, kOrAssign, kPreIncrement, kPreDecrement, kPostIncrement, kPostDecrement,
    kShiftLeftLogical, kShiftRightLogical, kShiftLeft, kShiftRight, kShiftLeftLogicalAssign,
    kShiftRightLogicalAssign, kShiftLeftAssign, kShiftRightAssign,
};

// A typed script value of a table row. Absent: no operand (or no result pushed).
struct Val {
    // NullText comes from a variable never given text, MissingText from a literal past the string table.
    enum Kind : uint8_t { Absent, Number, Text, NullText, MissingText } kind = Absent;
    uint8_t type = 0;
    int64_t i = 0;
    float f = 0.0f;
    const char* text = nullptr;
};

Val I8(int8_t v) { return {Val::Number, kScriptInt8, v}; }
Val I16(int16_t v) { return {Val::Number, kScriptInt16, v}; }
Val I32(int32_t v) { return {Val::Number, kScriptInt32, v}; }
Val I64(int64_t v) { return {Val::Number, kScriptInt64, v}; }
Val F(float v) { return {Val::Number, kScriptFloat, 0, v}; }
Val S(const char* t) { return {Val::Text, kScriptString, 0, 0.0f, t}; }
Val NullS() { return {Val::NullText, kScriptString}; }
Val MissingS() { return {Val::MissingText, kScriptString}; }
const Val kNothing{};

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

std::string Describe(const Val& v)
{
    switch (v.kind) {
    case Val::Absent: return "nothing";
    case Val::NullText: return "null string";
    case Val::MissingText: return "string literal outside the table";
    case Val::Text: return std::string("text '") + v.text + "'";
    default: break;
    }
    static const char* names[] = {"int8", "int16", "int32", "int64", "float"};
    return std::string(names[v.type]) + " " + (v.type == kScriptFloat ? std::to_string(v.f) : std::to_string(v.i));
}

// Emits an operand. int8 and int16 values and null strings only come from variables: they are put into the
// VM's own variable of that type at slot; the other types are literals.
void EmitOperand(ScriptAssembler& a, ScriptCode& code, const Val& v, uint16_t slot)
{
    switch (v.kind) {
    case Val::Absent: return;
    case Val::Text: code.String(a.AddString(v.text)); return;
    case Val::NullText: code.Var(kScriptString, 0, slot); return;
    case Val::MissingText: code.String(0x7FFF); return;
    default: break;
    }
    switch (v.type) {
    case kScriptInt8:
    case kScriptInt16: code.Var(v.type, 0, slot); break;
    case kScriptInt32: code.Int32(int32_t(v.i)); break;
    case kScriptInt64: code.Int64(v.i); break;
    default: code.Float(v.f); break;
    }
}

// Gives the VM's own variable at slot the value v (numbers of any type, and texts).
void SetOwnVariable(ScriptVM& vm, const Val& v, uint16_t slot)
{
    ScriptVarStore& own = vm.OwnVars();
    if (v.kind == Val::Text) {
        ASSERT_TRUE(own.SetText(slot, ScriptString(v.text)));
        return;
    }
    if (v.kind != Val::Number)
        return;
    switch (v.type) {
    case kScriptInt8: ASSERT_TRUE(own.Set<int8_t>(slot, int8_t(v.i))); break;
    case kScriptInt16: ASSERT_TRUE(own.Set<int16_t>(slot, int16_t(v.i))); break;
    case kScriptInt32: ASSERT_TRUE(own.Set<int32_t>(slot, int32_t(v.i))); break;
    case kScriptInt64: ASSERT_TRUE(own.Set<int64_t>(slot, v.i)); break;
    default: ASSERT_TRUE(own.Set<float>(slot, v.f)); break;
    }
}

void ExpectValue(const ScriptOperand& got, const Val& want)
{
    ASSERT_EQ(int(got.type), int(want.type)) << "expected " << Describe(want);
    switch (want.kind) {
    case Val::Text:
        EXPECT_TRUE(got.text.HasBuffer());
        EXPECT_STREQ(got.text.CStr(), want.text);
        return;
    case Val::NullText:
    case Val::MissingText: EXPECT_FALSE(got.text.HasBuffer()) << got.text.CStr(); return;
    default: break;
    }
    if (want.type == kScriptFloat) {
        float f;
        std::memcpy(&f, &got.value, 4);
        if (std::isnan(want.f))
            EXPECT_TRUE(std::isnan(f)) << f;
        else
            EXPECT_EQ(std::memcmp(&f, &want.f, 4), 0) << f << " (bit for bit) expected " << want.f;
    } else if (want.type == kScriptInt64) {
        EXPECT_EQ(got.Long(), want.i);
    } else {
        EXPECT_EQ(int64_t(int32_t(got.value)), want.i);
    }
}

// The sentinel pushed below the operands: an operation that pushes nothing leaves it on top.
constexpr int32_t kSentinel = 0x5EED;

struct Program {
    std::vector<uint8_t> image;
    ScriptVM vm;
};

// Runs the function to its end. The VM stays on its outermost frame, whose operand stack keeps what the
// code left there.
void RunProgram(Program& p, const ScriptAssembler& a, void (*setup)(ScriptVM&, const void*) = nullptr,
    const void* ctx = nullptr)
{
    p.image = a.Build();
    ASSERT_TRUE(p.vm.Load(p.image.data(), p.image.size()));
    if (setup)
        setup(p.vm, ctx);
    for (int i = 0; i < 100 && p.vm.Step(); ++i) {
    }
}

struct ValueCase {
    uint16_t op;
    Val left; // absent for the unary operations
    Val right;
    Val result; // absent: nothing is pushed
};

// Operands then the operation, with the sentinel below: the stack afterwards is the sentinel and the
// result, or the sentinel alone.
void CheckValueOperation(const ValueCase& c)
{
    ScriptAssembler a;
    ScriptCode& code = a.AddFunction("Main").code;
    code.Int32(kSentinel);
    EmitOperand(a, code, c.left, 0);
    EmitOperand(a, code, c.right, 1);
    code.Op(c.op);
    Program p;
    RunProgram(p, a, [](ScriptVM& vm, const void* ctx) {
        const auto* row = static_cast<const ValueCase*>(ctx);
        SetOwnVariable(vm, row->left, 0);
        SetOwnVariable(vm, row->right, 1);
    }, &c);
    const ScriptOperandStack& stack = p.vm.CurrentFrame()->stack;
    if (c.result.kind == Val::Absent) {
        ASSERT_EQ(stack.Count(), 1u);
        EXPECT_EQ(p.vm.PopInt(), kSentinel);
        return;
    }
    ASSERT_EQ(stack.Count(), 2u);
    ExpectValue(stack.Top(), c.result);
}

} // namespace

TEST(ScriptOperations, ValueOperationsFollowTheirTypeTables)
{
    const ValueCase cases[] = {
        // Unary: the 32-bit negation wraps, and PushInt picks the type by value.
        {kNeg, kNothing, I8(-128), I16(128)},
        {kNeg, kNothing, I32(INT_MIN), I64(INT_MIN)},
        {kNeg, kNothing, I64(LLONG_MIN), I64(LLONG_MIN)},
        {kNeg, kNothing, F(0.0f), F(-0.0f)},
        {kNeg, kNothing, S("abc"), kNothing},
        {kNot, kNothing, F(kNaN), F(0.0f)},
        {kNot, kNothing, F(-0.0f), F(1.0f)},
        {kNot, kNothing, I64(0), I64(1)},
        {kNot, kNothing, I16(300), I8(0)},
        {kBitNot, kNothing, I8(0), I8(-1)},
        {kBitNot, kNothing, F(2.5f), F(-3.0f)},
        {kBitNot, kNothing, I64(0), I64(-1)},
        {kNot, kNothing, S(""), kNothing},
        // Arithmetic on numbers: result type by value for 32-bit work, int64 and float by operand.
        {kAdd, I32(100), I32(27), I8(127)},
        {kAdd, I32(100), I32(28), I16(128)},
        {kAdd, I32(40000), I32(1), I64(40001)},
        {kAdd, I32(INT_MAX), I32(1), I64(INT_MIN)},
        {kDiv, I32(7), I32(2), I8(3)},
        {kDiv, I32(-7), I32(2), I8(-3)},
        {kMul, I32(100000), I32(100000), I64(1410065408)},
        {kMul, I8(-2), I64(3), I64(-6)},
        {kSub, I64(1), I32(2), I64(-1)},
        {kSub, I16(1), F(0.25f), F(0.75f)},
        {kMul, I64(16777217), F(1.0f), F(16777216.0f)},
        {kDiv, F(1.0f), F(0.0f), F(kInf)},
        {kDiv, F(0.0f), F(0.0f), F(kNaN)},
        // Add with a text: the number plus the length at the number's own width, or joined text.
        {kAdd, I8(5), S("abc"), I8(8)},
        {kAdd, I8(127), S("a"), I8(-128)},
        {kAdd, I16(300), S("a"), I16(301)},
        {kAdd, I64(1), S("ab"), I64(3)},
        {kAdd, F(2.5f), S("ab"), I8(4)},
        {kAdd, S("abc"), I32(12), S("abc12")},
        {kAdd, S("v"), I32(-5), S("v-5")},
        {kAdd, S("x"), F(-1.25f), S("x-1.250")},
        {kAdd, S("ab"), S("cd"), S("abcd")},
        {kAdd, S("key"), I64(4294967297LL), S("key1")},
        {kAdd, NullS(), NullS(), NullS()},
        {kAdd, NullS(), I32(5), S("5")},
        {kAdd, S("a"), NullS(), S("a")},
        {kMul, I32(3), S("abc"), kNothing},
        {kSub, S("abc"), I32(1), kNothing},
        {kDiv, S("abc"), S("a"), kNothing},
        // Bitwise: a float is truncated; it gives a float result on the right, an integer on the left.
        {kBitOr, I8(1), F(2.5f), F(3.0f)},
        {kBitOr, F(2.5f), I8(1), I8(3)},
        {kBitAnd, I64(0x100000003LL), F(2.5f), F(2.0f)},
        {kBitAnd, F(-1.5f), I64(0x1FF), I64(0x1FF)},
        {kBitXor, F(7.9f), F(2.1f), I8(5)},
        {kBitXor, I32(-1), I16(0x0F0F), I16(int16_t(0xF0F0))},
        {kBitAnd, S("a"), I32(1), kNothing},
        // Comparisons of numbers.
        {kLess, I32(3), I32(5), I8(1)},
        {kLess, I64(3), I32(5), I64(1)},
        {kEqual, F(1.0f), I32(1), F(1.0f)},
        {kEqual, F(kNaN), F(kNaN), F(0.0f)},
        {kNotEqual, F(kNaN), F(kNaN), F(1.0f)},
        {kGreaterEqual, F(kNaN), I32(0), F(0.0f)},
        {kEqual, F(-0.0f), I32(0), F(1.0f)},
        {kGreater, I8(-1), I16(-2), I8(1)},
        // A text against a number compares its length, unsigned; a number on the left negates the
        // exchanged comparison.
        {kEqual, S("abc"), I32(3), I8(1)},
        {kLess, S("abc"), I32(-1), I8(1)},
        {kGreater, S("abc"), F(2.9f), I8(1)},
        {kLess, I32(3), S("abc"), I8(1)},
        {kLessEqual, I32(3), S("abc"), I8(0)},
        {kGreater, I32(3), S("abc"), I8(1)},
        {kGreaterEqual, I32(3), S("abc"), I8(0)},
        {kGreater, I64(2), S("abc"), I64(0)},
        {kNotEqual, I64(2), S("abc"), I64(1)},
        {kEqual, NullS(), I32(0), I8(0)},
        {kNotEqual, NullS(), I32(5), I8(0)},
        {kNotEqual, S("a"), NullS(), I8(0)},
        {kNotEqual, I64(0), NullS(), I64(0)},
        // A literal past the string table is null too, unlike the empty text.
        {kEqual, MissingS(), I32(0), I8(0)},
        {kNotEqual, MissingS(), I32(5), I8(0)},
        {kNotEqual, S("a"), MissingS(), I8(0)},
        {kLess, I32(1), MissingS(), I8(0)},
        {kEqual, S(""), I32(0), I8(1)},
        {kAdd, MissingS(), S("b"), S("b")},
        {kLess, S("abc"), S("abd"), I8(1)},
        {kEqual, S("abc"), S("abc"), I8(1)},
        {kLess, S(""), S("a"), I8(1)},
        {kGreater, S("\xE9"), S("z"), I8(1)},
        // Logical operations: both operands evaluated; -0.0 is false, NaN true.
        {kLogicalAnd, I32(2), F(kNaN), F(1.0f)},
        {kLogicalOr, I32(0), I64(0), I64(0)},
        {kLogicalAnd, I8(3), I16(-1), I8(1)},
        {kLogicalOr, F(-0.0f), I32(0), F(0.0f)},
        {kLogicalOr, S("abc"), I32(1), kNothing},
        {kLogicalAnd, I32(1), S("abc"), kNothing},
        // Shifts: 32-bit counts modulo 32, 64-bit counts by the low eight bits.
        {kShiftLeft, I32(1), I32(31), I64(INT_MIN)},
        {kShiftLeft, I32(1), I32(32), I8(1)},
        {kShiftLeft, I32(1), I64(40), I64(256)},
        {kShiftLeft, I64(1), I32(40), I64(1099511627776LL)},
        {kShiftLeft, I64(5), I64(256), I64(5)},
        {kShiftLeft, I64(1), I32(64), I64(0)},
        {kShiftLeftLogical, I8(-1), I8(1), I64(131070)},
        {kShiftLeft, I8(-1), I8(1), I8(-2)},
        {kShiftRight, I32(-8), I32(1), I8(-4)},
        {kShiftRight, I64(-8), I32(70), I64(-1)},
        {kShiftRight, I8(-1), I64(1), I64(-1)},
        {kShiftRightLogical, I64(8), I32(64), I64(0)},
        {kShiftRightLogical, I8(-1), I8(1), I16(32767)},
        {kShiftRightLogical, I8(-1), I32(1), I64(2147483647)},
        {kShiftRightLogical, I8(-1), I64(1), I64(LLONG_MAX)},
        {kShiftRightLogical, I16(-1), I8(4), I16(0x0FFF)},
        {kShiftRightLogical, I32(-1), I8(28), I8(15)},
        {kShiftLeft, I32(1), F(1.0f), kNothing},
        {kShiftRight, S("a"), I32(1), kNothing},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << c.op << ": " << Describe(c.left) << ", " << Describe(c.right));
        CheckValueOperation(c);
    }
}

// The integer divisions test nothing before dividing and must not trap: a zero divisor gives 0 of the
// result's type, and the most negative value over -1 gives itself.
TEST(ScriptOperations, IntegerDivisionNeverTraps)
{
    const ValueCase cases[] = {
        {kDiv, I32(7), I32(0), I8(0)},
        {kDiv, I64(7), I32(0), I64(0)},
        {kDiv, I32(INT_MIN), I32(-1), I64(INT_MIN)},
        {kDiv, I64(LLONG_MIN), I64(-1), I64(LLONG_MIN)},
        {kDiv, I32(INT_MIN), I64(-1), I64(2147483648LL)},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(testing::Message() << Describe(c.left) << " / " << Describe(c.right));
        CheckValueOperation(c);
    }
}

namespace {

struct VariableCase {
    uint16_t op;
    Val before; // the variable's type and value
    Val right;  // absent for the increments
    Val after;
    Val pushed; // absent: nothing is pushed
};

constexpr uint16_t kTargetSlot = 2;

void CheckVariableOperation(const VariableCase& c)
{
    ScriptAssembler a;
    ScriptCode& code = a.AddFunction("Main").code;
    code.Int32(kSentinel);
    code.Var(c.before.type, 0, kTargetSlot);
    EmitOperand(a, code, c.right, 1);
    code.Op(c.op);
    Program p;
    RunProgram(p, a, [](ScriptVM& vm, const void* ctx) {
        const auto* row = static_cast<const VariableCase*>(ctx);
        SetOwnVariable(vm, row->before, kTargetSlot);
        SetOwnVariable(vm, row->right, 1);
    }, &c);
    const ScriptOperandStack& stack = p.vm.CurrentFrame()->stack;
    if (c.pushed.kind == Val::Absent) {
        EXPECT_EQ(stack.Count(), 1u);
    } else {
        ASSERT_EQ(stack.Count(), 2u);
        ExpectValue(stack.Top(), c.pushed);
    }
    // Read the variable back through a pushed reference, evaluated by its own type.
    p.vm.CurrentFrame()->stack.Clear();
    const uint16_t ref[2] = {uint16_t(0x6000 | c.before.type), kTargetSlot};
    ASSERT_TRUE(p.vm.CurrentFrame()->stack.PushRaw(ref, 2));
    ScriptOperand now;
    ASSERT_TRUE(p.vm.CurrentFrame()->stack.Pop(&now, true));
    SCOPED_TRACE("the variable afterwards");
    ExpectValue(now, c.after);
}

} // namespace

TEST(ScriptOperations, VariableOperationsKeepTheVariablesType)
{
    const VariableCase cases[] = {
        // Assign converts into the variable.
        {Op::kAssign, I8(0), I32(300), I8(44), I8(44)},
        {Op::kAssign, I32(0), F(-2.7f), I32(-2), I8(-2)},
        {Op::kAssign, I64(0), F(-1e10f), I64(-10000000000LL), I64(-10000000000LL)},
        {Op::kAssign, S("old"), F(2.5f), S("2.500"), S("2.500")},
        {Op::kAssign, I32(0), S("abcde"), I32(5), I8(5)},
        {Op::kAssign, F(0.0f), I64(1), F(1.0f), F(1.0f)},
        {Op::kAssign, S("old"), I64(4294967297LL), S("1"), S("1")},
        // A string without a buffer assigns nothing: the variable keeps its text.
        {Op::kAssign, S("old"), NullS(), S("old"), S("old")},
        {Op::kAssign, S("old"), MissingS(), S("old"), S("old")},
        {Op::kAssign, S("old"), S(""), S(""), S("")},
        // Compound assignments compute in the variable's type.
        {kMulAssign, I16(1000), I32(70000), I16(7552), I16(7552)}, // 1000 * 4464, low 16 bits
        {kMulAssign, I64(3), F(0.5f), I64(1), I64(1)},
        {kDivAssign, I32(7), F(2.0f), I32(3), I8(3)},
        {kDivAssign, F(1.0f), I32(4), F(0.25f), F(0.25f)},
        {kDivAssign, I8(100), I32(300), I8(2), I8(2)}, // 300 cut to 8 bits is 44
        {kMulAssign, S("ab"), I32(2), S("ab"), S("ab")},
        {kAddAssign, I8(100), I32(100), I8(-56), I8(-56)},
        {kAddAssign, S("ab"), I32(7), S("ab7"), S("ab7")},
        {kAddAssign, S("ab"), F(-0.25f), S("ab-0.250"), S("ab-0.250")},
        {kAddAssign, S("ab"), S("cd"), S("abcd"), S("abcd")},
        {kAddAssign, I16(1), S("abc"), I16(4), I8(4)},
        {kSubAssign, S("ab"), I32(1), S("ab"), S("ab")},
        {kSubAssign, F(1.0f), S("abc"), F(-2.0f), F(-2.0f)},
        // Bitwise assignments work at the right operand's width.
        {kOrAssign, I32(4660), I8(1), I32(53), I8(53)},
        {kOrAssign, I32(0x12345), I32(2), I32(0x12347), I64(0x12347)},
        {kXorAssign, I64(0x100000001LL), I64(1), I64(0x100000000LL), I64(0x100000000LL)},
        {kAndAssign, F(7.9f), I8(3), F(3.0f), F(3.0f)},
        {kAndAssign, I32(6), F(3.0f), I32(6), I8(6)},
        // Increments: the post forms push the old value; a string variable pushes nothing.
        {kPostIncrement, I32(5), kNothing, I32(6), I8(5)},
        {kPreDecrement, F(0.5f), kNothing, F(-0.5f), F(-0.5f)},
        {Op::kPreIncrement, I8(127), kNothing, I8(-128), I8(-128)},
        {kPostDecrement, I64(LLONG_MIN), kNothing, I64(LLONG_MAX), I64(LLONG_MIN)},
        {Op::kPreIncrement, S("ab"), kNothing, S("ab"), kNothing},
        {kPostDecrement, S("ab"), kNothing, S("ab"), kNothing},
        // Shift assignments: 64-bit shifts written back through the int64 assign.
        {kShiftRightLogicalAssign, I8(-128), I32(1), I8(-64), I8(-64)},
        {kShiftLeftAssign, I16(0x4001), I32(1), I16(-32766), I16(-32766)},
        {kShiftLeftLogicalAssign, I32(1), I32(40), I32(0), I8(0)},
        {kShiftRightAssign, I64(-8), I32(70), I64(-1), I64(-1)},
        {kShiftLeftAssign, I32(5), F(1.0f), I32(5), I8(5)},
        {kShiftRightAssign, I32(5), S("a"), I32(5), I8(5)},
        // Integer division by 0 leaves the variable as it was; the most negative value over -1 stays.
        {kDivAssign, I32(7), I32(0), I32(7), I8(7)},
        {kDivAssign, I8(100), I32(256), I8(100), I8(100)},
        {kDivAssign, I32(7), S(""), I32(7), I8(7)},
        {kDivAssign, I8(-128), I32(-1), I8(-128), I8(-128)},
        {kDivAssign, I64(LLONG_MIN), I64(-1), I64(LLONG_MIN), I64(LLONG_MIN)},
    };
    for (const VariableCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << c.op << ": " << Describe(c.before) << ", " << Describe(c.right));
        CheckVariableOperation(c);
    }
}

// A target that names no variable is not written, yet the operation pushes the zero value of the
// reference's type (int8 0 for type bits that name no type). A right operand that does not evaluate
// leaves the variable as it was; a value operand that does not evaluate is consumed with its partner and
// nothing is pushed.
TEST(ScriptOperations, TargetsAndOperandsThatNameNothing)
{
    const struct {
        const char* what;
        void (*emit)(ScriptCode&);
        Val pushed;
    } cases[] = {
        {"float element of a missing host object += 1",
            [](ScriptCode& c) { c.Int32(kSentinel).HostVar(kScriptFloat, 0, 5, 0).Int32(1).Op(kAddAssign); }, F(0.0f)},
        {"string element of a missing host object = 'a'",
            [](ScriptCode& c) { c.Int32(kSentinel).HostVar(kScriptString, 0, 5, 0).String(0).Op(Op::kAssign); }, NullS()},
        {"++ of an int16 element of a missing host object",
            [](ScriptCode& c) { c.Int32(kSentinel).HostVar(kScriptInt16, 0, 5, 0).Op(Op::kPreIncrement); }, I8(0)},
        {"reference of type 6 >>= 1",
            [](ScriptCode& c) { c.Int32(kSentinel).Var(6, 0, 0).Int32(1).Op(kShiftRightAssign); }, I8(0)},
        {"a literal as target", [](ScriptCode& c) { c.Int32(kSentinel).Int32(9).Int32(1).Op(Op::kAssign); }, I8(0)},
        {"x = 6; x &= missing element", [](ScriptCode& c) {
             c.Var(kScriptInt32, 3, 0).Int32(6).Op(Op::kAssign).EndStatement();
             c.Int32(kSentinel).Var(kScriptInt32, 3, 0).HostVar(kScriptInt32, 0, 5, 0).Op(kAndAssign);
         }, I8(6)},
        {"x = 6; x *= missing element", [](ScriptCode& c) {
             c.Var(kScriptInt32, 3, 0).Int32(6).Op(Op::kAssign).EndStatement();
             c.Int32(kSentinel).Var(kScriptInt32, 3, 0).HostVar(kScriptInt32, 0, 5, 0).Op(kMulAssign);
         }, I8(6)},
        {"missing element + 1",
            [](ScriptCode& c) { c.Int32(kSentinel).HostVar(kScriptInt32, 0, 5, 0).Int32(1).Op(kAdd); }, kNothing},
        {"1 < missing element",
            [](ScriptCode& c) { c.Int32(kSentinel).Int32(1).HostVar(kScriptInt32, 0, 5, 0).Op(kLess); }, kNothing},
        {"-missing element",
            [](ScriptCode& c) { c.Int32(kSentinel).HostVar(kScriptInt32, 0, 5, 0).Op(kNeg); }, kNothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptAssembler a;
        a.AddString("a");
        ScriptCode& code = a.AddFunction("Main").code;
        c.emit(code);
        Program p;
        RunProgram(p, a);
        const ScriptOperandStack& stack = p.vm.CurrentFrame()->stack;
        if (c.pushed.kind == Val::Absent) {
            ASSERT_EQ(stack.Count(), 1u);
            EXPECT_EQ(p.vm.PopInt(), kSentinel);
        } else {
            ASSERT_EQ(stack.Count(), 2u);
            ExpectValue(stack.Top(), c.pushed);
        }
    }
}

// An operation that finds fewer entries than it takes is an underflow: the VM stops as for any other
// word it cannot execute, before the operation pops anything.
TEST(ScriptOperations, MissingOperandsStopTheVM)
{
    const struct {
        const char* what;
        void (*emit)(ScriptCode&);
    } cases[] = {
        {"Add with one operand", [](ScriptCode& c) { c.Int32(1).Op(kAdd); }},
        {"Assign without a right operand", [](ScriptCode& c) { c.Var(kScriptInt32, 3, 0).Op(Op::kAssign); }},
        {"PostIncrement of nothing", [](ScriptCode& c) { c.Op(kPostIncrement); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptAssembler a;
        ScriptCode& code = a.AddFunction("Main").code;
        c.emit(code);
        code.Int32(kSentinel).ReturnValue();
        Program p;
        RunProgram(p, a);
        EXPECT_EQ(p.vm.Step(), 0);
        EXPECT_EQ(p.vm.CurrentFrame()->function, nullptr);
        EXPECT_NE(p.vm.GetResultInt32(), kSentinel);
    }
}

// Operations compose into statements and loops with the step's skips and jumps:
//   x = 0; while (x < 5) x += 2; return x;
TEST(ScriptOperations, LoopOfAssignmentsAndComparisons)
{
    ScriptAssembler a;
    ScriptCode& code = a.AddFunction("Main").code;
    code.Var(kScriptInt32, 3, 0).Int32(0).Op(Op::kAssign).EndStatement();
    uint32_t loop = code.Here();
    code.Var(kScriptInt32, 3, 0).Int32(5).Op(kLess).Skip();
    uint32_t exitJump = code.Here();
    code.JumpTo(0); // patched below to the return
    code.Var(kScriptInt32, 3, 0).Int32(2).Op(kAddAssign).EndStatement().JumpTo(loop);
    uint32_t end = code.Here();
    code.Var(kScriptInt32, 3, 0).ReturnValue();
    ScriptCode exit;
    exit.JumpTo(end - exitJump);
    std::copy(exit.words.begin(), exit.words.end(), code.words.begin() + exitJump);
    Program p;
    RunProgram(p, a);
    EXPECT_EQ(p.vm.GetResultInt32(), 6);
}
