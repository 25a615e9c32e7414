/*
 * Fills, compares and reads call records. An Init function sets the name and type codes; ArgValue
 * and ResultValue then create each value object when it is first asked for, which the setters do
 * and the getters do not. The context owns these objects and deletes them on Init, on a type
 * change and in its destructor. Argument counts are held at 18 or below here, and the array
 * accesses and comparisons rely on that.
 */
#include "game2/system/script/ScriptCallContext.h"

#include <cstring>

#include "game2/system/script/ScriptMemory.h"
#include "game2/system/script/ScriptProgram.h"

namespace {

uint32_t CharClass(uint8_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    return 50;
}

// Zero, 0.0 or the empty text for a missing value object.
template <typename T, typename Get>
T ReadValue(const ScriptValue* value, Get get)
{
    return value ? (value->*get)() : T();
}

} // namespace

// Only the first character's place counts: "Set" sums to 18 + 30 + 45 = 93 and gives 0x1200005D,
// and "Ste" gives the same key. Equal keys therefore still need a comparison of the names.
uint32_t ScriptNameKey(const char* name)
{
    if (!name)
        return 0;
    auto* bytes = reinterpret_cast<const uint8_t*>(name);
    uint32_t sum = 0;
    for (const uint8_t* p = bytes; *p; ++p)
        sum += CharClass(*p);
    return CharClass(bytes[0]) << 24 | (sum & 0xFFFFFF);
}

ScriptCallContext::~ScriptCallContext()
{
    ClearValues();
}

// Being noexcept, a null block makes the new expression yield null instead of running the
// constructor on it.
void* ScriptCallContext::operator new(size_t size) noexcept
{
    return ScriptMemAlloc(size);
}

void ScriptCallContext::operator delete(void* block)
{
    ScriptMemFree(block);
}

void ScriptCallContext::Init(const char* text, uint16_t result, uint16_t count)
{
    // A context in a list leaves it before its name and signature change under the list's owner.
    if (IsLinked())
        Unlink();
    ClearValues();
    std::memset(name, 0, sizeof name);
    // One byte less than the buffer is copied into zeroed memory, so the name stays terminated
    // even when cut.
    if (text)
        std::strncpy(name, text, kNameSize - 1);
    resultType = result;
    argCount = uint16_t(count > kMaxArgs ? kMaxArgs : count);
    std::memset(argTypes, 0, sizeof argTypes);
    vm = nullptr;
    flags = 0;
}

// The index in kLetters is the type code: "IFT" gives result 2 and argument types 4 and 5. With no
// known letter the result type stays 0 and the count 0.
void ScriptCallContext::InitFromSignature(const char* text, const char* letters)
{
    Init(text, 0, 0);
    static const char kLetters[] = "CSILFT";
    bool haveResult = false;
    for (const char* p = letters; p && *p; ++p) {
        const char* found = std::strchr(kLetters, *p);
        if (!found)
            continue;
        uint16_t type = uint16_t(found - kLetters);
        if (!haveResult) {
            resultType = type;
            haveResult = true;
        } else if (argCount < kMaxArgs) {
            argTypes[argCount++] = type;
        }
    }
}

// The other context must be a different object, as Init wipes the name and types before they are
// copied.
void ScriptCallContext::InitFromContext(const ScriptCallContext& other)
{
    Init(other.name, other.resultType, other.argCount);
    std::memcpy(argTypes, other.argTypes, sizeof argTypes);
}

bool ScriptCallContext::InitFromRecord(const ScriptFunctionRecord& record)
{
    Init(record.Name(), record.resultType, record.argCount);
    // Tests the record's own count, because Init has already cut the member: a record with 20
    // arguments would look like 18 here.
    if (record.argCount > kMaxArgs || (record.argCount && !record.ArgTypes()))
        return false;
    for (uint32_t i = 0; i < record.argCount; ++i)
        argTypes[i] = record.ArgTypes()[i];
    return true;
}

bool ScriptCallContext::SameSignature(const ScriptCallContext& other) const
{
    // Only the first argCount types are compared; entries behind them carry no meaning.
    return std::strcmp(name, other.name) == 0 && resultType == other.resultType && argCount == other.argCount &&
        std::memcmp(argTypes, other.argTypes, argCount * sizeof argTypes[0]) == 0;
}

bool ScriptCallContext::Matches(const ScriptFunctionRecord* record) const
{
    if (!record || !record->Name() || std::strcmp(record->Name(), name) != 0)
        return false;
    if (record->resultType != resultType || record->argCount != argCount)
        return false;
    if (argCount == 0)
        return true;
    const uint16_t* types = record->ArgTypes();
    return types && std::memcmp(types, argTypes, argCount * sizeof argTypes[0]) == 0;
}

ScriptValue* ScriptCallContext::ArgValue(uint32_t i)
{
    if (i >= argCount)
        return nullptr;
    // Codes above 5 become 0xFF before narrowing to 8 bits; a plain cast would turn 256 into 0,
    // which is a valid type.
    if (!args[i])
        args[i] = NewScriptValue(argTypes[i] > 5 ? 0xFF : uint8_t(argTypes[i]));
    return args[i];
}

