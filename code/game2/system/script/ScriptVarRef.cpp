/*
 * Decodes the words of a variable reference into a store, a type and an index, then reads or
 * updates the variable found there. Resolve has to succeed first: without a store, the getters
 * give zero or a fresh string and the updates return false. The typed update methods at the end
 * all funnel into UpdateInt, UpdateFloat or UpdateText, which switch on the variable's type. The
 * result is always stored in that type, so an update never changes what kind of variable it is.
 */
#include "game2/system/script/ScriptVarRef.h"

#include <climits>

namespace {

// Storage codes of a variable reference (word 0 bits 3-4).
constexpr uint16_t kStorageOwn = 0;
constexpr uint16_t kStorageGlobal = 1;
constexpr uint16_t kStorageHostObject = 2;
constexpr uint16_t kStorageLocal = 3;

using Update = ScriptVarRef::Update;

// a op b in I's two's complement, wrapping; the unsigned arithmetic is done at 32 bits at least, so that
// narrow products cannot overflow int. Assign gives b. Division never traps: a zero divisor gives false,
// and the most negative value over -1 gives itself (the wrapped quotient, as negation gives).
template <typename I>
bool CombineInteger(Update op, I a, I b, I* result)
{
    using W = std::conditional_t<sizeof(I) < 8, uint32_t, uint64_t>;
    switch (op) {
    case Update::Div:
        // Zero is tested first because integer division by it is undefined, and -1 is done by
        // negation because the most negative int32 or int64 over -1 would overflow. For int8, -128
        // over -1 computes 0 - 0xFFFFFF80 = 0x80, which is -128 again.
        if (b == 0)
            return false;
        *result = b == -1 ? I(W(0) - W(a)) : I(a / b);
        return true;
    // An int16 300 * 300 is 90000, or 0x15F90; its low 16 bits, 0x5F90, leave 24464.
    case Update::Mul: *result = I(W(a) * W(b)); return true;
    case Update::Sub: *result = I(W(a) - W(b)); return true;
    case Update::Add: *result = I(W(a) + W(b)); return true;
    case Update::Assign: *result = b; return true;
    }
    // Reached only by an op outside the five cases; the result is then left unwritten.
    return false;
}

// Unlike the integer form this has no failure result: a zero divisor gives the infinity or NaN of
// float division.
float CombineFloat(Update op, float a, float b)
{
    switch (op) {
    case Update::Div: return a / b;
    case Update::Mul: return a * b;
    case Update::Sub: return a - b;
    case Update::Add: return a + b;
    case Update::Assign: return b;
    }
    return b;
}

} // namespace

// Word 0 carries the type in bits 0-2 and the storage in bits 3-4, and word 1 is the index. For
// example 0x12 is type 2 in storage 2, a host object. Success means that a store was found; the
// index is not checked here.
bool ScriptVarRef::Resolve(const ScriptVarScope& scope, const uint16_t* words, uint32_t wordCount)
{
    // Cleared before any test, so that a reference used again after a failed Resolve cannot reach
    // its former store. The type and index may already have changed by then.
    store = nullptr;
    if (!words || wordCount < 2)
        return false;
    type = uint8_t(words[0] & 7);
    index = words[1];
    if (type > kScriptString)
        return false;
    // The two bits have four values and each has a case. A null own or locals pointer in the scope
    // is caught by the final test.
    switch ((words[0] >> 3) & 3) {
    case kStorageOwn:
        store = scope.own;
        break;
    case kStorageGlobal:
        store = &ScriptGlobalVars;
        break;
    case kStorageHostObject: {
        const ScriptHostObjectTable* table = scope.hostObjects;
        // A host object reference needs words 2 and 3 as well; the other storages use only two
        // words.
        if (wordCount < 4 || !table || !table->entries)
            return false;
        // The low 12 bits select the table entry, so 0x3005 means object 5; the upper four bits
        // are ignored.
        uint32_t object = words[2] & 0xFFF;
        uint32_t element = words[3];
        if (object >= table->count)
            return false;
        const ScriptHostObject& entry = table->entries[object];
        // An entry may be unbound, so its pointers are tested before elementCount is read and the
        // store array indexed.
        if (!entry.stores || !entry.desc || element >= entry.desc->elementCount)
            return false;
        // This points into the entry's own array. Binding the entry again frees those stores, so
        // the reference must be resolved anew afterwards.
        store = &entry.stores[element];
        break;
    }
    case kStorageLocal:
        store = scope.locals;
        break;
    }
    return store != nullptr;
}

