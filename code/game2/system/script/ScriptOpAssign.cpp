// The operations that change a variable: Assign, the compound assignments and the increments. A variable
// keeps its type: each update goes through the typed updates of its reference, which convert into it. The
// operation's value is the variable's value afterwards (before, for the post forms), pushed by the
// variable's own type; a target that names no variable pushes that type's zero value.
#include "game2/system/script/ScriptOperands.h"

using namespace scriptop;

namespace {

using Update = ScriptVarRef::Update;

// The members of the update families, by update and then by the right operand's type code.
struct UpdateFamily {
    bool (ScriptVarRef::*int8)(int8_t);
    bool (ScriptVarRef::*int16)(int16_t);
    bool (ScriptVarRef::*int32)(int32_t);
    bool (ScriptVarRef::*int64)(int64_t);
    bool (ScriptVarRef::*real)(float);
    bool (ScriptVarRef::*text)(const ScriptString&);
};

const UpdateFamily kFamilies[] = {
    {&ScriptVarRef::DivInt8, &ScriptVarRef::DivInt16, &ScriptVarRef::DivInt32, &ScriptVarRef::DivInt64,
        &ScriptVarRef::DivFloat, &ScriptVarRef::DivText},
    {&ScriptVarRef::MulInt8, &ScriptVarRef::MulInt16, &ScriptVarRef::MulInt32, &ScriptVarRef::MulInt64,
        &ScriptVarRef::MulFloat, &ScriptVarRef::MulText},
    {&ScriptVarRef::SubInt8, &ScriptVarRef::SubInt16, &ScriptVarRef::SubInt32, &ScriptVarRef::SubInt64,
        &ScriptVarRef::SubFloat, &ScriptVarRef::SubText},
    {&ScriptVarRef::AddInt8, &ScriptVarRef::AddInt16, &ScriptVarRef::AddInt32, &ScriptVarRef::AddInt64,
        &ScriptVarRef::AddFloat, &ScriptVarRef::AddText},
    {&ScriptVarRef::AssignInt8, &ScriptVarRef::AssignInt16, &ScriptVarRef::AssignInt32,
        &ScriptVarRef::AssignInt64, &ScriptVarRef::AssignFloat, &ScriptVarRef::AssignText},
};

// An update the variable refuses (a string variable's divide, multiply or subtract, an integer division
// by 0) leaves it unchanged; the operation still pushes its value.
void ApplyUpdate(ScriptVarRef& ref, Update op, const ScriptOperand& r)
{
    const UpdateFamily& f = kFamilies[uint8_t(op)];
    switch (r.type) {
    case kScriptInt8: (ref.*f.int8)(int8_t(Narrow(r))); break;
    case kScriptInt16: (ref.*f.int16)(int16_t(Narrow(r))); break;
    case kScriptInt32: (ref.*f.int32)(Narrow(r)); break;
    case kScriptInt64: (ref.*f.int64)(r.Long()); break;
    case kScriptFloat: (ref.*f.real)(FloatFromBits(r.value)); break;
    case kScriptString: (ref.*f.text)(r.text); break;
    default: break;
    }
}

// A right operand that does not evaluate changes nothing.
void Assignment(ScriptVM& vm, Update op)
{
    ScriptOperand r;
    Kind k = PopValue(vm, &r);
    ScriptVarRef ref;
    PopTarget(vm, &ref);
    if (k != Kind::None && ref.store)
        ApplyUpdate(ref, op, r);
    PushVariable(vm, ref);
}

// Works at the width of the right operand: the variable is read at that width (an integer variable gives
// its low bits), combined, and assigned back through that width's family, which sign-extends into a
// wider variable. So a wide variable combined with a narrow operand loses its upper bits. A float or
// string operand, or one that does not evaluate, changes nothing.
void BitAssignment(ScriptVM& vm, Bits op)
{
    ScriptOperand r;
    Kind k = PopValue(vm, &r);
    ScriptVarRef ref;
    PopTarget(vm, &ref);
    if (IsInteger(k) && ref.store) {
        switch (r.type) {
        case kScriptInt8: ref.AssignInt8(CombineBits<int8_t>(op, ref.GetInt8(), int8_t(Narrow(r)))); break;
        case kScriptInt16: ref.AssignInt16(CombineBits<int16_t>(op, ref.GetInt16(), int16_t(Narrow(r)))); break;
        case kScriptInt32: ref.AssignInt32(CombineBits<int32_t>(op, ref.GetInt32(), Narrow(r))); break;
        case kScriptInt64: ref.AssignInt64(CombineBits<int64_t>(op, ref.GetInt64(), r.Long())); break;
        default: break;
        }
    }
    PushVariable(vm, ref);
}

// Adds or subtracts 1 at the variable's own width (wrapping), or 1.0 for a float. A string variable is
// left alone and nothing is pushed for it.
void Increment(ScriptVM& vm, bool up, bool post)
{
    ScriptVarRef ref;
    PopTarget(vm, &ref);
    if (ref.type == kScriptString)
        return;
    if (post)
        PushVariable(vm, ref);
    if (ref.store) {
        switch (ref.type) {
        case kScriptInt8: up ? ref.AddInt8(1) : ref.SubInt8(1); break;
        case kScriptInt16: up ? ref.AddInt16(1) : ref.SubInt16(1); break;
        case kScriptInt32: up ? ref.AddInt32(1) : ref.SubInt32(1); break;
        case kScriptInt64: up ? ref.AddInt64(1) : ref.SubInt64(1); break;
        case kScriptFloat: up ? ref.AddFloat(1.0f) : ref.SubFloat(1.0f); break;
        default: break;
        }
    }
    if (!post)
        PushVariable(vm, ref);
}

} // namespace

void ScriptVM::OpAssign() { Assignment(*this, Update::Assign); }
void ScriptVM::OpMulAssign() { Assignment(*this, Update::Mul); }
void ScriptVM::OpDivAssign() { Assignment(*this, Update::Div); }
void ScriptVM::OpAddAssign() { Assignment(*this, Update::Add); }
void ScriptVM::OpSubAssign() { Assignment(*this, Update::Sub); }
void ScriptVM::OpAndAssign() { BitAssignment(*this, Bits::And); }
void ScriptVM::OpXorAssign() { BitAssignment(*this, Bits::Xor); }
void ScriptVM::OpOrAssign() { BitAssignment(*this, Bits::Or); }
void ScriptVM::OpPreIncrement() { Increment(*this, true, false); }
void ScriptVM::OpPreDecrement() { Increment(*this, false, false); }
void ScriptVM::OpPostIncrement() { Increment(*this, true, true); }
void ScriptVM::OpPostDecrement() { Increment(*this, false, true); }