ScriptValue* ScriptCallContext::ResultValue()
{
    if (!result)
        result = NewScriptValue(resultType > 5 ? 0xFF : uint8_t(resultType));
    return result;
}

// The pointers are nulled so that the next ArgValue or ResultValue creates fresh objects and a
// second clear does nothing.
void ScriptCallContext::ClearValues()
{
    for (ScriptValue*& value : args) {
        delete value;
        value = nullptr;
    }
    delete result;
    result = nullptr;
}

int8_t ScriptCallContext::ArgInt8(uint32_t i) const { return ReadValue<int8_t>(Arg(i), &ScriptValue::GetInt8); }
int16_t ScriptCallContext::ArgInt16(uint32_t i) const { return ReadValue<int16_t>(Arg(i), &ScriptValue::GetInt16); }
int32_t ScriptCallContext::ArgInt32(uint32_t i) const { return ReadValue<int32_t>(Arg(i), &ScriptValue::GetInt32); }
int64_t ScriptCallContext::ArgInt64(uint32_t i) const { return ReadValue<int64_t>(Arg(i), &ScriptValue::GetInt64); }
float ScriptCallContext::ArgFloat(uint32_t i) const { return ReadValue<float>(Arg(i), &ScriptValue::GetFloat); }
ScriptString ScriptCallContext::ArgText(uint32_t i) const { return ReadValue<ScriptString>(Arg(i), &ScriptValue::GetString); }

bool ScriptCallContext::CopyArgText(uint32_t i, char* out, uint32_t size) const
{
    if (i >= argCount || !out || size == 0)
        return false;
    // Without a value object the call still returns true, so callers zero their buffer first.
    if (const ScriptValue* value = Arg(i))
        value->GetString().CopyTo(out, size);
    return true;
}

// The comma expression turns the setter's call into true; a null object ends the test before it.
bool ScriptCallContext::SetArgInt8(uint32_t i, int8_t v) { ScriptValue* x = ArgValue(i); return x && (x->SetInt8(v), true); }
bool ScriptCallContext::SetArgInt16(uint32_t i, int16_t v) { ScriptValue* x = ArgValue(i); return x && (x->SetInt16(v), true); }
bool ScriptCallContext::SetArgInt32(uint32_t i, int32_t v) { ScriptValue* x = ArgValue(i); return x && (x->SetInt32(v), true); }
bool ScriptCallContext::SetArgInt64(uint32_t i, int64_t v)
{
    // Split into low and high words, shifting the unsigned form: -2 becomes 0xFFFFFFFE and -1.
    ScriptValue* x = ArgValue(i);
    return x && (x->SetInt64(uint32_t(v), int32_t(uint64_t(v) >> 32)), true);
}
bool ScriptCallContext::SetArgFloat(uint32_t i, float v) { ScriptValue* x = ArgValue(i); return x && (x->SetFloat(v), true); }
bool ScriptCallContext::SetArgText(uint32_t i, const ScriptString& v) { ScriptValue* x = ArgValue(i); return x && (x->SetString(v), true); }

int8_t ScriptCallContext::ResultInt8() const { return ReadValue<int8_t>(result, &ScriptValue::GetInt8); }
int16_t ScriptCallContext::ResultInt16() const { return ReadValue<int16_t>(result, &ScriptValue::GetInt16); }
int32_t ScriptCallContext::ResultInt32() const { return ReadValue<int32_t>(result, &ScriptValue::GetInt32); }
int64_t ScriptCallContext::ResultInt64() const { return ReadValue<int64_t>(result, &ScriptValue::GetInt64); }
float ScriptCallContext::ResultFloat() const { return ReadValue<float>(result, &ScriptValue::GetFloat); }
ScriptString ScriptCallContext::ResultText() const { return ReadValue<ScriptString>(result, &ScriptValue::GetString); }

// The object is created by the declared result type, not by which setter is used.
bool ScriptCallContext::SetResultInt32(int32_t v) { ScriptValue* x = ResultValue(); return x && (x->SetInt32(v), true); }
bool ScriptCallContext::SetResultInt64(int64_t v)
{
    ScriptValue* x = ResultValue();
    return x && (x->SetInt64(uint32_t(v), int32_t(uint64_t(v) >> 32)), true);
}
bool ScriptCallContext::SetResultFloat(float v) { ScriptValue* x = ResultValue(); return x && (x->SetFloat(v), true); }
bool ScriptCallContext::SetResultText(const ScriptString& v) { ScriptValue* x = ResultValue(); return x && (x->SetString(v), true); }

bool ScriptCallContext::SetArgType(uint32_t i, uint16_t type)
{
    if (i >= argCount)
        return false;
    // The old object was made for the old type; the next ArgValue creates one for the new type.
    delete args[i];
    args[i] = nullptr;
    argTypes[i] = type;
    return true;
}
