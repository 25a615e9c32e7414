#pragma once
// The six script value types and the conversions between the five number types. These rules are shared
// by value objects, operand pops, typed variable reads and variable updates; no conversion fails.
#include <cstdint>
#include <type_traits>

// Type codes as they appear in program images, instructions, variable references and call contexts.
enum ScriptTypeCode : uint8_t {
    kScriptInt8 = 0,
    kScriptInt16 = 1,
    kScriptInt32 = 2,
    kScriptInt64 = 3,
    kScriptFloat = 4,
    kScriptString = 5,
};

// Float to integer truncates toward zero. A value outside the target's range, and NaN, gives the most
// negative value of the target (the integer the processor's truncating conversion yields), so that the
// result is defined on every input.
inline int32_t ScriptFloatToInt32(float value)
{
    if (value >= -2147483648.0f && value < 2147483648.0f)
        return int32_t(value);
    return INT32_MIN;
}

inline int64_t ScriptFloatToInt64(float value)
{
    if (value >= -9223372036854775808.0f && value < 9223372036854775808.0f)
        return int64_t(value);
    return INT64_MIN;
}

// An int64 becomes a float by way of double precision: rounded to the nearest double, then to the nearest
// float (which can differ from a single rounding).
inline float ScriptInt64ToFloat(int64_t value)
{
    return float(double(value));
}

template <typename T>
inline constexpr bool kIsScriptNumber = std::is_same_v<T, int8_t> || std::is_same_v<T, int16_t> ||
    std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, float>;

// Converts between the five number types by the machine's table: integers of up to 32 bits are
// sign-extended and cut to a narrower target; an int64 gives its low bits to a narrower integer; a float
// is truncated to 32 bits (then cut) or to 64 bits. Cutting keeps the low bits, read as signed.
template <typename To, typename From>
inline To ScriptConvert(From value)
{
    static_assert(kIsScriptNumber<To> && kIsScriptNumber<From>);
    if constexpr (std::is_same_v<From, float>) {
        if constexpr (std::is_same_v<To, float>)
            return value;
        else if constexpr (std::is_same_v<To, int64_t>)
            return ScriptFloatToInt64(value);
        else
            return To(ScriptFloatToInt32(value));
    } else if constexpr (std::is_same_v<From, int64_t>) {
        if constexpr (std::is_same_v<To, float>)
            return ScriptInt64ToFloat(value);
        else
            return To(value);
    } else {
        if constexpr (std::is_same_v<To, float>)
            return float(int32_t(value));
        else
            return To(value);
    }
}

// The type code of a number type.
template <typename T>
inline constexpr uint8_t kScriptTypeOf = std::is_same_v<T, int8_t> ? kScriptInt8
    : std::is_same_v<T, int16_t>                                    ? kScriptInt16
    : std::is_same_v<T, int32_t>                                    ? kScriptInt32
    : std::is_same_v<T, int64_t>                                    ? kScriptInt64
                                                                    : kScriptFloat;
