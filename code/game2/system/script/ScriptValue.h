#pragma once
// Typed value objects through which call arguments and results cross between scripts and the game. Each
// class stores its value in its own type; every setter and getter converts by the machine's table, so no
// access fails: a string converts to a number by its length, a number to a string by its text. Objects are
// allocated and released through the machine's memory hooks.
#include <cstddef>
#include <cstdint>

#include "game2/system/script/ScriptConvert.h"
#include "game2/system/script/ScriptString.h"

class ScriptValue {
public:
    virtual ~ScriptValue() = default;

    virtual void SetInt8(int8_t value) = 0;
    virtual void SetInt16(int16_t value) = 0;
    virtual void SetInt32(int32_t value) = 0;
    virtual void SetInt64(uint32_t low, int32_t high) = 0;
    virtual void SetFloat(float value) = 0;
    virtual void SetString(const ScriptString& value) = 0;
    // Stores C text as a string would be stored (a null text is a string without a buffer).
    virtual void SetText(const char* text);
    virtual int8_t GetInt8() const = 0;
    virtual int16_t GetInt16() const = 0;
    virtual int32_t GetInt32() const = 0;
    virtual int64_t GetInt64() const = 0;
    virtual float GetFloat() const = 0;
    // A new string given to the caller.
    virtual ScriptString GetString() const = 0;

    // Null when the memory hook has none to give: the object is then not constructed.
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* block);
};

// The number classes share one body; T is the stored type.
template <typename T>
class ScriptNumberValue : public ScriptValue {
public:
    static constexpr uint8_t kType = kScriptTypeOf<T>;

    void SetInt8(int8_t x) override { value = ScriptConvert<T>(x); }
    void SetInt16(int16_t x) override { value = ScriptConvert<T>(x); }
    void SetInt32(int32_t x) override { value = ScriptConvert<T>(x); }
    void SetInt64(uint32_t low, int32_t high) override
    {
        value = ScriptConvert<T>(int64_t(uint64_t(uint32_t(high)) << 32 | low));
    }
    void SetFloat(float x) override { value = ScriptConvert<T>(x); }
    void SetString(const ScriptString& x) override { value = ScriptConvert<T>(int32_t(x.Length())); }
    int8_t GetInt8() const override { return ScriptConvert<int8_t>(value); }
    int16_t GetInt16() const override { return ScriptConvert<int16_t>(value); }
    int32_t GetInt32() const override { return ScriptConvert<int32_t>(value); }
    int64_t GetInt64() const override { return ScriptConvert<int64_t>(value); }
    float GetFloat() const override { return ScriptConvert<float>(value); }
    ScriptString GetString() const override;

    T value = 0;
};

class ScriptValueInt8 final : public ScriptNumberValue<int8_t> {};
class ScriptValueInt16 final : public ScriptNumberValue<int16_t> {};
class ScriptValueInt32 final : public ScriptNumberValue<int32_t> {};
class ScriptValueInt64 final : public ScriptNumberValue<int64_t> {};
class ScriptValueFloat final : public ScriptNumberValue<float> {};

class ScriptValueString final : public ScriptValue {
public:
    static constexpr uint8_t kType = kScriptString;

    // Numbers become their text: decimal for integers (an int64 by its low 32 bits), float text for floats.
    void SetInt8(int8_t x) override { value.AssignInt(x); }
    void SetInt16(int16_t x) override { value.AssignInt(x); }
    void SetInt32(int32_t x) override { value.AssignInt(x); }
    void SetInt64(uint32_t low, int32_t high) override { value.AssignInt(int32_t(low)); }
    void SetFloat(float x) override { value.AssignFloat(x); }
    void SetString(const ScriptString& x) override { value = x; }
    // Every number read is the text's length.
    int8_t GetInt8() const override { return int8_t(value.Length()); }
    int16_t GetInt16() const override { return int16_t(value.Length()); }
    int32_t GetInt32() const override { return int32_t(value.Length()); }
    int64_t GetInt64() const override { return int64_t(value.Length()); }
    float GetFloat() const override { return float(int32_t(value.Length())); }
    ScriptString GetString() const override { return value; }

    ScriptString value;
};

// A new empty value object of the class of typeCode, or null for a code above 5 or a failed allocation.
ScriptValue* NewScriptValue(uint8_t typeCode);