// Fetches the value in the variable's stored type before converting, since the store is accessed
// by type. A string variable counts as its length, or 0 when the store has no text for it.
template <typename To>
To ScriptVarRef::Read() const
{
    if (!store)
        return To(0);
    switch (type) {
    case kScriptInt8: return ScriptConvert<To>(store->Get<int8_t>(index));
    case kScriptInt16: return ScriptConvert<To>(store->Get<int16_t>(index));
    case kScriptInt32: return ScriptConvert<To>(store->Get<int32_t>(index));
    case kScriptInt64: return ScriptConvert<To>(store->Get<int64_t>(index));
    case kScriptFloat: return ScriptConvert<To>(store->Get<float>(index));
    case kScriptString: {
        const ScriptString* text = store->Text(index);
        return ScriptConvert<To>(int32_t(text ? text->Length() : 0));
    }
    default: return To(0);
    }
}

ScriptString ScriptVarRef::GetText() const
{
    ScriptString text;
    if (!store)
        return text;
    switch (type) {
    case kScriptInt8:
    case kScriptInt16:
    case kScriptInt32:
    case kScriptInt64: text.AssignInt(Read<int32_t>()); break;
    // Taken straight from the store, because the 32-bit integer route used above would lose the
    // fraction.
    case kScriptFloat: text.AssignFloat(store->Get<float>(index)); break;
    case kScriptString:
        if (const ScriptString* variable = store->Text(index))
            text = *variable;
        break;
    }
    return text;
}

float ScriptVarRef::GetFloat() const { return Read<float>(); }
int64_t ScriptVarRef::GetInt64() const { return Read<int64_t>(); }
int32_t ScriptVarRef::GetInt32() const { return Read<int32_t>(); }
int16_t ScriptVarRef::GetInt16() const { return Read<int16_t>(); }
int8_t ScriptVarRef::GetInt8() const { return Read<int8_t>(); }

namespace {

// An integer operand into an integer variable of type V: the operand cut to V's width (V = int64 takes it
// sign-extended or whole), the operation done at that width.
template <typename V>
bool UpdateIntegerVar(ScriptVarStore& store, uint16_t index, Update op, int64_t x)
{
    V result = 0;
    // The cut comes before the operation, so an int8 variable divided by 256 sees a divisor of 0:
    // the update returns false and the variable keeps its value. An int8 100 plus 100 wraps to
    // -56.
    if (!CombineInteger<V>(op, store.Get<V>(index), V(x), &result))
        return false;
    return store.Set<V>(index, result);
}

// A float operand into an integer variable of type V: the variable taken as a float (an int64 by way of
// double precision), the operation done in single precision, the result truncated back into V.
template <typename V>
bool UpdateIntegerVarByFloat(ScriptVarStore& store, uint16_t index, Update op, float x)
{
    // An integer 10 times 0.25 gives 2.5 and stores 2. Single precision holds 24 significant bits,
    // so even adding 0.0 changes an int32 of 16777217.
    float result = CombineFloat(op, ScriptConvert<float>(store.Get<V>(index)), x);
    return store.Set<V>(index, ScriptConvert<V>(result));
}

} // namespace

bool ScriptVarRef::UpdateInt(Update op, uint8_t operandType, int64_t x)
{
    if (!store)
        return false;
    switch (type) {
    case kScriptInt8: return UpdateIntegerVar<int8_t>(*store, index, op, x);
    case kScriptInt16: return UpdateIntegerVar<int16_t>(*store, index, op, x);
    case kScriptInt32: return UpdateIntegerVar<int32_t>(*store, index, op, x);
    case kScriptInt64: return UpdateIntegerVar<int64_t>(*store, index, op, x);
    case kScriptFloat: {
        // operandType matters only here: an int64 needs all its bits converted, while narrower
        // operands fit int32 without loss.
        float xf = operandType == kScriptInt64 ? ScriptInt64ToFloat(x) : float(int32_t(x));
        return store->Set<float>(index, CombineFloat(op, store->Get<float>(index), xf));
    }
    case kScriptString: {
        ScriptString* text = store->Text(index);
        if (!text)
            return false;
        // Text accepts only Add, which appends the number's text, and Assign, which replaces the
        // content; other operations return false and leave it alone. An int64 operand is cut to 32
        // bits, so 4294967301 is written as 5.
        if (op == Update::Add)
            text->AppendInt(int32_t(x));
        else if (op == Update::Assign)
            text->AssignInt(int32_t(x));
        else
            return false;
        return true;
    }
    default: return false;
    }
}

bool ScriptVarRef::UpdateFloat(Update op, float x)
{
    if (!store)
        return false;
    switch (type) {
    case kScriptInt8: return UpdateIntegerVarByFloat<int8_t>(*store, index, op, x);
    case kScriptInt16: return UpdateIntegerVarByFloat<int16_t>(*store, index, op, x);
    case kScriptInt32: return UpdateIntegerVarByFloat<int32_t>(*store, index, op, x);
    case kScriptInt64: return UpdateIntegerVarByFloat<int64_t>(*store, index, op, x);
    case kScriptFloat: return store->Set<float>(index, CombineFloat(op, store->Get<float>(index), x));
    case kScriptString: {
        ScriptString* text = store->Text(index);
        if (!text)
            return false;
        // The same two operations apply as for integer operands, but with float text.
        if (op == Update::Add)
            text->AppendFloat(x);
        else if (op == Update::Assign)
            text->AssignFloat(x);
        else
            return false;
        return true;
    }
    default: return false;
    }
}

