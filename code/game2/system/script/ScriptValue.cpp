/*
 * Holds the non-inline parts of the value objects: allocation, the C text setter, the
 * number-to-text getter and the factory from type code to object.
 */
#include "game2/system/script/ScriptValue.h"

#include "game2/system/script/ScriptMemory.h"

void ScriptValue::SetText(const char* text)
{
    ScriptString temporary(text);
    SetString(temporary);
}

void* ScriptValue::operator new(size_t size) noexcept
{
    return ScriptMemAlloc(size);
}

void ScriptValue::operator delete(void* block)
{
    ScriptMemFree(block);
}

template <typename T>
ScriptString ScriptNumberValue<T>::GetString() const
{
    ScriptString text;
    // Only a float keeps its fraction; an int64 is cut to its low 32 bits first, so 4294967297
    // reads as 1.
    if constexpr (std::is_same_v<T, float>)
        text.AssignFloat(value);
    else
        text.AssignInt(int32_t(value));
    return text;
}

// GetString's body is visible only here, so a further stored type needs its own instantiation line
// to link.
template class ScriptNumberValue<int8_t>;
template class ScriptNumberValue<int16_t>;
template class ScriptNumberValue<int32_t>;
template class ScriptNumberValue<int64_t>;
template class ScriptNumberValue<float>;

ScriptValue* NewScriptValue(uint8_t typeCode)
{
    switch (typeCode) {
    case kScriptInt8: return new ScriptValueInt8;
    case kScriptInt16: return new ScriptValueInt16;
    case kScriptInt32: return new ScriptValueInt32;
    case kScriptInt64: return new ScriptValueInt64;
    case kScriptFloat: return new ScriptValueFloat;
    case kScriptString: return new ScriptValueString;
    default: return nullptr;
    }
}