bool ScriptVarRef::UpdateText(Update op, const ScriptString& x)
{
    if (!store)
        return false;
    // A number variable takes the text's length as an int32 operand: 10 minus a three-character
    // text gives 7. As a divisor, a length of 0 makes the update fail on an integer variable but
    // not on a float one.
    if (type != kScriptString)
        return UpdateInt(op, kScriptInt32, int32_t(x.Length()));
    ScriptString* text = store->Text(index);
    if (!text)
        return false;
    if (op == Update::Add)
        text->Append(x);
    else if (op == Update::Assign)
        text->Assign(x); // an operand without a buffer leaves the variable's text as it was
    else
        return false;
    return true;
}

// Div, Mul and Sub by text can succeed only on number variables, through the length.
bool ScriptVarRef::DivText(const ScriptString& x) { return UpdateText(Update::Div, x); }
bool ScriptVarRef::MulText(const ScriptString& x) { return UpdateText(Update::Mul, x); }
bool ScriptVarRef::SubText(const ScriptString& x) { return UpdateText(Update::Sub, x); }
bool ScriptVarRef::AddText(const ScriptString& x) { return UpdateText(Update::Add, x); }
bool ScriptVarRef::AssignText(const ScriptString& x) { return UpdateText(Update::Assign, x); }
bool ScriptVarRef::DivFloat(float x) { return UpdateFloat(Update::Div, x); }
bool ScriptVarRef::MulFloat(float x) { return UpdateFloat(Update::Mul, x); }
bool ScriptVarRef::SubFloat(float x) { return UpdateFloat(Update::Sub, x); }
bool ScriptVarRef::AddFloat(float x) { return UpdateFloat(Update::Add, x); }
bool ScriptVarRef::AssignFloat(float x) { return UpdateFloat(Update::Assign, x); }
// The int64 tag makes a float variable convert the whole operand instead of its low half.
bool ScriptVarRef::DivInt64(int64_t x) { return UpdateInt(Update::Div, kScriptInt64, x); }
bool ScriptVarRef::MulInt64(int64_t x) { return UpdateInt(Update::Mul, kScriptInt64, x); }
bool ScriptVarRef::SubInt64(int64_t x) { return UpdateInt(Update::Sub, kScriptInt64, x); }
bool ScriptVarRef::AddInt64(int64_t x) { return UpdateInt(Update::Add, kScriptInt64, x); }
bool ScriptVarRef::AssignInt64(int64_t x) { return UpdateInt(Update::Assign, kScriptInt64, x); }
bool ScriptVarRef::DivInt32(int32_t x) { return UpdateInt(Update::Div, kScriptInt32, x); }
bool ScriptVarRef::MulInt32(int32_t x) { return UpdateInt(Update::Mul, kScriptInt32, x); }
bool ScriptVarRef::SubInt32(int32_t x) { return UpdateInt(Update::Sub, kScriptInt32, x); }
bool ScriptVarRef::AddInt32(int32_t x) { return UpdateInt(Update::Add, kScriptInt32, x); }
bool ScriptVarRef::AssignInt32(int32_t x) { return UpdateInt(Update::Assign, kScriptInt32, x); }
bool ScriptVarRef::DivInt16(int16_t x) { return UpdateInt(Update::Div, kScriptInt16, x); }
bool ScriptVarRef::MulInt16(int16_t x) { return UpdateInt(Update::Mul, kScriptInt16, x); }
bool ScriptVarRef::SubInt16(int16_t x) { return UpdateInt(Update::Sub, kScriptInt16, x); }
bool ScriptVarRef::AddInt16(int16_t x) { return UpdateInt(Update::Add, kScriptInt16, x); }
bool ScriptVarRef::AssignInt16(int16_t x) { return UpdateInt(Update::Assign, kScriptInt16, x); }
// Narrow operands are sign-extended on the way into UpdateInt, so an int8 -1 added to an int64
// variable of 5 gives 4.
bool ScriptVarRef::DivInt8(int8_t x) { return UpdateInt(Update::Div, kScriptInt8, x); }
bool ScriptVarRef::MulInt8(int8_t x) { return UpdateInt(Update::Mul, kScriptInt8, x); }
bool ScriptVarRef::SubInt8(int8_t x) { return UpdateInt(Update::Sub, kScriptInt8, x); }
bool ScriptVarRef::AddInt8(int8_t x) { return UpdateInt(Update::Add, kScriptInt8, x); }
bool ScriptVarRef::AssignInt8(int8_t x) { return UpdateInt(Update::Assign, kScriptInt8, x); }
